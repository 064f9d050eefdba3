#include "flow/CodeTable.h"

#include <cstdint>
#include <stdexcept>

namespace Framlith {

namespace {

double containerMaximum(int depth) {
    switch (depth) {
    case CV_8U:
        return 255.0;
    case CV_16U:
        return 65535.0;
    default:
        return 0.0;  // float: no integer range to respect
    }
}

cv::Mat allCodes(int sourceDepth) {
    const int count = sourceDepth == CV_8U ? 256 : 65536;
    cv::Mat codes(1, count, CV_MAKETYPE(sourceDepth, 1));
    for (int code = 0; code < count; ++code) {
        if (sourceDepth == CV_8U) {
            codes.at<std::uint8_t>(code) = static_cast<std::uint8_t>(code);
        } else {
            codes.at<std::uint16_t>(code) = static_cast<std::uint16_t>(code);
        }
    }
    return codes;
}

template <typename Source, typename Destination>
void lookUp(const Source* input, Destination* output, int count, const Destination* table) {
    for (int k = 0; k < count; ++k) {
        output[k] = table[input[k]];
    }
}

template <typename Source>
void lookUpInto(const Source* input, void* output, int count, const cv::Mat& values) {
    switch (values.depth()) {
    case CV_8U:
        lookUp(input, static_cast<std::uint8_t*>(output), count, values.ptr<std::uint8_t>());
        break;
    case CV_16U:
        lookUp(input, static_cast<std::uint16_t*>(output), count, values.ptr<std::uint16_t>());
        break;
    default:
        lookUp(input, static_cast<float*>(output), count, values.ptr<float>());
        break;
    }
}

}  // namespace

cv::Mat openCvScaledCodes(const cv::Mat& codes, const BitDepthConversion& conversion, double fullScale) {
    cv::Mat converted;
    codes.convertTo(converted, conversion.depth, conversion.scale, 0.0);
    if (fullScale < containerMaximum(conversion.depth))
        converted = cv::min(converted, fullScale);
    return converted;
}

CodeTable::CodeTable(int sourceDepth, const BitDepthConversion& conversion, double fullScale)
    : sourceDepth_(sourceDepth) {
    if (sourceDepth != CV_8U && sourceDepth != CV_16U)
        throw std::logic_error("Code tables need 8- or 16-bit sources");
    if (conversion.depth != CV_8U && conversion.depth != CV_16U && conversion.depth != CV_32F)
        throw std::logic_error("Code tables give 8-bit, 16-bit or float samples");
    values_ = openCvScaledCodes(allCodes(sourceDepth), conversion, fullScale);
}

void CodeTable::convertRow(const void* input, void* output, int count) const {
    if (sourceDepth_ == CV_8U) {
        lookUpInto(static_cast<const std::uint8_t*>(input), output, count, values_);
    } else {
        lookUpInto(static_cast<const std::uint16_t*>(input), output, count, values_);
    }
}

}  // namespace Framlith
