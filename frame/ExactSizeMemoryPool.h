#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "framlith/frame/MemoryPool.h"

// Gives every request a heap block of exactly the size asked for and frees it on release, never
// handing a block out twice. A small frame then ends where its allocation ends, so an over-read
// runs into memory AddressSanitizer guards instead of the slack of a larger reused block. Meant
// for checking builds (fuzzing): every frame costs an allocation. Thread-safe.
class ExactSizeMemoryPool : public IMemoryPool {
public:
    ExactSizeMemoryPool() = default;
    ExactSizeMemoryPool(const ExactSizeMemoryPool&) = delete;
    ExactSizeMemoryPool& operator=(const ExactSizeMemoryPool&) = delete;

    IMemoryResource* acquire(std::uint64_t size) override;
    void release(IMemoryResource* resource) override;
    std::uint64_t resourceCount() const override;

private:
    std::map<IMemoryResource*, std::unique_ptr<IMemoryResource>> inUse_;
    mutable std::mutex mutex_;
};

namespace Framlith {

// Makes the library-wide pool an ExactSizeMemoryPool for the rest of the process, once; later
// calls do nothing. It runs installMemoryPool first, so that the plug-ins' own later calls of it
// change nothing.
void installExactSizeMemoryPool();

}  // namespace Framlith
