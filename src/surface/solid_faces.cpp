// The outer faces of solids: top, underside and the sides that do not stand against a wall.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/ids.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "room/room_walls.h"
#include "room/surface_kinds.h"
#include "surface/niche_faces.h"
#include "surface/wall_faces.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The kind title with the solid's name in «», the name left out where it only repeats the title.
std::string solidNameBase(const Solid& solid)
{
    const std::string title = solidKindTitle(solid.kind);
    return title + quotedName(solid.name, title);
}

Vec2 centreOf(const geom::Polygon& points)
{
    Vec2 sum;
    for (const Vec2& p : points) sum = sum + p;
    return sum * (1.0 / static_cast<double>(points.size()));
}

// A horizontal face over the footprint at height z.
Surface horizontalFace(const std::string& key, const std::string& name, const geom::Polygon& footprint, double z)
{
    Surface face;
    face.key = key;
    face.name = name;
    face.kind = SurfaceKind::Top;
    face.outline = footprint;
    face.origin = {0.0, 0.0, z};
    return face;
}

void addCutout(std::vector<std::vector<geom::Polygon>>& cutouts, int wall, geom::Polygon cutout)
{
    if (wall >= static_cast<int>(cutouts.size())) cutouts.resize(static_cast<std::size_t>(wall) + 1);
    cutouts[wall].push_back(std::move(cutout));
}

}  // namespace

void solidFacesOf(const Room& room, const geom::Polygon& contour, const Solid& solid,
                  std::vector<std::vector<geom::Polygon>>& cutouts, std::vector<Surface>& faces)
{
    const geom::Polygon footprint = geom::ccw(solid.footprint);
    if (footprint.size() < 3 || !(solid.height > 0.0)) return;
    const std::string prefix = "solid:" + solid.id;
    const std::string base = solidNameBase(solid);
    const double top = solid.elevation + solid.height;

    // Top: not where the solid reaches the ceiling, and never on a bath screen, whose top edge is the bath's.
    if (top < ceilingHeightAt(room, centreOf(footprint)) - 1.0 && solid.kind != SolidKind::BathScreen) {
        Surface face = horizontalFace(prefix + ":top", trArgs("%1, верх", base), footprint, top);
        // Podiums and steps are walked on: their tops continue the floor's joints.
        if (solid.kind == SolidKind::Podium || solid.kind == SolidKind::Step) {
            SurfaceLink link;
            link.sourceKey = "floor";
            link.followU = true;
            link.followV = true;
            face.link = link;
        }
        faces.push_back(std::move(face));
    }

    // Underside: only a raised solid shows one, seen from below.
    if (solid.elevation >= 1.0) {
        Surface face = horizontalFace(prefix + ":bottom", trArgs("%1, низ", base), footprint, solid.elevation);
        face.backFacing = true;
        faces.push_back(std::move(face));
    }

    solidSideFaces(room, contour, solid, footprint, prefix, base, cutouts, faces);
}

void solidSideFaces(const Room& room, const geom::Polygon& contour, const Solid& solid, const geom::Polygon& footprint,
                    const std::string& prefix, const std::string& nameBase,
                    std::vector<std::vector<geom::Polygon>>& cutouts, std::vector<Surface>& faces)
{
    const int n = static_cast<int>(footprint.size());
    for (int b = 0; b < n; ++b) {
        const Vec2 a = footprint[b];
        const Vec2 e = footprint[(b + 1) % n];
        const double len = std::hypot(e.x - a.x, e.y - a.y);
        if (len < 1.0) continue;

        // The part of a wall the side stands against is hidden: cut it out of the wall. A side wholly
        // on the wall has no face; one running past the wall's end keeps its full face.
        const SegmentOnWall on = segmentWall(contour, a, e);
        if (on.found) {
            addCutout(cutouts, on.wall, geom::rect(on.from, solid.elevation, on.to - on.from, solid.height));
            if (on.inside) continue;
        }

        const Vec2 axis = (e - a) * (1.0 / len);
        Surface face;
        face.key = prefix + ":side:" + integerText(b);
        face.name = trArgs("%1, грань %2 (%3 мм)", nameBase, b + 1, mmText(len));
        face.kind = SurfaceKind::Side;
        face.outline = geom::rect(0.0, 0.0, len, solid.height);
        face.origin = pointOnFace(a, solid.elevation);
        face.axisU = {axis.x, axis.y, 0.0};
        face.axisV = {0.0, 0.0, 1.0};
        linkSideToFacingWall(contour, a, e, axis, solid.elevation, face);
        const RecessFrame frame{a, axis, {axis.y, -axis.x}, solid.elevation};
        solidSideNicheFaces(room, solid, b, frame, std::move(face), faces);
    }
}

void linkSideToFacingWall(const geom::Polygon& contour, Vec2 a, Vec2 b, Vec2 direction, double elevation,
                          Surface& face)
{
    const Vec2 outward{direction.y, -direction.x};
    double nearest = 1e300;
    for (int j = 0; j < static_cast<int>(contour.size()); ++j) {
        const WallFrame wall = contourWallFrame(contour, j);
        // A wall without length has no direction of its own to face.
        if (wall.length < 1e-9 || geom::dot(outward, wall.inward) < 0.9999) continue;
        const double t = geom::dot(a - wall.origin, wall.inward);
        if (!(t > 0.0 && t < nearest)) continue;
        const double sa = geom::dot(a - wall.origin, wall.along);
        const double sb = geom::dot(b - wall.origin, wall.along);
        if (!(std::max(sa, sb) > 1.0 && std::min(sa, sb) < wall.length - 1.0)) continue;
        SurfaceLink link;
        link.sourceKey = wallKey(j);
        link.offsetU = sa;
        link.offsetV = elevation;
        link.followU = true;
        link.followV = true;
        face.link = link;
        nearest = t;
    }
}

}  // namespace qor::model
