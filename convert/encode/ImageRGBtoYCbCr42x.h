#pragma once

#include "framlith/flow/ConverterTable.h"
#include "framlith/flow/TableDrivenProcessor.h"

namespace Framlith {

// Encodes RGB full frames into YUYV 4:2:2 and the 9QX YCbCr layouts (4:2:0 and 4:2:2:4 included).
class ImageRGBtoYCbCr42x : public TableDrivenProcessor<ImageRGBtoYCbCr42x, Tolvane::FullFrame, Tolvane::PackedFrame> {
public:
    using TableDrivenProcessor::TableDrivenProcessor;

    static const FullToPackedTable& table();
    static constexpr const char* wrongInputMessage = "Can only convert FullFrame images";
    static constexpr const char* lookupMissPrefix = "YCbCr 4:2:2 conversion is not supported from ";
    static constexpr bool testsImageData = true;
};

}  // namespace Framlith
