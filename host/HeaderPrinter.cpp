#include "host/HeaderPrinter.h"

#include <stdexcept>

#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/MediaFileAccessException.h"
#include "framlith/mediafile/MediaHeaderFormatTable.h"
#include "framlith/mediafile/PathEncoding.h"
#include "framlith/mediafile/TolvaneMediaFileReader.h"
#include "host/InputFile.h"

namespace kqxhost {
namespace {

std::string formatName(std::uint32_t code) {
    const Tolvane::FrameFormat* format = Framlith::findMediaHeaderFormat(code);
    return format ? toString(*format) : "not read";
}

}  // namespace

void printHeaders(const std::string& path, std::ostream& out) {
    // Opened here first: the library's "Failed to open file" gives no reason, and a folder reads to
    // it as a corrupt file.
    const InputFile file(path);
    if (!file.isOpen()) throw std::runtime_error(file.openError());
    FileStreamFactory factory;
    Framlith::TolvaneMediaFileReader reader(&factory);
    try {
        reader.open(Framlith::widenPath(file.openedName()));
    } catch (const Framlith::MediaFileAccessException& error) {
        // The library's message does not name the file, and the name it opened is not the user's.
        throw std::runtime_error(path + ": " + error.what());
    }
    const Framlith::MediaFileHeader header = reader.mediaHeader();
    const Framlith::MediaFrameHeader frame = reader.frameHeader();
    out << path << '\n'
        << "  file header:  version " << int(header.headerVersion) << ", bytes 4, 5, 7: " << int(header.headerByte4)
        << ' ' << int(header.headerByte5) << ' ' << int(header.headerByte7) << '\n'
        << "                format 0x" << Framlith::formatCodeText(header.mediaHeaderFormat) << " ("
        << formatName(header.mediaHeaderFormat) << "), picture " << header.width << " x " << header.height << '\n'
        << "  frame header: frame " << frame.width << " x " << frame.height << ", word 1: " << frame.headerWord1
        << '\n';
}

}  // namespace kqxhost
