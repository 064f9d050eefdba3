/*
 * Holds one pooled resource for its lifetime: it is acquired on construction and released to the
 * same pool on destruction. A copy acquires its own resource and copies size_ bytes.
 */
#include "framlith/frame/MemoryBlock.h"

#include <cstring>

MemoryBlock::MemoryBlock(IMemoryPool* pool, std::uint64_t size)
    : pool_(pool), resource_(acquireResource(pool, size)), size_(size) {}

MemoryBlock::MemoryBlock(const MemoryBlock& other)
    : pool_(other.pool_), resource_(acquireResource(other.pool_, other.size_)), size_(other.size_) {
    std::memcpy(data(), other.data(), static_cast<std::size_t>(size_));
}

MemoryBlock::~MemoryBlock() {
    pool_->release(resource_);
}

void* MemoryBlock::data() const {
    return resource_->data();
}
