/*
 * Builds frames held in host memory as OpenCV matrices. Every constructor first goes through the
 * two-argument base constructor, which looks up the format's OpenCV type and throws for a format
 * the table lacks. The derived constructors then do one of three things: adopt a supplied matrix,
 * allocate a new one, or lay a matrix header over the pixel bytes of a RawFrameData they take
 * ownership of. FullFrame keeps one element per pixel. PackedFrame keeps one element per packing
 * block, so its matrix is the pixel size divided by the block size, and rows() and cols() multiply
 * back. When raw data is present, image_ borrows rawData_'s bytes, so the two must stay together;
 * clone copies the raw bytes and rebuilds the header.
 */
#include "framlith/frame/ImageFrame.h"

#include <stdexcept>
#include <string>

#include <opencv2/core.hpp>

#include "framlith/frame/FrameSize.h"

namespace Tolvane {

namespace {

// A default-constructed matrix has dims 0 and counts as element size 0 here, so it fails any block
// check with a non-zero block size.
std::uint64_t elementSizeOf(const cv::Mat& image) {
    return image.dims > 0 ? image.elemSize() : 0;
}

// One matrix element must hold exactly one packing block; this catches a table entry whose OpenCV
// type disagrees with the format's packing.
void checkBlockElementSize(const FrameFormat& format, const cv::Mat& image) {
    const std::uint32_t bytesPerBlock = format.packing.bytesPerBlock().value();
    if (bytesPerBlock != elementSizeOf(image))
        throw std::runtime_error("Frame pixel packing of " + std::to_string(bytesPerBlock) +
                                 " bytes is incompatible with supplied image element size of " +
                                 std::to_string(elementSizeOf(image)));
}

// An exact match of the whole type, so both depth and channel count must agree.
void checkImageType(const FrameFormat& format, int expected, const cv::Mat& image) {
    if (image.type() != expected)
        throw std::runtime_error("Frame format " + toString(format) + " needs OpenCV type " +
                                 std::to_string(expected) + " and is incompatible with supplied image of type " +
                                 std::to_string(image.type()));
}

// Takes and returns ownership so it can sit directly inside the takeRawData call.
std::unique_ptr<RawFrameData> requireRawData(std::unique_ptr<RawFrameData> rawData) {
    if (!rawData)
        throw std::runtime_error("no rawFrameData");
    return rawData;
}

// The byte count is checked first so that the allocator never sees a wrapped size.
void createImage(cv::Mat& image, int rows, int cols, int openCvType) {
    // The result is discarded: the call is made only for its overflow check. Callers refuse
    // negative sizes first, since a negative int would wrap when widened to 64 bits.
    frameByteCount(rows, cols, CV_ELEM_SIZE(openCvType));
    image.create(rows, cols, openCvType);
}

// Deep copy of the raw bytes, keeping where the pixel data lies in them.
std::unique_ptr<RawFrameData> copyRawData(const RawFrameData& source) {
    // The MemoryBlock copy takes a new resource from the same pool and copies the bytes. The
    // offsets are kept, so the copy's pixel data sits at the same place in its block.
    auto block = std::make_unique<MemoryBlock>(source.block());
    return std::make_unique<RawFrameData>(std::move(block), source.pixelDataOffset(), source.pixelDataEnd());
}

}  // namespace

// Looked up with FrameFormatLess, so every field of the format takes part in the match.
int openCvTypeFor(const FrameFormat& format, const OpenCvTypeTable& table) {
    const auto found = table.find(format);
    if (found == table.end())
        throw std::runtime_error("OpenCV type not defined for frame format " + toString(format));
    return found->second;
}

// Leaves image_ empty and rawData_ null for the calling constructor to fill.
ImageFrame::ImageFrame(const OpenCvTypeTable& table, const FrameFormat& format)
    : openCvType_(openCvTypeFor(format, table)), format_(format) {}

// The type check runs before the size check, so a wrong type is reported as a type error. Without
// a flip, Mat assignment shares the caller's buffer rather than copying it. cv::flip with flag 0
// mirrors rows top to bottom into a new matrix.
ImageFrame::ImageFrame(const OpenCvTypeTable& table, const FrameFormat& format, const cv::Mat& image,
                       bool flipVertically)
    : ImageFrame(table, format) {
    checkImageType(format_, openCvType_, image);
    checkBlockElementSize(format_, image);
    if (flipVertically)
        cv::flip(image, image_, 0);
    else
        image_ = image;
}

ImageFrame::ImageFrame(const OpenCvTypeTable& table, const FrameFormat& format, int rows, int cols)
    : ImageFrame(table, format) {
    checkFrameSize(rows, cols);
    createImage(image_, rows, cols, openCvType_);
    // Runs after allocation, because only then does image_ carry the type whose element size is
    // compared.
    checkBlockElementSize(format_, image_);
}

ImageFrame::~ImageFrame() = default;

// Throws rather than returning an empty reference; hasRawData lets callers test first.
RawFrameData& ImageFrame::rawData() {
    if (!rawData_)
        throw std::runtime_error("ImageFrame does not contain any raw data");
    return *rawData_;
}

void ImageFrame::takeRawData(std::unique_ptr<RawFrameData> rawData) {
    rawData_ = std::move(rawData);
}

FullFrame::FullFrame(const FrameFormat& format, const cv::Mat& image, bool flipVertically)
    : ImageFrame(fullFrameOpenCvTypes(), format, image, flipVertically) {}

FullFrame::FullFrame(const FrameFormat& format, int rows, int cols)
    : ImageFrame(fullFrameOpenCvTypes(), format, rows, cols) {}

// rawData_ is set first, so if a later check throws, the base destructor still frees it. The
// expected size is rows x cols x element size; for example, 4 x 2 pixels of CV_8UC3 need 24 bytes.
// The Mat over pixelData does not copy and assumes tightly packed rows.
FullFrame::FullFrame(const FrameFormat& format, int rows, int cols, std::unique_ptr<RawFrameData> rawData)
    : ImageFrame(fullFrameOpenCvTypes(), format) {
    takeRawData(requireRawData(std::move(rawData)));
    checkFrameSize(rows, cols);
    const std::uint64_t expected = frameByteCount(rows, cols, CV_ELEM_SIZE(openCvType_));
    const std::uint64_t actual = rawData_->pixelDataSize();
    if (actual != expected)
        throw std::runtime_error("Expecting input data byte count " + std::to_string(expected) + ", got " +
                                 std::to_string(actual));
    image_ = cv::Mat(rows, cols, openCvType_, rawData_->pixelData());
}

// With raw data, the clone rebuilds through the raw-data constructor, so it is checked again;
// without raw data, the matrix itself is deep-copied.
std::unique_ptr<IImageFrame> FullFrame::clone() const {
    if (rawData_)
        return std::make_unique<FullFrame>(format_, image_.rows, image_.cols, copyRawData(*rawData_));
    return std::make_unique<FullFrame>(format_, image_.clone(), false);
}

// For example, 1920 columns with blocks 2 pixels wide give 960 block columns; a width that is not
// whole blocks throws.
PackedFrame::PackedFrame(const FrameFormat& format, int rows, int cols)
    : ImageFrame(packedFrameOpenCvTypes(), format) {
    checkFrameSize(rows, cols);
    const int blockColumns = blockColumnsOf(format_, cols, openCvType_);
    const int blockRows = blockRowsOf(format_, rows, openCvType_);
    createImage(image_, blockRows, blockColumns, openCvType_);
    checkBlockElementSize(format_, image_);
}

PackedFrame::PackedFrame(const FrameFormat& format, int rows, int cols, std::unique_ptr<RawFrameData> rawData)
    : ImageFrame(packedFrameOpenCvTypes(), format) {
    takeRawData(requireRawData(std::move(rawData)));
    checkFrameSize(rows, cols);
    // Rows are checked before columns here, unlike the other constructor, so for a size failing
    // both, the row error is the one raised.
    const int blockRows = blockRowsOf(format_, rows, openCvType_);
    const int blockColumns = blockColumnsOf(format_, cols, openCvType_);
    const std::uint32_t bytesPerBlock = format_.packing.bytesPerBlock().value();
    // The expected size counts whole blocks; for example, 2 block rows x 3 block columns x 5 bytes
    // give 30 bytes.
    const std::uint64_t expected = frameByteCount(blockRows, blockColumns, bytesPerBlock);
    const std::uint64_t actual = rawData_->pixelDataSize();
    if (actual != expected)
        throw std::runtime_error("Expecting input byte count " + std::to_string(expected) + " (" +
                                 std::to_string(blockRows) + "x" + std::to_string(blockColumns) + "x" +
                                 std::to_string(bytesPerBlock) + " matrix), got " + std::to_string(actual) +
                                 " bytes");
    image_ = cv::Mat(blockRows, blockColumns, openCvType_, rawData_->pixelData());
}

PackedFrame::PackedFrame(const FrameFormat& format, const cv::Mat& blocks)
    : ImageFrame(packedFrameOpenCvTypes(), format, blocks, false) {}

// Back to pixels; for example, 540 block rows with blocks 2 pixels high give 1080 rows.
int PackedFrame::rows() const {
    return image_.rows * static_cast<int>(format_.packing.blockRows());
}

int PackedFrame::cols() const {
    return image_.cols * static_cast<int>(format_.packing.blockColumns());
}

std::unique_ptr<IImageFrame> PackedFrame::clone() const {
    if (rawData_)
        return std::make_unique<PackedFrame>(format_, rows(), cols(), copyRawData(*rawData_));
    return std::make_unique<PackedFrame>(format_, image_.clone());
}

// Matches the RawFrameCreator signature, so it can be stored as one.
std::unique_ptr<IImageFrame> createFullFrame(const FrameFormat& format, int rows, int cols,
                                              std::unique_ptr<RawFrameData> rawData) {
    return std::make_unique<FullFrame>(format, rows, cols, std::move(rawData));
}

std::unique_ptr<IImageFrame> createPackedFrame(const FrameFormat& format, int rows, int cols,
                                               std::unique_ptr<RawFrameData> rawData) {
    return std::make_unique<PackedFrame>(format, rows, cols, std::move(rawData));
}

}  // namespace Tolvane
