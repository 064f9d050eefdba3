/*
 * Tests MemoryBlock, which holds one resource from a pool for its lifetime, and RawFrameData,
 * which takes a block and the offsets of the pixel data inside it. A block reports a pool that
 * yields nothing, gives its resource back on destruction, and copies into a new resource from the
 * same pool. The offset table drives RawFrameData over a 100-byte block through valid ranges and
 * through each error. It also checks that a refused block still goes back to the pool.
 */
#include "framlith/frame/RawFrameData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "framlith/frame/HostMemoryResource.h"
#include "framlith/frame/SelfPruningMemoryPool.h"
#include "tests/support/PoolFixture.h"

namespace {

using Pool = SelfPruningMemoryPool<HostMemoryResource>;
using testsupport::EmptyPool;

static_assert(!std::is_copy_assignable_v<MemoryBlock>, "assignment would release one resource twice");

TEST(MemoryBlock, ReportsAPoolThatYieldsNoResource) {
    EmptyPool pool;
    try {
        MemoryBlock block(&pool, 1234);
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not acquire memory resource of size 1234");
    }
}

TEST(MemoryBlock, GivesItsResourceBackOnDestruction) {
    Pool pool(3);
    void* data = nullptr;
    {
        MemoryBlock block(&pool, 64);
        data = block.data();
    }
    MemoryBlock again(&pool, 64);
    // The released resource is idle and fits, so the pool hands it out again instead of making a
    // second one.
    EXPECT_EQ(again.data(), data);
    EXPECT_EQ(pool.resourceCount(), 1u);
}

TEST(MemoryBlock, CopyIsDeepAndDrawsOnTheSourcePool) {
    Pool pool(3);
    MemoryBlock source(&pool, 16);
    std::memset(source.data(), 0xAB, 16);
    MemoryBlock copy(source);
    EXPECT_NE(copy.data(), source.data());
    EXPECT_EQ(copy.pool(), &pool);
    EXPECT_EQ(copy.size(), 16u);
    EXPECT_EQ(std::memcmp(copy.data(), source.data(), 16), 0);
    std::memset(source.data(), 0, 16);
    EXPECT_EQ(static_cast<unsigned char*>(copy.data())[15], 0xAB);
    // The deep copy owns a second resource of its own.
    EXPECT_EQ(pool.resourceCount(), 2u);
}

struct OffsetCase {
    friend void PrintTo(const OffsetCase& c, std::ostream* os) { *os << "offset " << c.offset << ", end " << c.end; }
    // An end of 0 means the pixel data runs to the end of the block.
    std::uint64_t offset, end;
    std::uint64_t expectedSize;  // when no error is expected
    const char* error;           // nullptr when the data is valid
};

class RawFrameDataOffsets : public testing::TestWithParam<OffsetCase> {};

// Over a 100-byte block.
TEST_P(RawFrameDataOffsets, ChecksWhereThePixelDataLies) {
    const OffsetCase& c = GetParam();
    Pool pool(3);
    auto block = std::make_unique<MemoryBlock>(&pool, 100);
    auto* blockStart = static_cast<std::uint8_t*>(block->data());
    if (c.error != nullptr) {
        try {
            RawFrameData raw(std::move(block), c.offset, c.end);
            FAIL() << "expected " << c.error;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        // A constructor that throws still releases the block it was given, so the same 100-byte
        // resource is the next one acquired.
        EXPECT_EQ(pool.acquire(100)->data(), blockStart) << "the block went back to the pool";
        return;
    }
    RawFrameData raw(std::move(block), c.offset, c.end);
    EXPECT_EQ(raw.pixelDataSize(), c.expectedSize);
    EXPECT_EQ(raw.pixelData(), blockStart + c.offset);
    EXPECT_EQ(raw.pixelDataOffset(), c.offset);
    EXPECT_EQ(raw.block().size(), 100u);
}

// The size is end - offset, or 100 - offset when end is 0, so {4, 16} gives 12 and {10, 0} gives
// 90. The offset is checked before the end, so {101, 50} reports the offset, and the largest
// 64-bit end is refused.
INSTANTIATE_TEST_SUITE_P(Block100, RawFrameDataOffsets, testing::Values(
    OffsetCase{0, 0, 100, nullptr},
    OffsetCase{10, 0, 90, nullptr},
    OffsetCase{100, 0, 0, nullptr},
    OffsetCase{10, 10, 0, nullptr},
    OffsetCase{10, 100, 90, nullptr},
    OffsetCase{4, 16, 12, nullptr},
    OffsetCase{101, 0, 0, "Pixel data offset (101) exceeds data size (100)"},
    OffsetCase{101, 50, 0, "Pixel data offset (101) exceeds data size (100)"},
    OffsetCase{10, 9, 0, "Pixel data end (9) is before pixel data offset (10)"},
    OffsetCase{10, 101, 0, "Pixel data end (101) exceeds data size (100)"},
    OffsetCase{0, 18446744073709551615u, 0, "Pixel data end (18446744073709551615) exceeds data size (100)"}));

TEST(RawFrameData, RefusesAMissingBlockFirst) {
    try {
        // An offset of 200 with an end of 1 would also be an error, but the missing block is
        // reported first.
        RawFrameData raw(nullptr, 200, 1);
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Null data");
    }
}

}  // namespace
