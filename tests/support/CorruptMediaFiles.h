/*
 * Builds six crafted media files that reading must refuse, each from a valid 8-bit file made by
 * eightBitFile with one part altered, and pairs each with the exact message the reader must give.
 * PrintTo names a case by its file name, so test output shows which file failed. Two cases expect
 * the same end-of-file message: a file one pixel byte short, and headers that claim far more
 * pixels than the file holds.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/MediaFileBytes.h"

namespace testsupport {

// A media file that reading must refuse with exactly one message and no picture.
struct CorruptMediaFile {
    std::string name;
    MediaFileParts parts;
    std::string message;

    friend void PrintTo(const CorruptMediaFile& file, std::ostream* os) { *os << file.name; }
};

inline std::vector<CorruptMediaFile> corruptMediaFiles() {
    MediaFileParts truncated = eightBitFile(0x204, 4, 7, 5);
    // eightBitFile(0x204, 4, 7, 5) holds 7 * 5 * 4 = 140 pixel bytes, so dropping the last leaves
    // 139, one short of a full picture.
    truncated.pixels.pop_back();
    MediaFileParts badMagic = eightBitFile(0x204, 4, 7, 5);
    badMagic.magic = "9qxA";
    MediaFileParts zeroSize = eightBitFile(0x204, 4, 7, 5);
    // Width stays 7, which is why the expected message reads "7 x 0".
    zeroSize.height = 0;
    // Headers that claim 65535 x 65535 pixels over a file that holds none.
    MediaFileParts hugeClaim = eightBitFile(0x206, 4, 1, 1);
    hugeClaim.width = hugeClaim.height = hugeClaim.frameWidth = hugeClaim.frameHeight = 65535;
    hugeClaim.pixels.clear();
    MediaFileParts dxt1 = eightBitFile(0x204, 4, 8, 4);
    dxt1.code = 0x83F0;
    MediaFileParts unknownFormat = eightBitFile(0x204, 4, 4, 3);
    // The expected messages print the code as four lowercase hex digits, so 5 appears as 0x0005.
    unknownFormat.code = 5;
    const std::string endOfFile = "Media file has unexpectedly reached End-Of-File";
    return {
        {"truncated.9qx", truncated, endOfFile},
        {"bad-magic.9qx", badMagic, "Media file is corrupt"},
        {"zero-size.9qx", zeroSize, "Media file picture size 7 x 0 is empty"},
        {"huge-claim.9qx", hugeClaim, endOfFile},
        {"dxt1.9qx", dxt1, "Frame reading is not supported for 9qx media header format 0x83f0"},
        {"unknown-format.9qx", unknownFormat, "Frame reading is not supported for 9qx media header format 0x0005"},
    };
}

}  // namespace testsupport
