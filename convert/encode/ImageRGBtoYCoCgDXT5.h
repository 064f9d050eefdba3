/*
 * Declares a table-driven processor from full to packed frames; its static members supply the
 * conversion table, the message for a wrong input, the prefix of the message for a failed lookup,
 * and the image-data flag.
 */
#pragma once

#include "framlith/flow/ConverterTable.h"
#include "framlith/flow/TableDrivenProcessor.h"

namespace Framlith {

// Compresses 8-bit full frames into YCoCg-DXT5 and DXT1 blocks.
class ImageRGBtoYCoCgDXT5 : public TableDrivenProcessor<ImageRGBtoYCoCgDXT5, Tolvane::FullFrame, Tolvane::PackedFrame> {
public:
    using TableDrivenProcessor::TableDrivenProcessor;

    static const FullToPackedTable& table();
    static constexpr const char* wrongInputMessage = "Can only convert FullFrame images";
    static constexpr const char* lookupMissPrefix = "DXT conversion is not supported from ";
    static constexpr bool testsImageData = true;
};

}  // namespace Framlith
