#pragma once

#include "framlith/flow/ConverterTable.h"
#include "framlith/flow/TableDrivenProcessor.h"

namespace Framlith {

// Decodes YUYV 4:2:2 and the 9QX YCbCr layouts into RGB full frames.
class ImageYCbCr42xToRGB : public TableDrivenProcessor<ImageYCbCr42xToRGB, Tolvane::PackedFrame, Tolvane::FullFrame> {
public:
    using TableDrivenProcessor::TableDrivenProcessor;

    static const PackedToFullTable& table();
    static constexpr const char* wrongInputMessage = "Can only convert PackedFrame images";
    static constexpr const char* lookupMissPrefix = "RGB conversion is not supported from ";
    static constexpr bool testsImageData = true;
};

}  // namespace Framlith
