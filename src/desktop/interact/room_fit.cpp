// The room under a point, rectangles from corners and the fitting of a drawn rectangle into a room.
#include "desktop/interact/room_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/contour_walls.h"

namespace qor::desktop {

using geom::Vec2;

namespace {

bool holds(const model::Room& room, Vec2 point) { return room.contour.size() >= 3 && geom::contains(room.contour, point); }

// The least and greatest projections of the points on an axis.
std::pair<double, double> extent(const geom::Polygon& points, Vec2 origin, Vec2 axis)
{
    // The axis must have unit length for the result to be in millimetres. Without points the range
    // stays inverted, from +infinity to -infinity.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const Vec2& p : points) {
        const double v = geom::dot(p - origin, axis);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

// The drawn rectangle's box snapped to the contour's box; the drawn rectangle when the box collapses.
geom::Polygon boxCandidate(const geom::Polygon& rectangle, const geom::Polygon& contour, double tolerance)
{
    geom::Box box = geom::bounds(rectangle);
    const geom::Box room = geom::bounds(contour);
    snapSpan(box.minX, box.maxX, room.minX, room.maxX, tolerance);
    snapSpan(box.minY, box.maxY, room.minY, room.maxY, tolerance);
    // A rectangle outside the room comes back from snapSpan inverted: x 5000 to 6000 against a
    // room of 0 to 4000 becomes 5000 to 4000, a width of -1000, so the box is dropped here.
    if (box.maxX - box.minX > 1.0 && box.maxY - box.minY > 1.0)
        return {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
    return rectangle;
}

// The largest hole-free piece of the contour inside the candidate, when it has at least 100 mm².
std::optional<geom::Polygon> clippedPiece(const geom::Polygon& contour, const geom::Polygon& candidate)
{
    const std::vector<geom::Shape> pieces = geom::clipTo(geom::Shape{contour, {}}, geom::ccw(candidate));
    const geom::Shape* best = nullptr;
    double bestArea = 0.0;
    for (const geom::Shape& piece : pieces) {
        // The result is a single outline and could not carry the holes of such a piece.
        if (!piece.holes.empty()) continue;
        const double a = geom::absArea(piece.outer);
        if (!best || a > bestArea) {
            best = &piece;
            bestArea = a;
        }
    }
    if (!best || bestArea < 100.0) return std::nullopt;
    return best->outer;
}

}  // namespace

std::string roomAt(const model::Project& project, Vec2 point, const std::string& preferredRoomId)
{
    // The preferred room is tried first so that it wins where contours overlap; when it misses the
    // point, project order decides.
    if (!preferredRoomId.empty())
        for (const model::Room& room : project.rooms)
            if (room.id == preferredRoomId && holds(room, point)) return room.id;
    for (const model::Room& room : project.rooms)
        if (holds(room, point)) return room.id;
    return {};
}

geom::Polygon rectangleFromCorners(Vec2 corner, Vec2 opposite)
{
    // Sorting each axis lets the drag run in any direction: corners (300, 50) and (100, 200) give
    // x 100 to 300 and y 50 to 200.
    const double x0 = std::min(corner.x, opposite.x), x1 = std::max(corner.x, opposite.x);
    const double y0 = std::min(corner.y, opposite.y), y1 = std::max(corner.y, opposite.y);
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

void snapSpan(double& low, double& high, double lowerBound, double upperBound, double tolerance)
{
    // Noted before clipping, because a clipped end lands exactly on its bound and would then look
    // like one that was merely near it.
    const bool wasBelow = low < lowerBound;
    const bool wasAbove = high > upperBound;
    low = std::max(low, lowerBound);
    high = std::min(high, upperBound);
    const bool nearLow = low - lowerBound <= tolerance;
    const bool nearHigh = upperBound - high <= tolerance;
    // Measured after clipping, so the shifts below keep the visible size. It is negative when the
    // span lies wholly outside the bounds, and callers check for that.
    const double length = high - low;
    // Near both bounds the span is stretched instead of shifted: 30 to 980 within 0 to 1000 at
    // tolerance 50 becomes 0 to 1000.
    if (nearLow && nearHigh) {
        low = lowerBound;
        high = upperBound;
    } else if (nearLow && !wasBelow) {
        // Shifted with its length kept: 30 to 530 within 0 to 1000 at tolerance 50 becomes 0 to
        // 500.
        low = lowerBound;
        high = lowerBound + length;
    } else if (nearHigh && !nearLow && !wasAbove) {
        high = upperBound;
        low = upperBound - length;
    }
}

std::optional<geom::Polygon> alignRectToWall(const geom::Polygon& rectangle, const geom::Polygon& contour,
                                             double tolerance)
{
    std::optional<geom::Polygon> result;
    double best = 0.0;
    const std::size_t n = contour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const model::WallFrame wall = model::contourWallFrame(contour, static_cast<int>(i));
        const double len = wall.length;
        if (len < 1.0) continue;
        // Measured from point i, the frame's far end, the way the contour runs.
        const Vec2 s = contour[i];
        const Vec2 t = wall.along * -1.0;
        const Vec2 nrm = wall.inward;
        // The extents replace the drawn rectangle by its bounding box in the wall's own axes,
        // which is what turns it parallel to the wall. Here a runs along the wall and d into the
        // room.
        auto [a0, a1] = extent(rectangle, s, t);
        auto [d0, d1] = extent(rectangle, s, nrm);
        // Skips a wall when the rectangle starts deeper than the tolerance, lies wholly behind the
        // wall or past either end, or is no closer than the best so far. With tolerance 50, d from
        // -30 to 400 qualifies with a measure of 30.
        if (d0 > tolerance || d1 <= 0.0 || a1 <= 0.0 || a0 >= len || (result && !(std::abs(d0) < best))) continue;
        const double measure = std::abs(d0);
        // The depth reaches to the contour point farthest from this wall, so in an L-shaped room
        // the result can still cross the contour; fitRectToRoom tests for that.
        const double depth = std::max(0.0, extent(contour, s, nrm).second);
        snapSpan(d0, d1, 0.0, depth, tolerance);
        snapSpan(a0, a1, 0.0, len, tolerance);
        if (d1 - d0 < 20.0 || a1 - a0 < 20.0) continue;
        // Set only once the snapped size has passed, so a wall giving a sliver under 20 mm does
        // not shut out a farther one.
        best = measure;
        const auto at = [&](double a, double d) { return s + a * t + d * nrm; };
        result = geom::Polygon{at(a0, d0), at(a1, d0), at(a1, d1), at(a0, d1)};
    }
    return result;
}

bool insideOrOnContour(const geom::Polygon& contour, const geom::Polygon& polygon)
{
    const std::size_t n = contour.size();
    for (const Vec2& p : polygon) {
        // Snapped corners lie right on the walls, where rounding can put them just outside, hence
        // the edge test below.
        if (geom::contains(contour, p)) continue;
        bool onEdge = false;
        for (std::size_t i = 0; i < n && !onEdge; ++i)
            onEdge = geom::segmentDistance(p, contour[i], contour[(i + 1) % n]) < 0.5;
        if (!onEdge) return false;
    }
    return true;
}

geom::Polygon fitRectToRoom(const geom::Polygon& rectangle, const model::Room& room, double tolerance)
{
    if (rectangle.size() != 4 || room.contour.size() < 3) return rectangle;
    // Wall alignment relies on a counter-clockwise contour, so the order is settled before either
    // candidate is built.
    const geom::Polygon contour = geom::ccw(room.contour);
    const std::optional<geom::Polygon> aligned = alignRectToWall(rectangle, contour, tolerance);
    const geom::Polygon candidate = aligned ? *aligned : boxCandidate(rectangle, contour, tolerance);
    if (insideOrOnContour(contour, candidate)) return candidate;
    // Snapping may have pushed a corner out of a room with a recess. The rectangle as drawn is
    // then preferred, and clipping the candidate is the last resort before giving the drawn one
    // back.
    if (insideOrOnContour(contour, rectangle)) return rectangle;
    return clippedPiece(contour, candidate).value_or(rectangle);
}

}  // namespace qor::desktop
