#pragma once
// The sRGB transfer curves between stored (encoded) colours and linear light.

namespace qor::scene {

/// The encoded value of a linear one, clamped to 0..1 first.
float linearToSrgb(float value);
/// The linear value of an encoded one, clamped to 0..1 first.
float srgbToLinear(float value);

}  // namespace qor::scene
