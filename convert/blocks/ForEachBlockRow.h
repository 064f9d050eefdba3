#pragma once

#include "framlith/flow/ForEachRow.h"

namespace Framlith {

// Runs `operation(row)` once for every row of blocks in [0, rows), in row stripes over OpenCV's
// worker threads (see forEachRow). The operation must not throw: check everything before the loop.
template <typename RowOperation>
void forEachBlockRow(int rows, const RowOperation& operation) {
    forEachRow(rows, operation);
}

}  // namespace Framlith
