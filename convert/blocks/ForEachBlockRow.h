#pragma once

#include <algorithm>

#include <opencv2/core.hpp>

namespace Framlith {

// Runs `operation(row)` once for every row in [0, rows), in stripes of whole rows spread over
// OpenCV's worker threads (one thread after cv::setNumThreads(1)). A few stripes per thread even
// out uneven rows without paying a dispatch per row. The operation must not throw: check
// everything before the loop.
template <typename RowOperation>
void forEachBlockRow(int rows, const RowOperation& operation) {
    if (rows <= 0) {
        return;
    }
    const int stripes = std::min(rows, 4 * std::max(cv::getNumThreads(), 1));
    cv::parallel_for_(
        cv::Range(0, rows),
        [&operation](const cv::Range& range) {
            for (int row = range.start; row < range.end; ++row) {
                operation(row);
            }
        },
        stripes);
}

}  // namespace Framlith
