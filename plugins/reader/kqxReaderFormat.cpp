#include "plugins/reader/kqxReaderFormat.h"

#include <string>

#include "plugins/common/PluginVersion.h"

kqxReaderFormat::~kqxReaderFormat() = default;

void kqxReaderFormat::knobs(DD::Image::Knob_Callback f) {
    // Kept for the process: the host may hold on to the text it was given.
    static const std::string versionText = Framlith::versionKnobText("Reader");
    f(DD::Image::KnobType::StaticText, DD::Image::StoreType::None, nullptr, nullptr, nullptr, versionText.c_str());
}

void kqxReaderFormat::append(DD::Image::Hash&) {}
