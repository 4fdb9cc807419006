#pragma once
// Normal and roughness maps derived from a picture's own fine detail: rewritten in place by the
// renderers after decoding a marked texture, or built apart for the relief maps of tile images.

#include <cstdint>
#include <vector>

namespace qor::scene {

struct Texture;

/// Rewrites the decoded RGBA pixels of a derived texture in place: mode 1 a normal map, any other
/// non-zero mode a roughness map; nothing for mode 0.
void applyDerivedMap(const Texture& texture, std::uint8_t* pixels, int width, int height, int stride);

/// Replaces an RGBA picture by its roughness map (roughness true: z on the recessed detail, y on the
/// raised one) or its normal map (strength 12 × x clamped to 0..1); alpha becomes 255.
void deriveMapInPlace(std::uint8_t* pixels, int width, int height, int stride, bool roughness, double x, double y,
                      double z);

/// The normal map of an RGBA picture (rows of 4 × width bytes) as RGB bytes, width × height × 3.
std::vector<std::uint8_t> normalMapFromImage(const std::uint8_t* pixels, int width, int height, double strength);

}  // namespace qor::scene
