#pragma once
// The fine-detail height field of a picture and the image operations behind the derived relief and
// roughness maps: a box blur of constant cost, percentiles by selection and the Sobel normal.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace qor::scene {

/// The picture's luminance (RGBA rows of stride bytes, alpha ignored) with its coarse shading taken
/// away, leaving detail finer than about a sixteenth of the picture; normalise spreads its 2nd to
/// 98th percentile over 0.3.
std::vector<float> heightFromImage(const std::uint8_t* pixels, int width, int height, int stride, bool normalise);

/// The mean over a (2 radius + 1)² window around each value, clipped at the borders; one
/// summed-area table, so every radius costs the same.
std::vector<float> boxBlur(const std::vector<float>& field, int width, int height, int radius);

/// The value of rank floor((n − 1) q) in ascending order; the list is reordered.
float quantile(std::vector<float>& values, double q);

/// The 2nd and 98th percentile of the list, (0, 0) when it is empty; the list is reordered.
std::pair<float, float> quantileRange(std::vector<float>& values);

/// The value at column x, row y with both clamped into the field.
float heightAt(const std::vector<float>& field, int width, int height, int x, int y);

/// The unit normal of the field at (x, y) from a Sobel gradient scaled by strength; rows grow
/// downwards, so y of the normal points up the picture.
std::array<double, 3> sobelNormal(const std::vector<float>& field, int width, int height, int x, int y,
                                  double strength);

}  // namespace qor::scene
