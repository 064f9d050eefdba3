#pragma once

#include "framlith/flow/ConverterTable.h"
#include "framlith/flow/TableDrivenProcessor.h"

namespace Framlith {

// Packs full frames into DPX and SMPTE ST 2110 frames; the filter has already tested for pixel data.
class ImageToPackedFrame : public TableDrivenProcessor<ImageToPackedFrame, Tolvane::FullFrame, Tolvane::PackedFrame> {
public:
    using TableDrivenProcessor::TableDrivenProcessor;

    static const FullToPackedTable& table();
    static constexpr const char* wrongInputMessage = "Can only convert FullFrame images";
    static constexpr const char* lookupMissPrefix = "Packing is not supported from ";
    static constexpr bool testsImageData = false;
};

}  // namespace Framlith
