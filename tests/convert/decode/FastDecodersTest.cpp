#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "framlith/frame/ExactSizeMemoryPool.h"
#include "tests/convert/decode/DecodeTestSupport.h"
#include "tests/convert/decode/DecoderTableRows.h"
#include "tests/convert/decode/ReferenceDecoders.h"

using namespace Tolvane;

namespace {

using testsupport::Row;

// A packed frame of `blockRows` x `blockColumns` blocks whose byte i of block (r, c) is
// `byteAt(r, c, i)`.
PackedFrame blockFrame(const FrameFormat& format, int blockRows, int blockColumns,
                       const std::function<std::uint8_t(int, int, int)>& byteAt) {
    PackedFrame frame(format, blockRows * static_cast<int>(format.packing.blockRows()),
                      blockColumns * static_cast<int>(format.packing.blockColumns()));
    const int blockBytes = static_cast<int>(frame.image().elemSize());
    for (int r = 0; r < blockRows; ++r) {
        std::uint8_t* bytes = frame.image().ptr(r);
        for (int c = 0; c < blockColumns; ++c) {
            for (int i = 0; i < blockBytes; ++i) {
                bytes[c * blockBytes + i] = byteAt(r, c, i);
            }
        }
    }
    return frame;
}

// Every pair of neighbouring bytes of a block takes all 65536 values over the 256 x 256 blocks,
// so every 8-, 10- and 12-bit field (none spans more than two bytes) meets every code.
PackedFrame codeSweep(const FrameFormat& format) {
    return blockFrame(format, 256, 256, [](int r, int c, int i) {
        return static_cast<std::uint8_t>(i % 2 == 0 ? c + 37 * (i / 2) : r + 101 * (i / 2));
    });
}

PackedFrame noise(const FrameFormat& format, int blockRows, int blockColumns, std::uint64_t seed) {
    cv::RNG rng(seed);
    return blockFrame(format, blockRows, blockColumns, [&rng](int, int, int) { return static_cast<std::uint8_t>(rng.uniform(0, 256)); });
}

void expectSameAsReference(const Row& row, const PackedFrame& input, const std::string& what) {
    const FullFrame reference = testsupport::convertWith(referencedecode::referenceTable(), input, row.destination);
    const FullFrame fast = testsupport::convertWith(row.table(), input, row.destination);
    ASSERT_EQ(fast.format(), reference.format());
    ASSERT_TRUE(testsupport::sameBytes(fast.image(), reference.image()))
        << toString(row.source) << " to " << toString(row.destination) << ", " << what;
}

class ThreadCount : public testing::Test {
protected:
    ~ThreadCount() override { cv::setNumThreads(threads_); }
    const int threads_ = cv::getNumThreads();
};

using FastDecoders = ThreadCount;

// Every table row, on one thread and eight, gives the straightforward decoder's bytes: on every
// code of every field, and on noise at block counts that are no multiple of a vector width.
TEST_F(FastDecoders, GiveTheReferenceBytesForEveryRow) {
    for (const int threads : {1, 8}) {
        cv::setNumThreads(threads);
        for (const Row& row : testsupport::allListedRows()) {
            expectSameAsReference(row, codeSweep(row.source), "code sweep, " + std::to_string(threads) + " threads");
            for (int blockColumns = 1; blockColumns <= 33; ++blockColumns) {
                const int blockRows = 1 + 2 * (blockColumns % 4);
                expectSameAsReference(row, noise(row.source, blockRows, blockColumns, blockColumns),
                                      std::to_string(blockRows) + " x " + std::to_string(blockColumns) + " blocks, " +
                                          std::to_string(threads) + " threads");
            }
        }
    }
}

// The block matrix of a frame read from a file may have rows longer than its blocks.
TEST_F(FastDecoders, FollowTheInputRowStep) {
    for (const Row& row : testsupport::allListedRows()) {
        const PackedFrame wide = noise(row.source, 5, 9, 3);
        const PackedFrame cropped(row.source, wide.image()(cv::Rect(1, 0, 7, 5)));
        expectSameAsReference(row, cropped, "cropped rows");
    }
}

// Each frame from a pool of exact-size blocks ends where its allocation ends: a kernel storing
// past the end of a row writes, in the last row, into memory AddressSanitizer guards.
class ExactSizeFrames : public testing::Test {
protected:
    ExactSizeFrames() { ImageFrame::setMemoryPool(std::make_shared<ExactSizeMemoryPool>()); }
    ~ExactSizeFrames() override { ImageFrame::setMemoryPool(nullptr); }
};

TEST_F(ExactSizeFrames, DecodersStoreNothingPastTheirLastRow) {
    for (const Row& row : testsupport::allListedRows()) {
        for (int blockColumns = 1; blockColumns <= 9; ++blockColumns) {
            expectSameAsReference(row, noise(row.source, 1, blockColumns, blockColumns),
                                  "one row of " + std::to_string(blockColumns) + " blocks");
        }
    }
}

}  // namespace
