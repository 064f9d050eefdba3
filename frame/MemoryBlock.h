#pragma once

#include <cstdint>

#include "framlith/frame/MemoryPool.h"

// Owner of one pooled allocation; the pool must outlive the block.
class MemoryBlock {
public:
    MemoryBlock(IMemoryPool* pool, std::uint64_t size);
    MemoryBlock(const MemoryBlock& other);  // deep copy through the other block's pool
    MemoryBlock& operator=(const MemoryBlock&) = delete;
    ~MemoryBlock();

    void* data() const;
    std::uint64_t size() const { return size_; }  // the size asked for, never the capacity
    IMemoryPool* pool() const { return pool_; }

private:
    IMemoryPool* pool_;
    IMemoryResource* resource_;
    std::uint64_t size_;
};
