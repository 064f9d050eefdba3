#pragma once

#include <cstdint>
#include <memory>
#include <string>

// What the direct read needs besides a stream; this system has no implementation of them, and a
// stream factory or stream offers them by also deriving from them.

class IFileSystemInfo {
public:
    virtual ~IFileSystemInfo() = default;
    virtual std::uint64_t fileSize(const std::wstring& path) = 0;
    // The unit to which unbuffered reads of the file are rounded.
    virtual std::uint32_t sectorSize(const std::wstring& path) = 0;
};

class IFileSystemInfoFactory {
public:
    virtual ~IFileSystemInfoFactory() = default;
    virtual std::unique_ptr<IFileSystemInfo> create() = 0;
};

class IFileCaching {
public:
    virtual ~IFileCaching() = default;
    virtual void setCaching(std::uint32_t mode) = 0;
};
