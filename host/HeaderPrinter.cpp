#include "host/HeaderPrinter.h"

#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/MediaHeaderFormatTable.h"
#include "framlith/mediafile/PathEncoding.h"
#include "framlith/mediafile/TolvaneMediaFileReader.h"

namespace kqxhost {
namespace {

std::string formatName(std::uint32_t code) {
    const Tolvane::FrameFormat* format = Framlith::findMediaHeaderFormat(code);
    return format ? toString(*format) : "not read";
}

}  // namespace

void printHeaders(const std::string& path, std::ostream& out) {
    FileStreamFactory factory;
    Framlith::TolvaneMediaFileReader reader(&factory);
    reader.open(Framlith::widenPath(path));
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
