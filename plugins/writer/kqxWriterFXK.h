#pragma once

#include <memory>

#include "framlith/encoder/Encoder.h"
#include "framlith/flow/FrameSinkDestination.h"
#include "sdk/Row.h"
#include "sdk/Writer.h"

// The host's writer of one media file: gathers the input picture as float BGRA, converts it to the
// output codec chosen on the "Output format" knob and writes it as one file.
class kqxWriterFXK : public DD::Image::Writer {
public:
    explicit kqxWriterFXK(DD::Image::Write* write);
    ~kqxWriterFXK() override;

    void knobs(DD::Image::Knob_Callback f) override;
    const char* help() override;
    // Reports every failure to the host; nothing escapes.
    void execute() override;

private:
    void selectOutputCodec();
    std::unique_ptr<Tolvane::IFrame> gatherPicture();
    void copyRow(const DD::Image::Row& row, int depth, float* destination) const;
    void writeFrame(std::unique_ptr<Tolvane::IFrame> frame);

    static constexpr int pixelStride = 4;  // floats from one BGRA pixel to the next

    int outputFormatIndex = 0;
    // Declared before the sink, so that the sink and any frame it holds go first.
    std::unique_ptr<Framlith::Encoder> encoder;
    FrameSinkDestination frameSink;
    DD::Image::Knob* outputFormatKnob = nullptr;  // the host's
};
