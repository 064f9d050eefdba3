#include "framlith/frame/InstallMemoryPool.h"

#include <memory>

#include "framlith/frame/HostMemoryResource.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/SelfPruningMemoryPool.h"

namespace Framlith {

namespace {

constexpr std::int32_t idleLimit = 3;

bool setUpMemoryPool() {
    // The frame model keeps the pool; nothing here holds a reference of its own.
    Tolvane::ImageFrame::setMemoryPool(std::make_shared<SelfPruningMemoryPool<HostMemoryResource>>(idleLimit));
    return true;
}

}  // namespace

void installMemoryPool() {
    static const bool installed = setUpMemoryPool();
    (void)installed;
}

}  // namespace Framlith
