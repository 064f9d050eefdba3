#pragma once

#include <algorithm>

#include <opencv2/core.hpp>

namespace Framlith {

// Runs `rowOperation(row)` once for every row 0 .. rows - 1, in stripes of whole rows spread over
// OpenCV's worker threads (as many as cv::getNumThreads() allows). A few stripes per thread even
// out uneven rows without paying a dispatch per row. The operation must not throw: all checks
// belong before the loop.
template <typename RowOperation>
void forEachOutputBlockRow(int rows, const RowOperation& rowOperation) {
    if (rows <= 0) {
        return;
    }
    const int stripes = std::min(rows, 4 * std::max(cv::getNumThreads(), 1));
    cv::parallel_for_(
        cv::Range(0, rows),
        [&rowOperation](const cv::Range& range) {
            for (int row = range.start; row < range.end; ++row) {
                rowOperation(row);
            }
        },
        stripes);
}

}  // namespace Framlith
