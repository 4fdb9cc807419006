#pragma once
// The environment of a photo: a latitude-longitude map of linear RGB radiance (a baked sky or an
// HDRI) with its two-level sampling distribution, and the landscape backdrop of the same form.

#include <cstdint>
#include <string>
#include <vector>

#include "pathtrace/vec3f.h"

namespace qor::scene {
struct Environment;
struct LinearImage;
}  // namespace qor::scene

namespace qor::pathtrace {

/// A latitude-longitude map, row 0 at the zenith; width 0 means no map.
struct EnvMap {
    int width = 0;
    int height = 0;
    std::vector<float> pixels;       ///< RGB per texel, row-major
    std::vector<float> marginal;     ///< height + 1 cumulative row weights
    std::vector<float> conditional;  ///< height rows of width + 1 cumulative texel weights
    float rotation = 0.0F;           ///< u offset in turns
    float avgLum = 0.0F;             ///< sin-weighted mean luminance
    float total = 0.0F;              ///< sum of row weights; 0 = cannot be sampled

    /// Recomputes marginal, conditional, avgLum and total from the pixels.
    void buildDistribution();
    /// The image scaled per channel by tint, rotated by degrees, without a distribution.
    void fromImage(const scene::LinearImage& image, float rotationDegrees, V3 tint);
    /// Sin-weighted mean luminance of the upper half's rows.
    float upperMeanLuminance() const;
    /// The irradiance of an unshaded upward face under the map.
    V3 upwardIrradiance() const;
};

/// Texture coordinates of a unit direction (u wrapped into [0, 1)).
void envDirToUv(V3 d, float rotation, float& u, float& v);
/// The direction of texture coordinates.
V3 envUvToDir(float u, float v, float rotation);
/// Bilinear radiance towards d; black without a map.
V3 panorama(const EnvMap& map, V3 d);
/// Solid-angle density with which envSample picks d.
float envPdf(const EnvMap& map, V3 d);

/// A direction drawn from the map's distribution, with its texel's radiance and density.
struct EnvSample {
    V3 radiance;
    V3 direction{0.0F, 1.0F, 0.0F};
    float pdf = 0.0F;
};
EnvSample envSample(const EnvMap& map, float u1, float u2);
/// The first index of the n sorted values whose value exceeds t.
int upperBound(const float* values, int n, float t);

/// Replaces the map by a 256 × 128 sky of the lighting block, with its distribution.
void bakeSky(EnvMap& map, const scene::Environment& env);
/// Reads a Radiance .hdr panorama reduced to at most 1024 texels a row; false with the reader's
/// message, the map unchanged, when it cannot.
bool loadHdri(EnvMap& map, const std::vector<std::uint8_t>& bytes, float rotationDegrees, float intensity,
              std::string& error);
/// The mean luminance of the sky that bakeSky makes of the lighting block.
double skyMeanLuminance(const scene::Environment& env);

}  // namespace qor::pathtrace
