// Resizing, moving and storing a niche or block edited as a rectangle on a wall elevation.
#include "desktop/interact/elevation_edit.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "desktop/interact/block_calls.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "surface/niche_faces.h"

namespace qor::desktop {

using geom::Box;
using geom::Vec2;

namespace {

// dx snapped so that one of the two moving edges meets the nearest target within the tolerance.
double snapOneAxis(double lo, double hi, double d, const std::vector<double>& targets, double tolerance)
{
    // Without a target in reach the displacement is rounded, not the position: an edge at 103
    // moved by 47 lands at 153.
    double result = roundToTen(d);
    // The small margin lets a gap exactly equal to the tolerance still snap.
    double best = tolerance + 1e-9;
    for (const double edge : {lo, hi})
        for (const double target : targets) {
            // Edges at 100 and 300 moved by 47 reach 147 and 347. With a target at 350 and a
            // tolerance of 5 the gap is 3, so the move becomes 50. On equal gaps the earlier
            // candidate stays, the low edge being tried first.
            const double gap = target - (edge + d);
            if (std::abs(gap) < best) {
                result = d + gap;
                best = std::abs(gap);
            }
        }
    return result;
}

}  // namespace

// The kind and index pairs are what resizeBoxByHandle decodes as sideHandle and index, so the
// numbering of both must change together.
std::vector<EditHandle> boxHandlePoints(const Box& b)
{
    const double mx = (b.minX + b.maxX) / 2, my = (b.minY + b.maxY) / 2;
    return {{0, 0, {b.minX, b.minY}}, {0, 1, {b.maxX, b.minY}}, {0, 2, {b.maxX, b.maxY}}, {0, 3, {b.minX, b.maxY}},
            {1, 0, {mx, b.minY}},     {1, 1, {b.maxX, my}},     {1, 2, {mx, b.maxY}},     {1, 3, {b.minX, my}}};
}

Box resizeBoxByHandle(const Box& box, bool sideHandle, int index, Vec2 point, double faceWidth, double faceHeight,
                      double minimum)
{
    // Limits the point to the face first. The minimum size is applied afterwards and has the last
    // word.
    const double x = std::max(0.0, std::min(point.x, faceWidth));
    const double y = std::max(0.0, std::min(point.y, faceHeight));
    // A side moves one bound, a corner two: corner 2 moves maxX and maxY, side 3 only minX.
    const bool moveMinX = sideHandle ? index == 3 : (index == 0 || index == 3);
    const bool moveMaxX = sideHandle ? index == 1 : (index == 1 || index == 2);
    const bool moveMinY = sideHandle ? index == 0 : (index == 0 || index == 1);
    const bool moveMaxY = sideHandle ? index == 2 : (index == 2 || index == 3);
    Box out = box;
    // The opposite edge stays put and stops the moving one. With x from 100 to 300 and a minimum
    // of 50, dragging the right side to 120 leaves it at 150.
    if (moveMinX) out.minX = std::min(box.maxX - minimum, x);
    if (moveMaxX) out.maxX = std::max(box.minX + minimum, x);
    if (moveMinY) out.minY = std::min(box.maxY - minimum, y);
    if (moveMaxY) out.maxY = std::max(box.minY + minimum, y);
    return out;
}

Vec2 snapBoxMove(const Box& box, Vec2 d, const std::vector<double>& xTargets, const std::vector<double>& yTargets,
                 double tolerance, bool free)
{
    // A free move ignores both target lists and the tolerance.
    if (free) return {roundTenth(d.x), roundTenth(d.y)};
    return {snapOneAxis(box.minX, box.maxX, d.x, xTargets, tolerance),
            snapOneAxis(box.minY, box.maxY, d.y, yTargets, tolerance)};
}

Box clampMoveToFace(const Box& box, double dx, double dy, double faceWidth, double faceHeight)
{
    // Shortens the move instead of the box, so the size is kept. On a face 1000 wide, a box from
    // 200 to 500 moved by 600 is held to 500 and ends at 700 to 1000.
    if (dx > faceWidth - box.maxX)
        dx = faceWidth - box.maxX;
    else if (dx < -box.minX)
        dx = -box.minX;
    if (dy > faceHeight - box.maxY)
        dy = faceHeight - box.maxY;
    else if (dy < -box.minY)
        dy = -box.minY;
    return {box.minX + dx, box.minY + dy, box.maxX + dx, box.maxY + dy};
}

std::vector<DimLine> faceEdgeDims(const Box& b, double faceWidth, double faceHeight)
{
    const double mx = (b.minX + b.maxX) / 2, my = (b.minY + b.maxY) / 2;
    std::vector<DimLine> lines;
    const auto add = [&](Vec2 from, Vec2 to, double gap) {
        // Also drops negative gaps, which arise when the box reaches past a face edge.
        if (gap > 0.5) lines.push_back({from, to, gap});
    };
    add({0, my}, {b.minX, my}, b.minX);
    add({b.maxX, my}, {faceWidth, my}, faceWidth - b.maxX);
    add({mx, 0}, {mx, b.minY}, b.minY);
    add({mx, b.maxY}, {mx, faceHeight}, faceHeight - b.maxY);
    return lines;
}

// Joins all footprint sides lying on the wall line into one stretch from the lowest to the highest
// end, gaps between them included. Both ends of a side must be on the line, so a side that merely
// touches the wall with a corner does not count.
std::optional<std::pair<double, double>> solidExtentAlongWall(const model::Room& room, const model::Solid& solid,
                                                              int wall)
{
    const WallFrame f = wallFrameInside(room, wall);
    if (!f.valid) return std::nullopt;
    const geom::Polygon footprint = geom::ccw(solid.footprint);
    const std::size_t n = footprint.size();
    const auto onWall = [&](Vec2 p) { return std::abs(geom::dot(p - f.origin, f.inward)) <= 1.5; };
    double lo = 1e300, hi = -1e300;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = footprint[i], b = footprint[(i + 1) % n];
        if (!onWall(a) || !onWall(b)) continue;
        for (const Vec2 p : {a, b}) {
            lo = std::min(lo, geom::dot(p - f.origin, f.along));
            hi = std::max(hi, geom::dot(p - f.origin, f.along));
        }
    }
    // With no side on the wall, lo and hi still hold their start values, the difference is hugely
    // negative and this test catches it.
    if (hi - lo < 1.0) return std::nullopt;
    return std::pair{lo, hi};
}

