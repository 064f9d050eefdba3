#pragma once

#include <opencv2/core.hpp>

namespace testsupport {

// The float that an 8-bit sample becomes on its way to float BGRA: the library scales by 1 / 255
// through OpenCV, which a test must match bit for bit.
inline float eightBitToFloat(unsigned char sample) {
    cv::Mat byte(1, 1, CV_8U, cv::Scalar(sample)), value;
    byte.convertTo(value, CV_32F, 1.0 / 255);
    return value.at<float>(0);
}

}  // namespace testsupport
