/*
 * Converts one colour channel at a time with the piecewise sRGB curve: a straight segment near
 * black, a power curve above it.
 */
#include "scene/build/colour.h"

#include <algorithm>
#include <cmath>

namespace qor::scene {

float linearToSrgb(float value)
{
    const float v = std::clamp(value, 0.0F, 1.0F);
    return v <= 0.0031308F ? 12.92F * v : 1.055F * std::pow(v, 0.41666666F) - 0.055F;
}

float srgbToLinear(float value)
{
    const float v = std::clamp(value, 0.0F, 1.0F);
    return v <= 0.04045F ? v / 12.92F : std::pow((v + 0.055F) / 1.055F, 2.4F);
}

}  // namespace qor::scene
