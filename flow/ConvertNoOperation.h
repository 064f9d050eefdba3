#pragma once

#include "framlith/flow/ControllableFilter.h"

namespace Framlith {

// Passes frames of its own format on unchanged: the whole chain of an Encoder between equal formats.
class ConvertNoOperation : public ControllableFilter<ConvertNoOperation> {
public:
    explicit ConvertNoOperation(const Tolvane::FrameFormat& outputFormat) : outputFormat_(outputFormat) {}

    std::unique_ptr<IFrame> convert(std::unique_ptr<IFrame> frame) const;

private:
    Tolvane::FrameFormat outputFormat_;
};

}  // namespace Framlith
