/*
 * Owns a frame's bytes and checks once, at construction, that the pixel window from
 * pixelDataOffset_ to pixelDataEnd_ lies inside the block, with an end of 0 meaning the block's
 * end. This is why pixelData and pixelDataSize can compute without checks.
 */
#include "framlith/frame/RawFrameData.h"

#include <stdexcept>
#include <string>

RawFrameData::RawFrameData(std::unique_ptr<MemoryBlock> block, std::uint64_t pixelDataOffset,
                           std::uint64_t pixelDataEnd)
    : block_(std::move(block)), pixelDataOffset_(pixelDataOffset), pixelDataEnd_(pixelDataEnd) {
    if (!block_)
        throw std::runtime_error("Null data");
    const std::uint64_t size = block_->size();
    if (pixelDataOffset_ > size)
        throw std::runtime_error("Pixel data offset (" + std::to_string(pixelDataOffset_) +
                                 ") exceeds data size (" + std::to_string(size) + ")");
    // An end of 0 skips both end checks: a block of 100 bytes with offset 100 and end 0 is
    // accepted and yields a size of 0.
    if (pixelDataEnd_ != 0 && pixelDataEnd_ < pixelDataOffset_)
        throw std::runtime_error("Pixel data end (" + std::to_string(pixelDataEnd_) +
                                 ") is before pixel data offset (" + std::to_string(pixelDataOffset_) + ")");
    if (pixelDataEnd_ != 0 && pixelDataEnd_ > size)
        throw std::runtime_error("Pixel data end (" + std::to_string(pixelDataEnd_) + ") exceeds data size (" +
                                 std::to_string(size) + ")");
}

std::uint8_t* RawFrameData::pixelData() const {
    return static_cast<std::uint8_t*>(block_->data()) + pixelDataOffset_;
}

std::uint64_t RawFrameData::pixelDataSize() const {
    // The constructor guarantees end is at least the offset, so this never wraps. With a block of
    // 100 and offset 20, an end of 0 gives 80 and an end of 60 gives 40.
    const std::uint64_t end = pixelDataEnd_ != 0 ? pixelDataEnd_ : block_->size();
    return end - pixelDataOffset_;
}
