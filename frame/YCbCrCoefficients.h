#pragma once

// Full-range Y'CbCr (ITU-T T.871) as both the CPU converters and their GPU twins compute it. The
// shader text is built from these same numbers, so the twins cannot drift apart.
namespace Framlith::ycbcr {

// Full scales of the 8-, 10- and 12-bit codes.
inline constexpr double fullScale8 = 255.0;
inline constexpr double fullScale10 = 1023.0;
inline constexpr double fullScale12 = 4095.0;

// Cb and Cr are centred on half their full scale (127.5 and 511.5 in codes).
inline constexpr double chromaCentre = 0.5;

// R'G'B' to Y'CbCr: Y = 0.299 R + 0.587 G + 0.114 B; Cb = 0.5 B - 0.168736 R - 0.331264 G;
// Cr = 0.5 R - 0.418688 G - 0.081312 B; then the centre added to Cb and Cr.
inline constexpr double lumaFromRed = 0.299;
inline constexpr double lumaFromGreen = 0.587;
inline constexpr double lumaFromBlue = 0.114;
inline constexpr double cbFromRed = 0.168736;
inline constexpr double cbFromGreen = 0.331264;
inline constexpr double cbFromBlue = 0.5;
inline constexpr double crFromRed = 0.5;
inline constexpr double crFromGreen = 0.418688;
inline constexpr double crFromBlue = 0.081312;

// The GPU "YUYV-422" encoder's chroma coefficients, rounded to three places.
inline constexpr double roundedCbFromRed = 0.169;
inline constexpr double roundedCbFromGreen = 0.331;
inline constexpr double roundedCrFromGreen = 0.419;
inline constexpr double roundedCrFromBlue = 0.081;

// Y'CbCr to R'G'B': R = Y + 1.402 Cr, G = Y - 0.34414 Cb - 0.71414 Cr, B = Y + 1.772 Cb, with Cb
// and Cr less their centre. The CPU decoders use the five-place green coefficients; the GPU
// decoders the six-place ones.
inline constexpr double redFromCr = 1.402;
inline constexpr double blueFromCb = 1.772;
inline constexpr double greenFromCb = 0.34414;
inline constexpr double greenFromCr = 0.71414;
inline constexpr double gpuGreenFromCb = 0.344136;
inline constexpr double gpuGreenFromCr = 0.714136;

// The GPU decoders of 8-bit chroma move it up by 1/512 so that code 127 decodes as grey.
inline constexpr double gpuChromaOffset8 = 1.0 / 512.0;

}  // namespace Framlith::ycbcr
