#pragma once
// The parts of procedural lamp bodies: a mesh with a material of its own per part, glowing parts
// tied to their light, and triangle-soup discs, frustums, spheres, boxes and rectangles. Positions
// are scene metres (y up) held in geom::Vec3.

#include <cstdint>
#include <string>

#include "geom/vec3.h"
#include "scene/build/scene.h"

namespace qor::scene {

/// The vector as three floats.
inline Float3 toFloat3(geom::Vec3 v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
/// The vector scaled to length 1; (0, 1, 0) when it is shorter than 1e-12.
geom::Vec3 unitVector(geom::Vec3 v);
/// A new double-sided part of colour 0xRRGGBB; the reference holds until the next mesh is added.
Mesh& addPart(Scene& scene, const std::string& name, std::uint32_t rgb, float roughness, float metallic);
/// A new single-sided white part glowing in the light's colour with the luminance (cd/m²).
Mesh& addGlow(Scene& scene, const std::string& name, int lightIndex, float strength);

/// One triangle, turned so that its front faces the side its normals point to.
void addTriangle(Mesh& mesh, geom::Vec3 a, geom::Vec3 b, geom::Vec3 c, geom::Vec3 na, geom::Vec3 nb, geom::Vec3 nc);
/// A disc (inner ≤ 0) or a ring of `segments` steps facing along the normal.
void addDisc(Mesh& mesh, geom::Vec3 centre, geom::Vec3 normal, double inner, double outer, int segments);
/// The side wall between two circles on a common axis; normals point inward when asked.
void addFrustum(Mesh& mesh, geom::Vec3 c1, double r1, geom::Vec3 c2, double r2, bool inward, int segments);
/// A sphere of `segments` steps around and half as many from pole to pole.
void addSphere(Mesh& mesh, geom::Vec3 centre, double radius, int segments);
/// A box of three unit axes and the half extents along them.
void addBox(Mesh& mesh, geom::Vec3 centre, geom::Vec3 a0, geom::Vec3 a1, geom::Vec3 a2, double h0, double h1,
            double h2);
/// A rectangle centre ± ha × a ± hb × b, every normal the emitting direction.
void addRectangle(Mesh& mesh, geom::Vec3 centre, geom::Vec3 a, double ha, geom::Vec3 b, double hb, geom::Vec3 normal);

}  // namespace qor::scene
