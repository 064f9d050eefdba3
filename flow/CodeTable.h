#pragma once

#include <opencv2/core.hpp>

#include "framlith/flow/BitDepthTable.h"

namespace Framlith {

// OpenCV's conversion of whole integer samples for one row of the bit-depth table: convertTo with
// the row's scale, then a stop at the destination's full scale when that lies below the container's
// maximum (10- and 12-bit samples live in 16-bit containers).
cv::Mat openCvScaledCodes(const cv::Mat& codes, const BitDepthConversion& conversion, double fullScale);

// One row holding every code of an 8-bit (CV_8U) or else 16-bit source, in order.
cv::Mat everyCode(int sourceDepth);

// The result of that conversion for every code of an 8- or 16-bit source, taken from one run of it
// over a row holding all codes: looking a sample up gives exactly what the conversion gives it.
class CodeTable {
public:
    CodeTable(int sourceDepth, const BitDepthConversion& conversion, double fullScale);

    // `count` samples of the source depth into `count` samples of the destination depth.
    void convertRow(const void* input, void* output, int count) const;

    // 1 x codes, of the destination depth.
    const cv::Mat& values() const { return values_; }

private:
    int sourceDepth_;
    cv::Mat values_;
};

}  // namespace Framlith
