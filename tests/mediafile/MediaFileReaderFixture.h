#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "framlith/frame/HostMemoryResource.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/SelfPruningMemoryPool.h"
#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/MediaFileAccessException.h"
#include "framlith/mediafile/PathEncoding.h"
#include "framlith/mediafile/TolvaneMediaFileReader.h"
#include "tests/support/MediaFileBytes.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// A frame-model pool that remembers the largest block asked of it, so a test can tell that an
// untrusted size was refused before anything was allocated for it.
class RecordingPool : public IMemoryPool {
public:
    IMemoryResource* acquire(std::uint64_t size) override {
        std::uint64_t seen = largest_.load();
        while (size > seen && !largest_.compare_exchange_weak(seen, size)) {
        }
        return pool_.acquire(size);
    }
    void release(IMemoryResource* resource) override { pool_.release(resource); }
    std::uint64_t resourceCount() const override { return pool_.resourceCount(); }
    std::uint64_t largestRequest() const { return largest_.load(); }

private:
    SelfPruningMemoryPool<HostMemoryResource> pool_{3};
    std::atomic<std::uint64_t> largest_{0};
};

// Media files crafted in a temporary folder, read through the real file stream.
class MediaFileReaderFixture : public testing::Test {
protected:
    void SetUp() override {
        pool_ = std::make_shared<RecordingPool>();
        Tolvane::ImageFrame::setMemoryPool(pool_);
    }
    void TearDown() override { Tolvane::ImageFrame::setMemoryPool(nullptr); }

    std::wstring craft(const std::vector<unsigned char>& bytes, const std::string& name = "file.9qx") {
        return Framlith::widenPath(dir_.write(name, bytes));
    }

    // Opens and reads the file; the message of the media file error, or "" when both succeed.
    std::string outcomeOf(const std::vector<unsigned char>& bytes) {
        FileStreamFactory factory;
        Framlith::TolvaneMediaFileReader reader(&factory);
        try {
            reader.open(craft(bytes));
            frame_ = reader.readFrame();
        } catch (const Framlith::MediaFileAccessException& error) {
            return error.what();
        }
        return "";
    }

    std::shared_ptr<RecordingPool> pool_;
    TempDir dir_;
    std::unique_ptr<Tolvane::IFrame> frame_;
};

}  // namespace testsupport
