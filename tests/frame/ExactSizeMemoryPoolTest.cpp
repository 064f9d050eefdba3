/*
 * Checks that ExactSizeMemoryPool gives each acquire a new allocation of exactly the requested
 * size and frees it on release, so resourceCount counts only blocks still out. Releasing a block
 * twice, or to another pool, throws.
 */
#include "framlith/frame/ExactSizeMemoryPool.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framlith/frame/MemoryBlock.h"

namespace {

TEST(ExactSizeMemoryPool, EveryRequestGetsAFreshBlockOfExactlyItsSize) {
    ExactSizeMemoryPool pool;
    IMemoryResource* large = pool.acquire(1000);
    pool.release(large);
    EXPECT_EQ(pool.resourceCount(), 0u);  // freed, not kept for reuse

    MemoryBlock small(&pool, 3);
    // A zero-byte block still counts as a resource and gets its own address.
    MemoryBlock empty(&pool, 0);
    EXPECT_EQ(pool.resourceCount(), 2u);
    EXPECT_NE(small.data(), empty.data());
    IMemoryResource* third = pool.acquire(3);
    EXPECT_EQ(third->size(), 3u);
    EXPECT_EQ(third->pool(), &pool);
    EXPECT_NE(third->data(), small.data());
    pool.release(third);
}

TEST(ExactSizeMemoryPool, RefusesToReleaseAResourceItDidNotHandOut) {
    ExactSizeMemoryPool pool;
    ExactSizeMemoryPool other;
    IMemoryResource* foreign = other.acquire(8);
    // Releasing through the wrong pool throws, and so does a second release through the right one.
    EXPECT_THROW(pool.release(foreign), std::runtime_error);
    other.release(foreign);
    EXPECT_THROW(other.release(foreign), std::runtime_error);
}

#ifdef __SANITIZE_ADDRESS__
// The point of the pool: the byte after a small block is outside any allocation.
TEST(ExactSizeMemoryPoolDeathTest, AReadPastTheBlockIsCaught) {
    ExactSizeMemoryPool pool;
    MemoryBlock block(&pool, 5);
    // volatile keeps the read from being dropped; index 5 is the first byte past the 5-byte block.
    volatile const char* bytes = static_cast<const char*>(block.data());
    EXPECT_DEATH((void)bytes[5], "heap-buffer-overflow");
}
#endif

}  // namespace
