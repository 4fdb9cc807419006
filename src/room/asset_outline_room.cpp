// Asset outlines placed in a room: an object's plan silhouettes and edge lines, and the object as seen
// along a vertical view line (a wall elevation or a section).

#include <array>
#include <cmath>
#include <numbers>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/object.h"
#include "room/asset_outline.h"
#include "room/object_geometry.h"

namespace qor::model {
namespace {

using geom::Vec2;
using Polylines = std::vector<std::vector<Vec2>>;

// Below this a scale factor or a projected axis counts as zero.
constexpr double kTiny = 1e-9;
// View angles within this many degrees of 0 (360) or 270 use the plain outline's lists.
constexpr double kAngleTolerance = 0.05;

// Every point (u, v) of the asset's polylines scaled, mirrored, turned and moved into the room.
Polylines outlineInRoom(const Object& object, const Asset& asset, const Polylines& lines, bool counterClockwise)
{
    Polylines room;
    room.reserve(lines.size());
    for (const std::vector<Vec2>& line : lines) {
        std::vector<Vec2> mapped;
        mapped.reserve(line.size());
        for (const Vec2& p : line) {
            const std::array<double, 3> local = objectAnchor(object, asset, {p.x, p.y, 0.0});
            mapped.push_back(objectToRoom(object, {local[0], local[1]}));
        }
        room.push_back(counterClockwise ? geom::ccw(std::move(mapped)) : std::move(mapped));
    }
    return room;
}

// The object's outline lists as seen along the view line from `origin` in the unit direction `dir`:
// x along the line, y the height above the floor. The view angle between the object's model and
// the line picks the lists: the plain front view, the plain side view, or an outline made for that
// angle.
Polylines objectElevation(const Object& object, const Asset& asset, Vec2 origin, Vec2 dir, bool lines)
{
    const Vec2 u = objectToRoom(object, {1.0, 0.0}) - objectToRoom(object, {0.0, 0.0});
    const auto [sx, sy, sz] = objectAnchor(object, asset, {1.0, 1.0, 1.0});
    if (std::abs(sx) < kTiny || std::abs(sy) < kTiny) return {};
    const double x = geom::dot(dir, u) * sx;
    const double y = (dir.y * u.x - dir.x * u.y) * sy;
    const double m = std::hypot(x, y);
    if (m < kTiny) return {};

    // A mirrored model is seen from the opposite side, its points flipped along the line.
    double theta = std::atan2(y, x) * 180.0 / std::numbers::pi;
    double w = m;
    if (sx * sy < 0.0) {
        theta += 180.0;
        w = -m;
    }
    const double angle = std::fmod(std::round(theta * 10.0) / 10.0 + 720.0, 360.0);

    const bool front = angle < kAngleTolerance || angle > 360.0 - kAngleTolerance;
    const bool side = std::abs(angle - 270.0) < kAngleTolerance;
    const auto outline = front || side ? assetOutline(asset) : assetOutline(asset, angle);
    if (!outline) return {};
    const double e = side ? -1.0 : 1.0;
    const Polylines& chosen = side ? (lines ? outline->sideLines : outline->sideShapes)
                                   : (lines ? outline->frontLines : outline->frontShapes);

    const Vec2 pos{object.pos[0], object.pos[1]};
    const double along = geom::dot(pos - origin, dir);
    Polylines result;
    result.reserve(chosen.size());
    for (const std::vector<Vec2>& line : chosen) {
        std::vector<Vec2> mapped;
        mapped.reserve(line.size());
        for (const Vec2& p : line) mapped.push_back({along + e * w * p.x, sz * p.y + object.pos[2]});
        result.push_back(lines ? std::move(mapped) : geom::ccw(std::move(mapped)));
    }
    return result;
}

}  // namespace

std::vector<geom::Polygon> objectOutline(const Object& object, const Asset& asset)
{
    const auto outline = assetOutline(asset);
    return outline ? outlineInRoom(object, asset, outline->planShapes, true) : Polylines{};
}

std::vector<std::vector<Vec2>> objectPlanLines(const Object& object, const Asset& asset)
{
    const auto outline = assetOutline(asset);
    return outline ? outlineInRoom(object, asset, outline->planLines, false) : Polylines{};
}

std::vector<geom::Polygon> objectElevationOutline(const Object& object, const Asset& asset, Vec2 origin,
                                                  Vec2 direction)
{
    return objectElevation(object, asset, origin, direction, false);
}

std::vector<std::vector<Vec2>> objectElevationLines(const Object& object, const Asset& asset, Vec2 origin,
                                                    Vec2 direction)
{
    return objectElevation(object, asset, origin, direction, true);
}

}  // namespace qor::model
