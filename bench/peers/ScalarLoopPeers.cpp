// 10-bit DPX words (c0 in bits 31-22, c1 in 21-12, c2 in 11-2, little-endian) to and from float
// BGRA, one pixel at a time, as anyone would write it first.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/peers/Peer.h"

namespace framlithbench {
namespace {

// One frame in both forms, one 32-bit word per pixel and four floats per pixel, so one buffer pair
// serves both unpacking and packing.
struct Buffers {
    std::vector<std::uint32_t> words;
    std::vector<float> bgra;
};

std::shared_ptr<Buffers> makeBuffers(const PeerSize& size) {
    auto buffers = std::make_shared<Buffers>();
    const std::size_t pixels = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    buffers->words.resize(pixels);
    buffers->bgra.resize(pixels * 4);
    cv::RNG rng(5);
    // Seeded noise written into the vectors' own memory through Mat headers; the words' random low
    // two bits are ignored on unpacking.
    rng.fill(cv::Mat(size.height, size.width, CV_32SC1, buffers->words.data()), cv::RNG::UNIFORM, INT32_MIN, INT32_MAX);
    rng.fill(cv::Mat(size.height, size.width, CV_32FC4, buffers->bgra.data()), cv::RNG::UNIFORM, 0.0, 1.0);
    return buffers;
}

// Pixel i of the frame, in row stripes.
template <typename PixelStep>
void forEachPixel(const PeerSize& size, const PixelStep& step) {
    // Row stripes become pixel ranges: rows 2 to 4 of a 1920-wide frame are pixels 3840 to 7679.
    forRowStripes(size.height, [&](int first, int end) {
        const std::size_t stop = static_cast<std::size_t>(end) * size.width;
        for (std::size_t i = static_cast<std::size_t>(first) * size.width; i < stop; ++i) step(i);
    });
}

// Clamps to [0, 1] so the code fits 10 bits, then rounds half up: 0.5 gives 511.5 + 0.5, so 512.
std::uint32_t code(float sample) { return static_cast<std::uint32_t>(std::clamp(sample, 0.0f, 1.0f) * 1023.0f + 0.5f); }

}  // namespace

PeerRun dpxUnpackLoop(const PeerSize& size) {
    auto buffers = makeBuffers(size);
    // Capturing the shared buffers keeps the run copyable, as std::function needs.
    return [buffers, size] {
        forEachPixel(size, [&](std::size_t i) {
            const std::uint32_t word = buffers->words[i];
            float* pixel = &buffers->bgra[i * 4];
            // c0 is red, stored at BGRA's index 2; alpha is always opaque.
            pixel[2] = static_cast<float>(word >> 22 & 0x3FF) / 1023.0f;
            pixel[1] = static_cast<float>(word >> 12 & 0x3FF) / 1023.0f;
            pixel[0] = static_cast<float>(word >> 2 & 0x3FF) / 1023.0f;
            pixel[3] = 1.0f;
        });
    };
}

PeerRun dpxPackLoop(const PeerSize& size) {
    auto buffers = makeBuffers(size);
    return [buffers, size] {
        forEachPixel(size, [&](std::size_t i) {
            const float* pixel = &buffers->bgra[i * 4];
            // Bits 1-0 stay zero.
            buffers->words[i] = code(pixel[2]) << 22 | code(pixel[1]) << 12 | code(pixel[0]) << 2;
        });
    };
}

}  // namespace framlithbench
