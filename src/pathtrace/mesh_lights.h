#pragma once
// Emissive triangles grouped by material into mesh lights with an area distribution: their build
// and the sampling, density and selection weight that light sampling uses.

#include <vector>

#include "pathtrace/trace_scene.h"

namespace qor::pathtrace {

/// The mesh lights of the emissive materials (at most 16, in leaf order of first use); marks the
/// triangles it takes in their meshLight field.
std::vector<MeshLight> buildMeshLights(const Bvh& bvh, std::vector<TriAttr>& triAttr, const std::vector<Mat>& materials);

/// A point drawn uniformly by area on the light, seen from x.
struct MeshLightSample {
    V3 wi;
    float dist = 0.0F;
    V3 Le;
    float pdf = 0.0F;
};
bool sampleMeshLight(const Bvh& bvh, const MeshLight& light, V3 x, float u1, float u2, MeshLightSample& out);
/// Solid-angle density of reaching point y (triangle normal ng) from x.
float meshLightPdf(const MeshLight& light, V3 x, V3 y, V3 ng);
/// Selection weight of the light at a shading point.
float meshLightWeight(const MeshLight& light, V3 x, V3 n);

}  // namespace qor::pathtrace
