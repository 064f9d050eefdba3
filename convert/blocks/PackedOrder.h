#pragma once

namespace Framlith {

// Order of the three samples of a packed RGB pixel: c0, c1, c2 are red, green, blue in the RGB-
// packings and blue, green, red in the BGR- ones.
enum class PackedOrder { Rgb, Bgr };

// The channel of a full-frame pixel `Layout` (with positions red, green, blue) that holds sample
// c0 or c2 of a packed pixel in `Order`; c1 is always green.
template <PackedOrder Order, typename Layout>
constexpr int c0Channel = Order == PackedOrder::Rgb ? Layout::red : Layout::blue;

template <PackedOrder Order, typename Layout>
constexpr int c2Channel = Order == PackedOrder::Rgb ? Layout::blue : Layout::red;

}  // namespace Framlith
