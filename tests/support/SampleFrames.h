#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "framlith/frame/ImageFrame.h"

namespace samples {

using Tolvane::FrameFormat;
using Tolvane::FullFrame;

// A full frame of `rows` rows whose samples, in matrix order, are `values`.
inline std::unique_ptr<FullFrame> fullFrameOf(const FrameFormat& format, std::vector<double> values, int rows = 1) {
    const int type = Tolvane::fullFrameOpenCvTypes().at(format);
    const cv::Mat doubles(1, static_cast<int>(values.size()), CV_64F, values.data());
    cv::Mat image;
    doubles.reshape(CV_MAT_CN(type), rows).convertTo(image, CV_MAT_DEPTH(type));
    return std::make_unique<FullFrame>(format, image, false);
}

// The samples of a matrix in matrix order.
inline std::vector<double> samplesOf(const cv::Mat& image) {
    cv::Mat doubles;
    image.convertTo(doubles, CV_64F);
    doubles = doubles.reshape(1, 1);
    return std::vector<double>(doubles.begin<double>(), doubles.end<double>());
}

// The samples of `image`, in matrix order, are as many as `want` and each within `tolerance` of it.
inline void expectSamplesNear(const cv::Mat& image, const std::vector<double>& want, double tolerance) {
    const std::vector<double> got = samplesOf(image);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << "sample " << i;
}

}  // namespace samples
