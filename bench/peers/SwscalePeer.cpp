// libswscale as a user sets it up for one frame size: a context with the thread count, full-range
// BT.601 coefficients on both sides, frames allocated and filled once.
#include <memory>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "bench/peers/Peer.h"

namespace framlithbench {
namespace {

// av_frame_free takes the pointer's address and nulls it, so the deleter passes the address of its
// own copy.
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ContextFree {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using ContextPtr = std::unique_ptr<SwsContext, ContextFree>;

// Noise within each format's range: floats in [0, 1], 10-bit codes, any byte.
void fillNoise(AVFrame& frame) {
    // The descriptor supplies the chroma subsampling and sample depth; planes are filled until the
    // first absent one, at most four.
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
    cv::RNG rng(3);
    for (int plane = 0; plane < 4 && frame.data[plane] != nullptr; ++plane) {
        // The chroma planes of 4:2:0 have half the rows.
        const int rows = plane == 1 || plane == 2 ? -((-frame.height) >> descriptor->log2_chroma_h) : frame.height;
        // Rows are filled across the whole linesize, padding included, so a float row holds
        // linesize / 4 samples.
        if (descriptor->flags & AV_PIX_FMT_FLAG_FLOAT) {
            cv::Mat samples(rows, frame.linesize[plane] / 4, CV_32FC1, frame.data[plane], frame.linesize[plane]);
            rng.fill(samples, cv::RNG::UNIFORM, 0.0, 1.0);
        } else if (descriptor->comp[0].depth > 8) {
            // Codes in [0, 2^depth), taken from the first component's depth: 0 to 1023 for 10-bit
            // formats, held in 16-bit containers.
            cv::Mat samples(rows, frame.linesize[plane] / 2, CV_16UC1, frame.data[plane], frame.linesize[plane]);
            rng.fill(samples, cv::RNG::UNIFORM, 0, 1 << descriptor->comp[0].depth);
        } else {
            cv::Mat samples(rows, frame.linesize[plane], CV_8UC1, frame.data[plane], frame.linesize[plane]);
            rng.fill(samples, cv::RNG::UNIFORM, 0, 256);
        }
    }
}

// Allocates the frame and its buffers with 64-byte alignment and fills them with noise once, so
// timed runs reuse them; a failed allocation throws, naming the format.
FramePtr makeFrame(AVPixelFormat format, const PeerSize& size) {
    FramePtr frame(av_frame_alloc());
    if (frame) {
        frame->format = format;
        frame->width = size.width;
        frame->height = size.height;
    }
    if (!frame || av_frame_get_buffer(frame.get(), 64) < 0)
        throw std::runtime_error(std::string("libswscale peer: no frame of ") + av_get_pix_fmt_name(format));
    fillNoise(*frame);
    return frame;
}

ContextPtr makeContext(AVPixelFormat from, AVPixelFormat to, const PeerSize& size) {
    // Checking support first gives an error naming both formats before any context exists.
    if (!sws_isSupportedInput(from) || !sws_isSupportedOutput(to)) {
        throw std::runtime_error(std::string("libswscale peer: no conversion from ") + av_get_pix_fmt_name(from) +
                                 " to " + av_get_pix_fmt_name(to));
    }
    // Its notes (such as "no accelerated colorspace conversion") would interleave with the table.
    av_log_set_level(AV_LOG_ERROR);
    // Same width and height on both sides, so only the format changes; SWS_POINT takes the nearest
    // chroma sample instead of filtering, and threads sets libswscale's own worker count.
    ContextPtr context(sws_alloc_context());
    av_opt_set_int(context.get(), "srcw", size.width, 0);
    av_opt_set_int(context.get(), "srch", size.height, 0);
    av_opt_set_int(context.get(), "src_format", from, 0);
    av_opt_set_int(context.get(), "dstw", size.width, 0);
    av_opt_set_int(context.get(), "dsth", size.height, 0);
    av_opt_set_int(context.get(), "dst_format", to, 0);
    av_opt_set_int(context.get(), "sws_flags", SWS_POINT, 0);
    av_opt_set_int(context.get(), "threads", size.threads, 0);
    if (sws_init_context(context.get(), nullptr, nullptr) < 0) throw std::runtime_error("libswscale peer: no context");
    // BT.601 matrix, full range on input and output; contrast and saturation are 16.16 fixed
    // point, so 1 << 16 is 1.0 and leaves them unchanged.
    const int* bt601 = sws_getCoefficients(SWS_CS_ITU601);
    constexpr int fullRange = 1, brightness = 0, contrast = 1 << 16, saturation = 1 << 16;
    sws_setColorspaceDetails(context.get(), bt601, fullRange, bt601, fullRange, brightness, contrast, saturation);
    return context;
}

// Builds the context and both frames when the run is made, so the returned run times only
// sws_scale_frame; the shared state keeps the lambda copyable for std::function.
PeerRun swscaleRun(AVPixelFormat from, AVPixelFormat to, const PeerSize& size) {
    struct State {
        ContextPtr context;
        FramePtr source;
        FramePtr destination;
    };
    // Braced elements are evaluated left to right, so an unsupported pair throws before any frame
    // is allocated.
    auto state = std::make_shared<State>(State{makeContext(from, to, size), makeFrame(from, size), makeFrame(to, size)});
    return [state] {
        // A negative result is libswscale's error code, turned into an exception.
        if (sws_scale_frame(state->context.get(), state->destination.get(), state->source.get()) < 0)
            throw std::runtime_error("libswscale peer: conversion failed");
    };
}

// Planar float RGB without alpha where libswscale writes it, else with alpha.
AVPixelFormat floatOutput() { return sws_isSupportedOutput(AV_PIX_FMT_GBRPF32) ? AV_PIX_FMT_GBRPF32 : AV_PIX_FMT_GBRAPF32; }

}  // namespace

// Float sources with alpha are planar GBRA; the Rgb variants below use planar GBR without alpha.
PeerRun swscaleFloatToYuv422p10(const PeerSize& size) {
    return swscaleRun(AV_PIX_FMT_GBRAPF32, AV_PIX_FMT_YUV422P10, size);
}
PeerRun swscaleFloatToYuyv(const PeerSize& size) { return swscaleRun(AV_PIX_FMT_GBRAPF32, AV_PIX_FMT_YUYV422, size); }
PeerRun swscaleFloatRgbToYuv422p10(const PeerSize& size) {
    return swscaleRun(AV_PIX_FMT_GBRPF32, AV_PIX_FMT_YUV422P10, size);
}
PeerRun swscaleFloatRgbToYuyv(const PeerSize& size) { return swscaleRun(AV_PIX_FMT_GBRPF32, AV_PIX_FMT_YUYV422, size); }
PeerRun swscaleYuv422p10ToFloat(const PeerSize& size) {
    // Decoders write planar float RGB, with alpha only where libswscale cannot write it without.
    return swscaleRun(AV_PIX_FMT_YUV422P10, floatOutput(), size);
}
PeerRun swscaleYuyvToFloat(const PeerSize& size) { return swscaleRun(AV_PIX_FMT_YUYV422, floatOutput(), size); }
// 8-bit 4:2:0 planes, whose chroma has half the rows and half the columns.
PeerRun swscaleFloatToYuv420p(const PeerSize& size) { return swscaleRun(AV_PIX_FMT_GBRAPF32, AV_PIX_FMT_YUV420P, size); }
PeerRun swscaleFloatRgbToYuv420p(const PeerSize& size) { return swscaleRun(AV_PIX_FMT_GBRPF32, AV_PIX_FMT_YUV420P, size); }
PeerRun swscaleYuv420pToFloat(const PeerSize& size) { return swscaleRun(AV_PIX_FMT_YUV420P, floatOutput(), size); }

}  // namespace framlithbench
