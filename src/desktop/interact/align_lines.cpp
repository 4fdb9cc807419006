// The candidate lines of placement snapping: the walls' and boxes' 12 mm lines and the edges and
// centre lines of other objects standing square to the moving one.
#include "desktop/interact/placement_snap.h"

#include <cmath>

#include "base/translation.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/object_geometry.h"

namespace qor::desktop {
namespace {

/// Whether two rotations differ by a multiple of 90° within 1°.
bool squareTo(double rot, double other)
{
    const double e = std::fmod(std::abs(rot - other), 90.0);
    return std::min(e, 90.0 - e) <= 1.0;
}

/// The edge and centre lines of another object's footprint on each axis, unless it is more than
/// 1500 mm away across that axis.
void addObjectLines(std::vector<AlignLine>& lines, const geom::Vec2 axes[2], const geom::Polygon& footprint,
                    const geom::Polygon& other, const std::string& name)
{
    const std::string edgeLabel = trArgs("край к краю %1", name);
    const std::string axisLabel = trArgs("по оси %1", name);
    for (int axis = 0; axis < 2; ++axis) {
        const auto [lo, hi] = projectRange(other, axes[axis]);
        const auto [gLo, gHi] = projectRange(other, axes[1 - axis]);
        const auto [fLo, fHi] = projectRange(footprint, axes[1 - axis]);
        if (fLo - 1500.0 > gHi || gLo > fHi + 1500.0) continue;
        for (const double value : {lo, hi})
            for (const int side : {-1, 1}) lines.push_back({axis, value, side, gLo, gHi, edgeLabel, 0, -1});
        lines.push_back({axis, (lo + hi) / 2.0, 0, gLo, gHi, axisLabel, 0, -1});
    }
}

}  // namespace

void addSideLines(std::vector<AlignLine>& lines, geom::Vec2 u0, geom::Vec2 u1, const geom::Polygon& footprint,
                  geom::Vec2 a, geom::Vec2 b, geom::Vec2 n, double gap, const std::string& label, int priority,
                  int wall)
{
    const double length = geom::distance(a, b);
    if (length < 1.0) return;
    const geom::Vec2 t = (b - a) * (1.0 / length);
    const geom::Vec2 axes[2] = {u0, u1};
    for (int axis = 0; axis < 2; ++axis) {
        const geom::Vec2 u = axes[axis];
        const geom::Vec2 v = axes[1 - axis];
        // Only sides square to the axis (within about 1°) give lines on it.
        if (std::abs(geom::dot(t, u)) > 0.0175) continue;
        const double s0 = std::min(geom::dot(v, a), geom::dot(v, b));
        const double s1 = std::max(geom::dot(v, a), geom::dot(v, b));
        const auto [fLo, fHi] = projectRange(footprint, v);
        if (fLo - 300.0 > s1 || s0 > fHi + 300.0) continue;
        const double value = geom::dot(u, a) + geom::dot(u, n) * gap;
        for (const int side : {-1, 1}) lines.push_back({axis, value, side, s0, s1, label, priority, wall});
    }
}

std::vector<AlignLine> alignLines(const model::Room& room, const model::Catalog& catalog, const model::Object& object,
                                  geom::Vec2 u0, geom::Vec2 u1, const geom::Polygon& footprint)
{
    std::vector<AlignLine> lines;
    // Walls: 12 mm in front of each side, towards the inside of the counter-clockwise contour.
    const geom::Polygon contour = geom::ccw(room.contour);
    const std::string wallLabel = tr("к стене");
    for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
        const model::WallFrame wall = model::contourWallFrame(contour, i);
        if (!wall.valid || wall.length < 1.0) continue;
        addSideLines(lines, u0, u1, footprint, wall.end(), wall.origin, wall.inward, 12.0, wallLabel, 2, i);
    }
    // Boxes of every kind and height: 12 mm off each side, outwards.
    for (const model::Solid& solid : room.solids) {
        const geom::Polygon box = geom::ccw(solid.footprint);
        const std::string label = trArgs("к коробу%1", solid.name.empty() ? std::string() : " " + inGuillemets(solid.name));
        for (std::size_t j = 0; j < box.size(); ++j) {
            const geom::Vec2 a = box[j];
            const geom::Vec2 b = box[(j + 1) % box.size()];
            const double length = geom::distance(a, b);
            if (length < 1.0) continue;
            const geom::Vec2 outward{(b.y - a.y) / length, -(b.x - a.x) / length};
            addSideLines(lines, u0, u1, footprint, a, b, outward, 12.0, label, 1, -1);
        }
    }
    // Other objects standing square to this one, except itself and members of its own group.
    const geom::Vec2 axes[2] = {u0, u1};
    for (const model::Object& other : room.objects) {
        if (other.id == object.id || (!object.group.empty() && other.group == object.group)) continue;
        const model::Asset* asset = catalog.findAsset(other.asset);
        if (!asset || !squareTo(object.rot, other.rot)) continue;
        addObjectLines(lines, axes, footprint, model::objectFootprint(other, *asset), inGuillemets(asset->name));
    }
    return lines;
}

}  // namespace qor::desktop
