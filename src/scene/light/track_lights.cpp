/*
 * Rail objects of kind "track" become either openings in the ceiling or hanging hardware, and the
 * mount alone picks the branch. For recessed and stretch mounts, cutTrackSlots collects one
 * rectangle per rail at ceiling height and subtracts them together from the level ceiling faces.
 * For other mounts, Builder::trackHangers places cables and cups as cylinders appended to the
 * builder's meshes. A recessed or stretch track placed lower than the ceiling therefore gets
 * neither slot nor hangers.
 */
#include "scene/light/track_lights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/object_geometry.h"
#include "room/room_walls.h"
#include "scene/build/builder.h"
#include "scene/build/materials.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;
using geom::Vec3;

// Null covers a missing catalogue, an unknown asset, another kind and absent track data, so one
// test by the caller is enough before reading asset->track.
const model::Asset* trackAsset(const model::Catalog* catalog, const model::Object& object)
{
    const model::Asset* asset = catalog ? catalog->findAsset(object.asset) : nullptr;
    return asset && asset->kind == "track" && asset->track ? asset : nullptr;
}

bool inSlot(const model::Asset& asset)
{
    return asset.track->mount == "recessed" || asset.track->mount == "stretch";
}

// The slot of a ceiling track: the rail's full length, as wide as its visible face but within 4 mm and
// its depth, centred on the rail's centre line.
geom::Shape slotShape(const model::Object& object, const model::Asset& asset)
{
    const auto [w, d, h] = model::objectSize(object, asset);
    const double face = asset.track->face > 0.0 ? asset.track->face : d;
    const double g = d < face ? d : std::max(face, 4.0);
    geom::Polygon slot;
    // In the object's own plan coordinates the rail runs from y = -d to y = 0, so its centre line
    // is y = -d/2. With d = 40 and a face of 10, g is 10 and the slot spans y = -25 to -15.
    for (const Vec2 corner : {Vec2{-w / 2, -(d + g) / 2}, Vec2{w / 2, -(d + g) / 2}, Vec2{w / 2, (g - d) / 2},
                              Vec2{-w / 2, (g - d) / 2}})
        slot.push_back(model::objectToRoom(object, corner));
    return {geom::ccw(std::move(slot)), {}};
}

// A vertex of a cylinder, its index written by the caller.
void pushCylinderVertex(Mesh& mesh, Vec3 p, Vec2 roomOrigin, Vec3 normal)
{
    pushVertex(mesh, p, roomOrigin, normal, {0.5, 0.5});
    // pushVertex also appends an index for its vertex; it is dropped here because addCylinder has
    // already written the indices that share these vertices.
    mesh.indices.pop_back();
}

}  // namespace

bool isCeilingSlotTrack(const model::Room& room, const model::Object& object, const model::Asset* asset)
{
    // pos[2] is the rail's underside, so the rail's body lies above the ceiling plane. In a room
    // 2700 high, 2699 still counts and 2698 does not.
    return asset && asset->kind == "track" && asset->track && inSlot(*asset) && object.pos[2] >= room.height - 1.0;
}

void cutTrackSlots(const model::Room& room, const model::Catalog* catalog, std::vector<model::Surface>& faces)
{
    std::vector<geom::Shape> slots;
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = trackAsset(catalog, object);
        // The test is false for a null asset, so the dereference is reached only for a track.
        if (isCeilingSlotTrack(room, object, asset)) slots.push_back(slotShape(object, *asset));
    }
    if (slots.empty()) return;
    for (model::Surface& face : faces) {
        // Only level ceiling faces drawn in plan coordinates; sloped parts are left alone.
        if (face.kind != model::SurfaceKind::Ceiling || face.axisU.x != 1.0 || face.axisV.y != 1.0) continue;
        std::vector<geom::Shape> pieces = geom::subtract({geom::Shape{face.outline, face.holes}}, slots);
        // When the slots swallow the whole face, it stays uncut instead of becoming an empty
        // outline.
        if (pieces.empty()) continue;
        const auto largest = std::max_element(pieces.begin(), pieces.end(), [](const geom::Shape& a, const geom::Shape& b) {
            return geom::area(a) < geom::area(b);
        });
        face.outline = std::move(largest->outer);
        face.holes = std::move(largest->holes);
    }
}

