#include "framlith/frame/HostMemoryResource.h"

#include <limits>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::align_val_t hugePageAlignment{HostMemoryResource::hugePageBytes};

bool takesHugePages(std::uint64_t size) { return size >= HostMemoryResource::hugePageBytes; }

// Only a hint: where the system has no huge pages for the block, it keeps ordinary ones.
void adviseHugePages([[maybe_unused]] void* bytes, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    ::madvise(bytes, size, MADV_HUGEPAGE);
#endif
}

std::size_t checkedSize(std::uint64_t size) {
    if (size > std::numeric_limits<std::size_t>::max() - HostMemoryResource::hugePageBytes)
        throw std::bad_alloc();
    return static_cast<std::size_t>(size);
}

std::uint8_t* allocateBytes(std::uint64_t size) {
    const std::size_t bytes = checkedSize(size);
    if (!takesHugePages(size)) {
        // A zero-size resource still needs an address of its own: the pool and the matrix allocator key on it.
        return new std::uint8_t[bytes == 0 ? 1 : bytes];
    }
    // Whole huge pages, so that the advice covers the block's last bytes too.
    const std::size_t page = HostMemoryResource::hugePageBytes;
    const std::size_t rounded = (bytes + page - 1) / page * page;
    void* block = ::operator new(rounded, hugePageAlignment);
    adviseHugePages(block, rounded);
    return static_cast<std::uint8_t*>(block);
}

}  // namespace

void HostMemoryResource::Deallocate::operator()(std::uint8_t* bytes) const {
    if (hugePageAligned)
        ::operator delete(bytes, hugePageAlignment);
    else
        delete[] bytes;
}

HostMemoryResource::HostMemoryResource(IMemoryPool* pool, std::uint64_t size)
    : pool_(pool), data_(allocateBytes(size), Deallocate{takesHugePages(size)}), size_(size) {}
