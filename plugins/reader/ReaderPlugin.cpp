// What the reader module gives the host when it is loaded: one reader description.
#include <algorithm>

#include "framlith/frame/InstallMemoryPool.h"
#include "framlith/mediafile/MediaFileLayout.h"
#include "plugins/reader/ReaderPlugin.h"
#include "plugins/reader/kqxReaderFXK.h"
#include "plugins/reader/kqxReaderFormat.h"
#include "sdk/Reader.h"

namespace kqxReaderPlugin {

// Each file type ends with a NUL and the list with an empty entry (the literal's own NUL).
const char* const fileTypes = "9qx\0kqx\0";

bool testFile(int, const unsigned char* block, int length) {
    using Framlith::MediaFileLayout::magic;
    using Framlith::MediaFileLayout::magicPrefixBytes;
    return block != nullptr && length >= magicPrefixBytes && std::equal(block, block + magicPrefixBytes, magic);
}

DD::Image::ReaderFormat* createReaderFormat(DD::Image::Read*) { return new kqxReaderFormat(); }

DD::Image::Reader* createReader(DD::Image::Read* read, int fd, const unsigned char* block, int length) {
    Framlith::installMemoryPool();
    return new kqxReaderFXK(read, fd, block, length);
}

}  // namespace kqxReaderPlugin

namespace {

DD::Image::Reader::Description registerReaderPlugin() {
    return DD::Image::Reader::Description(kqxReaderPlugin::fileTypes, "kqx", kqxReaderPlugin::createReader,
                                          kqxReaderPlugin::testFile, kqxReaderPlugin::createReaderFormat, nullptr);
}

}  // namespace

const DD::Image::Reader::Description readerDescription = registerReaderPlugin();
