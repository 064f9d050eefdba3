/*
 * Gives a writer its view of the write operation and registers writer descriptions the same way
 * readers do. Each query falls back to zero, black or null when no operation is attached.
 */
#include "sdk/Writer.h"

#include "sdk/FileTypeList.h"
#include "sdk/Registry.h"
#include "sdk/Write.h"

namespace DD {
namespace Image {

Writer::Writer(Write* iop) : iop(iop) {}

Writer::~Writer() = default;

void Writer::finish() {}

int Writer::depth() const { return iop ? iop->depth() : 0; }

ChannelSet Writer::channel_mask(int count) const {
    ChannelSet channels;
    // Black, which add ignores, drops out, so count 5 with the default four channels gives the
    // same set as count 4, value 15.
    for (int index = 0; index < count; ++index) channels.add(channel(index));
    return channels;
}

Channel Writer::channel(int index) const { return iop ? iop->channel(index) : Channel::Black; }

const char* Writer::filename() const { return iop ? iop->filename() : nullptr; }

// Reads the operation's info format, which stays 0 by 0 until it is set.
int Writer::width() const { return iop ? iop->info().format().width() : 0; }

int Writer::height() const { return iop ? iop->info().format().height() : 0; }

void Writer::to_float(int, float* to, const float* from, const float*, int count, int delta) const {
    // Spreads consecutive inputs delta apart in the output; with delta 3, from[1] lands in to[3].
    for (int i = 0; i < count; ++i) to[static_cast<std::ptrdiff_t>(i) * delta] = from[i];
}

Writer::Description::Description(const char* names, Constructor constructor, const void* license)
    : names(names), constructor(constructor), license(license) {
    // Self-registration makes a static description visible to find once it is constructed.
    Registry<Description>::instance().add(this);
}

Writer::Description::~Description() { Registry<Description>::instance().remove(this); }

std::vector<std::string> Writer::Description::fileTypes() const { return splitFileTypes(names); }

std::vector<const Writer::Description*> Writer::Description::all() {
    return Registry<Description>::instance().all();
}

const Writer::Description* Writer::Description::find(const std::string& fileType) {
    // Matching ignores case, and the earliest registration wins when two descriptions list the
    // same type.
    return Registry<Description>::instance().find(fileType);
}

}  // namespace Image
}  // namespace DD
