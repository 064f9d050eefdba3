#include "flow/SampleConverter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>


namespace Framlith {

namespace {

// The multiplication counts only when it reproduces every code's entry bit for bit.
bool givesTable(const ScaledCodes& scaled, const cv::Mat& table) {
    const int count = table.cols;
    cv::Mat codes(1, count, count == 256 ? CV_8U : CV_16U);
    for (int code = 0; code < count; ++code) {
        if (count == 256) {
            codes.at<std::uint8_t>(code) = static_cast<std::uint8_t>(code);
        } else {
            codes.at<std::uint16_t>(code) = static_cast<std::uint16_t>(code);
        }
    }
    cv::Mat scaledCodes(1, count, table.type());
    scaled.convertRow(codes.ptr(), scaledCodes.ptr(), count);
    return std::memcmp(scaledCodes.ptr(), table.ptr(), count * table.elemSize()) == 0;
}

int limitOf(int depth, double fullScale) {
    return depth == CV_8U ? std::min(255, static_cast<int>(fullScale))
                          : depth == CV_16U ? std::min(65535, static_cast<int>(fullScale)) : 0;
}

}  // namespace

SampleConverter::SampleConverter(int sourceDepth, const BitDepthConversion& conversion, double fullScale) {
    if (sourceDepth == CV_32F) {
        floats_.emplace(conversion, fullScale);
        return;
    }
    table_.emplace(sourceDepth, conversion, fullScale);
    const ScaledCodes scaled(sourceDepth, conversion.depth, static_cast<float>(conversion.scale),
                             limitOf(conversion.depth, fullScale));
    if (givesTable(scaled, table_->values())) {
        scaled_ = scaled;
    }
}

void SampleConverter::convertRow(const void* input, void* output, int count) const {
    if (floats_) {
        floats_->convertRow(static_cast<const float*>(input), output, count);
    } else if (scaled_) {
        scaled_->convertRow(input, output, count);
    } else {
        table_->convertRow(input, output, count);
    }
}

const SampleConverter& sampleConverterFor(int sourceDepth, const BitDepthKey& key) {
    const auto row = BitDepthTable().find(key);
    if (row == BitDepthTable().end())
        throw std::runtime_error("Bit depth conversion is not supported from " + toString(key.first) + " to " +
                                 toString(key.second));
    static std::mutex mutex;
    static std::map<std::tuple<int, BitDepthKey>, std::unique_ptr<const SampleConverter>> made;
    const std::lock_guard<std::mutex> lock(mutex);
    auto& converter = made[{sourceDepth, key}];
    if (!converter)
        converter = std::make_unique<const SampleConverter>(sourceDepth, row->second,
                                                             Tolvane::fullScaleValue(key.second));
    return *converter;
}

}  // namespace Framlith
