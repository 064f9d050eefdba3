// Writes arbitrary float pictures with each output codec, as the writer plug-in does, reads every
// file back with the media file reader and decodes it to float BGRA, as the reader plug-in does.
// Input: one byte chooses the codec, one byte each the rows and the columns (1 to 16), the rest
// are the picture's BGRA floats (NaN, infinities, denormals and huge values included). A size
// that is not whole blocks of the codec must be refused; any other must go through the file with
// its bytes unchanged; codecs that keep every channel at full resolution must read back each value
// within half a code. Nothing touches the file system: files live in a memory stream, and the
// writer's target is a pipe of the process's own.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "framlith/frame/ExactSizeMemoryPool.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MemoryFileStream.h"
#include "framlith/mediafile/MediaFileWriter.h"
#include "framlith/mediafile/MediaHeaderFormatCodeTable.h"
#include "framlith/mediafile/OutputCodecTable.h"
#include "framlith/mediafile/TolvaneMediaFileReader.h"

namespace {

using fuzzsupport::require;
using Tolvane::FrameFormat;
using Tolvane::IFrame;

std::unique_ptr<IFrame> picture(int rows, int cols, const std::string& floats) {
    auto frame = std::make_unique<Tolvane::FullFrame>(FrameFormat::BGRA_F32(), rows, cols);
    std::memcpy(frame->image().data, floats.data(), floats.size());
    return frame;
}

std::string written(std::unique_ptr<IFrame> frame) {
    MemoryFileStreamFactory factory;
    try {
        Framlith::writeMediaFile(factory, fuzzsupport::pipeTargetPath(), std::move(frame));
    } catch (const std::exception& error) {
        require(false, std::string("the writer refused a converted frame: ") + error.what());
    }
    return factory.file();
}

// Codecs whose every channel is a code of `bits` over the whole range: a sample reads back as the
// picture's float clamped to [0, 1] (NaN as 0) to within half a code. Without alpha the picture
// reads back opaque.
struct FullResolution {
    FrameFormat (*codec)();
    int bits;
    bool alpha;
};

const FullResolution fullResolutionCodecs[] = {
    {&FrameFormat::RGB_SMPTE_2110, 12, false},
    {&FrameFormat::RGB_DPX_FILLED, 10, false},
    {&FrameFormat::RGB_U8, 8, false},
    {&FrameFormat::RGBA_U8, 8, true},
};

float clampedToUnit(float x) { return std::isnan(x) ? 0.0f : std::fmin(std::fmax(x, 0.0f), 1.0f); }

void checkValues(const FrameFormat& codec, IFrame& decoded, const std::string& floats) {
    for (const FullResolution& kind : fullResolutionCodecs) {
        if (kind.codec() != codec)
            continue;
        const std::string bytes = fuzzsupport::pixelBytes(decoded);
        require(bytes.size() == floats.size(), "the decoded picture has another size");
        std::vector<float> picture(floats.size() / sizeof(float)), readBack(picture.size());
        std::memcpy(picture.data(), floats.data(), floats.size());
        std::memcpy(readBack.data(), bytes.data(), bytes.size());
        const double halfCode = 0.5 / ((1 << kind.bits) - 1) + 1e-6;
        for (std::size_t k = 0; k < picture.size(); ++k) {
            const bool opaque = k % 4 == 3 && !kind.alpha;
            const float expected = opaque ? 1.0f : clampedToUnit(picture[k]);
            require(std::fabs(double(readBack[k]) - expected) <= halfCode,
                    toString(codec) + " read back a value more than half a code from the picture's");
        }
    }
}

// The file read back must describe the frame that was written and hold its bytes.
void readBack(const std::string& file, const FrameFormat& codec, int rows, int cols, const std::string& pixels,
              const std::string& floats) {
    MemoryFileStreamFactory factory(file);
    Framlith::TolvaneMediaFileReader reader(&factory);
    std::unique_ptr<IFrame> frame;
    try {
        reader.open(fuzzsupport::pipeTargetPath());
        require(reader.mediaHeader().mediaHeaderFormat == Framlith::mediaHeaderFormatCodeTable().at(codec),
                "the file header names another format");
        frame = reader.readFrame();
    } catch (const std::exception& error) {
        require(false, std::string("a written file was refused: ") + error.what());
    }
    require(frame->format() == codec && frame->rows() == rows && frame->cols() == cols,
            "the frame read back differs in format or size");
    require(fuzzsupport::pixelBytes(*frame) == pixels, "the pixel bytes read back differ from those written");
    std::unique_ptr<IFrame> decoded = fuzzsupport::convertFrame(std::move(frame), FrameFormat::BGRA_F32());
    require(decoded && decoded->rows() == rows && decoded->cols() == cols, "decoding changed the frame size");
    checkValues(codec, *decoded, floats);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Framlith::installExactSizeMemoryPool();
    fuzzsupport::FuzzInput input(data, size);
    const auto& codecs = Framlith::outputCodecTable();
    const FrameFormat codec = codecs[input.byte() % codecs.size()];
    const int rows = input.side();
    const int cols = input.side();
    const std::string floats = input.payload(std::size_t(rows) * std::size_t(cols) * 4 * sizeof(float));

    std::unique_ptr<IFrame> encoded;
    try {
        encoded = fuzzsupport::convertFrame(picture(rows, cols, floats), codec);
    } catch (const std::exception& error) {
        require(!fuzzsupport::isWholeBlocks(codec, rows, cols),
                toString(codec) + " refused a picture of whole blocks: " + error.what());
        return 0;
    }
    require(fuzzsupport::isWholeBlocks(codec, rows, cols), toString(codec) + " encoded a picture of part blocks");
    const std::string pixels = fuzzsupport::pixelBytes(*encoded);
    const std::string file = written(std::move(encoded));
    require(file.size() > pixels.size() && file.compare(file.size() - pixels.size(), pixels.size(), pixels) == 0,
            "the file does not end with the frame's pixel bytes");
    readBack(file, codec, rows, cols, pixels, floats);
    return 0;
}
