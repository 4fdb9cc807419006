// How a wall carries a point: the old wall's frame and its successor's, and the one way a point
// is placed by its distances from two lines.

#include <algorithm>
#include <cmath>

#include "room/mount/wall_moves.h"

namespace qor::model::mount {

// A wall of the map with a length to carry along; invalid for a bad index or a wall under 1e-9 mm.
WallFrame usableFrame(const geom::Polygon& contour, int i)
{
    const WallFrame frame = contourWallFrame(contour, i);
    return frame.valid && frame.length >= 1e-9 ? frame : WallFrame{};
}

WallMove wallMove(const WallMap& map, int oldWall, const WallPiece& piece)
{
    WallMove move;
    move.shift = piece.shift;
    move.from = usableFrame(map.oldContour, oldWall);
    move.to = usableFrame(map.newContour, piece.newWall);
    move.newWall = piece.newWall;
    move.valid = map.oldContour.size() >= 3 && move.from.valid && move.to.valid;
    return move;
}

// The move of the old wall at a position along it, invalid when the wall has no successor there.
WallMove moveAt(const WallMap& map, int oldWall, double position, int stretch)
{
    const WallPiece* piece = map.pieceAt(oldWall, position, stretch);
    return piece ? wallMove(map, oldWall, *piece) : WallMove{};
}

bool boundToOldWall(const std::vector<int>* bound, int wall, const WallMap& map)
{
    if (!bound || boundTo(bound, wall)) return true;
    return map.sameOldCurve(wall, wall) &&
           std::any_of(bound->begin(), bound->end(), [&map, wall](int j) { return map.sameOldCurve(j, wall); });
}

// Whether the contact has a point on the wall itself, not on its line beyond its ends.
bool touchesWithin(const WallFrame& frame, const WallContact& c)
{
    return c.points > 0 && c.hi >= -kWallContactTolerance && c.lo <= frame.length + kWallContactTolerance;
}

// Whether the outline is bound to the wall: always when it keeps no list of walls (`bound` null).
bool boundTo(const std::vector<int>* bound, int wall)
{
    return !bound || std::find(bound->begin(), bound->end(), wall) != bound->end();
}

bool meetLines(geom::Vec2 n1, double c1, geom::Vec2 n2, double c2, geom::Vec2& q, double sharpest)
{
    const double det = geom::cross(n1, n2);
    if (std::abs(det) <= sharpest) return false;
    q = {(c1 * n2.y - c2 * n1.y) / det, (n1.x * c2 - n2.x * c1) / det};
    return true;
}

bool meetAt(const WallFrame& a, double da, const WallFrame& b, double db, geom::Vec2& q, double sharpest)
{
    return meetLines(a.inward, da + geom::dot(a.inward, a.origin), b.inward, db + geom::dot(b.inward, b.origin), q,
                     sharpest);
}

// Whether the point lies between the wall's ends, seen along it.
bool withinEnds(const WallFrame& wall, geom::Vec2 q)
{
    const double t = wall.position(q);
    return t >= -1e-6 && t <= wall.length + 1e-6;
}

}  // namespace qor::model::mount
