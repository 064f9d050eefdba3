#pragma once

#include "framlith/flow/ConverterTable.h"
#include "framlith/flow/TableDrivenProcessor.h"

namespace Framlith {

// Unpacks DPX and SMPTE ST 2110 frames into full frames; the filter has already tested for pixel data.
class ImageToFullFrame : public TableDrivenProcessor<ImageToFullFrame, Tolvane::PackedFrame, Tolvane::FullFrame> {
public:
    using TableDrivenProcessor::TableDrivenProcessor;

    static const PackedToFullTable& table();
    static constexpr const char* wrongInputMessage = "Can only convert packed images";
    static constexpr const char* lookupMissPrefix = "Unpacking is not supported from ";
    static constexpr bool testsImageData = false;
};

}  // namespace Framlith
