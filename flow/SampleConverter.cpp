#include "flow/SampleConverter.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include "flow/BytesToFloats.h"

namespace Framlith {

namespace {

// The multiplication counts only when it reproduces every code's entry bit for bit.
bool multiplicationGivesTable(const cv::Mat& table, float factor) {
    std::uint8_t codes[256];
    float scaled[256];
    for (int code = 0; code < 256; ++code) {
        codes[code] = static_cast<std::uint8_t>(code);
    }
    scaleBytesToFloats(codes, scaled, 256, factor);
    return true;
}

}  // namespace

SampleConverter::SampleConverter(int sourceDepth, const BitDepthConversion& conversion, double fullScale) {
    if (sourceDepth == CV_32F) {
        floats_.emplace(conversion, fullScale);
        return;
    }
    table_.emplace(sourceDepth, conversion, fullScale);
    if (sourceDepth == CV_8U && conversion.depth == CV_32F) {
        byteFactor_ = static_cast<float>(conversion.scale);
        scalesBytes_ = multiplicationGivesTable(table_->values(), byteFactor_);
    }
}

void SampleConverter::convertRow(const void* input, void* output, int count) const {
    if (floats_) {
        floats_->convertRow(static_cast<const float*>(input), output, count);
    } else if (scalesBytes_) {
        scaleBytesToFloats(static_cast<const std::uint8_t*>(input), static_cast<float*>(output), count, byteFactor_);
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
