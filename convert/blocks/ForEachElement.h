#pragma once

namespace Framlith {

// Runs `operation(element, position)` once for every element of `matrix` (a cv::Mat, const or
// not), spread over OpenCV's worker threads. A matrix without elements (rows without columns
// included) is left alone: cv::Mat::forEach refuses it and would divide by its zero column count.
template <typename Element, typename Matrix, typename Operation>
void forEachElement(Matrix& matrix, const Operation& operation) {
    if (!matrix.empty()) {
        matrix.template forEach<Element>(operation);
    }
}

}  // namespace Framlith
