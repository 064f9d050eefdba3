/*
 * Wraps IMemoryPool::acquire so that a null pool and a null result fail alike, with one error
 * naming the size.
 */
#include "framlith/frame/MemoryPool.h"

#include <stdexcept>
#include <string>

IMemoryResource* acquireResource(IMemoryPool* pool, std::uint64_t size) {
    IMemoryResource* resource = pool != nullptr ? pool->acquire(size) : nullptr;
    if (resource == nullptr)
        throw std::runtime_error("Could not acquire memory resource of size " + std::to_string(size));
    return resource;
}
