#pragma once

#include <cstdint>
#include <memory>

#include "framlith/frame/MemoryPool.h"

// One heap block of fixed capacity, left uninitialised. A block of `hugePageBytes` or more starts
// on a huge-page boundary and is offered to the system as huge pages where it has them: a fresh
// 4K float frame then faults in 2 MB at a time instead of 4 KB.
class HostMemoryResource : public IMemoryResource {
public:
    static constexpr std::uint64_t hugePageBytes = std::uint64_t{2} << 20;

    HostMemoryResource(IMemoryPool* pool, std::uint64_t size);
    HostMemoryResource(const HostMemoryResource&) = delete;
    HostMemoryResource& operator=(const HostMemoryResource&) = delete;

    void* data() const override { return data_.get(); }
    std::uint64_t size() const override { return size_; }
    IMemoryPool* pool() const override { return pool_; }

private:
    // Frees a block the way it was allocated.
    struct Deallocate {
        bool hugePageAligned;
        void operator()(std::uint8_t* bytes) const;
    };

    IMemoryPool* pool_;
    std::unique_ptr<std::uint8_t[], Deallocate> data_;
    std::uint64_t size_;
};
