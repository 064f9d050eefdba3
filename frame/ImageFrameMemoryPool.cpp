#include "framlith/frame/ImageFrame.h"

#include <stdexcept>

#include "framlith/frame/OpenCvMatAllocator.h"

namespace Tolvane {

namespace {

// Hands OpenCV's default back to its standard allocator, unless someone else has replaced ours since.
void restoreStandardAllocatorIfCurrent(const OpenCvMatAllocator* allocator) {
    if (allocator != nullptr && cv::Mat::getDefaultAllocator() == allocator)
        cv::Mat::setDefaultAllocator(cv::Mat::getStdAllocator());
}

// The library-wide pool and allocator. OpenCV outlives this library, so at unload its default must
// stop pointing at our allocator, which itself stays alive until its last matrix is freed.
struct MemoryPoolHolders {
    std::shared_ptr<IMemoryPool> pool;
    OpenCvMatAllocatorPtr allocator;

    ~MemoryPoolHolders() { restoreStandardAllocatorIfCurrent(allocator.get()); }
};

MemoryPoolHolders& holders() {
    static MemoryPoolHolders instance;
    return instance;
}

}  // namespace

IMemoryPool* ImageFrame::memoryPool() {
    if (!holders().pool)
        throw std::runtime_error("ImageFrame has no memory pool - did you forget to set it?");
    return holders().pool.get();
}

// The new allocator becomes the default before the old one is retired, so OpenCV never holds a
// default that is being deleted.
void ImageFrame::setMemoryPool(const std::shared_ptr<IMemoryPool>& pool) {
    MemoryPoolHolders& current = holders();
    OpenCvMatAllocatorPtr next(pool ? new OpenCvMatAllocator(pool) : nullptr);
    if (next)
        cv::Mat::setDefaultAllocator(next.get());
    else
        restoreStandardAllocatorIfCurrent(current.allocator.get());
    current.pool = pool;
    current.allocator = std::move(next);
}

}  // namespace Tolvane
