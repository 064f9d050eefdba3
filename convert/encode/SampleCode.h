#pragma once

#include <algorithm>
#include <cstdint>

namespace Framlith {

// max first, then min: a NaN passes both unchanged and is caught by roundedCode.
inline double clampTo(double value, double top) {
    return std::min(std::max(value, 0.0), top);
}

// `scaled` + 0.5 truncated toward zero, for a value already within [0, full scale] or NaN.
// NaN is tested explicitly: converting it to an integer is undefined.
inline std::uint32_t roundedCode(double scaled) {
    if (scaled != scaled) {
        return 0;
    }
    return static_cast<std::uint32_t>(scaled + 0.5);
}

}  // namespace Framlith
