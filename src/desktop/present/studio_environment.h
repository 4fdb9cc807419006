#pragma once
// The thumbnail studio's lighting: a 512 × 256 equirectangular panorama of a soft studio (a dim
// gradient above the horizon, a bright floor, six soft-edged light boxes) written as a whole
// Radiance RGBE file in memory. The thumbnail renderer's file reader answers "qor:studio.hdr" with it.

#include <cstdint>
#include <vector>

#include "geom/vec3.h"

namespace qor::desktop {

/// One rectangular light box of the studio; angles in degrees.
struct StudioSoftbox {
    double azimuth = 0.0;
    double elevation = 0.0;
    double halfWidth = 0.0;
    double halfHeight = 0.0;
    double intensity = 0.0;  ///< radiance inside the box
    double softness = 0.0;   ///< the soft edge starts at 1 − softness of the half-extent
};

/// The studio image, computed on the first call (once, also across threads) and the same bytes after.
const std::vector<std::uint8_t>& studioEnvironment();
/// The studio image computed afresh: the 49-byte header and 256 flat scanlines of 512 RGBE pixels.
std::vector<std::uint8_t> buildStudioEnvironment();
/// The studio without its lights: a gradient above the horizon, a uniform bright floor below.
double studioBaseRadiance(geom::Vec3 direction);
/// The radiance one light box adds in the direction.
double softboxRadiance(const StudioSoftbox& light, geom::Vec3 direction);
/// The unit direction of an azimuth and elevation in degrees: y up, azimuth 0 along +z.
geom::Vec3 directionFromAngles(double azimuth, double elevation);
/// 0 below e0, 1 above e1, a cubic ramp between.
double smoothstep(double e0, double e1, double x);
/// Appends one pixel in the shared-exponent encoding of the Radiance format.
void rgbeFromRgb(double red, double green, double blue, std::vector<std::uint8_t>& bytes);

}  // namespace qor::desktop
