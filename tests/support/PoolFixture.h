#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "framlith/frame/HostMemoryResource.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/RawFrameData.h"
#include "framlith/frame/SelfPruningMemoryPool.h"

namespace testsupport {

// Yields no resource at all, as a pool other than this system's may.
class EmptyPool : public IMemoryPool {
public:
    IMemoryResource* acquire(std::uint64_t) override { return nullptr; }
    void release(IMemoryResource*) override {}
    std::uint64_t resourceCount() const override { return 0; }
};

// Gives each test a fresh frame-model pool (idle limit 3, as the plug-ins use) and takes it away
// afterwards, so that pooled matrices and raw frame data of one test never meet another's.
class PoolFixture : public testing::Test {
public:
    using Pool = SelfPruningMemoryPool<HostMemoryResource>;

protected:
    void SetUp() override {
        pool_ = std::make_shared<Pool>(3);
        Tolvane::ImageFrame::setMemoryPool(pool_);
    }

    void TearDown() override { Tolvane::ImageFrame::setMemoryPool(nullptr); }

    Pool& pool() { return *pool_; }

    // Resources handed out and not given back (frames, blocks, matrices still alive). Counted by
    // taking every idle resource with size-0 requests: only in-use ones make the pool grow (by one
    // idle empty resource each, which later first-fit requests of any size pass over).
    std::uint64_t resourcesInUse() {
        const std::uint64_t held = pool_->resourceCount();
        std::vector<IMemoryResource*> taken;
        for (std::uint64_t i = 0; i < held; ++i)
            taken.push_back(pool_->acquire(0));
        const std::uint64_t inUse = pool_->resourceCount() - held;
        for (IMemoryResource* resource : taken)
            pool_->release(resource);
        return inUse;
    }

public:
    // These need the fixture's pool installed. A block of `size` bytes from the pool, filled with 0, 1, 2, ... (mod 256), as raw frame data.
    static std::unique_ptr<RawFrameData> rawData(std::uint64_t size, std::uint64_t pixelDataOffset = 0,
                                                 std::uint64_t pixelDataEnd = 0) {
        auto block = std::make_unique<MemoryBlock>(Tolvane::ImageFrame::memoryPool(), size);
        auto* bytes = static_cast<std::uint8_t*>(block->data());
        for (std::uint64_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i);
        return std::make_unique<RawFrameData>(std::move(block), pixelDataOffset, pixelDataEnd);
    }

    // The given bytes as raw frame data, all of them pixel data.
    static std::unique_ptr<RawFrameData> rawData(const std::vector<std::uint8_t>& bytes) {
        auto block = std::make_unique<MemoryBlock>(Tolvane::ImageFrame::memoryPool(), bytes.size());
        if (!bytes.empty())
            std::memcpy(block->data(), bytes.data(), bytes.size());
        return std::make_unique<RawFrameData>(std::move(block), 0, 0);
    }

private:
    std::shared_ptr<Pool> pool_;
};

}  // namespace testsupport
