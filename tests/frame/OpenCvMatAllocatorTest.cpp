/*
 * Checks the OpenCV matrix allocator that the frame library installs as cv::Mat's default. Once a
 * pool is given to ImageFrame::setMemoryPool, ordinary matrices take their buffers from it and
 * hand them back when their last reference goes. The fixture tests watch that pool and its in-use
 * count, and they call the allocator's two allocate overloads and its deallocate directly to cover
 * caller memory, steps and assertions. A small pool whose resources throw shows that the allocator
 * gives back a resource it has already acquired. The set-up tests show how installing, replacing
 * and clearing a pool moves the default allocator, and that a retired allocator keeps its pool
 * alive until its last matrix is freed.
 */
#include "framlith/frame/OpenCvMatAllocator.h"

#include <gtest/gtest.h>

#include <opencv2/core/core_c.h>  // CV_AUTOSTEP

#include "framlith/frame/ImageFrame.h"
#include "tests/support/PoolFixture.h"

using namespace Tolvane;
using testsupport::EmptyPool;
using testsupport::PoolFixture;

namespace {

using Pool = PoolFixture::Pool;

class PooledMatrices : public PoolFixture {};

TEST_F(PooledMatrices, TakeTheirBuffersFromThePoolAndGiveThemBack) {
    void* buffer = nullptr;
    {
        // 10 x 10 pixels of three 8-bit channels make 300 bytes, which the pool serves as one
        // resource.
        cv::Mat image(10, 10, CV_8UC3);
        buffer = image.data;
        EXPECT_EQ(pool().resourceCount(), 1u);
        EXPECT_EQ(resourcesInUse(), 1u);
        EXPECT_EQ(image.u->size, 300u);
    }
    // Leaving the scope frees the matrix, so its buffer is idle in the pool but still counted
    // among the pool's resources.
    EXPECT_EQ(resourcesInUse(), 0u);
    const std::uint64_t held = pool().resourceCount();
    // 20 x 5 x 3 is again 300 bytes, so the idle buffer fits and is reused instead of a new
    // resource being made.
    cv::Mat again(20, 5, CV_8UC3);
    EXPECT_EQ(again.data, buffer);
    EXPECT_EQ(pool().resourceCount(), held);
}

TEST_F(PooledMatrices, ServeFramesAndOpenCvTemporaries) {
    FullFrame frame(FrameFormat::BGRA_F32(), 4, 4);
    EXPECT_EQ(resourcesInUse(), 1u);
    cv::Mat converted;
    // convertTo makes a new destination buffer, and it comes from the same pool as the frame's own
    // image.
    frame.image().convertTo(converted, CV_8U);
    EXPECT_EQ(resourcesInUse(), 2u);
}

TEST_F(PooledMatrices, AMatrixOverCallerMemoryInvolvesNoAllocator) {
    unsigned char bytes[12] = {};
    // A matrix over caller memory gets no UMatData, so neither the allocator nor the pool is
    // involved.
    cv::Mat header(2, 2, CV_8UC3, bytes);
    EXPECT_EQ(header.u, nullptr);
    EXPECT_EQ(pool().resourceCount(), 0u);
}

TEST_F(PooledMatrices, CallerDataIsFlaggedAndLeftAloneOnRelease) {
    const cv::MatAllocator* allocator = cv::Mat::getDefaultAllocator();
    unsigned char bytes[12] = {};
    const int sizes[] = {2, 2};
    std::size_t step[] = {CV_AUTOSTEP, CV_AUTOSTEP};
    // Passing data makes the allocator wrap it and fill in the CV_AUTOSTEP entries: 3 for one
    // element, 2 x 3 = 6 for a row, and a size of 2 rows x 6 = 12 bytes.
    cv::UMatData* data = allocator->allocate(2, sizes, CV_8UC3, bytes, step, cv::ACCESS_RW, cv::USAGE_DEFAULT);
    EXPECT_TRUE(data->flags & cv::UMatData::USER_ALLOCATED);
    EXPECT_EQ(data->data, bytes);
    EXPECT_EQ(data->size, 12u);
    EXPECT_EQ(step[0], 6u);
    EXPECT_EQ(step[1], 3u);
    allocator->deallocate(data);
    EXPECT_EQ(pool().resourceCount(), 0u);
}

TEST_F(PooledMatrices, CallerStepsShorterThanARowAreRefused) {
    const cv::MatAllocator* allocator = cv::Mat::getDefaultAllocator();
    unsigned char bytes[12] = {};
    const int sizes[] = {2, 2};
    std::size_t step[] = {5, 3};  // a row of two 3-byte elements needs 6
    try {
        // A step[0] of 5 is shorter than the 6-byte row, so the allocator's check fails with
        // OpenCV's assertion exception, which names the condition and the function.
        allocator->allocate(2, sizes, CV_8UC3, bytes, step, cv::ACCESS_RW, cv::USAGE_DEFAULT);
        FAIL() << "expected an assertion";
    } catch (const cv::Exception& e) {
        EXPECT_EQ(e.code, cv::Error::StsAssert);
        EXPECT_EQ(e.err, "total <= step[i]");
        EXPECT_EQ(e.func, "Tolvane::OpenCvMatAllocator::allocate");
    }
}

TEST_F(PooledMatrices, ReleasingAReferencedBufferIsAnAssertion) {
    cv::Mat image(2, 2, CV_8UC1);
    cv::UMatData* data = image.u;
    try {
        // Deallocate demands a reference count of zero, but the matrix still holds its buffer, so
        // the call throws and the buffer stays in use.
        data->currAllocator->deallocate(data);  // refcount is still 1
        FAIL() << "expected an assertion";
    } catch (const cv::Exception& e) {
        EXPECT_EQ(e.code, cv::Error::StsAssert);
        EXPECT_EQ(e.err, "u->refcount == 0");
        EXPECT_EQ(e.func, "Tolvane::OpenCvMatAllocator::deallocate");
    }
    EXPECT_EQ(resourcesInUse(), 1u);
}

TEST_F(PooledMatrices, ReleasingABufferTheAllocatorDidNotMakeFails) {
    const cv::MatAllocator* allocator = cv::Mat::getDefaultAllocator();
    unsigned char bytes[4] = {};
    // A UMatData built by hand names the allocator but was never made by it.
    cv::UMatData stranger(allocator);
    stranger.data = stranger.origdata = bytes;
    try {
        allocator->deallocate(&stranger);
        FAIL() << "expected an exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
}

TEST_F(PooledMatrices, TheSecondAllocateOverloadOnlyChecksItsArgument) {
    const cv::MatAllocator* allocator = cv::Mat::getDefaultAllocator();
    cv::Mat image(1, 1, CV_8UC1);
    // This overload allocates nothing; it only reports whether the UMatData pointer is non-null.
    EXPECT_TRUE(allocator->allocate(image.u, cv::ACCESS_RW, cv::USAGE_DEFAULT));
    EXPECT_FALSE(allocator->allocate(nullptr, cv::ACCESS_RW, cv::USAGE_DEFAULT));
}

// A pool whose resources fail when asked for their memory, to fail an allocation after acquiring.
class FailingResourcePool : public IMemoryPool {
public:
    // Each call to data() throws, so an allocation that has already acquired this resource fails
    // while it sets up its buffer.
    class Resource : public IMemoryResource {
    public:
        explicit Resource(IMemoryPool* pool) : pool_(pool) {}
        void* data() const override { throw std::runtime_error("resource failed"); }
        std::uint64_t size() const override { return 0; }
        IMemoryPool* pool() const override { return pool_; }

    private:
        IMemoryPool* pool_;
    };

    // Every acquisition returns the one shared resource and counts it, so inUse shows whether the
    // allocator released it after a failure.
    IMemoryResource* acquire(std::uint64_t) override {
        ++inUse;
        return &resource;
    }
    void release(IMemoryResource*) override { --inUse; }
    std::uint64_t resourceCount() const override { return 1; }

    Resource resource{this};
    int inUse = 0;
};

class AllocatorOverOddPools : public testing::Test {
protected:
    // Clearing the pool after each test also puts OpenCV's standard allocator back as the default,
    // so no later test allocates through a pool that was destroyed here.
    void TearDown() override { ImageFrame::setMemoryPool(nullptr); }
};

TEST_F(AllocatorOverOddPools, AFailureAfterAcquiringGivesTheResourceBack) {
    auto pool = std::make_shared<FailingResourcePool>();
    ImageFrame::setMemoryPool(pool);
    EXPECT_ANY_THROW(cv::Mat(2, 2, CV_8UC1));
    // The throw comes after the acquire, so inUse back at zero shows that the resource was
    // released before the exception got out.
    EXPECT_EQ(pool->inUse, 0);
}

TEST_F(AllocatorOverOddPools, APoolThatYieldsNothingFailsTheAllocation) {
    ImageFrame::setMemoryPool(std::make_shared<EmptyPool>());
    try {
        cv::Mat image(10, 10, CV_8UC3);
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not acquire memory resource of size 300");
    }
}

class MemoryPoolSetUp : public testing::Test {
protected:
    void TearDown() override { ImageFrame::setMemoryPool(nullptr); }
};

TEST_F(MemoryPoolSetUp, WithoutAPoolTheFrameModelSaysSo) {
    ImageFrame::setMemoryPool(nullptr);
    try {
        ImageFrame::memoryPool();
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ImageFrame has no memory pool - did you forget to set it?");
    }
}

TEST_F(MemoryPoolSetUp, AnEmptyPoolRestoresOpenCvsStandardAllocator) {
    auto pool = std::make_shared<Pool>(3);
    ImageFrame::setMemoryPool(pool);
    EXPECT_EQ(ImageFrame::memoryPool(), pool.get());
    // Setting a pool installs a default allocator that is not OpenCV's standard one.
    EXPECT_NE(cv::Mat::getDefaultAllocator(), cv::Mat::getStdAllocator());

    ImageFrame::setMemoryPool(nullptr);
    EXPECT_EQ(cv::Mat::getDefaultAllocator(), cv::Mat::getStdAllocator());
    // After clearing, new matrices use OpenCV's standard allocator and leave the old pool
    // untouched.
    cv::Mat image(10, 10, CV_8UC3);
    EXPECT_EQ(image.u->currAllocator, cv::Mat::getStdAllocator());
    EXPECT_EQ(pool->resourceCount(), 0u);
    EXPECT_ANY_THROW(ImageFrame::memoryPool());
}

TEST_F(MemoryPoolSetUp, AMatrixOutlivingItsPoolsReplacementGoesBackToItsOwnPool) {
    auto first = std::make_shared<Pool>(3);
    auto second = std::make_shared<Pool>(3);
    ImageFrame::setMemoryPool(first);
    auto early = std::make_unique<cv::Mat>(4, 4, CV_8UC1);
    const cv::MatAllocator* retired = early->u->currAllocator;

    ImageFrame::setMemoryPool(second);
    EXPECT_NE(cv::Mat::getDefaultAllocator(), retired);
    cv::Mat late(4, 4, CV_8UC1);
    EXPECT_EQ(second->resourceCount(), 1u);
    // The first pool has two owners: the test's pointer and the retired allocator, which lives on
    // while early still uses it.
    EXPECT_EQ(first.use_count(), 2) << "the retired allocator still holds its pool";

    early.reset();  // the last matrix of the retired allocator, which goes with it
    EXPECT_EQ(first.use_count(), 1);
    // acquire(0) takes any idle resource, so getting the 16-byte buffer of the 4 x 4
    // single-channel matrix shows that it went back to the first pool.
    EXPECT_EQ(first->acquire(0)->size(), 16u) << "the buffer went back idle to the first pool";
}

TEST_F(MemoryPoolSetUp, AnEmptyPoolLeavesADefaultItDidNotInstall) {
    ImageFrame::setMemoryPool(std::make_shared<Pool>(3));
    auto otherPool = std::make_shared<Pool>(3);
    OpenCvMatAllocatorPtr other(new OpenCvMatAllocator(otherPool));
    cv::Mat::setDefaultAllocator(other.get());  // as another library instance in the process would

    ImageFrame::setMemoryPool(nullptr);
    // Clearing the pool leaves alone a default allocator it did not install.
    EXPECT_EQ(cv::Mat::getDefaultAllocator(), other.get());
    // The standard default is restored by hand before other is destroyed at the end of the test.
    cv::Mat::setDefaultAllocator(cv::Mat::getStdAllocator());
}

TEST(RetiredAllocator, LivesUntilItsLastMatrixIsFreed) {
    auto pool = std::make_shared<Pool>(3);
    OpenCvMatAllocatorPtr allocator(new OpenCvMatAllocator(pool));
    cv::Mat first, second;
    first.allocator = allocator.get();
    second.allocator = allocator.get();
    first.create(2, 2, CV_8UC1);
    second.create(3, 3, CV_8UC1);
    EXPECT_EQ(allocator->liveCount(), 2u);

    // Dropping the test's reference does not destroy the allocator while matrices it made are
    // still live.
    allocator.reset();
    first.release();
    EXPECT_EQ(pool.use_count(), 2);
    second.release();
    // The second release frees the allocator and its hold on the pool, while both buffers, of 4
    // and 9 bytes, stay idle in the pool.
    EXPECT_EQ(pool.use_count(), 1);
    EXPECT_EQ(pool->resourceCount(), 2u);
}

}  // namespace
