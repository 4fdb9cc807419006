// Lamp parts are triangle soups: three fresh vertices per triangle, uv (0, 0), no tangents.

#include "scene/light/lamp_geometry.h"

#include <cmath>
#include <numbers>

namespace qor::scene {

using geom::Vec3;

namespace {

// Adds one vertex that no other triangle shares. The index is taken from the vertex count before
// the position goes in, so it must be pushed first; taken afterwards, it would point one vertex
// too far.
void pushVertex(Mesh& mesh, Vec3 p, Vec3 n)
{
    mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size() / 3));
    for (float v : toFloat3(p)) mesh.positions.push_back(v);
    for (float v : toFloat3(n)) mesh.normals.push_back(v);
    mesh.uvs.push_back(0.0F);
    mesh.uvs.push_back(0.0F);
}

/// Room for n more triangles, so that a shape grows its mesh once rather than by doubling.
void reserveTriangles(Mesh& mesh, std::size_t n)
{
    // A triangle has three vertices, so it needs 9 position floats, 9 normal floats, 6 uv floats
    // and 3 indices. The current size is added in because several shapes may go into the same
    // mesh.
    mesh.positions.reserve(mesh.positions.size() + 9 * n);
    mesh.normals.reserve(mesh.normals.size() + 9 * n);
    mesh.uvs.reserve(mesh.uvs.size() + 6 * n);
    mesh.indices.reserve(mesh.indices.size() + 3 * n);
}

/// Two unit vectors across the axis: the cross-section basis of discs and frustums.
void crossBasis(Vec3 n, Vec3& e1, Vec3& e2)
{
    // The helper vector must not be parallel to n, or the cross product would vanish. From |n.y| =
    // 0.9, about 26° off vertical, x replaces y. For n = (0, −1, 0) this gives e1 = (0, 0, −1) and
    // e2 = (1, 0, 0). The axis must have unit length, since e2 is not normalised.
    const Vec3 g = std::abs(n.y) >= 0.9 ? Vec3{1.0, 0.0, 0.0} : Vec3{0.0, 1.0, 0.0};
    e1 = unitVector(cross(g, n));
    e2 = cross(n, e1);
}

// The direction at step i of k around the circle. Callers also ask for i = k, which returns to the
// start up to rounding and closes the ring.
Vec3 ringDirection(Vec3 e1, Vec3 e2, int i, int k)
{
    const double t = 2.0 * std::numbers::pi * i / k;
    return e1 * std::cos(t) + e2 * std::sin(t);
}

// Splits the quad along p[0]–p[2]. The corners must run around the outline in order, but either
// sense will do because addTriangle turns each half by its normals.
void addQuad(Mesh& mesh, const Vec3 (&p)[4], const Vec3 (&n)[4])
{
    addTriangle(mesh, p[0], p[1], p[2], n[0], n[1], n[2]);
    addTriangle(mesh, p[0], p[2], p[3], n[0], n[2], n[3]);
}

}  // namespace

Vec3 unitVector(Vec3 v)
{
    const double len = length(v);
    // Keeps a zero vector from being divided by its length. A frustum with coincident centres thus
    // still gets an axis.
    return len < 1e-12 ? Vec3{0.0, 1.0, 0.0} : v * (1.0 / len);
}

Mesh& addPart(Scene& scene, const std::string& name, std::uint32_t rgb, float roughness, float metallic)
{
    Material material;
    material.name = name;
    // Unpacks 8 bits per channel to 0 … 1: 0xEDEDEA becomes about (0.929, 0.929, 0.918), with
    // alpha 1.
    material.color = {((rgb >> 16) & 0xFF) / 255.0F, ((rgb >> 8) & 0xFF) / 255.0F, (rgb & 0xFF) / 255.0F, 1.0F};
    material.roughness = roughness;
    material.metallic = metallic;
    material.doubleSided = true;
    scene.materials.push_back(material);
    Mesh& mesh = scene.meshes.emplace_back();
    mesh.name = name;
    mesh.material = static_cast<int>(scene.materials.size()) - 1;
    return mesh;
}

Mesh& addGlow(Scene& scene, const std::string& name, int lightIndex, float strength)
{
    Mesh& mesh = addPart(scene, name, 0xFFFFFF, 0.5F, 0.0F);
    Material& material = scene.materials.back();
    // The light must already be in the scene, since its colour is read here by index without a
    // bounds check.
    material.emission = scene.lights[static_cast<std::size_t>(lightIndex)].color;
    material.luminance = strength;
    material.light = lightIndex;
    material.doubleSided = false;
    return mesh;
}

void addTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc)
{
    // The cross product gives the side the winding faces. When it opposes the summed normals, two
    // corners are swapped together with their normals, so each normal stays with its own point.
    // This lets the shapes below list corners without minding their sense.
    if (dot(cross(b - a, c - a), na + nb + nc) < 0.0) {
        std::swap(b, c);
        std::swap(nb, nc);
    }
    pushVertex(mesh, a, na);
    pushVertex(mesh, b, nb);
    pushVertex(mesh, c, nc);
}

