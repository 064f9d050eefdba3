#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

// Stores a value on the 0..1 scale into a sample of `Layout`. Integer samples: x = v x F, clamped
// to [0, F], then trunc(x + 0.5); the scaling comes before the clamp. Float samples: clamped to
// [0, 1] with no half-step offset.
template <typename Layout>
typename Layout::Sample storeNormalisedReference(double v) {
    using Sample = typename Layout::Sample;
    if constexpr (std::is_floating_point_v<Sample>) {
        return static_cast<Sample>(std::min(1.0, std::max(0.0, v)));
    } else {
        double x = v * Layout::fullScale;
        x = std::max(0.0, x);
        x = std::min(Layout::fullScale, x);
        return static_cast<Sample>(x + 0.5);
    }
}

// The same results without branches on the value, which noisy pictures mispredict. Float samples:
// maxsd/minsd keep std::max and std::min's answers, signed zeros and NaN included, given the
// operand order. Integer samples: clamping the truncated code to [0, F] equals truncating the
// clamped value (both ends are whole numbers, and trunc(x + 0.5) <= 0 for every x <= 0); this needs
// a finite v well inside +-2^40, which every decoder input gives.
template <typename Layout>
typename Layout::Sample storeNormalised(double v) {
    using Sample = typename Layout::Sample;
    if constexpr (std::is_floating_point_v<Sample>) {
#ifdef FRAMLITH_SSE2_KERNELS
        const __m128d clamped = _mm_min_sd(_mm_max_sd(_mm_set_sd(v), _mm_setzero_pd()), _mm_set_sd(1.0));
        return static_cast<Sample>(_mm_cvtsd_f64(clamped));
#else
        return storeNormalisedReference<Layout>(v);
#endif
    } else {
        constexpr auto fullScale = static_cast<std::int64_t>(Layout::fullScale);
        const auto code = static_cast<std::int64_t>(v * Layout::fullScale + 0.5);
        return static_cast<Sample>(std::clamp<std::int64_t>(code, 0, fullScale));
    }
}

}  // namespace Framlith
