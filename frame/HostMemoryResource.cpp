#include "frame/HostMemoryResource.h"

#include <limits>
#include <new>

namespace {

std::uint8_t* allocateBytes(std::uint64_t size) {
    if (size > std::numeric_limits<std::size_t>::max())
        throw std::bad_alloc();
    // A zero-size resource still needs an address of its own: the pool and the matrix allocator key on it.
    return new std::uint8_t[size == 0 ? 1 : static_cast<std::size_t>(size)];
}

}  // namespace

HostMemoryResource::HostMemoryResource(IMemoryPool* pool, std::uint64_t size)
    : pool_(pool), data_(allocateBytes(size)), size_(size) {}
