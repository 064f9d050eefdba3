#pragma once

#include <cstdint>
#include <memory>

#include "frame/MemoryPool.h"

// One heap block of fixed capacity, left uninitialised.
class HostMemoryResource : public IMemoryResource {
public:
    HostMemoryResource(IMemoryPool* pool, std::uint64_t size);
    HostMemoryResource(const HostMemoryResource&) = delete;
    HostMemoryResource& operator=(const HostMemoryResource&) = delete;

    void* data() const override { return data_.get(); }
    std::uint64_t size() const override { return size_; }
    IMemoryPool* pool() const override { return pool_; }

private:
    IMemoryPool* pool_;
    std::unique_ptr<std::uint8_t[]> data_;
    std::uint64_t size_;
};
