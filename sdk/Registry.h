#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/FileTypeList.h"

namespace DD {
namespace Image {

// The descriptions of one kind that the loaded modules registered.
template <typename Description>
class Registry {
public:
    // Never destroyed: descriptions of modules may unregister during process exit.
    static Registry& instance() {
        static auto* registry = new Registry;
        return *registry;
    }

    void add(const Description* description) {
        std::lock_guard<std::mutex> lock(mutex_);
        descriptions_.push_back(description);
    }

    void remove(const Description* description) {
        std::lock_guard<std::mutex> lock(mutex_);
        descriptions_.erase(std::remove(descriptions_.begin(), descriptions_.end(), description),
                            descriptions_.end());
    }

    std::vector<const Description*> all() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return descriptions_;
    }

    // The first description that lists `fileType`, or null.
    const Description* find(const std::string& fileType) const {
        for (const Description* description : all()) {
            for (const std::string& type : description->fileTypes()) {
                if (sameFileType(type, fileType)) return description;
            }
        }
        return nullptr;
    }

private:
    mutable std::mutex mutex_;
    std::vector<const Description*> descriptions_;
};

}  // namespace Image
}  // namespace DD
