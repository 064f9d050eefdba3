// Feeds arbitrary bytes to every decoding conversion as its packed or compressed source, and to
// every source format through the Encoder to the float hub. Input: two bytes choose the case, one
// byte each the rows and the columns (1 to 16), the rest are the source bytes. A size that is not
// whole blocks must be refused with an exception; any other size must convert to a frame of that
// size.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "framlith/frame/ExactSizeMemoryPool.h"
#include "fuzz/ConversionCases.h"
#include "fuzz/FuzzSupport.h"

namespace {

using fuzzsupport::ConversionCase;
using fuzzsupport::require;
using Tolvane::IFrame;

void run(const ConversionCase& conversion, int rows, int cols, const std::string& bytes) {
    const std::string name = toString(conversion.source) + " to " + toString(conversion.output) + " at " +
                             std::to_string(cols) + " x " + std::to_string(rows);
    const bool whole = fuzzsupport::isWholeBlocks(conversion.source, rows, cols);
    std::unique_ptr<IFrame> converted;
    try {
        converted = conversion.convert(fuzzsupport::frameOverBytes(conversion.source, rows, cols, bytes));
    } catch (const std::exception& error) {
        require(!whole, name + " refused whole blocks: " + error.what());
        return;
    }
    require(whole, name + " converted a frame that is not whole blocks");
    require(converted && converted->format() == conversion.output, name + " made no frame of the output format");
    require(converted->rows() == rows && converted->cols() == cols, name + " changed the frame size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Framlith::installExactSizeMemoryPool();
    fuzzsupport::FuzzInput input(data, size);
    const unsigned choice = input.byte() | unsigned(input.byte()) << 8;
    const auto& cases = fuzzsupport::conversionCases();
    const ConversionCase& conversion = cases[choice % cases.size()];
    const int rows = input.side();
    const int cols = input.side();
    run(conversion, rows, cols, input.payload(fuzzsupport::frameBytes(conversion.source, rows, cols)));
    return 0;
}
