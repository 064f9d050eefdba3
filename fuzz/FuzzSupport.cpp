/*
 * Helpers shared by the fuzz targets. They take choice bytes and a zero-padded payload from the
 * input, size and build frames over given bytes in pooled memory, and run a frame through an
 * Encoder into a sink. They also flatten a frame's pixel rows and give writers a pipe path.
 * require turns a failed check into an abort.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framlith/encoder/Encoder.h"
#include "framlith/flow/FrameSinkDestination.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/MemoryBlock.h"
#include "framlith/frame/RawFrameData.h"
#include "framlith/mediafile/MediaFileLayout.h"

namespace fuzzsupport {

using Tolvane::FrameFormat;

std::uint8_t FuzzInput::byte() {
    // Past the end, this returns 0 without advancing taken_.
    return taken_ < size_ ? data_[taken_++] : 0;
}

std::string FuzzInput::payload(std::size_t count) {
    // byte never advances taken_ beyond size_, so this cannot underflow. With count 10 and 4 bytes
    // left, 4 are copied, 6 zeros are padded, and taken_ ends at size_.
    const std::size_t available = std::min(count, size_ - taken_);
    std::string bytes(reinterpret_cast<const char*>(data_ + taken_), available);
    taken_ += available;
    bytes.resize(count, '\0');
    return bytes;
}

bool isWholeBlocks(const FrameFormat& format, int rows, int cols) {
    // For a packing of 1 row by 2 columns, 3 columns is refused and 4 is accepted.
    return rows % format.packing.blockRows() == 0 && cols % format.packing.blockColumns() == 0;
}

std::uint64_t frameBytes(const FrameFormat& format, int rows, int cols) {
    if (Tolvane::isPackedFrameFormat(format))
        return Framlith::MediaFileLayout::pixelByteCount(format, std::uint64_t(rows), std::uint64_t(cols));
    const int type = Tolvane::openCvTypeFor(format, Tolvane::fullFrameOpenCvTypes());
    // A full frame is rows times columns times the element size of the matching OpenCV type.
    return std::uint64_t(rows) * std::uint64_t(cols) * CV_ELEM_SIZE(type);
}

std::unique_ptr<Tolvane::IImageFrame> frameOverBytes(const FrameFormat& format, int rows, int cols,
                                                     const std::string& bytes) {
    auto block = std::make_unique<MemoryBlock>(Tolvane::ImageFrame::memoryPool(), bytes.size());
    std::memcpy(block->data(), bytes.data(), bytes.size());
    // The end is given explicitly. With no bytes it is 0, which means the block's end, itself 0.
    auto raw = std::make_unique<RawFrameData>(std::move(block), 0, bytes.size());
    if (Tolvane::isPackedFrameFormat(format))
        return Tolvane::createPackedFrame(format, rows, cols, std::move(raw));
    return Tolvane::createFullFrame(format, rows, cols, std::move(raw));
}

std::unique_ptr<Tolvane::IFrame> convertFrame(std::unique_ptr<Tolvane::IFrame> frame, const FrameFormat& output) {
    Framlith::Encoder encoder(frame->format(), output);
    FrameSinkDestination sink;
    encoder.connect(&sink);
    encoder.start();
    encoder.encode(std::move(frame));
    encoder.stop();
    // The Encoder delivers its output to the connected sink, so the frame is taken from the sink
    // only after stop.
    return sink.takeFrame();
}

std::string pixelBytes(Tolvane::IFrame& frame) {
    auto* image = dynamic_cast<Tolvane::IImageFrame*>(&frame);
    require(image != nullptr, "a converted frame is not in host memory");
    const cv::Mat& pixels = image->image();
    std::string bytes;
    for (int r = 0; r < pixels.rows; ++r)
        bytes.append(pixels.ptr<char>(r), pixels.cols * pixels.elemSize());
    return bytes;
}

const std::wstring& pipeTargetPath() {
    // Neither end is ever closed: without a reading end, opening the writing end would wait.
    static const std::wstring path = [] {
        int ends[2];
        require(pipe(ends) == 0, "no pipe for the writer's target");
        // pipe fills ends[1] with the writing end.
        return L"/proc/self/fd/" + std::to_wstring(ends[1]);
    }();
    return path;
}

void require(bool condition, const std::string& what) {
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    // Aborting, rather than throwing, makes libFuzzer record the input as a crash.
    std::abort();
}

}  // namespace fuzzsupport
