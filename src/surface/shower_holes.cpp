#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "surface/shower_faces.h"
#include "surface/shower_geometry.h"
#include "surface/shower_helpers.h"

namespace qor::model {

using geom::Vec2;

namespace {

// Where a zone or curb side S–E runs along a wall: the first wall in contour order whose line both
// ends lie within 1 mm of (either side) and that the side overlaps by more than 1 mm.
SegmentOnWall sideOnWall(const geom::Polygon& contour, Vec2 s, Vec2 e)
{
    for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
        const WallFrame axis = contourWallFrame(contour, i);
        if (axis.length < 1e-9) continue;
        const double dS = geom::dot(s - axis.origin, axis.inward);
        const double dE = geom::dot(e - axis.origin, axis.inward);
        if (std::fabs(dS) > 1.0 || std::fabs(dE) > 1.0) continue;
        const double sS = geom::dot(s - axis.origin, axis.along);
        const double sE = geom::dot(e - axis.origin, axis.along);
        const double from = std::max(std::min(sS, sE), 0.0);
        const double to = std::min(std::max(sS, sE), axis.length);
        if (to - from > 1.0) return {true, i, from, to, true};
    }
    return {};
}

bool hasList(const std::vector<std::vector<geom::Polygon>>& wallHoles, int wall)
{
    return wall >= 0 && static_cast<std::size_t>(wall) < wallHoles.size();
}

// The band of the wall between the room floor and the raised zone floor along one zone side.
geom::Polygon podiumBand(const ShowerZone& zone, const ShowerGeometry& geometry, Vec2 s, Vec2 e,
                         const WallFrame& axis, const SegmentOnWall& onWall)
{
    std::vector<double> positions = wallBreakPositions(geometry, s, e, axis.origin, axis.along, onWall.from, onWall.to);
    positions.push_back(onWall.from);
    positions.push_back(onWall.to);
    std::sort(positions.begin(), positions.end());
    geom::Polygon band;
    for (double t : positions) {
        // The zone floor probed 0.5 mm in front of the wall; a failed geometry stands at podium height.
        const Vec2 probe = axis.origin + axis.along * t + axis.inward * 0.5;
        const double z = geometry.error.empty() ? std::max(slopeHeightAt(geometry, probe), 0.0) : zone.podium;
        band.push_back({t, z});
    }
    band.push_back({positions.back(), 0.0});
    band.push_back({positions.front(), 0.0});
    return geom::ccw(std::move(band));
}

}  // namespace

void showerFloorHoles(const Room& room, std::vector<geom::Polygon>& holes)
{
    for (const ShowerZone& zone : room.showerZones) {
        if (zone.polygon.size() < 3) continue;
        holes.push_back(geom::ccw(zone.polygon));
        for (const geom::Shape& piece : curbShapes(room, zone)) holes.push_back(piece.outer);
    }
}

void podiumWallHoles(const geom::Polygon& contour, const ShowerZone& zone,
                     std::vector<std::vector<geom::Polygon>>& wallHoles)
{
    if (!(zone.podium > 0.0) || zone.polygon.size() < 3) return;
    const ShowerGeometry geometry = showerGeometry(zone);
    const geom::Polygon polygon = geom::ccw(zone.polygon);
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const Vec2 s = polygon[k];
        const Vec2 e = polygon[(k + 1) % polygon.size()];
        const SegmentOnWall onWall = sideOnWall(contour, s, e);
        if (!onWall.found || !hasList(wallHoles, onWall.wall)) continue;
        const WallFrame axis = contourWallFrame(contour, onWall.wall);
        geom::Polygon band = podiumBand(zone, geometry, s, e, axis, onWall);
        if (geom::absArea(band) >= 1.0) wallHoles[static_cast<std::size_t>(onWall.wall)].push_back(std::move(band));
    }
}

void showerWallHoles(const Room& room, std::vector<std::vector<geom::Polygon>>& wallHoles)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    for (const ShowerZone& zone : room.showerZones) podiumWallHoles(contour, zone, wallHoles);
    // A curb standing against a wall hides the wall up to the curb's height.
    for (const ShowerZone& zone : room.showerZones) {
        for (const geom::Shape& piece : curbShapes(room, zone)) {
            const std::size_t m = piece.outer.size();
            for (std::size_t k = 0; k < m; ++k) {
                const SegmentOnWall onWall = sideOnWall(contour, piece.outer[k], piece.outer[(k + 1) % m]);
                if (!onWall.found || !hasList(wallHoles, onWall.wall)) continue;
                wallHoles[static_cast<std::size_t>(onWall.wall)].push_back(
                    geom::rect(onWall.from, 0.0, onWall.to - onWall.from, zone.curb.height));
            }
        }
    }
}

}  // namespace qor::model
