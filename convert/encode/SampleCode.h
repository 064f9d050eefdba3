#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace Framlith {

// max first, then min: a NaN passes both unchanged and is caught by roundedCode. Both compile to
// single min/max instructions, with the operands in the order that keeps the NaN.
constexpr double clampTo(double value, double top) {
    return std::min(std::max(value, 0.0), top);
}

// `scaled` + 0.5 truncated toward zero, for a value already within [0, full scale] or NaN; a NaN
// gives 0. The NaN is replaced by 0 before the conversion (converting it is undefined), as a
// select rather than a branch.
inline std::uint32_t roundedCode(double scaled) {
    const double kept = scaled == scaled ? scaled : 0.0;
    return static_cast<std::uint32_t>(kept + 0.5);
}

// A value for every code of a `Codes`-entry sample type, built once with the same expression as
// the per-sample path, so that a lookup reproduces it exactly.
template <typename Value, std::size_t Codes, typename Function>
constexpr std::array<Value, Codes> tabulate(const Function& function) {
    std::array<Value, Codes> table{};
    for (std::size_t code = 0; code < Codes; ++code) {
        table[code] = function(code);
    }
    return table;
}

}  // namespace Framlith
