/*
 * Checks that a frame already has the output format and hands the same frame object back.
 */
#include "framlith/flow/ConvertNoOperation.h"

#include <stdexcept>

namespace Framlith {

std::unique_ptr<IFrame> ConvertNoOperation::convert(std::unique_ptr<IFrame> frame) const {
    const Tolvane::FrameFormat source = frame->format();
    // Any difference in format throws, so a frame never leaves labelled with the wrong format.
    if (source != outputFormat_)
        throw std::runtime_error("Source format " + toString(source) + " does not match destination format " +
                                 toString(outputFormat_));
    return frame;
}

}  // namespace Framlith