void addDisc(Mesh& mesh, Vec3 centre, Vec3 normal, double inner, double outer, int segments)
{
    Vec3 e1, e2;
    crossBasis(normal, e1, e2);
    // A full disc is a fan of one triangle per step, a ring is a quad of two: 40 steps make 40 or
    // 80 triangles.
    reserveTriangles(mesh, static_cast<std::size_t>(segments) * (inner <= 0.0 ? 1 : 2));
    for (int i = 0; i < segments; ++i) {
        const Vec3 d0 = ringDirection(e1, e2, i, segments), d1 = ringDirection(e1, e2, i + 1, segments);
        if (inner <= 0.0) {
            addTriangle(mesh, centre, centre + d0 * outer, centre + d1 * outer, normal, normal, normal);
            continue;
        }
        const Vec3 p[4] = {centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, centre + d1 * inner};
        addQuad(mesh, p, {normal, normal, normal, normal});
    }
}

void addFrustum(Mesh& mesh, Vec3 c1, double r1, Vec3 c2, double r2, bool inward, int segments)
{
    const Vec3 axis = unitVector(c2 - c1);
    // How far the normal leans along the axis. A wall narrowing from 0.2 to 0.1 over a height of
    // 0.1 has slope 1, so its normals lean 45° towards c2; equal radii give 0 and purely radial
    // normals.
    const double slope = (r1 - r2) / std::max(length(c2 - c1), 1e-9);
    Vec3 e1, e2;
    crossBasis(axis, e1, e2);
    reserveTriangles(mesh, 2 * static_cast<std::size_t>(segments));
    const auto normalAt = [&](Vec3 radial) {
        const Vec3 n = unitVector(radial + axis * slope);
        return inward ? n * -1.0 : n;
    };
    for (int i = 0; i < segments; ++i) {
        const Vec3 d0 = ringDirection(e1, e2, i, segments), d1 = ringDirection(e1, e2, i + 1, segments);
        const Vec3 n0 = normalAt(d0), n1 = normalAt(d1);
        const Vec3 p[4] = {c1 + d0 * r1, c2 + d0 * r2, c2 + d1 * r2, c1 + d1 * r1};
        // Both ends of a wall line share one normal and neighbouring quads repeat it, so the wall
        // shades as round despite its flat steps.
        addQuad(mesh, p, {n0, n0, n1, n1});
    }
}

void addSphere(Mesh& mesh, Vec3 centre, double radius, int segments)
{
    // Integer division: 20 steps around give 10 bands, an odd count rounds down, and fewer than 2
    // steps draw nothing.
    const int rings = segments / 2;
    reserveTriangles(mesh, 2 * static_cast<std::size_t>(rings) * static_cast<std::size_t>(segments));
    const auto direction = [&](int j, int i) {
        const double polar = std::numbers::pi * j / rings, around = 2.0 * std::numbers::pi * i / segments;
        return Vec3{std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
    };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            // On a sphere about its centre the directions serve as both normals and offsets. At
            // the poles two corners of a quad meet, so one of its triangles has practically no
            // area but is still written, keeping the count at 2 × rings × segments.
            const Vec3 n[4] = {direction(j, i), direction(j + 1, i), direction(j + 1, i + 1), direction(j, i + 1)};
            const Vec3 p[4] = {centre + n[0] * radius, centre + n[1] * radius, centre + n[2] * radius,
                               centre + n[3] * radius};
            addQuad(mesh, p, n);
        }
}

void addBox(Mesh& mesh, Vec3 centre, Vec3 a0, Vec3 a1, Vec3 a2, double h0, double h1, double h2)
{
    const Vec3 axes[3] = {a0 * h0, a1 * h1, a2 * h2};
    const Vec3 units[3] = {a0, a1, a2};
    reserveTriangles(mesh, 12);
    for (int f = 0; f < 3; ++f)
        for (double side : {-1.0, 1.0}) {
            const Vec3 n = units[f] * side;
            // The other two axes, taken cyclically, span the face. On the negative side the corner
            // order would face inwards, which addTriangle corrects from n.
            const Vec3 u = axes[(f + 1) % 3], v = axes[(f + 2) % 3];
            const Vec3 c = centre + axes[f] * side;
            const Vec3 p[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
            addQuad(mesh, p, {n, n, n, n});
        }
}

void addRectangle(Mesh& mesh, Vec3 centre, Vec3 a, double ha, Vec3 b, double hb, Vec3 normal)
{
    const Vec3 p[4] = {centre - a * ha - b * hb, centre + a * ha - b * hb, centre + a * ha + b * hb,
                       centre - a * ha + b * hb};
    // The winding follows the given normal, not the order of a and b, so the normal must not lie
    // in the rectangle's plane.
    addQuad(mesh, p, {normal, normal, normal, normal});
}

}  // namespace qor::scene
