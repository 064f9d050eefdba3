#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framlith/frame/ImageFrame.h"

namespace fuzzsupport {

// Takes a fuzzed input from the front: a few choice bytes, then the rest as payload. Bytes asked
// for past the end read as zero, so that every input is usable.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte();
    // A side length of 1 to 16 pixels.
    int side() { return 1 + byte() % 16; }
    // The rest as exactly `count` bytes, padded with zeros.
    std::string payload(std::size_t count);

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t taken_ = 0;
};

// A frame of `format` over pooled bytes that are exactly `bytes`, as the media file reader makes
// it: a packed frame whose size is not whole blocks is refused by its constructor.
std::unique_ptr<Tolvane::IImageFrame> frameOverBytes(const Tolvane::FrameFormat& format, int rows, int cols,
                                                     const std::string& bytes);
// The byte count frameOverBytes takes for this format and size.
std::uint64_t frameBytes(const Tolvane::FrameFormat& format, int rows, int cols);
bool isWholeBlocks(const Tolvane::FrameFormat& format, int rows, int cols);

// Runs the frame through an Encoder to `output`, as the plug-ins do.
std::unique_ptr<Tolvane::IFrame> convertFrame(std::unique_ptr<Tolvane::IFrame> frame,
                                              const Tolvane::FrameFormat& output);

// The frame's pixel bytes, row after row.
std::string pixelBytes(Tolvane::IFrame& frame);

// The path to give a media file writer whose streams are memory streams: the writer still opens
// it, so it is the writing end of a pipe of the process's own (made once and kept open, with its
// reading end, for the whole run), named through /proc/self/fd, which the writer writes in place.
const std::wstring& pipeTargetPath();

// A broken promise of the code under test: printed and turned into a crash that libFuzzer reports.
void require(bool condition, const std::string& what);

}  // namespace fuzzsupport
