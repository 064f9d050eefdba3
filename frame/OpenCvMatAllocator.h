#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

#include <opencv2/core.hpp>

#include "framlith/frame/MemoryPool.h"

namespace Tolvane {

// OpenCV matrix allocator that takes every buffer from a memory pool.
//
// OpenCV frees each matrix through the allocator that made it, whatever the default is by then, so
// an allocator must outlive its matrices. It is therefore never deleted directly: its owner retires it
// (OpenCvMatAllocator::Retire), which deletes it at once when none of its matrices is alive, or else
// when the last one is freed.
class OpenCvMatAllocator : public cv::MatAllocator {
public:
    struct Retire {
        void operator()(OpenCvMatAllocator* allocator) const;
    };

    explicit OpenCvMatAllocator(const std::shared_ptr<IMemoryPool>& pool);
    OpenCvMatAllocator(const OpenCvMatAllocator&) = delete;
    OpenCvMatAllocator& operator=(const OpenCvMatAllocator&) = delete;

    cv::UMatData* allocate(int dims, const int* sizes, int type, void* data, std::size_t* step,
                           cv::AccessFlag flags, cv::UMatUsageFlags usage) const override;
    bool allocate(cv::UMatData* data, cv::AccessFlag flags, cv::UMatUsageFlags usage) const override;
    void deallocate(cv::UMatData* data) const override;

    // Matrix data records (pooled or over caller memory) made by this allocator and not yet freed.
    std::size_t liveCount() const;

private:
    ~OpenCvMatAllocator() override;

    // A null resource marks caller memory.
    cv::UMatData* newMatData(void* buffer, std::size_t size, IMemoryResource* resource) const;

    std::shared_ptr<IMemoryPool> pool_;
    mutable std::map<void*, IMemoryResource*> buffers_;
    mutable std::mutex mutex_;
    mutable std::size_t liveCount_ = 0;
    mutable bool retired_ = false;
};

using OpenCvMatAllocatorPtr = std::unique_ptr<OpenCvMatAllocator, OpenCvMatAllocator::Retire>;

}  // namespace Tolvane
