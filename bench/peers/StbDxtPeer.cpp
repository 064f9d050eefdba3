// stb_dxt as its users drive it: gather each 4x4 block of 8-bit RGBA, compress it with the normal
// mode. YCoCg-DXT5 converts the block first (Co, Cg in red and green, luma in alpha), then
// compresses it in the DXT5 mode, whose alpha block carries the luma.
#include <algorithm>
#include <cstdint>
#include <cstring>  // stb_dxt's implementation uses memcpy without including it
#include <memory>
#include <vector>

#define STB_DXT_IMPLEMENTATION
#include <stb/stb_dxt.h>

#include "bench/peers/Peer.h"

namespace framlithbench {
namespace {

constexpr int blockSide = 4;
constexpr int blockBytes = blockSide * blockSide * 4;

struct Buffers {
    std::vector<std::uint8_t> rgba;
    std::vector<std::uint8_t> blocks;
};

std::shared_ptr<Buffers> makeBuffers(const PeerSize& size, int bytesPerBlock) {
    auto buffers = std::make_shared<Buffers>();
    buffers->rgba.resize(static_cast<std::size_t>(size.width) * size.height * 4);
    cv::RNG rng(9);
    rng.fill(cv::Mat(size.height, size.width, CV_8UC4, buffers->rgba.data()), cv::RNG::UNIFORM, 0, 256);
    buffers->blocks.resize(static_cast<std::size_t>(size.width / blockSide) * (size.height / blockSide) * bytesPerBlock);
    return buffers;
}

void gatherBlock(const std::uint8_t* rgba, int width, int x, int y, std::uint8_t* block) {
    for (int row = 0; row < blockSide; ++row) {
        const std::uint8_t* source = rgba + (static_cast<std::size_t>(y + row) * width + x) * 4;
        std::copy(source, source + blockSide * 4, block + row * blockSide * 4);
    }
}

std::uint8_t toByte(int value) { return static_cast<std::uint8_t>(std::min(std::max(value, 0), 255)); }

void toYCoCg(std::uint8_t* block) {
    for (int i = 0; i < blockSide * blockSide; ++i) {
        std::uint8_t* pixel = block + i * 4;
        const int r = pixel[0], g = pixel[1], b = pixel[2];
        pixel[0] = toByte(((r - b) >> 1) + 128);
        pixel[1] = toByte(((-r + 2 * g - b) >> 2) + 128);
        pixel[2] = 0;
        pixel[3] = toByte((r + 2 * g + b) >> 2);
    }
}

template <int bytesPerBlock, bool ycocg>
PeerRun stbRun(const PeerSize& size) {
    auto buffers = makeBuffers(size, bytesPerBlock);
    return [buffers, size] {
        const int blocksAcross = size.width / blockSide;
        forRowStripes(size.height / blockSide, [&](int first, int end) {
            std::uint8_t block[blockBytes];
            for (int by = first; by < end; ++by) {
                std::uint8_t* out = buffers->blocks.data() + static_cast<std::size_t>(by) * blocksAcross * bytesPerBlock;
                for (int bx = 0; bx < blocksAcross; ++bx, out += bytesPerBlock) {
                    gatherBlock(buffers->rgba.data(), size.width, bx * blockSide, by * blockSide, block);
                    if (ycocg) toYCoCg(block);
                    stb_compress_dxt_block(out, block, ycocg ? 1 : 0, STB_DXT_NORMAL);
                }
            }
        });
    };
}

}  // namespace

PeerRun stbDxt1(const PeerSize& size) { return stbRun<8, false>(size); }
PeerRun stbYCoCgDxt5(const PeerSize& size) { return stbRun<16, true>(size); }

}  // namespace framlithbench
