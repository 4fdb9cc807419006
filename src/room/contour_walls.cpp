#include "room/contour_walls.h"

#include <algorithm>
#include <cmath>

namespace qor::model {

using geom::Vec2;

WallFrame contourWallFrame(const geom::Polygon& contour, int segment)
{
    const int n = static_cast<int>(contour.size());
    if (segment < 0 || segment >= n) return {};
    WallFrame frame;
    frame.origin = contour[(segment + 1) % n];
    const Vec2 d = contour[segment] - frame.origin;
    frame.length = std::hypot(d.x, d.y);
    // A wall without length still gets a unit direction, so that frames built on it stay valid.
    frame.along = frame.length < 1e-9 ? Vec2{1.0, 0.0} : d * (1.0 / frame.length);
    frame.inward = {frame.along.y, -frame.along.x};
    frame.valid = frame.length > 0.0;
    return frame;
}

HeldEnds heldEnds(Vec2 start, Vec2 end, Vec2 startAfter, Vec2 endAfter)
{
    constexpr double kSamePoint = 1e-6;
    const Vec2 startMove = startAfter - start;
    const Vec2 endMove = endAfter - end;
    if (geom::distance(endMove, startMove) < kSamePoint) return HeldEnds::Whole;
    if (geom::length(endMove) < kSamePoint) return HeldEnds::End;
    if (geom::length(startMove) < kSamePoint) return HeldEnds::Start;
    return HeldEnds::Neither;
}

double carryShift(const WallFrame& oldWall, const WallFrame& newWall)
{
    switch (heldEnds(oldWall.origin, oldWall.end(), newWall.origin, newWall.end())) {
    case HeldEnds::Whole: return 0.0;
    case HeldEnds::End: return newWall.length - oldWall.length;
    case HeldEnds::Start:
    case HeldEnds::Neither: break;
    }
    return geom::dot(oldWall.origin - newWall.origin, newWall.along);
}

double turnedCarryShift(const WallFrame& oldWall, const WallFrame& newWall)
{
    if (heldEnds(oldWall.origin, oldWall.end(), newWall.origin, newWall.end()) != HeldEnds::Neither)
        return carryShift(oldWall, newWall);
    // The crossing lies a = -depth / sine along the old line from the old origin, and the shift is
    // the old origin's projection plus a (cosine - 1); written with sine / (1 + cosine), it needs no
    // division by the sine and becomes the projection as the turn goes to nothing. Turned a right
    // angle or more, the wall keeps the projection: the crossing runs off as the turn nears a half.
    const double cosine = geom::dot(oldWall.along, newWall.along);
    const double projected = geom::dot(oldWall.origin - newWall.origin, newWall.along);
    if (cosine <= 0.0) return projected;
    const double sine = geom::cross(oldWall.along, newWall.along);
    return projected + newWall.depth(oldWall.origin) * sine / (1.0 + cosine);
}

Vec2 carryOnWall(const WallFrame& from, const WallFrame& to, double shift, Vec2 p)
{
    // A wall moved parallel to itself moves what stands on it by its own step, which the frame's
    // directions, not quite of unit length, would round off.
    if (from.along == to.along) return p + (to.origin - from.origin) + to.along * shift;
    return to.at(from.position(p) + shift, from.depth(p));
}

SegmentOnWall segmentWall(const geom::Polygon& contour, Vec2 a, Vec2 b)
{
    for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
        const WallFrame w = contourWallFrame(contour, i);
        if (std::abs(w.depth(a)) > 1.0 || std::abs(w.depth(b)) > 1.0) continue;
        const double sa = w.position(a);
        const double sb = w.position(b);
        const double lo = std::min(sa, sb);
        const double hi = std::max(sa, sb);
        const double from = std::max(lo, 0.0);
        const double to = std::min(hi, w.length);
        if (to - from > 1.0) return {true, i, from, to, lo >= -1.0 && hi <= w.length + 1.0};
    }
    return {};
}

}  // namespace qor::model
