/*
 * Implements the reader base and its descriptions. Each description registers itself in a
 * process-wide registry when built and leaves it when destroyed, so find and all see only live
 * descriptions.
 */
#include "sdk/Reader.h"

#include "sdk/FileTypeList.h"
#include "sdk/Read.h"
#include "sdk/Registry.h"

namespace DD {
namespace Image {

Reader::Reader(Read* iop) : iop(iop) {}

Reader::~Reader() = default;

void Reader::open() {}

const char* Reader::filename() const { return iop ? iop->filename() : nullptr; }

void Reader::set_info(int width, int height, int bitDepth, double aspect) {
    // A non-positive aspect counts as square, so 0 or -1 give 1.0.
    info_.format(Format(width, height, aspect > 0.0 ? aspect : 1.0));
    info_.bitDepth(bitDepth);
}

void Reader::from_float(Channel, float* to, const float* from, const float*, int count, int delta) const {
    // Takes every delta-th input into consecutive outputs; with delta 4, to[2] is from[8].
    for (int i = 0; i < count; ++i) to[i] = from[static_cast<std::ptrdiff_t>(i) * delta];
}

Reader::Description::Description(const char* names, const char* label, Constructor constructor, Test test,
                                 FormatConstructor format, const void* license)
    : names(names), label(label), constructor(constructor), test(test), format(format), license(license) {
    // Registration happens during construction, so a static description is findable once its
    // initializer runs.
    Registry<Description>::instance().add(this);
}

// After removal a destroyed description is never returned by find or all.
Reader::Description::~Description() { Registry<Description>::instance().remove(this); }

// Split again on each call; find calls this for each description.
std::vector<std::string> Reader::Description::fileTypes() const { return splitFileTypes(names); }

std::vector<const Reader::Description*> Reader::Description::all() {
    return Registry<Description>::instance().all();
}

const Reader::Description* Reader::Description::find(const std::string& fileType) {
    return Registry<Description>::instance().find(fileType);
}

}  // namespace Image
}  // namespace DD
