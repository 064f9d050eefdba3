// Writes the fuzz targets' seed corpora: small valid inputs of every case, each as its target
// takes it. Usage: fuzz_seed_corpus FOLDER (the corpus root; one folder per target beneath it).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "framlith/frame/InstallMemoryPool.h"
#include "fuzz/ConversionCases.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MemoryFileStream.h"
#include "framlith/mediafile/MediaFileWriter.h"
#include "framlith/mediafile/MediaHeaderFormatTable.h"
#include "framlith/mediafile/OutputCodecTable.h"

namespace {

namespace fs = std::filesystem;
using Tolvane::FrameFormat;

// Neighbouring bytes differ, so that no sample is constant.
std::string pattern(std::size_t count, unsigned seed) {
    // Byte i is i*7+seed cut to a char, so seed 5 gives 5, 12, 19, and so on; neighbours differ by
    // 7 modulo 256.
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 7 + seed);
    return bytes;
}

void save(const fs::path& path, const std::string& bytes) {
    // Creates the target's folder before the stream opens, since ofstream does not create folders.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string hex(std::uint32_t value) {
    char text[16];
    // Gives at least four lowercase hex digits, so 0x2a becomes "002a". The buffer of 16 holds the
    // eight digits of any 32-bit value plus the terminator.
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

std::string mediaFile(const FrameFormat& format, int rows, int cols) {
    // The pixels are pattern bytes seeded with rows+cols, sent through the real writer into
    // memory, so each seed is a file the writer itself produces.
    const std::string pixels = pattern(fuzzsupport::frameBytes(format, rows, cols), unsigned(rows + cols));
    MemoryFileStreamFactory factory;
    Framlith::writeMediaFile(factory, fuzzsupport::pipeTargetPath(),
                             fuzzsupport::frameOverBytes(format, rows, cols, pixels));
    return factory.file();
}

// The same file with a version 2 header, whose extension word and block follow the twenty bytes.
std::string withHeaderExtension(std::string file) {
    file[6] = 2;
    return file.insert(20, 20, '\0');
}

void writeMediaFiles(const fs::path& root) {
    for (const auto& [code, format] : Framlith::mediaHeaderFormatTable()) {
        // Sizes are whole multiples of the format's packing block: a block of 2 by 4 at scale 2
        // gives 4 rows by 16 columns.
        const int rows = int(format.packing.blockRows()), cols = int(format.packing.blockColumns());
        for (const int scale : {1, 2}) {
            const std::string file = mediaFile(format, rows * scale, cols * scale * 2);
            const std::string name = "code-" + hex(code) + "-x" + std::to_string(scale);
            // Both reader targets get the same bytes; only the scale-1 file also gets a version 2
            // copy.
            for (const char* target : {"media_file_reader", "reader_plugin"}) {
                save(root / target / (name + ".9qx"), file);
                if (scale == 1) save(root / target / (name + "-version2.9qx"), withHeaderExtension(file));
            }
        }
    }
}

std::string sizeBytes(int rows, int cols) {
    // Each size is stored minus one in a single byte, so one byte covers sizes 1 to 256; 4 rows
    // and 8 columns give the bytes 3 and 7.
    return {static_cast<char>(rows - 1), static_cast<char>(cols - 1)};
}

void writeConverterInputs(const fs::path& root) {
    const auto& cases = fuzzsupport::conversionCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const FrameFormat& source = cases[i].source;
        const int rows = int(source.packing.blockRows()), cols = 2 * int(source.packing.blockColumns());
        // The case index takes two bytes, low byte first: case 300 gives 0x2C, 0x01.
        const std::string choice{static_cast<char>(i & 0xFF), static_cast<char>(i >> 8)};
        save(root / "converters" / ("case-" + std::to_string(i)),
             choice + sizeBytes(rows, cols) + pattern(fuzzsupport::frameBytes(source, rows, cols), unsigned(i)));
    }
}

// Ordinary values first, then the ones a writer must survive.
std::string pictureFloats(std::size_t count) {
    const float special[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
                             1e-40f, 1e7f, -1.0f, std::numeric_limits<float>::max(), 1.0f, 0.0f};
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        // The first half holds i/count, in [0, 1); the rest cycles through special. With count 8
        // the values are 0, .125, .25, .375, then special[4] to special[7]: 1e-40, 1e7, -1, max.
        const float value = i < count / 2 ? float(i) / float(count) : special[i % std::size(special)];
        // Each float is appended in the machine's own byte order.
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return bytes;
}

void writeWriterInputs(const fs::path& root) {
    const auto& codecs = Framlith::outputCodecTable();
    for (std::size_t i = 0; i < codecs.size(); ++i) {
        // The writer gets four floats per pixel over two block-rows by four block-columns; a 1 by
        // 1 block gives 2 by 4 pixels, which is 32 floats or 128 bytes.
        const int rows = 2 * int(codecs[i].packing.blockRows()), cols = 4 * int(codecs[i].packing.blockColumns());
        // The codec index is one byte, so only the low eight bits of i are kept.
        const std::string codec(1, static_cast<char>(i));
        save(root / "media_file_writer" / ("codec-" + std::to_string(i)),
             codec + sizeBytes(rows, cols) + pictureFloats(std::size_t(rows) * std::size_t(cols) * 4));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        // A wrong argument count exits with 2, before any folder is created.
        return 2;
    }
    // The memory pool is installed before the first media file is written.
    Framlith::installMemoryPool();
    const fs::path root = argv[1];
    writeMediaFiles(root);
    writeConverterInputs(root);
    writeWriterInputs(root);
    return 0;
}
