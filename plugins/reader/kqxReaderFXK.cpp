#include "plugins/reader/kqxReaderFXK.h"

#include <map>
#include <stdexcept>

#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/MediaHeaderFormatTable.h"
#include "framlith/mediafile/SizeText.h"
#include "framlith/mediafile/TolvaneMediaFileReader.h"
#include "plugins/common/HostErrorReport.h"
#include "plugins/common/HostFilePath.h"

using DD::Image::Channel;
using Framlith::sizeText;
using Tolvane::ChannelType;
using Tolvane::FrameFormat;

namespace {

// The bit depth the host is told, by the file format's channel type.
int bitCountOf(ChannelType channelType) {
    static const std::map<ChannelType, int> bitCounts{
        {ChannelType::U8, 8},
        {ChannelType::U10, 10},
        {ChannelType::U12, 12},
    };
    const auto found = bitCounts.find(channelType);
    if (found == bitCounts.end()) throw std::runtime_error("Unsupported channel type " + toString(channelType));
    return found->second;
}

FrameFormat fileFormatOf(const Framlith::MediaFileHeader& header) {
    const FrameFormat* format = Framlith::findMediaHeaderFormat(header.mediaHeaderFormat);
    if (!format) {
        throw std::runtime_error("Frame reading is not supported for 9qx media header format 0x" +
                                 Framlith::formatCodeText(header.mediaHeaderFormat));
    }
    return *format;
}

// Where each host channel's float lies in a float BGRA pixel.
struct ChannelSource {
    Channel channel;
    int offset;
};
constexpr ChannelSource channelSources[] = {
    {Channel::Blue, 0},
    {Channel::Green, 1},
    {Channel::Red, 2},
    {Channel::Alpha, 3},
};

}  // namespace

kqxReaderFXK::kqxReaderFXK(DD::Image::Read* read, int fd, const unsigned char* block, int length)
    : FileReader(read, fd, block, length > 0 ? static_cast<unsigned long>(length) : 0ul),
      encoder_(std::make_unique<Framlith::Encoder>(FrameFormat::BGRA_U8(), FrameFormat::BGRA_U8())) {
    if (!read) throw std::runtime_error("Invalid Op passed to kqxReader");
    Framlith::reportFailures(*read, [this] { describeFile(); });
}

kqxReaderFXK::~kqxReaderFXK() = default;

void kqxReaderFXK::describeFile() {
    FileStreamFactory factory;
    Framlith::TolvaneMediaFileReader reader(&factory);
    reader.open(hostFileName());
    const Framlith::MediaFileHeader header = reader.mediaHeader();
    const FrameFormat fileFormat = fileFormatOf(header);
    encoder_ = std::make_unique<Framlith::Encoder>(fileFormat, FrameFormat::BGRA_F32());
    encoder_->connect(&frameSink_);
    const int bitCount = bitCountOf(fileFormat.channelType);
    // The picture is the file header's; open refuses a frame that does not cover it exactly.
    set_info(header.width, header.height, bitCount, 0.0);
    info_.channels(DD::Image::ChannelSet::rgba());
}

void kqxReaderFXK::open() {
    // Whatever happens below, a failed open never leaves an earlier frame being served.
    decodedFrame_.reset();
    Framlith::reportFailures(*iop, [this] { decodedFrame_ = decodeFrame(); });
}

std::unique_ptr<IFrame> kqxReaderFXK::decodeFrame() {
    FileStreamFactory factory;
    Framlith::TolvaneMediaFileReader reader(&factory);
    reader.open(hostFileName());
    std::unique_ptr<IFrame> decoded = convert(reader.readFrame());
    requireMatchesPicture(*decoded);
    return decoded;
}

// Leaves the encoder idle and the sink empty even when the conversion fails, so that a later
// open of the same reader starts afresh.
std::unique_ptr<IFrame> kqxReaderFXK::convert(std::unique_ptr<IFrame> frame) {
    encoder_->start();
    try {
        encoder_->encode(std::move(frame));
    } catch (...) {
        try {
            encoder_->stop();
        } catch (...) {
            // The conversion's own error is the one to report.
        }
        frameSink_.takeFrame();
        throw;
    }
    std::unique_ptr<IFrame> decoded = frameSink_.takeFrame();
    encoder_->stop();
    if (!decoded) throw std::runtime_error("No input frame!");
    return decoded;
}

// The row step addresses the kept frame directly, so the frame must be float BGRA of exactly the
// picture that the host was told.
void kqxReaderFXK::requireMatchesPicture(IFrame& frame) const {
    auto* image = dynamic_cast<Tolvane::IImageFrame*>(&frame);
    if (!image) throw std::runtime_error("Unsupported input frame type!");
    if (frame.format() != FrameFormat::BGRA_F32() || image->image().type() != CV_32FC4) {
        throw std::runtime_error("Decoded frame format " + toString(frame.format()) + " is not " +
                                 toString(FrameFormat::BGRA_F32()));
    }
    const int width = info_.format().width();
    const int height = info_.format().height();
    if (frame.cols() != width || frame.rows() != height) {
        throw std::runtime_error("Frame size " + sizeText(frame.cols(), frame.rows()) +
                                 " does not match the picture size " + sizeText(width, height));
    }
}

void kqxReaderFXK::engine(int y, int x, int r, DD::Image::ChannelMask, DD::Image::Row& row) {
    Framlith::reportFailures(*iop, [&] { serveRow(y, x, r, row); });
}

void kqxReaderFXK::serveRow(int y, int x, int r, DD::Image::Row& row) const {
    if (!decodedFrame_) throw std::runtime_error("No input frame!");
    auto* image = dynamic_cast<Tolvane::IImageFrame*>(decodedFrame_.get());
    if (!image) throw std::runtime_error("Unsupported input frame type!");
    const cv::Mat& pixels = image->image();
    const int height = info_.format().height();
    // open made the frame exactly the picture, so these bounds hold for both.
    if (y < 0 || y >= height || x < 0 || x > r || r > pixels.cols || r > row.right() || x < row.left()) {
        throw std::runtime_error("Row request for row " + std::to_string(y) + ", pixels " + std::to_string(x) +
                                 " to " + std::to_string(r) + " lies outside the picture of " +
                                 sizeText(pixels.cols, height));
    }
    const auto sourceRow = static_cast<std::size_t>(height - 1 - y);
    const auto* first = reinterpret_cast<const float*>(pixels.data + sourceRow * pixels.step[0] +
                                                       static_cast<std::size_t>(x) * pixels.elemSize());
    const int stride = pixels.channels();
    for (const ChannelSource& source : channelSources) {
        from_float(source.channel, row.writable(source.channel) + x, first + source.offset, nullptr, r - x, stride);
    }
}

std::wstring kqxReaderFXK::hostFileName() const { return Framlith::hostFilePath(filename(), "Reader"); }
