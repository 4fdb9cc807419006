#include "room/object_turns.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "model/object.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "room/wall_fit.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The room vector of a local vector of an object turned by `degrees`.
Vec2 turnedBy(Vec2 v, double degrees)
{
    const double c = std::cos(degrees * geom::kDegree);
    const double s = std::sin(degrees * geom::kDegree);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The frame of the named wall, or of the wall nearest to the point for -1; the index goes to `wall`,
// -1 when there is no usable wall (fewer than three points, or a wall shorter than 1e-6 mm).
WallFrame chosenWall(const Room& room, Vec2 point, int& wall)
{
    if (wall < 0) wall = nearestWallOf(room, point).wall;
    const WallFrame frame = wall < 0 ? WallFrame{} : ccwWallFrame(geom::ccw(room.contour), wall);
    if (!frame.valid || frame.length < 1e-6) {
        wall = -1;
        return {};
    }
    return frame;
}

double directionAngle(Vec2 v) { return normalizeAngle(std::atan2(v.y, v.x) / geom::kDegree); }

}  // namespace

Vec2 objectFootprintCentre(const Object& object, const Asset& asset)
{
    return objectToRoom(object, {0.0, -objectSize(object, asset)[1] / 2});
}

double normalizeAngle(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a <= -180.0) a += 360.0;
    if (a > 180.0) a -= 360.0;
    return std::abs(a) < 1e-9 ? 0.0 : a;
}

void rotateObjectAboutCentre(const Object& object, const Asset& asset, double turn, double& x, double& y,
                             double& angle)
{
    const Vec2 centre = objectFootprintCentre(object, asset);
    const Vec2 p = centre + turnedBy(Vec2{object.pos[0], object.pos[1]} - centre, turn);
    x = p.x;
    y = p.y;
    angle = normalizeAngle(object.rot + turn);
}

int turnObjectToWall(Object& object, const Room& room, const Asset& asset, int wall)
{
    const Vec2 centre = objectFootprintCentre(object, asset);
    const WallFrame frame = chosenWall(room, centre, wall);
    if (wall < 0) return -1;
    object.rot = directionAngle(frame.along);
    // The footprint middle stays: the insertion point lies depth/2 behind it along the new back.
    const Vec2 p = centre + turnedBy({0.0, objectSize(object, asset)[1] / 2}, object.rot);
    object.pos[0] = p.x;
    object.pos[1] = p.y;
    return wall;
}

int snapObjectToWall(Object& object, const Room& room, const Asset& asset, int wall, double gap)
{
    const Vec2 centre = objectFootprintCentre(object, asset);
    const WallFrame frame = chosenWall(room, centre, wall);
    if (wall < 0) return -1;
    const double w = objectSize(object, asset)[0];
    const double along = geom::dot(centre - frame.origin, frame.along);
    const double t = frame.length > w ? std::clamp(along, w / 2, frame.length - w / 2) : frame.length / 2;
    const Vec2 p = frame.origin + frame.along * t + frame.inward * gap;
    object.pos[0] = p.x;
    object.pos[1] = p.y;
    object.rot = directionAngle(frame.along);
    object.wall = wall;
    object.wallCorner = -2;
    return wall;
}

}  // namespace qor::model
