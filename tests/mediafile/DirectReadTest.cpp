/*
 * Tests the reader's direct read, which opens a crafted media file through a stream factory and
 * wraps the file's pixel bytes as a frame. It works only when the factory also gives file-system
 * info (file size, sector size) and the reader was given a caching mode, which each caching stream
 * records; without either, the read fails with a set message. directOutcome runs open and then
 * readImageFrameDirect, leaves the frame in the fixture's frame_, and turns an access exception
 * into its message, or "" on success.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/mediafile/FileStream.h"
#include "framlith/mediafile/FileSystemInfo.h"
#include "tests/mediafile/MediaFileReaderFixture.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/Presets.h"

namespace {

using Framlith::MediaFileAccessException;
using Framlith::TolvaneMediaFileReader;
using testsupport::eightBitFile;
using testsupport::mediaFileBytes;

class CachingFileStream : public FileStream, public IFileCaching {
public:
    // Every stream records into one shared list, so a test clears it first and then sees each mode
    // any stream was given.
    void setCaching(std::uint32_t mode) override { modes.push_back(mode); }
    static inline std::vector<std::uint32_t> modes;
};

class StreamMaker : public IFileStreamFactory {
public:
    std::unique_ptr<IFileStream> create() override { return std::make_unique<CachingFileStream>(); }
};

class InfoMaker : public IFileSystemInfoFactory {
public:
    explicit InfoMaker(std::uint32_t sectorSize) : sectorSize_(sectorSize) {}
    std::unique_ptr<IFileSystemInfo> create() override {
        class Info : public IFileSystemInfo {
        public:
            explicit Info(std::uint32_t sector) : sector_(sector) {}
            // The size is the real file's on disk, taken after narrowing the wide path.
            std::uint64_t fileSize(const std::wstring& path) override {
                std::string narrow;
                Framlith::narrowPath(path, narrow);
                return std::filesystem::file_size(narrow);
            }
            std::uint32_t sectorSize(const std::wstring&) override { return sector_; }

        private:
            std::uint32_t sector_;
        };
        return std::make_unique<Info>(sectorSize_);
    }

private:
    std::uint32_t sectorSize_;
};

// A factory of caching streams that also tells file sizes: what the direct read needs.
class DirectFactory : public StreamMaker, public InfoMaker {
public:
    // The sector size chosen here is what the read is rounded to.
    explicit DirectFactory(std::uint32_t sectorSize) : InfoMaker(sectorSize) {}
};

// 3 x 2 RGBA: 28 header bytes, then 24 pixel bytes.
testsupport::MediaFileParts directFile() { return eightBitFile(0x204, 4, 3, 2); }

class DirectRead : public testsupport::MediaFileReaderFixture {
protected:
    std::string directOutcome(IFileStreamFactory& factory, bool withCachingMode) {
        TolvaneMediaFileReader reader(&factory);
        // Mode 7 is set only when asked, so the case without a mode can use the same factory.
        if (withCachingMode) reader.setCachingMode(7);
        try {
            reader.open(craft(mediaFileBytes(directFile())));
            frame_ = reader.readImageFrameDirect();
        } catch (const MediaFileAccessException& error) {
            return error.what();
        }
        return "";
    }
};

TEST_F(DirectRead, ReadsTheWholeFileAndWrapsItsPixelBytes) {
    DirectFactory factory(1);
    CachingFileStream::modes.clear();
    EXPECT_EQ(directOutcome(factory, true), "");
    ASSERT_NE(frame_, nullptr);
    EXPECT_EQ(frame_->cols(), 3);
    EXPECT_EQ(frame_->rows(), 2);
    EXPECT_EQ(frame_->format(), Tolvane::FrameFormat::RGBA_U8());
    // Mode 7 reached exactly one stream, once.
    EXPECT_EQ(CachingFileStream::modes, std::vector<std::uint32_t>{7});
    auto* image = dynamic_cast<Tolvane::IImageFrame*>(frame_.get());
    ASSERT_NE(image, nullptr);
    // The pixels begin after the 28 header bytes and must be one continuous block equal to the
    // file's 3 x 2 x 4 = 24 pixel bytes.
    EXPECT_EQ(image->rawData().pixelDataOffset(), 28u);
    const std::vector<unsigned char> pixels = directFile().pixels;
    ASSERT_TRUE(image->image().isContinuous());
    ASSERT_EQ(image->image().total() * image->image().elemSize(), pixels.size());
    EXPECT_EQ(std::memcmp(image->image().data, pixels.data(), pixels.size()), 0);
}

TEST_F(DirectRead, ReadRoundedPastTheEndFailsTheEndOfFileCheck) {
    // With 512-byte sectors the 52-byte file (28 header plus 24 pixel bytes) is read as 512 bytes,
    // which runs past its end.
    DirectFactory factory(512);
    EXPECT_EQ(directOutcome(factory, true), "Media file has unexpectedly reached End-Of-File");
}

TEST_F(DirectRead, MissingFileSystemInfoOrCachingModeIsAnError) {
    FileStreamFactory plain;
    DirectFactory direct(1);
    const std::string unavailable = "Direct reading is not available for this file stream";
    // A plain factory gives no file-system info, and the second call sets no caching mode.
    EXPECT_EQ(directOutcome(plain, true), unavailable);
    EXPECT_EQ(directOutcome(direct, false), unavailable);
}

TEST_F(DirectRead, TextureFramesNeedOpenGl) {
#ifdef FRAMLITH_WITH_OPENGL
    GTEST_SKIP() << "the upload itself is tested with the texture frames";
#endif
    FileStreamFactory factory;
    TolvaneMediaFileReader reader(&factory);
    reader.open(craft(mediaFileBytes(directFile())));
    EXPECT_EQ(testsupport::errorOf([&] { reader.readTextureFrame(); }), "Not built with OpenGL support");
}

}  // namespace
