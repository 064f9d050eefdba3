/*
 * Turns one frame into a media file: writeMediaFile takes the frame, picks its pixels (an image
 * frame's matrix, a texture's bytes read back from OpenGL, or none), and writePixels checks them
 * before any file is touched. The checks run in order: size, format code, then byte count. Only
 * then are the file header and frame header built, and the two headers and the pixels are handed
 * to writeWholeFile as three byte ranges, in that order. Every failure inside, whatever its type,
 * leaves as a MediaFileAccessException carrying the path.
 */
#include "framlith/mediafile/MediaFileWriter.h"

#include <cstdint>
#include <filesystem>

#include "framlith/frame/ITextureFrame.h"
#include "framlith/mediafile/InternalException.h"
#include "framlith/mediafile/MediaFileAccessException.h"
#include "framlith/mediafile/MediaFileLayout.h"
#include "framlith/mediafile/MediaHeaderFormatCodeTable.h"
#include "framlith/mediafile/PathEncoding.h"
#include "framlith/mediafile/SizeText.h"
#include "framlith/mediafile/WholeFileWriter.h"
#include "framlith/mediafile/WriterMediaFileHeader.h"
#include "framlith/mediafile/WriterMediaFrameHeader.h"
#include "framlith/opengl/PixelBuffer.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;
using Tolvane::IFrame;
using Tolvane::IImageFrame;
using Tolvane::ITextureFrame;

// A format missing from the code table fails here, before the headers or the file exist.
std::uint32_t formatCode(const FrameFormat& format) {
    const auto& table = mediaHeaderFormatCodeTable();
    const auto found = table.find(format);
    if (found == table.end())
        throw InternalException("Frame writing is not supported for format " + Tolvane::toString(format));
    return found->second;
}

// Headers that disagree with the pixel bytes would make the file unreadable; the size is checked
// to be positive and 16-bit before this.
void checkPixelBytes(const IFrame& frame, const cv::Mat& pixels) {
    // Held bytes are the element size times the element count: for example, 2 rows of 4 elements
    // of 4 bytes hold 32 bytes.
    const std::uint64_t held = std::uint64_t(pixels.elemSize()) * std::uint64_t(pixels.total());
    const std::uint64_t described = MediaFileLayout::pixelByteCount(frame.format(), std::uint64_t(frame.rows()),
                                                                    std::uint64_t(frame.cols()));
    if (held != described)
        throw InternalException("Frame data of " + std::to_string(held) + " bytes does not match the " +
                                std::to_string(described) + " bytes of its format and size");
}

std::string fileHeaderBytes(const IFrame& frame, std::uint32_t code) {
    WriterRecords::MediaFileHeader header;
    // Width takes the columns and height the rows; version 1 tells the reader there is no
    // extension word and block after the twenty header bytes.
    header.clear().setMagic(WriterRecords::writerMagic).setHeaderByte4(1).setHeaderByte5(1).setHeaderVersion(1);
    header.setHeaderByte7(0).setMediaHeaderFormat(code).setWidth(frame.cols()).setHeight(frame.rows());
    return header.serialise().str();
}

std::string frameHeaderBytes(const IFrame& frame) {
    return WriterRecords::MediaFrameHeader().setWidth(frame.cols()).setHeight(frame.rows()).serialise().str();
}

void writePixels(IFileStreamFactory& factory, const std::wstring& path, const IFrame& frame, const cv::Mat& pixels) {
    // The empty matrix that writeFrame passes for a frame of neither kind ends here.
    if (pixels.data == nullptr || pixels.total() == 0)
        throw InternalException("No image data to write");
    // Checked first, so that the 16-bit width and height fields set below never receive a value
    // they cannot hold.
    checkMediaFrameSize(frame.rows(), frame.cols());
    const std::uint32_t code = formatCode(frame.format());
    checkPixelBytes(frame, pixels);
    const std::string fileHeader = fileHeaderBytes(frame, code);
    const std::string frameHeader = frameHeaderBytes(frame);
    // writeWholeFile takes the pixels as one range, and a matrix that is a region of a larger one
    // has gaps between its rows, so it is copied into contiguous memory.
    const cv::Mat continuous = pixels.isContinuous() ? pixels : pixels.clone();

    std::filesystem::path target;
    // A wide name with no file system form fails as an open failure.
    if (!fileSystemPath(path, target))
        throw InternalException("Failed to open file");
    writeWholeFile(factory, target,
                   {{fileHeader.data(), fileHeader.size()},
                    {frameHeader.data(), frameHeader.size()},
                    {reinterpret_cast<const char*>(continuous.data),
                     std::uint64_t(continuous.elemSize()) * std::uint64_t(continuous.total())}});
}

// The texture's bytes in host memory. They are copied out before the mapping is released, since
// only the release tells whether OpenGL kept them intact.
cv::Mat readBack(ITextureFrame& texture) {
    PixelBuffer buffer(texture);
    const std::unique_ptr<MappedPixelBuffer> mapping = buffer.map();
    const cv::Mat pixels = mapping->mat().clone();
    mapping->unmap();
    return pixels;
}

// A frame that is both an image and a texture is written from its image.
void writeFrame(IFileStreamFactory& factory, const std::wstring& path, IFrame& frame) {
    if (auto* image = dynamic_cast<IImageFrame*>(&frame))
        return writePixels(factory, path, frame, image->image());
    if (auto* texture = dynamic_cast<ITextureFrame*>(&frame))
        return writePixels(factory, path, frame, readBack(*texture));
    writePixels(factory, path, frame, cv::Mat());
}

}  // namespace

void writeMediaFile(IFileStreamFactory& factory, const std::wstring& path, std::unique_ptr<IFrame> frame) {
    const std::unique_ptr<IFrame> owned = std::move(frame);
    try {
        if (!owned)
            throw InternalException("no frame data");
        writeFrame(factory, path, *owned);
    } catch (const std::exception& error) {
        throw MediaFileAccessException(path, error.what());
    }
}

void checkMediaFrameSize(int rows, int cols) {
    // 65535 is the largest side the 16-bit header fields hold: 65536 x 1 fails, and so does 0 x
    // 10, as no image.
    constexpr int largestSide = 65535;
    if (rows < 1 || cols < 1)
        throw InternalException("No image data to write");
    if (rows > largestSide || cols > largestSide)
        throw InternalException("Frame of " + sizeText(cols, rows) +
                                " pixels is larger than a media file can describe (65535 x 65535)");
}

}  // namespace Framlith
