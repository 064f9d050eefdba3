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

// A resource of at least `size` bytes from `pool`; fails with "Could not acquire memory resource of size "
// when there is no pool or it yields none, so callers never see an empty resource.
IMemoryResource* acquireResource(IMemoryPool* pool, std::uint64_t size);
