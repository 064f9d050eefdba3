/*
 * Tests the pool that hands out host memory resources, reuses idle ones and frees those left idle
 * too long, and also tests the host resource it is built on. An acquire takes the lowest-addressed
 * idle resource that is big enough, or else makes one of exactly the size asked. A release marks a
 * member idle and refuses a resource from another pool. Idle resources age only during
 * acquisitions that pass them over, and they are freed once they reach the limit given to the
 * constructor. The host resource tests check exact sizes, distinct addresses even at size 0, and
 * huge-page alignment for large blocks.
 */
#include "framlith/frame/SelfPruningMemoryPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "framlith/frame/HostMemoryResource.h"
#include "framlith/frame/MemoryBlock.h"

namespace {

using Pool = SelfPruningMemoryPool<HostMemoryResource>;

TEST(SelfPruningMemoryPool, ReusesAReleasedResourceThatFits) {
    Pool pool(3);
    IMemoryResource* first = pool.acquire(100);
    pool.release(first);
    // 50 bytes fit in the idle 100-byte resource, so it is reused with its full capacity.
    IMemoryResource* second = pool.acquire(50);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->size(), 100u);
    EXPECT_EQ(second->pool(), &pool);
    EXPECT_EQ(pool.resourceCount(), 1u);
    pool.release(second);

    MemoryBlock block(&pool, 50);
    EXPECT_EQ(block.data(), first->data());
    EXPECT_EQ(block.size(), 50u);  // the size asked for, not the capacity
}

TEST(SelfPruningMemoryPool, TakesTheFirstFitByAddressNotTheBestFit) {
    Pool pool(3);
    IMemoryResource* small = pool.acquire(100);
    IMemoryResource* large = pool.acquire(1000);
    pool.release(small);
    pool.release(large);
    // Both idle resources fit 50 bytes, and the one at the lower address wins whichever is smaller
    // or was released first.
    IMemoryResource* lower = std::min(small, large, std::less<IMemoryResource*>());
    EXPECT_EQ(pool.acquire(50), lower);
}

TEST(SelfPruningMemoryPool, CreatesAnExactResourceWhenNoIdleOneFits) {
    Pool pool(3);
    pool.release(pool.acquire(100));
    // 101 bytes do not fit the idle 100-byte resource, so a second resource of exactly 101 bytes
    // is made.
    IMemoryResource* bigger = pool.acquire(101);
    EXPECT_EQ(bigger->size(), 101u);
    EXPECT_EQ(pool.resourceCount(), 2u);
}

TEST(SelfPruningMemoryPool, ZeroSizeRequestsTakeAnyIdleResourceOrGetAUniqueAddress) {
    Pool pool(3);
    IMemoryResource* a = pool.acquire(0);
    IMemoryResource* b = pool.acquire(0);
    EXPECT_EQ(a->size(), 0u);
    EXPECT_NE(a->data(), nullptr);
    // Two zero-size resources still have distinct, non-null addresses.
    EXPECT_NE(a->data(), b->data());

    IMemoryResource* sized = pool.acquire(64);
    pool.release(sized);
    // Any idle resource satisfies a zero-size request.
    EXPECT_EQ(pool.acquire(0), sized);
}

TEST(SelfPruningMemoryPool, ReleasingAForeignResourceFailsAndChangesNothing) {
    Pool pool(3);
    Pool other(3);
    IMemoryResource* own = pool.acquire(10);
    IMemoryResource* foreign = other.acquire(10);
    try {
        pool.release(foreign);
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot release memory resource that is not a member of this memory pool");
    }
    EXPECT_EQ(pool.resourceCount(), 1u);
    // The failed release did not mark own idle, so the pool makes a new resource instead of
    // returning it.
    EXPECT_NE(pool.acquire(10), own);  // own is still in use
}

