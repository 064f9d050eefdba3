#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MediaPipeline/ControllableFilter.h"
#include "opengl/ITextureFrame.h"

namespace probes {

using Tolvane::FrameFormat;

// The message of the runtime_error that the operation throws, or "(no failure)".
inline std::string failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no failure)";
}

// A frame that is neither an image nor a texture frame; tells when it is destroyed.
class OtherFrame : public IFrame {
public:
    explicit OtherFrame(FrameFormat format = FrameFormat::RGB_U8(), bool* destroyed = nullptr)
        : format_(std::move(format)), destroyed_(destroyed) {}
    ~OtherFrame() override {
        if (destroyed_ != nullptr)
            *destroyed_ = true;
    }
    FrameFormat format() const override { return format_; }
    int rows() const override { return 1; }
    int cols() const override { return 1; }

private:
    FrameFormat format_;
    bool* destroyed_;
};

// An image frame over any matrix, without the frame classes' checks.
class ImageFrameProbe : public Tolvane::IImageFrame {
public:
    explicit ImageFrameProbe(cv::Mat image) : image_(std::move(image)) {}
    FrameFormat format() const override { return FrameFormat::BGRA_U8(); }
    int rows() const override { return image_.rows; }
    int cols() const override { return image_.cols; }
    cv::Mat& image() override { return image_; }
    RawFrameData& rawData() override { throw std::logic_error("no raw data"); }
    bool hasRawData() const override { return false; }
    int openCvType() const override { return image_.type(); }
    std::unique_ptr<Tolvane::IImageFrame> clone() const override { return nullptr; }

private:
    cv::Mat image_;
};

// A texture frame without a texture: enough to be routed.
class TextureFrameProbe : public Tolvane::ITextureFrame {
public:
    FrameFormat format() const override { return FrameFormat::BGRA_U8(); }
    int rows() const override { return 1; }
    int cols() const override { return 1; }
    Tolvane::Texture2D& texture() override { throw std::logic_error("no texture"); }
    Tolvane::OpenGlType& openGlType() override { throw std::logic_error("no texture"); }
};

// Keeps every frame it receives.
class CollectingSink : public IFrameSink {
public:
    void onNewFrame(std::unique_ptr<IFrame> frame) override { frames.push_back(std::move(frame)); }
    std::vector<std::unique_ptr<IFrame>> frames;
};

// A sink that is also controllable, and refuses to start when told to.
class RefusingStage : public IFrameSink, public IFrameControl {
public:
    void onNewFrame(std::unique_ptr<IFrame>) override {}
    void start() override { throw std::runtime_error("downstream refused"); }
    void stop() override {}
};

// A filter that logs its start/stop/convert calls into a shared journal and passes frames on.
class JournalFilter : public ControllableFilter<JournalFilter> {
public:
    JournalFilter(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

    void start() override {
        journal_.push_back("start " + name_);
        ControllableFilter::start();
    }
    void stop() override {
        journal_.push_back("stop " + name_);
        ControllableFilter::stop();
        journal_.push_back("idle " + name_);
    }
    std::unique_ptr<IFrame> convert(std::unique_ptr<IFrame> frame) {
        journal_.push_back("convert " + name_);
        return frame;
    }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

}  // namespace probes
