#include "surface/shower_faces.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/translation.h"
#include "geom/polygon.h"
#include "surface/shower_geometry.h"
#include "surface/shower_helpers.h"

namespace qor::model {

using geom::Vec2;

namespace {

// A link that continues the joints of the source face on both axes.
SurfaceLink followingLink(const std::string& sourceKey)
{
    SurfaceLink link;
    link.sourceKey = sourceKey;
    link.followU = true;
    link.followV = true;
    return link;
}

// A failed geometry still finishes the zone as one level face at its edge height, so the later
// faces read their heights from that flat plane.
void flattenFailedGeometry(const ShowerZone& zone, ShowerGeometry& geometry)
{
    SlopePlane plane;
    plane.outline = geom::ccw(zone.polygon);
    plane.polygon = plane.outline;
    plane.h0 = std::max(zone.podium, 0.0) - std::max(zone.recess, 0.0);
    plane.finish();
    geometry.planes = {plane};
}

// One face per slope plane; its frame follows the plane's slope, so face coordinates stay plan x, y.
void slopePlaneFaces(const ShowerGeometry& geometry, const std::string& zoneKey, const std::string& zoneLabel,
                     std::vector<Surface>& faces)
{
    for (const SlopePlane& plane : geometry.planes) {
        Surface face;
        face.key = zoneKey + ":face:" + std::to_string(plane.index);
        face.name = trArgs("%1, грань %2", zoneLabel, plane.index + 1);
        face.kind = SurfaceKind::Floor;
        face.outline = plane.polygon;
        face.holes = plane.holes;
        face.origin = plane.frame.origin;
        face.axisU = plane.frame.axisU;
        face.axisV = plane.frame.axisV;
        face.link = followingLink("floor");
        faces.push_back(std::move(face));
    }
}

// All faces of one zone, in the order the face list relies on: every face after its link source.
void zoneFaces(const Room& room, const geom::Polygon& contour, const ShowerZone& zone, std::vector<Surface>& faces)
{
    const std::string zoneKey = "shower:" + zone.id;
    const std::string zoneLabel = showerZoneLabel(zone);
    ShowerGeometry geometry = showerGeometry(zone);
    const bool failed = !geometry.error.empty();
    if (failed) flattenFailedGeometry(zone, geometry);

    slopePlaneFaces(geometry, zoneKey, zoneLabel, faces);
    if (!failed && zone.drain.cover == DrainCover::Tile) drainLidFaces(zone, geometry, zoneKey, faces);
    const geom::Polygon& outline = failed ? geometry.planes.front().outline : geometry.outline;
    wallsBelowFloorFaces(contour, outline, geometry, zoneKey, zoneLabel, faces);
    const std::vector<geom::Shape> pieces = curbShapes(room, zone);
    if (pieces.empty()) podiumSideFaces(contour, outline, geometry, zoneKey, zoneLabel, faces);
    curbFaces(contour, zone, geometry, pieces, zoneKey, zoneLabel, faces);
}

}  // namespace

// Positions along the wall axis (origin q, unit e) where the zone edge a–b crosses a break line,
// strictly between the overlap ends.
std::vector<double> wallBreakPositions(const ShowerGeometry& geometry, Vec2 a, Vec2 b, Vec2 q, Vec2 e, double from,
                                       double to)
{
    std::vector<double> positions;
    const Vec2 d = b - a;
    for (const BreakLine& line : geometry.breakLines) {
        const double c = geom::cross(d, line.b - line.a);
        if (std::fabs(c) < 1e-12) continue;
        const double onEdge = geom::cross(line.a - a, line.b - line.a) / c;
        const double onBreak = geom::cross(line.a - a, d) / c;
        if (onEdge < 0.0 || onEdge > 1.0 || onBreak < -1e-9 || onBreak > 1.0 + 1e-9) continue;
        const double g = geom::dot(a + d * onEdge - q, e);
        if (g > from && g < to) positions.push_back(g);
    }
    return positions;
}

void showerZoneFaces(const Room& room, std::vector<Surface>& faces)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    for (const ShowerZone& zone : room.showerZones)
        if (zone.polygon.size() >= 3) zoneFaces(room, contour, zone, faces);
}

