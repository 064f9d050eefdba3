#include "plugins/writer/kqxWriterFXK.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framlith/frame/ImageFrame.h"
#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/MediaFileWriter.h"
#include "framlith/mediafile/OutputCodecTable.h"
#include "plugins/common/HostErrorReport.h"
#include "plugins/common/HostFilePath.h"
#include "plugins/common/PluginVersion.h"
#include "plugins/writer/WriterHelpText.h"
#include "sdk/Iop.h"
#include "sdk/Row.h"
#include "sdk/Write.h"

using DD::Image::Channel;
using Tolvane::FrameFormat;

namespace {

// Where each of the host's channel indexes (red, green, blue, alpha) lands in a BGRA float pixel,
// and what it holds when the host was not asked for it: colour stays black, alpha opaque.
struct ChannelTarget {
    int index;
    int offset;
    float missing;
};
constexpr ChannelTarget channelTargets[] = {{0, 2, 0.0f}, {1, 1, 0.0f}, {2, 0, 0.0f}, {3, 3, 1.0f}};
constexpr int alphaIndex = 3;

void fillChannel(float* first, float value, int count, int stride) {
    for (int i = 0; i < count; ++i) first[static_cast<std::ptrdiff_t>(i) * stride] = value;
}

}  // namespace

kqxWriterFXK::kqxWriterFXK(DD::Image::Write* write)
    : DD::Image::Writer(write),
      encoder(std::make_unique<Framlith::Encoder>(FrameFormat::BGRA_F32(), Framlith::outputCodecTable().at(0))) {
    // Every later step reports to the write operation; without one nothing could be reported.
    if (write == nullptr)
        throw std::runtime_error("Invalid Op passed to kqxWriter");
}

kqxWriterFXK::~kqxWriterFXK() = default;

void kqxWriterFXK::knobs(DD::Image::Knob_Callback f) {
    outputFormatKnob = f(DD::Image::KnobType::Enumeration, DD::Image::StoreType::Int, &outputFormatIndex,
                         "Output format", "Output format", Framlith::outputCodecNames());
    if (outputFormatKnob != nullptr)
        DD::Image::SetFlags(f, DD::Image::KnobFlagPlainMenu);
    // Kept for the life of the module: a host may hold on to the text instead of copying it.
    static const std::string version = Framlith::versionKnobText("Writer");
    f(DD::Image::KnobType::StaticText, DD::Image::StoreType::None, nullptr, nullptr, nullptr, version.c_str());
}

const char* kqxWriterFXK::help() { return kqxWriterPlugin::helpText(); }

void kqxWriterFXK::execute() {
    Framlith::reportFailures(*iop, [this] {
        selectOutputCodec();
        writeFrame(gatherPicture());
    });
}

void kqxWriterFXK::selectOutputCodec() {
    const int index = outputFormatIndex;
    const auto& codecs = Framlith::outputCodecTable();
    if (index < 0 || index >= static_cast<int>(codecs.size()))
        throw std::runtime_error("Output codec selection error, invalid ID " + std::to_string(index));
    // A fresh encoder: one left running by an earlier failed write cannot be restarted.
    encoder = std::make_unique<Framlith::Encoder>(FrameFormat::BGRA_F32(), codecs[static_cast<std::size_t>(index)]);
    encoder->connect(&frameSink);
}

std::unique_ptr<Tolvane::IFrame> kqxWriterFXK::gatherPicture() {
    auto* input = dynamic_cast<DD::Image::Iop*>(iop->input(0));
    if (input == nullptr)
        throw std::runtime_error("Writer input 0 is not connected to a picture");
    const int width = this->width();
    const int height = this->height();
    // Refused before a single row is asked for.
    Framlith::checkMediaFrameSize(height, width);

    const int depth = this->depth();
    const DD::Image::ChannelSet channels = channel_mask(std::clamp(depth, 0, 4));
    input->request(0, 0, width, height, channels, 1);
    DD::Image::Row row(0, width);

    // Every channel of every pixel is written below, so the frame starts uninitialised. Rows are
    // asked for on this thread, the one the host runs execute on, never from a worker.
    auto frame = std::make_unique<Tolvane::FullFrame>(FrameFormat::BGRA_F32(), height, width);
    for (int i = 0; i < height; ++i) {
        iop->progressFraction(i * 0.3 / height, DD::Image::StatusProgress);
        iop->inputnget(0, height - 1 - i, 0, width, channels, row);
        copyRow(row, depth, frame->image().ptr<float>(i));
    }
    return frame;
}

// Copies the host's channels into one row of BGRA pixels and fills the others.
void kqxWriterFXK::copyRow(const DD::Image::Row& row, int depth, float* destination) const {
    const int width = row.right() - row.left();
    // Alpha is the row's own alpha channel, whichever channel the host writes at index 3.
    const float* alpha = depth > alphaIndex ? row[Channel::Alpha] : nullptr;
    for (const ChannelTarget& target : channelTargets) {
        if (target.index >= depth) {
            fillChannel(destination + target.offset, target.missing, width, pixelStride);
            continue;
        }
        const float* source = target.index == alphaIndex ? alpha : row[channel(target.index)];
        to_float(target.index, destination + target.offset, source, alpha, width, pixelStride);
    }
}

void kqxWriterFXK::writeFrame(std::unique_ptr<Tolvane::IFrame> frame) {
    encoder->start();
    encoder->encode(std::move(frame));
    std::unique_ptr<Tolvane::IFrame> converted = frameSink.takeFrame();
    encoder->stop();

    const std::wstring path = Framlith::hostFilePath(filename(), "Writer");
    FileStreamFactory factory;
    Framlith::writeMediaFile(factory, path, std::move(converted));
}
