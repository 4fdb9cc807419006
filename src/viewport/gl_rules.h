#pragma once
// The decisions of the OpenGL backend that need no driver: which context versions it refuses, the
// shader header for a texture unit count, and the fixed ambient-occlusion kernel.

#include <array>
#include <string>

namespace qor::viewport {

/// The refusal text for a context version (translated), empty when OpenGL 3.3 or later, not ES.
std::string glVersionError(int major, int minor, bool es);
/// Whether the renderer's anisotropic texture filter costs a bounded number of samples per pixel. Not
/// so Mesa's software renderer (llvmpipe), whose filter walks every texel of a pixel's footprint: a far
/// tiled floor seen edge-on then takes it minutes per frame.
bool anisotropicFilterBounded(const std::string& renderer);
/// The first lines of the main programs: QOR_VOL is defined when there are more than 16 texture
/// image units, enough for the bounce volume on unit 16.
std::string programHeader(int textureUnits);
/// The 12 view-space sample vectors of the ambient occlusion, the same on every run.
const std::array<std::array<float, 3>, 12>& ssaoKernel();

}  // namespace qor::viewport