void wallsBelowFloorFaces(const geom::Polygon& contour, const geom::Polygon& outline, const ShowerGeometry& geometry,
                          const std::string& zoneKey, const std::string& zoneLabel, std::vector<Surface>& faces)
{
    const std::size_t m = outline.size();
    for (std::size_t i = 0; i < m; ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % m];
        const SegmentOnWall onWall = wallOverlap(contour, a, b, 1.0);
        if (!onWall.found) continue;
        const WallFrame axis = contourWallFrame(contour, onWall.wall);
        const Vec2 q = axis.origin;
        const Vec2 e = axis.along;

        // The zone floor along the wall, probed 0.5 mm into the room, bent at every break line.
        std::vector<double> positions = wallBreakPositions(geometry, a, b, q, e, onWall.from, onWall.to);
        positions.push_back(onWall.from);
        positions.push_back(onWall.to);
        std::sort(positions.begin(), positions.end());
        geom::Polygon polygon;
        double lowest = 0.0;
        for (double g : positions) {
            const double z = slopeHeightAt(geometry, q + e * g + Vec2{e.y, -e.x} * 0.5);
            polygon.push_back({g, z < 0.0 ? z : 0.0});
            lowest = std::min(lowest, polygon.back().y);
        }
        if (lowest > -0.05) continue;
        polygon.push_back({positions.back(), 0.0});
        polygon.push_back({positions.front(), 0.0});
        polygon = geom::ccw(std::move(polygon));
        if (geom::absArea(polygon) < 1.0) continue;

        Surface face;
        face.key = zoneKey + ":wall:" + std::to_string(onWall.wall);
        face.name = trArgs("Стена %1 ниже пола, %2", onWall.wall + 1, zoneLabel);
        face.kind = SurfaceKind::Wall;
        face.outline = std::move(polygon);
        face.origin = {q.x, q.y, 0.0};
        face.axisU = {e.x, e.y, 0.0};
        face.axisV = {0.0, 0.0, 1.0};
        face.link = followingLink("wall:" + std::to_string(onWall.wall));
        faces.push_back(std::move(face));
    }
}

void drainLidFaces(const ShowerZone& zone, const ShowerGeometry& geometry, const std::string& zoneKey,
                   std::vector<Surface>& faces)
{
    const GrateFrame frame = drainGrateFrame(zone);
    // The lid continues the first plane's joints, so without a plane there is nothing to follow.
    if (!lidFits(frame) || geometry.planes.empty()) return;
    Surface lid;
    lid.key = zoneKey + ":insert";
    lid.name = trArgs("Крышка под плитку, %1", showerZoneLabel(zone));
    lid.kind = SurfaceKind::Floor;
    // 6 mm inside the grate on every side: the tray's rim.
    lid.outline = geom::ccw(orientedRect(frame.centre, frame.axis, frame.length - 12.0, frame.width - 12.0));
    lid.origin = {0.0, 0.0, geometry.drainTop};
    lid.link = followingLink(zoneKey + ":face:" + std::to_string(geometry.planes.front().index));
    faces.push_back(std::move(lid));
}

bool showerFaceSubstrate(const Room& room, std::string_view key, BaseMaterial& substrate)
{
    if (!key.starts_with("shower:")) return false;
    // Curbs and podium rims are laid in brick; walls below the floor keep their wall's substrate.
    if (key.find(":curb:") != std::string_view::npos || key.find(":podium:") != std::string_view::npos) {
        substrate = BaseMaterial::Brick;
        return true;
    }
    const std::size_t wall = key.rfind(":wall:");
    if (wall == std::string_view::npos) {
        substrate = room.floorMaterial;
        return true;
    }
    const std::string_view digits = key.substr(wall + 6);
    int index = -1;
    std::from_chars(digits.data(), digits.data() + digits.size(), index);
    const bool known = index >= 0 && static_cast<std::size_t>(index) < room.wallMaterial.size();
    substrate = known ? room.wallMaterial[static_cast<std::size_t>(index)] : BaseMaterial::Concrete;
    return true;
}

}  // namespace qor::model
