/*
 * Precomputes a bit-depth conversion as a lookup table holding one result per possible 8- or
 * 16-bit source code, then converts rows by indexing it. The table is built by running every code
 * through OpenCV's convertTo with the conversion's scale, so a lookup gives what convertTo gives
 * for that sample.
 */
#include "framlith/flow/CodeTable.h"

#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "framlith/flow/CodeTypes.h"

namespace Framlith {

namespace {

template <typename Source, typename Destination>
void lookUp(const Source* input, Destination* output, int count, const Destination* table) {
    for (int k = 0; k < count; ++k) {
        output[k] = table[input[k]];
    }
}

}  // namespace

cv::Mat everyCode(int sourceDepth) {
    // Any depth other than CV_8U is treated as 16-bit; the constructor calls this only after
    // accepting CV_8U or CV_16U.
    const int count = sourceDepth == CV_8U ? 256 : 65536;
    cv::Mat codes(1, count, sourceDepth == CV_8U ? CV_8U : CV_16U);
    for (int code = 0; code < count; ++code) {
        if (sourceDepth == CV_8U) {
            codes.at<std::uint8_t>(code) = static_cast<std::uint8_t>(code);
        } else {
            codes.at<std::uint16_t>(code) = static_cast<std::uint16_t>(code);
        }
    }
    return codes;
}

cv::Mat openCvScaledCodes(const cv::Mat& codes, const BitDepthConversion& conversion, double fullScale) {
    cv::Mat converted;
    codes.convertTo(converted, conversion.depth, conversion.scale, 0.0);
    // convertTo rounds and saturates to the result depth. The extra min caps values at fullScale
    // only when that is below containerMaximum for the depth.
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
    values_ = openCvScaledCodes(everyCode(sourceDepth), conversion, fullScale);
}

void CodeTable::convertRow(const void* input, void* output, int count) const {
    withCodeTypes(sourceDepth_, input, values_.depth(), output, [&](const auto* from, auto* to) {
        using Destination = std::remove_pointer_t<decltype(to)>;
        // values_ has 256 or 65536 entries, one per code of the source depth, so each 8- or 16-bit
        // sample indexes inside it.
        lookUp(from, to, count, values_.ptr<Destination>());
    });
}

}  // namespace Framlith
