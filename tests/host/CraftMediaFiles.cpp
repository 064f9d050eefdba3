// Writes the crafted media files that the host program's tests read into the given folder, made
// when missing.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <string>
#include <vector>

#include "tests/support/CorruptMediaFiles.h"
#include "tests/support/MediaFileBytes.h"
#include "tests/support/PackedMediaFiles.h"

namespace {

using testsupport::eightBitFile;
using testsupport::MediaFileParts;

// Pairs a name within the folder with the parts that mediaFileBytes turns into that file's bytes.
struct CraftedFile {
    std::string name;
    MediaFileParts parts;
};

// The five eight-bit files are given by format code, channel count, width and height. After them,
// every corrupt and every packed file from the test support is added under its own name.
std::vector<CraftedFile> craftedFiles() {
    std::vector<CraftedFile> files{
        {"rgb.9qx", eightBitFile(0x200, 3, 7, 5)},
        {"bgr.9qx", eightBitFile(0x202, 3, 7, 5)},
        {"rgba.kqx", eightBitFile(0x204, 4, 7, 5)},
        {"bgra.9qx", eightBitFile(0x206, 4, 7, 5)},
        {"tiny.9qx", eightBitFile(0x200, 3, 2, 2)},  // smaller than one block of any codec
    };
    // Corrupt files carry their parts as they are; packed files build theirs through parts().
    for (const testsupport::CorruptMediaFile& corrupt : testsupport::corruptMediaFiles())
        files.push_back({corrupt.name, corrupt.parts});
    for (const testsupport::PackedMediaFile& packed : testsupport::packedMediaFiles())
        files.push_back({packed.name, packed.parts()});
    return files;
}

}  // namespace

// Exits with 2 on a wrong argument count and 1 when the folder cannot be made or a file cannot be
// written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: craft_media_files FOLDER\n";
        return 2;
    }
    std::error_code error;
    // The error_code overload reports failure without throwing, and it succeeds when the folder
    // already exists.
    std::filesystem::create_directories(argv[1], error);
    if (error) {
        std::cerr << "cannot make " << argv[1] << ": " << error.message() << '\n';
        return 1;
    }
    for (const CraftedFile& file : craftedFiles()) {
        const std::vector<unsigned char> bytes = testsupport::mediaFileBytes(file.parts);
        // trunc replaces a file left from an earlier run; binary keeps every byte as it is.
        std::ofstream out(std::string(argv[1]) + "/" + file.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also leaves the stream failed, so both cases are caught here. The first
        // failure stops the run, and files already written stay.
        if (!out) {
            std::cerr << "cannot write " << file.name << '\n';
            return 1;
        }
    }
    return 0;
}
