/*
 * Pools resources under one mutex, each keyed by its address and owned by an entry with an in-use
 * flag and an idle count. acquire reuses the first free entry that is large enough or creates a
 * Resource, then ages every idle entry and erases those that reach idleLimit_. release only clears
 * the flag, so a released resource stays owned here until aging erases it.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "framlith/frame/MemoryPool.h"

// Keeps released resources for reuse by later requests that fit; a resource left idle through
// `idleLimit` acquisitions is freed. Thread-safe.
template <typename Resource>
class SelfPruningMemoryPool : public IMemoryPool {
public:
    explicit SelfPruningMemoryPool(std::int32_t idleLimit) : idleLimit_(idleLimit) {}
    SelfPruningMemoryPool(const SelfPruningMemoryPool&) = delete;
    SelfPruningMemoryPool& operator=(const SelfPruningMemoryPool&) = delete;

    IMemoryResource* acquire(std::uint64_t size) override {
        std::lock_guard<std::mutex> lock(mutex_);
        IMemoryResource* taken = takeFirstFit(size);
        if (taken == nullptr)
            taken = create(size);
        // Aging runs after the take, so the entry just handed out is already marked in use and is
        // not counted.
        age();
        return taken;
    }

    void release(IMemoryResource* resource) override {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = resources_.find(resource);
        if (found == resources_.end())
            throw std::runtime_error("Cannot release memory resource that is not a member of this memory pool");
        // idleCount is already 0 here: it was reset when the entry was taken, and in-use entries
        // never age.
        found->second.inUse = 0;
    }

    std::uint64_t resourceCount() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        return resources_.size();
    }

private:
    struct Entry {
        std::unique_ptr<IMemoryResource> resource;
        std::uint32_t inUse;
        std::int32_t idleCount;
    };

    // First fit in address order, not best fit.
    IMemoryResource* takeFirstFit(std::uint64_t size) {
        for (auto& [address, entry] : resources_) {
            if (entry.inUse == 0 && entry.resource->size() >= size) {
                entry.inUse = 1;
                entry.idleCount = 0;
                return address;
            }
        }
        return nullptr;
    }

    IMemoryResource* create(std::uint64_t size) {
        // Resource must be constructible from this pool and a size.
        auto resource = std::make_unique<Resource>(this, size);
        IMemoryResource* address = resource.get();
        resources_.emplace(address, Entry{std::move(resource), 1, 0});
        return address;
    }

    // Only acquisitions age idle resources; the one just taken or created is in use and never ages.
    void age() {
        for (auto it = resources_.begin(); it != resources_.end();) {
            Entry& entry = it->second;
            // The increment comes before the test. With idleLimit_ 2, a resource released and then
            // passed over by two acquisitions reaches 2 and is erased on the second. A limit of 1
            // or less erases every idle resource on the next acquisition.
            if (entry.inUse == 0 && ++entry.idleCount >= idleLimit_)
                it = resources_.erase(it);
            else
                ++it;
        }
    }

    // Keying by address lets release find the entry from the handed-out pointer. The map's address
    // order is also the order takeFirstFit scans.
    std::map<IMemoryResource*, Entry> resources_;
    mutable std::mutex mutex_;
    std::int32_t idleLimit_;
};
