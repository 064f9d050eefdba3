#include "host/ExrEncoding.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfIO.h>
#include <OpenEXR/ImfOutputFile.h>

namespace kqxhost {
namespace {

// An output stream into a byte vector. The encoder seeks back to fill in the table of line offsets
// once the lines are written, so a write may land inside what is already there.
class MemoryOStream : public Imf::OStream {
public:
    MemoryOStream() : Imf::OStream("memory") {}

    void write(const char c[], int n) override {
        const std::size_t end = position_ + static_cast<std::size_t>(n);
        if (end > bytes_.size()) bytes_.resize(end);
        std::memcpy(bytes_.data() + position_, c, static_cast<std::size_t>(n));
        position_ = end;
    }
    std::uint64_t tellp() override { return position_; }
    void seekp(std::uint64_t position) override { position_ = static_cast<std::size_t>(position); }

    std::vector<unsigned char> take() { return std::move(bytes_); }

private:
    std::vector<unsigned char> bytes_;
    std::size_t position_ = 0;
};

constexpr const char* channelNames[] = {"R", "G", "B", "A"};

}  // namespace

std::vector<unsigned char> encodeExr(const cv::Mat& rgba) {
    if (rgba.type() != CV_32FC4 || rgba.empty())
        throw std::invalid_argument("An EXR picture needs red, green, blue and alpha floats");
    Imf::Header header(rgba.cols, rgba.rows);
    header.compression() = Imf::ZIP_COMPRESSION;
    Imf::FrameBuffer frame;
    for (int c = 0; c < 4; ++c) {
        header.channels().insert(channelNames[c], Imf::Channel(Imf::FLOAT));
        char* base = reinterpret_cast<char*>(const_cast<float*>(rgba.ptr<float>(0) + c));
        frame.insert(channelNames[c], Imf::Slice(Imf::FLOAT, base, sizeof(float) * 4, rgba.step[0]));
    }
    MemoryOStream stream;
    try {
        // The file writes its table of line offsets when it is closed, at the end of this scope.
        Imf::OutputFile file(stream, header);
        file.setFrameBuffer(frame);
        file.writePixels(rgba.rows);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("OpenEXR could not encode it: ") + error.what());
    }
    return stream.take();
}

}  // namespace kqxhost
