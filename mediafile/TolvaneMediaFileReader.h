#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framlith/frame/ImageFrame.h"
#include "framlith/mediafile/IFileStream.h"
#include "framlith/mediafile/MediaFileHeader.h"
#include "framlith/mediafile/MediaFrameHeader.h"

namespace Framlith {

enum class FrameMemory : std::uint32_t {
    Host = 0,
    Texture = 1,
};

enum class ReadMode : std::uint32_t {
    Buffered = 0,
    Direct = 1,
};

// Opens one media file through a stream from the factory, checks and keeps its two headers, and
// reads its one frame into pooled memory as a full or packed frame over the bytes read. Every
// failure of media file access is a MediaFileAccessException carrying the file's path.
class TolvaneMediaFileReader {
public:
    using FrameReader = std::function<std::unique_ptr<Tolvane::IFrame>()>;

    // The factory is not owned and must outlive the reader.
    explicit TolvaneMediaFileReader(IFileStreamFactory* fileStreamFactory);
    TolvaneMediaFileReader(const TolvaneMediaFileReader&) = delete;
    TolvaneMediaFileReader& operator=(const TolvaneMediaFileReader&) = delete;

    // Opens the file and reads both headers; succeeds completely or throws.
    void open(const std::wstring& path);
    // Drops the stream (closing the file) and both headers; the path is kept.
    void close();

    MediaFileHeader mediaHeader() const;
    MediaFrameHeader frameHeader() const;
    const std::wstring& filePath() const { return filePath_; }

    // The one frame, read by the buffered host variant; the file is closed afterwards.
    std::unique_ptr<Tolvane::IFrame> readFrame();

    std::unique_ptr<Tolvane::IImageFrame> readImageFrame();
    std::unique_ptr<Tolvane::IImageFrame> readImageFrameDirect();
    std::unique_ptr<Tolvane::IFrame> readTextureFrame();
    std::unique_ptr<Tolvane::IFrame> readTextureFrameDirect();

    static Tolvane::RawFrameCreator rawFrameCreator(const Tolvane::FrameFormat& format);
    Tolvane::FrameFormat frameFormatForCode(std::uint32_t code) const;

    // The mode the direct read hands to a stream that offers caching control; none by default.
    void setCachingMode(std::uint32_t mode) { cachingMode_ = std::make_unique<std::uint32_t>(mode); }

private:
    void checkEndOfFile() const;
    void checkBad() const;
    void readFileHeader();
    void readFrameHeader();
    void requireMediaHeader() const;
    void requireFrameHeader() const;
    std::uint64_t bytesLeftInFile() const;
    std::unique_ptr<Tolvane::IImageFrame> wrapFrame(const Tolvane::FrameFormat& format,
                                                    std::unique_ptr<RawFrameData> rawData);
    [[noreturn]] void fail(const std::string& message) const;

    IFileStreamFactory* fileStreamFactory_;
    std::unique_ptr<IFileStream> fileStream_;
    std::unique_ptr<std::uint32_t> cachingMode_;
    std::wstring filePath_;
    std::unique_ptr<MediaFileHeader> mediaHeader_;
    std::unique_ptr<MediaFrameHeader> frameHeader_;
    FrameReader frameReader_;
    std::map<std::pair<FrameMemory, ReadMode>, FrameReader> frameReaders_;
};

}  // namespace Framlith
