// Writes the crafted media files that the host program's tests read, into the given folder.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/MediaFileBytes.h"
#include "tests/support/PackedMediaFiles.h"

namespace {

using testsupport::eightBitFile;
using testsupport::MediaFileParts;

struct CraftedFile {
    std::string name;
    MediaFileParts parts;
};

std::vector<CraftedFile> craftedFiles() {
    MediaFileParts truncated = eightBitFile(0x204, 4, 7, 5);
    truncated.pixels.resize(truncated.pixels.size() - 1);
    MediaFileParts badMagic = eightBitFile(0x204, 4, 7, 5);
    badMagic.magic = "9qxA";
    MediaFileParts zeroSize = eightBitFile(0x204, 4, 7, 5);
    zeroSize.height = 0;
    MediaFileParts hugeClaim = eightBitFile(0x206, 4, 1, 1);
    hugeClaim.width = hugeClaim.height = hugeClaim.frameWidth = hugeClaim.frameHeight = 65535;
    hugeClaim.pixels.clear();
    MediaFileParts dxt1 = eightBitFile(0x204, 4, 8, 4);
    dxt1.code = 0x83F0;
    std::vector<CraftedFile> files{
        {"rgb.9qx", eightBitFile(0x200, 3, 7, 5)},  {"bgr.9qx", eightBitFile(0x202, 3, 7, 5)},
        {"rgba.kqx", eightBitFile(0x204, 4, 7, 5)}, {"bgra.9qx", eightBitFile(0x206, 4, 7, 5)},
        {"truncated.9qx", truncated},               {"bad-magic.9qx", badMagic},
        {"zero-size.9qx", zeroSize},                {"huge-claim.9qx", hugeClaim},
        {"dxt1.9qx", dxt1},
    };
    for (const testsupport::PackedMediaFile& packed : testsupport::packedMediaFiles())
        files.push_back({packed.name, packed.parts()});
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: craft_media_files FOLDER\n";
        return 2;
    }
    for (const CraftedFile& file : craftedFiles()) {
        const std::vector<unsigned char> bytes = testsupport::mediaFileBytes(file.parts);
        std::ofstream out(std::string(argv[1]) + "/" + file.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "cannot write " << file.name << '\n';
            return 1;
        }
    }
    return 0;
}
