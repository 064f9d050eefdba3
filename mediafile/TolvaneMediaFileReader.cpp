/*
 * Reads one media file through a stream from the factory. open() resets the reader, checks the
 * magic, then reads the file header and the frame header in order from byte 0. A frame read sizes
 * the pixels from both headers, reads them into pooled memory and builds a full or packed frame.
 * Every frame read ends in wrapFrame, which closes the reader, so open() must run again before
 * another frame.
 */
#include "framlith/mediafile/TolvaneMediaFileReader.h"

#include <algorithm>
#include <stdexcept>

#include "framlith/frame/MemoryBlock.h"
#include "framlith/mediafile/FileSystemInfo.h"
#include "framlith/mediafile/LittleEndianBytes.h"
#include "framlith/mediafile/MediaFileAccessException.h"
#include "framlith/mediafile/MediaFileLayout.h"
#include "framlith/mediafile/MediaHeaderFormatTable.h"
#include "framlith/mediafile/SizeText.h"
#include "framlith/opengl/UploadImageToTexture.h"

namespace Framlith {

using Tolvane::FrameFormat;
using Tolvane::IFrame;
using Tolvane::IImageFrame;

namespace {

using MediaFileLayout::extensionBytes;
using MediaFileLayout::extensionWordBytes;
using MediaFileLayout::reservedWordBytes;

constexpr auto readMode = std::ios_base::in | std::ios_base::binary;

// One little-endian field; its bytes start at zero, so a short read leaves the rest zero.
template <typename Field>
Field readField(IFileStream& stream) {
    // Zeroed so that a read that stops short leaves known bytes; the stream's state reports the
    // shortfall later.
    unsigned char bytes[sizeof(Field)] = {};
    stream.read(reinterpret_cast<char*>(bytes), sizeof(Field));
    return static_cast<Field>(getLittleEndian(bytes, sizeof(Field)));
}

template <int count>
void skipBytes(IFileStream& stream) {
    // The bytes are read only to move past them.
    char ignored[count];
    stream.read(ignored, count);
}

bool isMagic(const char* bytes) {
    return std::equal(bytes, bytes + 4, MediaFileLayout::magic) ||
           std::equal(bytes, bytes + 4, MediaFileLayout::alternativeMagic);
}

}  // namespace

TolvaneMediaFileReader::TolvaneMediaFileReader(IFileStreamFactory* fileStreamFactory)
    : fileStreamFactory_(fileStreamFactory) {
    // Each pair of frame memory and read mode maps to its read method; the lambdas capture this.
    // The texture readers read host pixels first, then upload them.
    frameReaders_ = {
        {{FrameMemory::Host, ReadMode::Buffered}, [this] { return std::unique_ptr<IFrame>(readImageFrame()); }},
        {{FrameMemory::Texture, ReadMode::Buffered}, [this] { return readTextureFrame(); }},
        {{FrameMemory::Host, ReadMode::Direct}, [this] { return std::unique_ptr<IFrame>(readImageFrameDirect()); }},
        {{FrameMemory::Texture, ReadMode::Direct}, [this] { return readTextureFrameDirect(); }},
    };
    frameReader_ = frameReaders_.at({FrameMemory::Host, ReadMode::Buffered});
}

void TolvaneMediaFileReader::open(const std::wstring& path) {
    // Closing first drops any earlier file's stream and headers, so a failed open never leaves old
    // headers behind.
    close();
    fileStream_ = fileStreamFactory_ ? fileStreamFactory_->create() : nullptr;
    // A null factory and a factory that yields no stream both fail here, before any file is
    // touched.
    if (!fileStream_) throw MediaFileAccessException(path, "Could not create filestream object");
    fileStream_->open(path, readMode);
    if (!fileStream_->is_open()) throw MediaFileAccessException(path, "Failed to open file");
    // Set before the header reads so that their failures name this file; a failed read leaves the
    // headers null.
    filePath_ = path;
    fileStream_->clear();
    fileStream_->seekg(std::streampos(0));
    readFileHeader();
    readFrameHeader();
}

void TolvaneMediaFileReader::close() {
    fileStream_.reset();
    mediaHeader_.reset();
    frameHeader_.reset();
}

void TolvaneMediaFileReader::readFileHeader() {
    char magic[4] = {};
    fileStream_->read(magic, 4);
    // A file shorter than the magic fails here too: its unread bytes stay zero.
    if (!isMagic(magic)) fail("Media file is corrupt");

    auto header = std::make_unique<MediaFileHeader>();
    // After the magic: four single bytes, a 32-bit format code, then width and height, each
    // followed by a reserved word. Versions above 1 add an extension word and extension bytes.
    header->headerByte4 = readField<std::uint8_t>(*fileStream_);
    header->headerByte5 = readField<std::uint8_t>(*fileStream_);
    header->headerVersion = readField<std::uint8_t>(*fileStream_);
    header->headerByte7 = readField<std::uint8_t>(*fileStream_);
    header->mediaHeaderFormat = readField<std::uint32_t>(*fileStream_);
    header->width = readField<std::uint16_t>(*fileStream_);
    skipBytes<reservedWordBytes>(*fileStream_);
    header->height = readField<std::uint16_t>(*fileStream_);
    skipBytes<reservedWordBytes>(*fileStream_);
    if (header->headerVersion > 1) {
        skipBytes<extensionWordBytes>(*fileStream_);
        skipBytes<extensionBytes>(*fileStream_);
    }
    // Fields read past the end are zero but never kept: any short read set the fail state, which
    // throws here before the size check.
    checkEndOfFile();
    checkBad();
    if (header->width == 0 || header->height == 0) {
        fail("Media file picture size " + sizeText(header->width, header->height) + " is empty");
    }
    // Kept only after every check has passed.
    mediaHeader_ = std::move(header);
}

void TolvaneMediaFileReader::readFrameHeader() {
    auto header = std::make_unique<MediaFrameHeader>();
    header->width = readField<std::uint16_t>(*fileStream_);
    header->headerWord1 = readField<std::uint16_t>(*fileStream_);
    header->height = readField<std::uint16_t>(*fileStream_);
    skipBytes<reservedWordBytes>(*fileStream_);
    checkEndOfFile();
    checkBad();
    if (header->width == 0 || header->height == 0) {
        fail("Media file frame size " + sizeText(header->width, header->height) + " is empty");
    }
    frameHeader_ = std::move(header);
}

MediaFileHeader TolvaneMediaFileReader::mediaHeader() const {
    requireMediaHeader();
    return *mediaHeader_;
}

MediaFrameHeader TolvaneMediaFileReader::frameHeader() const {
    requireFrameHeader();
    return *frameHeader_;
}

std::unique_ptr<IFrame> TolvaneMediaFileReader::readFrame() { return frameReader_(); }

std::unique_ptr<IImageFrame> TolvaneMediaFileReader::readImageFrame() {
    requireMediaHeader();
    // The pixel format comes from the file header's code; the sizes come from the frame header.
    const FrameFormat format = frameFormatForCode(mediaHeader_->mediaHeaderFormat);
    requireFrameHeader();
    const std::uint64_t byteCount = MediaFileLayout::pixelByteCount(format, frameHeader_->height, frameHeader_->width);
    // The headers are untrusted: a claimed size is checked against the file before allocating.
    if (byteCount > bytesLeftInFile()) fail("Media file has unexpectedly reached End-Of-File");

    // The block holds exactly the pixel bytes, starting at its offset 0.
    auto block = std::make_unique<MemoryBlock>(Tolvane::ImageFrame::memoryPool(), byteCount);
    fileStream_->read(static_cast<char*>(block->data()), static_cast<std::int64_t>(byteCount));
    auto rawData = std::make_unique<RawFrameData>(std::move(block), 0, byteCount);
    return wrapFrame(format, std::move(rawData));
}

std::unique_ptr<IImageFrame> TolvaneMediaFileReader::readImageFrameDirect() {
    requireMediaHeader();
    const FrameFormat format = frameFormatForCode(mediaHeader_->mediaHeaderFormat);
    // This position, taken after both headers, is where the pixels start. The whole file is read
    // into the block, and the frame sees its pixels at this offset.
    const std::streamoff pixelOffset = fileStream_->tellg();
    auto* infoFactory = dynamic_cast<IFileSystemInfoFactory*>(fileStreamFactory_);
    auto* caching = dynamic_cast<IFileCaching*>(fileStream_.get());
    std::unique_ptr<IFileSystemInfo> info = infoFactory ? infoFactory->create() : nullptr;
    // Needs a factory that also gives file system information, a stream with caching control, and
    // a mode set through setCachingMode.
    if (!info || !caching || !cachingMode_) fail("Direct reading is not available for this file stream");

    const std::uint64_t fileSize = info->fileSize(filePath_);
    const std::uint64_t sectorSize = info->sectorSize(filePath_);
    // The read is rounded up to whole sectors: a 5000-byte file on 4096-byte sectors gives 2
    // sectors and a read of 8192 bytes. A sector size of 0 reads the file size itself.
    const std::uint64_t sectors = sectorSize == 0 ? 0 : (fileSize + sectorSize - 1) / sectorSize;
    const std::uint64_t readLength = sectorSize == 0 ? fileSize : sectors * sectorSize;
    if (pixelOffset < 0 || readLength < fileSize) fail("Media file is bad");

    // The stream is closed, given the caching mode, and opened again before the block is read.
    fileStream_->close();
    caching->setCaching(*cachingMode_);
    fileStream_->open(filePath_, readMode);
    if (!fileStream_->is_open()) fail("Failed to open file for direct reading");
    auto block = std::make_unique<MemoryBlock>(Tolvane::ImageFrame::memoryPool(), readLength);
    fileStream_->read(static_cast<char*>(block->data()), static_cast<std::int64_t>(readLength));
    requireFrameHeader();
    // Records the pixel offset and the file's own size, not the rounded read length.
    auto rawData =
        std::make_unique<RawFrameData>(std::move(block), static_cast<std::uint64_t>(pixelOffset), fileSize);
    return wrapFrame(format, std::move(rawData));
}

std::unique_ptr<IFrame> TolvaneMediaFileReader::readTextureFrame() { return uploadImageToTexture(readImageFrame()); }

std::unique_ptr<IFrame> TolvaneMediaFileReader::readTextureFrameDirect() {
    return uploadImageToTexture(readImageFrameDirect());
}

std::unique_ptr<IImageFrame> TolvaneMediaFileReader::wrapFrame(const FrameFormat& format,
                                                               std::unique_ptr<RawFrameData> rawData) {
    const Tolvane::RawFrameCreator creator = rawFrameCreator(format);
    auto frame = creator(format, frameHeader_->height, frameHeader_->width, std::move(rawData));
    // Checked after the frame is built: a pixel read that ended short throws here.
    checkEndOfFile();
    checkBad();
    // Drops the stream and both headers, so a second read fails in requireMediaHeader.
    close();
    return frame;
}

Tolvane::RawFrameCreator TolvaneMediaFileReader::rawFrameCreator(const FrameFormat& format) {
    // A format that is neither full nor packed throws std::runtime_error, which carries no file
    // path.
    if (Tolvane::isFullFrameFormat(format)) return Tolvane::createFullFrame;
    if (Tolvane::isPackedFrameFormat(format)) return Tolvane::createPackedFrame;
    throw std::runtime_error("Raw frame creator not available for frame format  " + toString(format));
}

FrameFormat TolvaneMediaFileReader::frameFormatForCode(std::uint32_t code) const {
    const FrameFormat* format = findMediaHeaderFormat(code);
    if (!format) fail("Frame reading is not supported for media header format 0x" + formatCodeText(code));
    return *format;
}

std::uint64_t TolvaneMediaFileReader::bytesLeftInFile() const {
    // The position is restored so that the pixel read starts where it was. At position 32 of a
    // 1056-byte file, 1024 bytes are left; a position past the end gives 0.
    const std::streamoff here = fileStream_->tellg();
    fileStream_->seekg(0, std::ios_base::end);
    const std::streamoff end = fileStream_->tellg();
    fileStream_->seekg(std::streampos(here));
    if (here < 0 || end < 0 || fileStream_->fail()) fail("Media file is bad");
    return end > here ? static_cast<std::uint64_t>(end - here) : 0;
}

void TolvaneMediaFileReader::requireMediaHeader() const {
    if (!mediaHeader_) fail("Media header not available, check the file is open");
}

void TolvaneMediaFileReader::requireFrameHeader() const {
    if (!frameHeader_) fail("Frame header not available, check the file is open");
}

void TolvaneMediaFileReader::checkEndOfFile() const {
    // A short read sets the fail state, which this reports as an early end of file.
    if (fileStream_->fail()) fail("Media file has unexpectedly reached End-Of-File");
}

// Tests the end-of-file bit, not the bad bit; it always runs after checkEndOfFile.
void TolvaneMediaFileReader::checkBad() const {
    if (fileStream_->eof()) fail("Media file is bad");
}

void TolvaneMediaFileReader::fail(const std::string& message) const {
    throw MediaFileAccessException(filePath_, message);
}

}  // namespace Framlith
