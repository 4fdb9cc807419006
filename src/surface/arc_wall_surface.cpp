#include "surface/arc_wall_surface.h"

#include <algorithm>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/room_walls.h"

namespace qor::model {
namespace {

using geom::Vec2;

// How far the outer windows reach, so that whatever lies before the first flat piece, beyond the
// last or at any height is still kept: far outside any room.
constexpr double kFar = 10'000'000.0;

geom::Polygon shiftedAlong(geom::Polygon poly, double dx)
{
    for (Vec2& p : poly) p.x += dx;
    return poly;
}

// Appends a segment's top profile at its offset on the run. Where two segments meet, both give a
// point at the joint; only the first is kept.
void appendTopLine(geom::Polygon& top, const std::vector<Vec2>& profile, double offset)
{
    for (const Vec2& p : profile) {
        const double x = p.x + offset;
        if (top.empty() || x > top.back().x + 1e-6) top.push_back({x, p.y});
    }
}

}  // namespace

Surface arcWallSurface(const Room& room, const WallRun& run,
                       const std::vector<std::vector<geom::Polygon>>& holesBySegment)
{
    Surface face;
    face.key = wallKey(run.first);
    face.name = trArgs("Стена %1, радиусная (%2 мм по дуге)", room.wallNumber(run.first), mmText(run.length));
    face.kind = SurfaceKind::Wall;

    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    geom::Polygon top;
    const std::size_t count = std::min(run.segments.size(), run.offsets.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int k = run.segments[i];
        // A run that does not belong to this room names segments it may not have.
        if (k < 0 || k >= n) continue;
        const WallFrame axis = contourWallFrame(contour, k);
        if (!(axis.length > 0.0)) continue;
        const double o = run.offsets[i];
        appendTopLine(top, wallTopProfile(room, k), o);

        // Each piece's frame is placed so that the run's own coordinate x maps onto it unchanged.
        const Vec2 start = axis.origin - axis.along * o;
        face.segments.push_back({o, o + axis.length, {start.x, start.y, 0.0},
                                 {axis.along.x, axis.along.y, 0.0}, {0.0, 0.0, 1.0}});
    }
    face.holes = runCutouts(run, holesBySegment);

    face.outline = {{0.0, 0.0}, {run.length, 0.0}};
    face.outline.insert(face.outline.end(), top.rbegin(), top.rend());
    if (!face.segments.empty()) {
        face.origin = face.segments.front().origin;
        face.axisU = face.segments.front().axisU;
        face.axisV = face.segments.front().axisV;
    }
    return face;
}

std::vector<geom::Polygon> runCutouts(const WallRun& run, const std::vector<std::vector<geom::Polygon>>& bySegment)
{
    std::vector<geom::Polygon> moved;
    const std::size_t count = std::min(run.segments.size(), run.offsets.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int k = run.segments[i];
        if (k < 0 || static_cast<std::size_t>(k) >= bySegment.size()) continue;
        for (const geom::Polygon& cutout : bySegment[k]) moved.push_back(shiftedAlong(cutout, run.offsets[i]));
    }
    return moved;
}

std::vector<FacetPart> splitAlongFacets(const Surface& face, const geom::Shape& shape, Vec2 origin)
{
    if (face.segments.empty()) return {{shape, {face.origin, face.axisU, face.axisV}}};
    std::vector<FacetPart> parts;
    const std::size_t last = face.segments.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const SurfaceSegment& s = face.segments[i];
        const double x0 = i == 0 ? -kFar : s.from - origin.x;
        const double x1 = i == last ? kFar : s.to - origin.x;
        // A reversed range would turn into a real window once the rectangle is made counter-clockwise.
        if (!(x1 > x0)) continue;
        for (geom::Shape& piece : geom::clipTo(shape, geom::rect(x0, -kFar, x1 - x0, 2.0 * kFar)))
            parts.push_back({std::move(piece), {s.origin, s.axisU, s.axisV}});
    }
    return parts;
}

}  // namespace qor::model