TEST(SelfPruningMemoryPool, ReleasingAnIdleResourceAgainIsHarmless) {
    Pool pool(3);
    IMemoryResource* resource = pool.acquire(10);
    pool.release(resource);
    // A second release of an idle member does not throw, and the resource is still the next one
    // handed out.
    EXPECT_NO_THROW(pool.release(resource));
    EXPECT_EQ(pool.acquire(10), resource);
}

// With idle limit L, a released resource is freed during the L-th later acquisition that passes it over.
class PoolPruning : public testing::TestWithParam<int> {};

TEST_P(PoolPruning, FreesAResourceLeftIdleThroughTheLimit) {
    const int limit = GetParam();
    Pool pool(limit);
    // The released 10-byte resource is the one that ages.
    pool.release(pool.acquire(10));
    for (int i = 1; i < limit; ++i) {
        pool.acquire(100 + i);  // kept, larger: never takes the idle one
        EXPECT_EQ(pool.resourceCount(), static_cast<std::uint64_t>(i + 1)) << "still held after " << i;
    }
    pool.acquire(1000);
    // With a limit of 3, the idle resource plus those of 101 and 102 bytes make three; acquiring
    // 1000 adds a fourth and frees the idle one, leaving 3.
    EXPECT_EQ(pool.resourceCount(), static_cast<std::uint64_t>(limit)) << "freed during acquisition " << limit;
}

INSTANTIATE_TEST_SUITE_P(IdleLimits, PoolPruning, testing::Values(1, 2, 3, 5));

TEST(SelfPruningMemoryPool, TakingAResourceResetsItsIdleCount) {
    Pool pool(3);
    IMemoryResource* a = pool.acquire(10);
    pool.release(a);
    pool.acquire(100);
    pool.acquire(200);  // a has aged twice
    EXPECT_EQ(pool.acquire(10), a);
    pool.release(a);
    pool.acquire(300);
    pool.acquire(400);  // aged twice again, not four times
    // The count is a plus the 100, 200, 300 and 400 byte resources; a was not pruned because
    // taking it back reset its count.
    EXPECT_EQ(pool.resourceCount(), 5u);
}

TEST(SelfPruningMemoryPool, ReleaseAndCountNeverPrune) {
    Pool pool(1);
    IMemoryResource* a = pool.acquire(10);
    IMemoryResource* b = pool.acquire(10);
    pool.release(a);
    pool.release(b);
    // With a limit of 1, both idle resources stay until an acquire passes them over.
    EXPECT_EQ(pool.resourceCount(), 2u);
}

TEST(HostMemoryResource, HoldsExactlyTheSizeAskedForAtAnAddressOfItsOwn) {
    for (std::uint64_t size : {0u, 1u, 4096u}) {
        HostMemoryResource resource(nullptr, size);
        EXPECT_EQ(resource.size(), size);
        EXPECT_NE(resource.data(), nullptr);
    }
    HostMemoryResource a(nullptr, 0), b(nullptr, 0);
    EXPECT_NE(a.data(), b.data());
}

// Huge pages can only back a block that starts on their boundary; below the size, plain heap.
TEST(HostMemoryResource, LargeBlocksStartOnAHugePageBoundary) {
    constexpr std::uint64_t page = HostMemoryResource::hugePageBytes;
    // Sizes at and just past the huge-page size, plus a large one, must all start on a huge-page
    // boundary.
    for (const std::uint64_t size : {page, page + 1, std::uint64_t{3840} * 2160 * 16}) {
        HostMemoryResource resource(nullptr, size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(resource.data()) % page, 0u) << size;
        EXPECT_EQ(resource.size(), size);
        // Every byte asked for is the block's own.
        auto* bytes = static_cast<volatile std::uint8_t*>(resource.data());
        bytes[0] = 1;
        // Writing the last byte asked for shows that the whole size is usable; volatile makes
        // these writes and the read really take place.
        bytes[size - 1] = 2;
        EXPECT_EQ(bytes[0] + bytes[size - 1], 3);
    }
}

}  // namespace
