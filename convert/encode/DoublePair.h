#pragma once

#include <cstdint>

#include "framlith/convert/encode/SampleCode.h"
#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

// The codes of the two lanes of a DoublePair.
struct CodePair {
    std::uint32_t left;
    std::uint32_t right;
};

// Two doubles worked on side by side (one SSE2 register where there is one), for the left and
// right pixels of a block. Every operation is the scalar one per lane, with the same rounding, so
// a kernel written with it gives the bytes of its scalar form.
#ifdef FRAMLITH_SSE2_KERNELS

struct DoublePair {
    __m128d v;

    static DoublePair of(double left, double right) { return {_mm_set_pd(right, left)}; }
    static DoublePair both(double value) { return {_mm_set1_pd(value)}; }
    double left() const { return _mm_cvtsd_f64(v); }
    double right() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }
};

inline DoublePair operator+(DoublePair a, DoublePair b) { return {_mm_add_pd(a.v, b.v)}; }
inline DoublePair operator-(DoublePair a, DoublePair b) { return {_mm_sub_pd(a.v, b.v)}; }
inline DoublePair operator*(DoublePair a, DoublePair b) { return {_mm_mul_pd(a.v, b.v)}; }
inline DoublePair operator/(DoublePair a, DoublePair b) { return {_mm_div_pd(a.v, b.v)}; }

// clampTo per lane: maxpd and minpd return their second operand when either is NaN, which with
// the value second is the NaN of std::max(value, 0) and std::min(value, top).
inline DoublePair clampTo(DoublePair value, double top) {
    return {_mm_min_pd(_mm_set1_pd(top), _mm_max_pd(_mm_setzero_pd(), value.v))};
}

// roundedCode per lane: NaN lanes masked to +0, then + 0.5 truncated. Every lane lies within
// [0, full scale] (or NaN), far inside the 32-bit range of the conversion.
// The two codes in the low 32-bit lanes of the result, the high lanes 0.
inline __m128i roundedCodeLanes(DoublePair scaled) {
    const __m128d kept = _mm_and_pd(scaled.v, _mm_cmpeq_pd(scaled.v, scaled.v));
    return _mm_cvttpd_epi32(_mm_add_pd(kept, _mm_set1_pd(0.5)));
}

inline CodePair roundedCodes(DoublePair scaled) {
    const __m128i codes = roundedCodeLanes(scaled);
    return {static_cast<std::uint32_t>(_mm_cvtsi128_si32(codes)),
            static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(codes, 1)))};
}

#else

struct DoublePair {
    double l;
    double r;

    static DoublePair of(double left, double right) { return {left, right}; }
    static DoublePair both(double value) { return {value, value}; }
    double left() const { return l; }
    double right() const { return r; }
};

inline DoublePair operator+(DoublePair a, DoublePair b) { return {a.l + b.l, a.r + b.r}; }
inline DoublePair operator-(DoublePair a, DoublePair b) { return {a.l - b.l, a.r - b.r}; }
inline DoublePair operator*(DoublePair a, DoublePair b) { return {a.l * b.l, a.r * b.r}; }
inline DoublePair operator/(DoublePair a, DoublePair b) { return {a.l / b.l, a.r / b.r}; }

inline DoublePair clampTo(DoublePair value, double top) { return {clampTo(value.l, top), clampTo(value.r, top)}; }

inline CodePair roundedCodes(DoublePair scaled) { return {roundedCode(scaled.l), roundedCode(scaled.r)}; }

#endif

inline DoublePair operator*(double a, DoublePair b) { return DoublePair::both(a) * b; }
inline DoublePair operator*(DoublePair a, double b) { return a * DoublePair::both(b); }
inline DoublePair operator/(DoublePair a, double b) { return a / DoublePair::both(b); }
inline DoublePair operator+(DoublePair a, double b) { return a + DoublePair::both(b); }

// Two samples of `Layout` as fractions of its full scale, by Layout::normalise's division (none
// for floats, whose full scale is 1).
template <typename Layout>
DoublePair normalisedPair(typename Layout::Sample left, typename Layout::Sample right) {
    const DoublePair samples = DoublePair::of(static_cast<double>(left), static_cast<double>(right));
    if constexpr (Layout::fullScale == 1.0) {
        return samples;
    } else {
        return samples / Layout::fullScale;
    }
}

}  // namespace Framlith
