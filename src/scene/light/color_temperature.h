#pragma once
// The colour of a black body of a given temperature, as the light colours of a scene use it.

#include <array>

namespace qor::scene {

/// The linear sRGB colour of a black body at the temperature (clamped to 1000 … 40000 K), scaled
/// to luminance 1: about (1.042, 0.984, 1.034) at 6500 K.
std::array<float, 3> kelvinToRgb(double kelvin);

}  // namespace qor::scene
