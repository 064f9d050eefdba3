#pragma once

#include <cstdint>

class IMemoryPool;

// One block of memory owned by a pool.
class IMemoryResource {
public:
    virtual ~IMemoryResource() = default;
    virtual void* data() const = 0;
    virtual std::uint64_t size() const = 0;
    virtual IMemoryPool* pool() const = 0;
};

class IMemoryPool {
public:
    virtual ~IMemoryPool() = default;
    // A resource of at least `size` bytes, marked in use; the pool keeps ownership.
    virtual IMemoryResource* acquire(std::uint64_t size) = 0;
    virtual void release(IMemoryResource* resource) = 0;
    virtual std::uint64_t resourceCount() const = 0;
};
