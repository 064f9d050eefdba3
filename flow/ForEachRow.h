#pragma once

#include <algorithm>

#include <opencv2/core.hpp>

namespace Framlith {

// Runs `operation(first, end)` over stripes of whole rows that together cover [0, rows), spread
// over OpenCV's worker threads (one thread after cv::setNumThreads(1)). A few stripes per thread
// even out uneven rows without paying a dispatch per row. The operation must not throw: check
// everything before the loop.
template <typename StripeOperation>
void forEachRowStripe(int rows, const StripeOperation& operation) {
    if (rows <= 0) {
        return;
    }
    const int stripes = std::min(rows, 4 * std::max(cv::getNumThreads(), 1));
    cv::parallel_for_(
        cv::Range(0, rows), [&operation](const cv::Range& range) { operation(range.start, range.end); }, stripes);
}

// Runs `operation(row)` once for every row in [0, rows), in row stripes as above.
template <typename RowOperation>
void forEachRow(int rows, const RowOperation& operation) {
    forEachRowStripe(rows, [&operation](int first, int end) {
        for (int row = first; row < end; ++row) {
            operation(row);
        }
    });
}

}  // namespace Framlith
