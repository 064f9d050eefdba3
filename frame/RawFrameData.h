#pragma once

#include <cstdint>
#include <memory>

#include "framlith/frame/MemoryBlock.h"

// The bytes of one frame read from a file, and where its pixel data lies in them.
class RawFrameData {
public:
    // pixelDataEnd 0 means: to the end of the block.
    RawFrameData(std::unique_ptr<MemoryBlock> block, std::uint64_t pixelDataOffset, std::uint64_t pixelDataEnd);
    RawFrameData(const RawFrameData&) = delete;
    RawFrameData& operator=(const RawFrameData&) = delete;

    MemoryBlock& block() const { return *block_; }
    std::uint64_t pixelDataOffset() const { return pixelDataOffset_; }
    std::uint64_t pixelDataEnd() const { return pixelDataEnd_; }
    std::uint8_t* pixelData() const;
    std::uint64_t pixelDataSize() const;

private:
    std::unique_ptr<MemoryBlock> block_;
    std::uint64_t pixelDataOffset_;
    std::uint64_t pixelDataEnd_;
};
