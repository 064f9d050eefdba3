/*
 * Splits the type with CV_MAT_DEPTH and CV_MAT_CN. The depth indexes names listed in OpenCV's
 * depth-code order.
 */
#include "framlith/frame/OpenCvTypeName.h"

#include <array>

#include <opencv2/core.hpp>

namespace Tolvane {

std::string openCvTypeName(int type) {
    static const std::array<const char*, 8> depths{"8U", "8S", "16U", "16S", "32S", "32F", "64F", "16F"};
    return std::to_string(type) + " (CV_" + depths[static_cast<std::size_t>(CV_MAT_DEPTH(type))] + "C" +
           std::to_string(CV_MAT_CN(type)) + ")";
}

}  // namespace Tolvane
