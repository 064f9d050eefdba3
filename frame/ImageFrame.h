#pragma once

#include <functional>
#include <map>
#include <memory>

#include <opencv2/core.hpp>

#include "framlith/frame/FrameFormat.h"
#include "framlith/frame/RawFrameData.h"

class IMemoryPool;

namespace Tolvane {

class OpenCvMatAllocator;

// Any frame; frames move as uniquely owned pointers and the receiver owns the frame.
class IFrame {
public:
    virtual ~IFrame() = default;
    virtual FrameFormat format() const = 0;
    virtual int rows() const = 0;
    virtual int cols() const = 0;
};

// A frame held in host memory as an OpenCV matrix.
class IImageFrame : public IFrame {
public:
    virtual cv::Mat& image() = 0;
    virtual RawFrameData& rawData() = 0;
    virtual bool hasRawData() const = 0;
    virtual int openCvType() const = 0;
    virtual std::unique_ptr<IImageFrame> clone() const = 0;
};

using OpenCvTypeTable = std::map<FrameFormat, int, FrameFormatLess>;

const OpenCvTypeTable& fullFrameOpenCvTypes();
const OpenCvTypeTable& packedFrameOpenCvTypes();

// The table's OpenCV type for the format; "OpenCV type not defined for frame format " + format otherwise.
int openCvTypeFor(const FrameFormat& format, const OpenCvTypeTable& table);

class ImageFrame : public IImageFrame {
public:
    ImageFrame(ImageFrame&&) = default;
    ImageFrame& operator=(ImageFrame&&) = default;
    ImageFrame(const ImageFrame&) = delete;
    ImageFrame& operator=(const ImageFrame&) = delete;
    ~ImageFrame() override;

    FrameFormat format() const override { return format_; }
    cv::Mat& image() override { return image_; }
    const cv::Mat& image() const { return image_; }
    RawFrameData& rawData() override;
    bool hasRawData() const override { return rawData_ != nullptr; }
    int openCvType() const override { return openCvType_; }

    // The library-wide pool; throws when none is set.
    static IMemoryPool* memoryPool();
    // Installs a pooled matrix allocator over `pool` as OpenCV's default (an empty pointer restores
    // OpenCV's standard allocator). The previous allocator is retired: it lives until its last
    // matrix is freed, each matrix going back to the pool it came from. Not synchronised: call it
    // while no other thread allocates matrices.
    static void setMemoryPool(const std::shared_ptr<IMemoryPool>& pool);

protected:
    ImageFrame(const OpenCvTypeTable& table, const FrameFormat& format);
    ImageFrame(const OpenCvTypeTable& table, const FrameFormat& format, const cv::Mat& image, bool flipVertically);
    ImageFrame(const OpenCvTypeTable& table, const FrameFormat& format, int rows, int cols);

    void takeRawData(std::unique_ptr<RawFrameData> rawData);

    int openCvType_;
    FrameFormat format_;
    cv::Mat image_;
    std::unique_ptr<RawFrameData> rawData_;
};

// One matrix element per pixel, one matrix channel per colour channel.
class FullFrame : public ImageFrame {
public:
    FullFrame(const FrameFormat& format, const cv::Mat& image, bool flipVertically);
    FullFrame(const FrameFormat& format, int rows, int cols);
    FullFrame(const FrameFormat& format, int rows, int cols, std::unique_ptr<RawFrameData> rawData);

    int rows() const override { return image_.rows; }
    int cols() const override { return image_.cols; }
    std::unique_ptr<IImageFrame> clone() const override;
};

// One matrix element per packing block, holding the block's bytes.
class PackedFrame : public ImageFrame {
public:
    PackedFrame(const FrameFormat& format, int rows, int cols);
    PackedFrame(const FrameFormat& format, int rows, int cols, std::unique_ptr<RawFrameData> rawData);
    // Over an existing block matrix; used by clone.
    PackedFrame(const FrameFormat& format, const cv::Mat& blocks);

    int rows() const override;
    int cols() const override;
    std::unique_ptr<IImageFrame> clone() const override;
};

using RawFrameCreator =
    std::function<std::unique_ptr<IImageFrame>(const FrameFormat&, int, int, std::unique_ptr<RawFrameData>)>;

bool isFullFrameFormat(const FrameFormat& format);
bool isPackedFrameFormat(const FrameFormat& format);
std::unique_ptr<IImageFrame> createFullFrame(const FrameFormat& format, int rows, int cols,
                                              std::unique_ptr<RawFrameData> rawData);
std::unique_ptr<IImageFrame> createPackedFrame(const FrameFormat& format, int rows, int cols,
                                               std::unique_ptr<RawFrameData> rawData);

}  // namespace Tolvane
