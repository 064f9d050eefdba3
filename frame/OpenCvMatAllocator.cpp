/*
 * Implements OpenCV's allocator interface over an IMemoryPool. allocate works out the byte count
 * and steps the way OpenCV does. It then wraps either caller memory or a pooled resource in a
 * UMatData, records pooled buffers by address in buffers_ and counts every live record. deallocate
 * reverses this. Retire and deallocate share mutex_, liveCount_ and retired_, so whichever of them
 * comes last deletes the allocator, and it is deleted only once.
 */
#include "framlith/frame/OpenCvMatAllocator.h"

#include <stdexcept>
#include <string>

#include <opencv2/core/core_c.h>  // CV_AUTOSTEP

namespace Tolvane {

namespace {

constexpr const char* allocateName = "Tolvane::OpenCvMatAllocator::allocate";
constexpr const char* deallocateName = "Tolvane::OpenCvMatAllocator::deallocate";

// OpenCV's assertion (code -215), naming this allocator's operation.
void check(bool condition, const char* expression, const char* function, int line) {
    if (!condition)
        cv::error(cv::Error::StsAssert, expression, function, __FILE__, line);
}

}  // namespace

// The flag is set under the lock, so a concurrent deallocate sees it. If matrices remain, the last
// deallocate does the deletion instead.
void OpenCvMatAllocator::Retire::operator()(OpenCvMatAllocator* allocator) const {
    bool unused = false;
    {
        std::lock_guard<std::mutex> lock(allocator->mutex_);
        allocator->retired_ = true;
        unused = allocator->liveCount_ == 0;
    }
    if (unused)
        delete allocator;
}

OpenCvMatAllocator::OpenCvMatAllocator(const std::shared_ptr<IMemoryPool>& pool) : pool_(pool) {}

OpenCvMatAllocator::~OpenCvMatAllocator() = default;

// OpenCV's standard allocation rule, with the pool in place of the heap.
cv::UMatData* OpenCvMatAllocator::allocate(int dims, const int* sizes, int type, void* data, std::size_t* step,
                                           cv::AccessFlag, cv::UMatUsageFlags) const {
    // Walks the dimensions from innermost outwards, so total grows to the byte size of one slice
    // at each level. For example, 4 rows x 3 columns of CV_8UC3 give step[1]=3, total 9,
    // step[0]=9, total 36.
    std::size_t total = CV_ELEM_SIZE(type);
    for (int i = dims - 1; i >= 0; --i) {
        if (step != nullptr) {
            // An explicit step over caller data replaces the packed size, and it must be at least
            // that size so that rows do not overlap.
            if (data != nullptr && step[i] != CV_AUTOSTEP) {
                check(total <= step[i], "total <= step[i]", allocateName, __LINE__);
                total = step[i];
            } else {
                step[i] = total;
            }
        }
        // A negative size or a product that overflows raises OpenCV's assertion instead of
        // allocating a wrapped size.
        check(sizes[i] >= 0 && !__builtin_mul_overflow(total, static_cast<std::size_t>(sizes[i]), &total),
              "matrix byte count fits size_t", allocateName, __LINE__);
    }
    // Caller memory takes no pool resource; the record is marked user-allocated so deallocate
    // leaves the buffer alone.
    if (data != nullptr)
        return newMatData(data, total, nullptr);

    // Taken before the allocator's mutex: the lock order is allocator mutex, then pool mutex.
    IMemoryResource* resource = acquireResource(pool_.get(), total);
    // If building the record throws, the resource goes back to the pool instead of staying marked
    // in use.
    try {
        return newMatData(resource->data(), total, resource);
    } catch (...) {
        pool_->release(resource);
        throw;
    }
}

cv::UMatData* OpenCvMatAllocator::newMatData(void* buffer, std::size_t size, IMemoryResource* resource) const {
    // Held in a unique_ptr until returned, so the record is freed if locking or the map insert
    // throws.
    auto matData = std::make_unique<cv::UMatData>(this);
    matData->data = matData->origdata = static_cast<uchar*>(buffer);
    matData->size = size;
    if (resource == nullptr)
        matData->flags |= cv::UMatData::USER_ALLOCATED;
    std::lock_guard<std::mutex> lock(mutex_);
    if (resource != nullptr)
        buffers_.insert_or_assign(buffer, resource);
    // Counts records over caller memory too, since OpenCV hands both kinds back to deallocate.
    ++liveCount_;
    return matData.release();
}

// There is no separate device copy to make, so any existing record counts as success.
bool OpenCvMatAllocator::allocate(cv::UMatData* data, cv::AccessFlag, cv::UMatUsageFlags) const {
    return data != nullptr;
}

void OpenCvMatAllocator::deallocate(cv::UMatData* data) const {
    if (data == nullptr)
        return;
    // OpenCV frees a record only after both reference counts reach zero; these checks assert that.
    check(data->urefcount == 0, "u->urefcount == 0", deallocateName, __LINE__);
    check(data->refcount == 0, "u->refcount == 0", deallocateName, __LINE__);
    bool lastOfRetired = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only pooled buffers have a map entry, keyed by the origdata set in newMatData.
        if (!(data->flags & cv::UMatData::USER_ALLOCATED)) {
            const auto found = buffers_.find(data->origdata);
            if (found == buffers_.end())
                throw std::out_of_range("invalid map<K, T> key");
            pool_->release(found->second);
            buffers_.erase(found);
            data->origdata = nullptr;
        }
        --liveCount_;
        lastOfRetired = retired_ && liveCount_ == 0;
    }
    // Both deletes happen after the lock is released, because mutex_ is destroyed along with the
    // allocator.
    delete data;
    if (lastOfRetired)
        delete this;
}

std::size_t OpenCvMatAllocator::liveCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return liveCount_;
}

}  // namespace Tolvane
