#pragma once
// A box room 4 × 3 × 2.7 m for the lighting passes: a window in the wall at z = 0 with a sun
// shining in, a ceiling lamp, a mirror on the wall at x = 0, and one room box.

#include <array>
#include <cmath>

#include "scene/build/scene.h"
#include "scene/light/color_temperature.h"

namespace qor::viewport::test {

using scene::Float3;

/// Two triangles of the quad a b c d, facing the side its winding gives.
inline void addQuad(scene::Mesh& mesh, Float3 a, Float3 b, Float3 c, Float3 d)
{
    const Float3 e1{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    Float3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& v : n) v /= l;
    const auto first = static_cast<std::uint32_t>(mesh.positions.size() / 3);
    for (const Float3& p : {a, b, c, d}) {
        mesh.positions.insert(mesh.positions.end(), p.begin(), p.end());
        mesh.normals.insert(mesh.normals.end(), n.begin(), n.end());
        mesh.uvs.insert(mesh.uvs.end(), {p[0] + p[2], p[1]});
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

inline scene::Material material(std::array<float, 4> colour, float roughness, float metallic = 0.0F)
{
    scene::Material m;
    m.color = colour;
    m.roughness = roughness;
    m.metallic = metallic;
    return m;
}

/// Meshes: 0 walls, 1 floor, 2 ceiling, 3 mirror.
inline scene::Scene litRoom()
{
    scene::Scene s;
    s.materials = {material({0.86F, 0.84F, 0.8F, 1.0F}, 0.7F), material({0.55F, 0.42F, 0.3F, 1.0F}, 0.25F),
                   material({0.95F, 0.95F, 0.95F, 1.0F}, 0.9F), material({0.96F, 0.96F, 0.96F, 1.0F}, 0.02F, 1.0F)};
    s.materials[2].overhead = true;
    s.meshes.resize(4);
    for (int i = 0; i < 4; ++i) s.meshes[std::size_t(i)].material = i;
    scene::Mesh& w = s.meshes[0];
    const float H = 2.7F;
    // Wall z = 0 facing −z, with the window x 1.5..2.7, y 0.9..2.1.
    addQuad(w, {0, 0, 0}, {0, H, 0}, {1.5F, H, 0}, {1.5F, 0, 0});
    addQuad(w, {2.7F, 0, 0}, {2.7F, H, 0}, {4, H, 0}, {4, 0, 0});
    addQuad(w, {1.5F, 0, 0}, {1.5F, 0.9F, 0}, {2.7F, 0.9F, 0}, {2.7F, 0, 0});
    addQuad(w, {1.5F, 2.1F, 0}, {1.5F, H, 0}, {2.7F, H, 0}, {2.7F, 2.1F, 0});
    addQuad(w, {0, 0, -3}, {4, 0, -3}, {4, H, -3}, {0, H, -3});
    addQuad(w, {0, 0, 0}, {0, 0, -3}, {0, H, -3}, {0, H, 0});
    addQuad(w, {4, 0, -3}, {4, 0, 0}, {4, H, 0}, {4, H, -3});
    addQuad(s.meshes[1], {0, 0, 0}, {4, 0, 0}, {4, 0, -3}, {0, 0, -3});
    addQuad(s.meshes[2], {0, H, -3}, {4, H, -3}, {4, H, 0}, {0, H, 0});
    addQuad(s.meshes[3], {0.01F, 0.7F, -0.6F}, {0.01F, 0.7F, -2.4F}, {0.01F, 2.1F, -2.4F}, {0.01F, 2.1F, -0.6F});

    scene::Light lamp;
    lamp.kind = 1;
    lamp.position = {2.0F, 2.55F, -1.5F};
    lamp.kelvin = 3000.0F;
    lamp.color = scene::kelvinToRgb(3000.0);
    lamp.flux = 1000.0F;
    lamp.intensity = 1000.0F / (4.0F * 3.14159265F);
    s.lights.push_back(lamp);

    scene::Portal window;
    window.center = {2.1F, 1.5F, 0.0F};
    window.u = {0.6F, 0.0F, 0.0F};
    window.v = {0.0F, 0.6F, 0.0F};
    window.normal = {0.0F, 0.0F, -1.0F};
    window.roomMin = {0.0F, 0.0F, -3.0F};
    window.roomMax = {4.0F, H, 0.0F};
    s.portals.push_back(window);
    s.roomBoxes.push_back({{0.0F, 0.0F, -3.0F}, {4.0F, H, 0.0F}});
    const float l = std::sqrt(0.2F * 0.2F + 0.55F * 0.55F + 0.8F * 0.8F);
    s.environment.sunDirection = {0.2F / l, 0.55F / l, 0.8F / l};
    s.environment.sunIlluminance = 80000.0F;
    s.environment.sunColor = {1.0F, 0.95F, 0.88F};
    scene::finalizeScene(s);
    return s;
}

/// The lit room with a doorway x 0.2..1.2, y 0..2.1 beside the window in the sunlit wall z = 0,
/// open or shut by a leaf; the sun would reach the floor just inside it through the open doorway.
inline scene::Scene litRoomWithDoor(bool open)
{
    scene::Scene s = litRoom();
    scene::Mesh& w = s.meshes[0];
    const float H = 2.7F;
    // The wall's first quad, x 0..1.5, narrows to 0..0.2; the lintel and the jamb close the rest.
    w.positions[6] = w.positions[9] = 0.2F;
    addQuad(w, {0.2F, 2.1F, 0}, {0.2F, H, 0}, {1.2F, H, 0}, {1.2F, 2.1F, 0});
    addQuad(w, {1.2F, 0, 0}, {1.2F, H, 0}, {1.5F, H, 0}, {1.5F, 0, 0});
    if (!open) addQuad(w, {0.2F, 0, 0}, {0.2F, 2.1F, 0}, {1.2F, 2.1F, 0}, {1.2F, 0, 0});
    scene::Doorway door;
    door.center = {0.7F, 1.05F, 0.0F};
    door.u = {0.5F, 0.0F, 0.0F};
    door.v = {0.0F, 1.05F, 0.0F};
    s.doorways.push_back(door);
    scene::finalizeScene(s);
    return s;
}

}  // namespace qor::viewport::test
