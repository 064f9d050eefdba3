/*
 * Wraps an owned memory block together with the byte range that holds pixel data. The constructor
 * checks once that this range lies inside the block, so pixelData and pixelDataSize read it later
 * without checking again.
 */
#include "MediaPipeline/RawFrameData.h"

#include <stdexcept>
#include <string>

namespace {

std::string number(std::uint64_t value) {
    return std::to_string(value);
}

}  // namespace

RawFrameData::RawFrameData(std::unique_ptr<MemoryBlock> block, std::uint64_t pixelDataOffset,
                           std::uint64_t pixelDataEnd)
    : block_(std::move(block)), pixelDataOffset_(pixelDataOffset), pixelDataEnd_(pixelDataEnd) {
    if (!block_)
        throw std::runtime_error("Null data");
    const std::uint64_t size = block_->size();
    if (pixelDataOffset_ > size)
        throw std::runtime_error("Pixel data offset (" + number(pixelDataOffset_) + ") exceeds data size (" +
                                 number(size) + ")");
    // A pixelDataEnd of 0 means the pixel data runs to the end of the block, so both end checks
    // skip it.
    if (pixelDataEnd_ != 0 && pixelDataEnd_ < pixelDataOffset_)
        throw std::runtime_error("Pixel data end (" + number(pixelDataEnd_) + ") is before pixel data offset (" +
                                 number(pixelDataOffset_) + ")");
    if (pixelDataEnd_ != 0 && pixelDataEnd_ > size)
        throw std::runtime_error("Pixel data end (" + number(pixelDataEnd_) + ") exceeds data size (" +
                                 number(size) + ")");
}

std::uint8_t* RawFrameData::pixelData() const {
    return static_cast<std::uint8_t*>(block_->data()) + pixelDataOffset_;
}

std::uint64_t RawFrameData::pixelDataSize() const {
    // For example, size 100 and offset 16 give 84 bytes with end 0, and 48 bytes with end 64.
    const std::uint64_t end = pixelDataEnd_ != 0 ? pixelDataEnd_ : block_->size();
    return end - pixelDataOffset_;
}