// The box is measured along the wall, the niche's x in its own face. With an offset of 1200, a box
// starting at 1500 is sent as x 300. If no offset is found, the wall position is sent unchanged.
cmd::api::Call nicheEditCall(const model::Room& room, const model::Niche& niche, const Box& box, int wall)
{
    const double offset = model::nicheOffsetOnWall(room, niche, wall).value_or(0.0);
    return {"niche.edit",
            {{"room", room.id}, {"niche", niche.id}, {"x", roundTenth(box.minX - offset)}, {"y", roundTenth(box.minY)},
             {"w", roundTenth(box.maxX - box.minX)}, {"h", roundTenth(box.maxY - box.minY)}}};
}

cmd::api::Call solidElevationEditCall(const model::Room& room, const model::Solid& solid, int wall, const Box& box)
{
    nlohmann::json params{{"room", room.id}, {"solid", solid.id}, {"elevation", roundTenth(box.minY)},
                          {"height", roundTenth(box.maxY - box.minY)}};
    const WallFrame f = wallFrameInside(room, wall);
    const auto extent = f.valid ? solidExtentAlongWall(room, solid, wall) : std::nullopt;
    // Without an extent no polygon is put in the call, which then carries only elevation and
    // height.
    if (extent) {
        const auto [from, to] = *extent;
        // The extent is at least 1 mm long, so the divisor cannot be zero.
        const double scale = (box.maxX - box.minX) / (to - from);
        geom::Polygon moved;
        for (const Vec2& p : geom::ccw(solid.footprint)) {
            const double s = geom::dot(p - f.origin, f.along);
            const double d = geom::dot(p - f.origin, f.inward);
            // Only the position along the wall is scaled; the distance from it stays. For an
            // extent of 1000 to 1600 and a box of 1000 to 1900 the scale is 1.5, and a corner at
            // 1300 goes to 1450.
            moved.push_back(f.origin + (scale * (s - from) + box.minX) * f.along + d * f.inward);
        }
        params["polygon"] = pointsJson(moved);
    }
    return {"solid.edit", params};
}

double roundTenth(double value) { return std::round(value * 10.0) / 10.0; }

double roundToTen(double value) { return std::round(value / 10.0) * 10.0; }

nlohmann::json pointsJson(const geom::Polygon& polygon)
{
    // Starting from an explicit array makes an empty polygon come out as [] and not as null.
    nlohmann::json points = nlohmann::json::array();
    for (const Vec2& p : polygon) points.push_back({roundTenth(p.x), roundTenth(p.y)});
    return points;
}

}  // namespace qor::desktop
