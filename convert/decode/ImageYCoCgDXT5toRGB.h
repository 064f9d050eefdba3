/*
 * Names the packed-to-full processor for DXT1 and YCoCg-DXT5 decoding; its static members, read by
 * the TableDrivenProcessor base, supply the converter table and the wording of its errors.
 */
#pragma once

#include "framlith/flow/ConverterTable.h"
#include "framlith/flow/TableDrivenProcessor.h"

namespace Framlith {

// Decodes DXT1 and YCoCg-DXT5 blocks into RGB full frames.
class ImageYCoCgDXT5toRGB : public TableDrivenProcessor<ImageYCoCgDXT5toRGB, Tolvane::PackedFrame, Tolvane::FullFrame> {
public:
    using TableDrivenProcessor::TableDrivenProcessor;

    static const PackedToFullTable& table();
    static constexpr const char* wrongInputMessage = "Can only convert PackedFrame images";
    static constexpr const char* lookupMissPrefix = "RGB conversion is not supported from ";
    // True, whereas ImageToFullFrame leaves the pixel-data test to its filter.
    static constexpr bool testsImageData = true;
};

}  // namespace Framlith
