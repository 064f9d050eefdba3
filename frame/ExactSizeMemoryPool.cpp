/*
 * Backs each acquire with its own heap block of exactly the requested size, owned by a map keyed
 * by the resource's address. Release looks the address up, moves the owner out and erases the
 * entry, and resourceCount reports the map's size, all under one mutex. installExactSizeMemoryPool
 * swaps the pool in once per process.
 */
#include "framlith/frame/ExactSizeMemoryPool.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/InstallMemoryPool.h"

namespace {

// Unlike HostMemoryResource, a zero-size request is not rounded up: the block has no byte to read.
class ExactSizeResource : public IMemoryResource {
public:
    ExactSizeResource(IMemoryPool* pool, std::uint64_t size) : pool_(pool), data_(allocate(size)), size_(size) {}

    void* data() const override { return data_.get(); }
    std::uint64_t size() const override { return size_; }
    IMemoryPool* pool() const override { return pool_; }

private:
    static std::uint8_t* allocate(std::uint64_t size) {
        // A size that does not fit size_t throws bad_alloc instead of being truncated by the cast.
        if (size > std::numeric_limits<std::size_t>::max())
            throw std::bad_alloc();
        return new std::uint8_t[static_cast<std::size_t>(size)];
    }

    IMemoryPool* pool_;
    std::unique_ptr<std::uint8_t[]> data_;
    std::uint64_t size_;
};

}  // namespace

IMemoryResource* ExactSizeMemoryPool::acquire(std::uint64_t size) {
    // The resource is built before the lock is taken, so the allocation does not hold up other
    // threads.
    auto resource = std::make_unique<ExactSizeResource>(this, size);
    IMemoryResource* address = resource.get();
    std::lock_guard<std::mutex> lock(mutex_);
    inUse_.emplace(address, std::move(resource));
    return address;
}

void ExactSizeMemoryPool::release(IMemoryResource* resource) {
    // Declared before the lock guard, so it is destroyed after it: the block is freed once the
    // mutex is released.
    std::unique_ptr<IMemoryResource> freed;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = inUse_.find(resource);
    if (found == inUse_.end())
        throw std::runtime_error("Cannot release memory resource that is not a member of this memory pool");
    freed = std::move(found->second);
    inUse_.erase(found);
}

std::uint64_t ExactSizeMemoryPool::resourceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inUse_.size();
}

namespace Framlith {

void installExactSizeMemoryPool() {
    static const bool installed = [] {
        installMemoryPool();
        Tolvane::ImageFrame::setMemoryPool(std::make_shared<ExactSizeMemoryPool>());
        return true;
    }();
    (void)installed;
}

}  // namespace Framlith
