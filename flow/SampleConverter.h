#pragma once

#include <optional>

#include "framlith/flow/BitDepthTable.h"
#include "framlith/flow/CodeTable.h"
#include "framlith/flow/FloatToCodes.h"
#include "framlith/flow/ScaledCodes.h"

namespace Framlith {

// Converts the samples of one row of the bit-depth table, a row of pixels at a time, with the
// results of OpenCV's whole-frame conversion: integer sources as one float multiplication, taken
// only when it gives every entry of the table of all codes that the conversion made (else through
// that table), float sources through FloatToCodes.
class SampleConverter {
public:
    SampleConverter(int sourceDepth, const BitDepthConversion& conversion, double fullScale);

    // `count` samples of the source depth into `count` of the destination depth.
    void convertRow(const void* input, void* output, int count) const;

    // Whether integer samples take the multiplication rather than the table.
    bool multiplies() const { return scaled_.has_value(); }

private:
    std::optional<CodeTable> table_;
    std::optional<ScaledCodes> scaled_;
    std::optional<FloatToCodes> floats_;
};

// The converter of the row (source, destination) for samples of `sourceDepth`, made on first use
// and kept. Throws when the table has no such row.
const SampleConverter& sampleConverterFor(int sourceDepth, const BitDepthKey& key);

}  // namespace Framlith
