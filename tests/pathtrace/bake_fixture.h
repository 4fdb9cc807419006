#pragma once
// 3D scenes for the bounce-bake tests: a closed box room of inward-facing faces with lamps.

#include "scene/build/scene.h"

namespace qor::pathtrace::test {

/// Appends a quad (two triangles) with corners a, b, c, d in order to the mesh.
inline void addSceneQuad(scene::Mesh& mesh, scene::Float3 a, scene::Float3 b, scene::Float3 c, scene::Float3 d)
{
    const auto base = static_cast<std::uint32_t>(mesh.positions.size() / 3);
    for (const auto& p : {a, b, c, d}) mesh.positions.insert(mesh.positions.end(), p.begin(), p.end());
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A room of size x × y × z from the origin, faces turned inwards, one material, its room box.
inline scene::Scene boxRoom(float x, float y, float z)
{
    scene::Scene s;
    s.materials.push_back({});
    s.materials[0].color = {0.8F, 0.8F, 0.8F, 1.0F};
    scene::Mesh m;
    m.material = 0;
    addSceneQuad(m, {0, 0, 0}, {0, 0, z}, {x, 0, z}, {x, 0, 0});  // floor, up
    addSceneQuad(m, {0, y, 0}, {x, y, 0}, {x, y, z}, {0, y, z});  // ceiling, down
    addSceneQuad(m, {0, 0, 0}, {0, y, 0}, {0, y, z}, {0, 0, z});  // x = 0, +x
    addSceneQuad(m, {x, 0, 0}, {x, 0, z}, {x, y, z}, {x, y, 0});  // x = X, −x
    addSceneQuad(m, {0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0});  // z = 0, +z
    addSceneQuad(m, {0, 0, z}, {0, y, z}, {x, y, z}, {x, 0, z});  // z = Z, −z
    s.meshes.push_back(m);
    s.roomBoxes.push_back({{0, 0, 0}, {x, y, z}});
    return s;
}

/// A lit ceiling lamp shining down.
inline scene::Light ceilingLamp(scene::Float3 p)
{
    scene::Light l;
    l.kind = 1;
    l.position = p;
    l.flux = 800.0F;
    l.intensity = 64.0F;
    return l;
}

}  // namespace qor::pathtrace::test