void Builder::trackHangers(const model::Room& room, const model::Object& object)
{
    const model::Asset* asset = trackAsset(catalog, object);
    if (!asset || inSlot(*asset)) return;
    const auto [w, d, h] = model::objectSize(object, *asset);
    const double railTop = object.pos[2] + h;
    // The last letter of the article chooses the cup colour; an empty article must be ruled out
    // before back() and gives black cups.
    const bool white = !asset->article.empty() && asset->article.back() == 'W';
    const int cable = flat("track:cable", "Трос подвеса", 0xC4C8CC, 0.3F, 1.0F);
    const int cup = white ? flat("track:cup:white", "Чашка подвеса", 0xF0F0EE, 0.45F)
                          : flat("track:cup:black", "Чашка подвеса", 0x1E1E1E, 0.45F);
    // A fifth of the length, at most 150: a rail 1000 long has its cables at x = -350 and 350, one
    // 500 long at -150 and 150.
    const double inset = std::min(w / 5.0, 150.0);
    for (const Vec2 local : {Vec2{inset - w / 2, -d / 2}, Vec2{w / 2 - inset, -d / 2}}) {
        const Vec2 at = model::objectToRoom(object, local);
        const double ceiling = model::ceilingHeightAt(room, at);
        // The ceiling is measured above each cable separately, so under a slope one end may get a
        // hanger and the other none.
        if (ceiling - railTop < 3.0) continue;
        // The cable reaches 2 mm into both cups, leaving no visible gap. For a drop of 22 mm or
        // less its bottom is not below its top, and addCylinder draws nothing while the cups
        // remain.
        addCylinder(cable, at, railTop + 10.0, ceiling - 12.0, 0.75, 8);
        addCylinder(cup, at, ceiling - 14.0, ceiling, 12.0, 32);
        addCylinder(cup, at, railTop, railTop + 12.0, 5.0, 20);
    }
}

void Builder::addCylinder(int material, Vec2 centre, double bottom, double top, double radius, int segments)
{
    if (bottom >= top || segments <= 0) return;
    // The material number doubles as the mesh index, so scene.meshes must already hold a mesh at
    // that place.
    Mesh& mesh = scene.meshes[static_cast<std::size_t>(material)];
    const auto rim = [&](double angle, double z) {
        return Vec3{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), z};
    };
    // Must run before the vertices of its group are pushed: the base is the vertex count at that
    // moment, and the corners count on from it.
    const auto add = [&](std::initializer_list<std::uint32_t> corners) {
        const auto base = static_cast<std::uint32_t>(mesh.positions.size() / 3);
        for (const std::uint32_t k : corners) mesh.indices.push_back(base + k);
    };
    // Each segment adds ten vertices and twelve indices, sharing none with its neighbours or
    // between side and caps, so the side shades round while the cap edges stay sharp. A cup of 32
    // segments takes 320 vertices.
    for (int k = 0; k < segments; ++k) {
        const double a0 = 2.0 * std::numbers::pi * k / segments;
        const double a1 = 2.0 * std::numbers::pi * (k + 1) / segments;
        const Vec3 n0{std::cos(a0), std::sin(a0), 0.0};
        const Vec3 n1{std::cos(a1), std::sin(a1), 0.0};
        // Side: corners 0 (a0, bottom), 1 (a1, bottom), 2 (a0, top), 3 (a1, top).
        add({0, 3, 1, 0, 2, 3});
        for (const auto& [p, n] : {std::pair{rim(a0, bottom), n0}, std::pair{rim(a1, bottom), n1},
                                   std::pair{rim(a0, top), n0}, std::pair{rim(a1, top), n1}})
            pushCylinderVertex(mesh, p, origin, n);
        // Caps: centre, rim at a0, rim at a1.
        add({0, 2, 1});
        for (const Vec3 p : {Vec3{centre.x, centre.y, bottom}, rim(a0, bottom), rim(a1, bottom)})
            pushCylinderVertex(mesh, p, origin, {0.0, 0.0, -1.0});
        add({0, 1, 2});
        for (const Vec3 p : {Vec3{centre.x, centre.y, top}, rim(a0, top), rim(a1, top)})
            pushCylinderVertex(mesh, p, origin, {0.0, 0.0, 1.0});
    }
}

}  // namespace qor::scene::detail
