#pragma once

#include "framlith/flow/ControllableFilter.h"

namespace Framlith {

// Changes the channel type of a full frame, keeping its colourspace and channel order.
class ConvertBitDepth : public ControllableFilter<ConvertBitDepth> {
public:
    explicit ConvertBitDepth(const Tolvane::FrameFormat& outputFormat) : outputFormat_(outputFormat) {}

    std::unique_ptr<IFrame> convert(std::unique_ptr<IFrame> frame) const;

private:
    Tolvane::FrameFormat outputFormat_;
};

}  // namespace Framlith
