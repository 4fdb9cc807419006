#pragma once
// Small scenes for the cutaway and picking tests: a box room built whole with a window and a niche
// in wall 0 and a door in wall 2, hand-made meshes, and which triangles applyCutaway moved away.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>

#include "built_scene.h"
#include "fixtures/reference_bathroom.h"
#include "scene_fixture.h"
#include "shell_fixture.h"

namespace qor::scene::test {

using Triple = std::array<std::uint32_t, 3>;

/// A 3000 × 2000 mm room, walls tiled, ceiling on: plan wall 0 lies along y = 0 (scene z = 0, outside
/// towards +z), wall 2 along y = 2000 (scene z = −2).
inline model::Catalog cutawayCatalog()
{
    model::Catalog catalog;
    catalog.skus["T"] = plainSku("T");
    return catalog;
}

inline model::Room cutawayRoom()
{
    using fixtures::bathroom::opening;
    model::Room room = boxRoom("r", 3000, 2000);
    room.openings.push_back(opening(model::OpeningKind::Window, "win", 0, 1800, 900, 800, 1200));
    room.openings.back().revealDepth = 100;
    room.openings.back().tiledReveals = true;
    room.openings.push_back(opening(model::OpeningKind::Door, "door", 2, 1000, 0, 800, 2000));
    room.niches.push_back(fixtures::bathroom::niche("N1", 0, 400, 1000, 600, 400, 80));
    for (const char* key : {"wall:0", "wall:1", "wall:2", "wall:3"}) room.finishes[key].skuSlots = {"T"};
    return room;
}

inline Scene cutawayScene()
{
    SceneOptions options;
    options.ceilings = true;
    return builtRoomScene(cutawayRoom(), cutawayCatalog(), options);
}

/// Appends the triangle with the normal of its winding and the uv pair on all three vertices.
inline void addTriangle(Mesh& mesh, const std::array<Float3, 3>& p, float u = 0.0F, float v = 0.0F)
{
    const Float3 e1{p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const Float3 e2{p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    Float3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& c : n) c = length > 0.0F ? c / length : 0.0F;
    for (const Float3& q : p) {
        mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size() / 3));
        mesh.positions.insert(mesh.positions.end(), q.begin(), q.end());
        mesh.normals.insert(mesh.normals.end(), n.begin(), n.end());
        mesh.uvs.push_back(u);
        mesh.uvs.push_back(v);
    }
}

/// Two triangles of the rectangle x0..x1, y0..y1 in the plane z, facing +z or −z.
inline void addRectZ(Mesh& mesh, float x0, float x1, float y0, float y1, float z, bool plusZ, float u = 0.0F,
                     float v = 0.0F)
{
    const Float3 a{x0, y0, z}, b{x1, y0, z}, c{x1, y1, z}, d{x0, y1, z};
    addTriangle(mesh, plusZ ? std::array{a, b, c} : std::array{a, c, b}, u, v);
    addTriangle(mesh, plusZ ? std::array{a, c, d} : std::array{a, d, c}, u, v);
}

/// Two triangles of the rectangle z0..z1, y0..y1 in the plane x, facing +x.
inline void addRectX(Mesh& mesh, float z0, float z1, float y0, float y1, float x, float u = 0.0F, float v = 0.0F)
{
    const Float3 a{x, y0, z1}, b{x, y0, z0}, c{x, y1, z0}, d{x, y1, z1};
    addTriangle(mesh, {a, b, c}, u, v);
    addTriangle(mesh, {a, c, d}, u, v);
}

/// Materials 0 (wall shell), 1 (plain) and 2 (door or window part); mesh 0 is the outer face of a
/// wall facing +z at z = 0.1 (x 0..3, y 0..2.7), mesh 1 is empty for the test's faces.
inline Scene wallScene()
{
    Scene scene;
    scene.materials.resize(3);
    scene.materials[0].wallShell = true;
    scene.materials[2].drawLast = true;
    scene.meshes.resize(2);
    scene.meshes[0].material = 0;
    addRectZ(scene.meshes[0], 0.0F, 3.0F, 0.0F, 2.7F, 0.1F, true, 0.0F, 1.0F);
    scene.meshes[1].material = 1;
    return scene;
}

/// A range of whole triangles [first, first + count) of a mesh.
inline CutRange cutRange(int mesh, int firstTriangle, int triangles, int group, bool grouped, float above = 0.0F)
{
    CutRange range;
    range.mesh = mesh;
    range.firstIndex = 3 * firstTriangle;
    range.indexCount = 3 * triangles;
    range.group = group;
    range.grouped = grouped;
    range.above = above;
    return range;
}

/// The members of a range, for comparisons.
inline auto fields(const CutRange& r)
{
    return std::tuple(r.mesh, r.firstIndex, r.indexCount, r.dirX, r.dirZ, r.offset, r.above, r.group, r.grouped);
}

/// The triangles of a span of a mesh as vertex triples.
inline std::set<Triple> triples(const Mesh& mesh, std::size_t first, std::size_t count)
{
    std::set<Triple> out;
    const std::size_t end = std::min(first + count, mesh.indices.size());
    for (std::size_t at = first; at + 3 <= end; at += 3)
        out.insert({mesh.indices[at], mesh.indices[at + 1], mesh.indices[at + 2]});
    return out;
}

/// The share of a span's triangles that applyCutaway (with keepCut) moved into the "@cut" mesh of
/// its mesh; `before` is the scene before, `after` the scene after.
inline double cutShare(const Scene& before, const Scene& after, int mesh, int first, int count)
{
    const Mesh& source = before.meshes[static_cast<std::size_t>(mesh)];
    const std::set<Triple> span = triples(source, static_cast<std::size_t>(first), static_cast<std::size_t>(count));
    if (span.empty()) return 0.0;
    std::set<Triple> cut;
    for (const Mesh& m : after.meshes)
        if (m.key == source.key + "@cut") cut = triples(m, 0, m.indices.size());
    const auto moved = std::count_if(span.begin(), span.end(), [&](const Triple& t) { return cut.contains(t); });
    return static_cast<double>(moved) / static_cast<double>(span.size());
}

/// A scene copy after applyCutaway with keepCut.
inline Scene cutFrom(const Scene& scene, double x, double y, double z)
{
    Scene copy = scene;
    applyCutaway(copy, x, y, z, true);
    return copy;
}

}  // namespace qor::scene::test
