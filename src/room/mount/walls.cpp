// What stands against one wall, or a block or a zone bound to the walls it touches: it goes as one
// piece with the wall whose line moves where it stands.

#include <algorithm>
#include <cmath>
#include <span>

#include "room/mount/wall_moves.h"

namespace qor::model::mount {

namespace {

// What touches walls, in no corner that moves, follows the wall it touches whose line moves there,
// the longest such contact if it touches several, a contact at a point when it has no longer one;
// invalid when it touches none that moves. Walls the edit makes one (the bowed part of a split wall
// straightened in line with the other part) are one wall: the outline goes with the part it stands
// along longest, not with another it reaches at their joint. So along a wall that ran along plan
// walls drawn in line, it goes with the stretch it stands along most, as an outline from wall to
// wall does, not with the one its middle stands on: along three parts, the middle one may be shorter
// under it than one at its end.
WallMove contactMove(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    // How long the outline stands along each bound wall; -1 where it touches none of it. A contact on
    // the wall's line beyond its ends is with no part of this wall.
    const int walls = static_cast<int>(map.pieces.size());
    std::vector<WallContact> contacts(static_cast<std::size_t>(walls));
    std::vector<double> along(static_cast<std::size_t>(walls), -1.0);
    for (int i = 0; i < walls; ++i) {
        const WallFrame frame = ccwWallFrame(map.oldContour, i);
        if (!boundTo(&bound, i) || !frame.valid) continue;
        WallContact& c = contacts[static_cast<std::size_t>(i)];
        c = footprintContact(frame, footprint);
        if (c.points > 0 && c.hi > 0.0 && c.lo < frame.length) along[static_cast<std::size_t>(i)] = c.hi - c.lo;
    }
    const SameCurve same{map, true};
    const auto besideLongerPart = [&](int i) {
        for (int j = 0; j < walls; ++j)
            if (j != i && along[static_cast<std::size_t>(j)] > along[static_cast<std::size_t>(i)] && same.oneWall(i, j))
                return true;
        return false;
    };
    WallMove chosen;
    double longest = -1.0;
    for (int i = 0; i < walls; ++i) {
        const double length = along[static_cast<std::size_t>(i)];
        if (length < 0.0 || !(length > longest) || besideLongerPart(i)) continue;
        const WallFrame frame = ccwWallFrame(map.oldContour, i);
        const WallContact& c = contacts[static_cast<std::size_t>(i)];
        const double middle = (c.lo + c.hi) / 2;
        const WallMove move = moveAt(map, i, middle, map.mainStretch(i, c.lo, c.hi));
        if (!move.moves(frame.origin + frame.along * middle)) continue;
        chosen = move;
        longest = length;
    }
    return chosen;
}

}  // namespace

// How a block or a shower zone of this outline goes with the walls it is bound to: with the corner it
// stands in, of the room, the walls' lines or a straight wall's line and a curved wall's face, else
// against a curved wall, else with the wall it touches longest.
WallMove blockMove(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    if (footprint.empty() || bound.empty()) return {};
    const WallMove corner = cornerMove(map, footprint, -1, kWallContactTolerance, &bound);
    if (corner.valid) return corner;
    const WallMove curvedFace = curvedFaceCornerMove(map, footprint, bound);
    if (curvedFace.valid) return curvedFace;
    const WallMove curve = againstCurveMove(map, footprint, bound);
    return curve.valid ? curve : contactMove(map, footprint, bound);
}

// The walls an outline is bound to, numbered as the walls carry on: each as every piece the outline's
// contact with it before the edit runs along and, where the edit bows or straightens the wall's face,
// every wall of its new face the outline stands on after it, else the piece nearest the contact's
// middle; a wall with no piece is left out.
void renumberBound(std::vector<int>& bound, const WallMap& map, const geom::Polygon& before,
                   const geom::Polygon& after)
{
    const auto standsOn = [&map, &after](int newWall) {
        const WallFrame frame = usableFrame(map.newContour, newWall);
        return frame.valid && touchesWithin(frame, footprintContact(frame, after));
    };
    // A wall turned into an arc goes on as every segment of the curve, those in its middle too, which
    // carry no place of the straight wall; a curve straightened goes on as the straight wall, which
    // carries no place of the curve's segments.
    const auto curveOf = [&map](std::span<const WallPiece> pieces) {
        std::vector<int> walls;
        for (int j = 0; j < static_cast<int>(map.newContour.size()); ++j)
            if (std::any_of(pieces.begin(), pieces.end(),
                            [&map, j](const WallPiece& p) { return p.newWall == j || map.sameCurve(p.newWall, j); }))
                walls.push_back(j);
        return walls;
    };
    std::vector<int> now;
    for (const int wall : bound) {
        const WallFrame frame = ccwWallFrame(map.oldContour, wall);
        if (!frame.valid || !map.hasPieces(wall)) continue;
        const WallContact c = footprintContact(frame, before);
        // A wall the edit parted (bowed into an arc's sides, or split by a column) binds every part
        // the outline stood against, the one at a corner of the room included. Parts of a wall the
        // edit only moves out of line bind those alone: a part whose joint the edit brings up to the
        // outline is no wall it was put against, and bound to it the outline would stand in the joint
        // as in a corner, which a typed length of the part would then take it along with. Nor is a part
        // it runs along no further than a contact reaches: its edge where the wall was split, it only
        // touches that part's end.
        const std::size_t had = now.size();
        if (c.points > 0) {
            for (const WallPiece& piece : map.pieces[wall])
                if (piece.newWall >= 0 && std::min(piece.to, c.hi) - std::max(piece.from, c.lo) > kWallContactTolerance)
                    now.push_back(piece.newWall);
            if (faceBowedOrStraightened(map, wall))
                for (const int j : curveOf(map.pieces[wall]))
                    if (standsOn(j)) now.push_back(j);
        }
        if (now.size() > had) continue;
        const double middle = c.points > 0 ? (c.lo + c.hi) / 2 : frame.length / 2;
        const WallPiece* piece = map.pieceAt(wall, std::clamp(middle, 0.0, frame.length));
        if (piece && piece->newWall >= 0) now.push_back(piece->newWall);
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    bound = std::move(now);
}

// The move of the object's own wall where it stands; invalid when it has none or the wall is gone.
const WallPiece* pieceStoodOn(const WallMap& map, int wall, geom::Vec2 at)
{
    const WallPiece* piece = map.hasPieces(wall) ? map.pieceAt(wall, map.oldWallPosition(wall, at)) : nullptr;
    if (!piece) return nullptr;
    // A wall drawn back through its far end runs against its old way; a segment of a curve bowed deep
    // may run so too, bowed or straightened again, and still holds what stood on the wall there.
    const WallMove move = wallMove(map, wall, *piece);
    const bool back = move.valid && geom::dot(move.from.along, move.to.along) < 0.0;
    const bool curve = map.sameCurve(piece->newWall, piece->newWall) || map.sameOldCurve(wall, wall);
    return back && !curve ? nullptr : piece;
}

WallMove ownWallMove(const WallMap& map, const Object& object)
{
    const WallPiece* piece = pieceStoodOn(map, object.wall, {object.pos[0], object.pos[1]});
    return piece ? wallMove(map, object.wall, *piece) : WallMove{};
}

// The object goes with the block it stands on or the corner it stands in, its wall renumbered as its
// wall carries on.
void followMove(Object& object, const WallMap& map, const WallMove& move)
{
    const geom::Vec2 at{object.pos[0], object.pos[1]};
    const WallPiece* piece = pieceStoodOn(map, object.wall, at);
    // Its wall gone from the room, it stands free where it stood, in no corner of a wall either; a
    // wall drawn back through its far end takes it nowhere.
    const bool turnedOver = !piece && map.hasPieces(object.wall) &&
                            map.pieceAt(object.wall, map.oldWallPosition(object.wall, at));
    if (object.wall >= 0 && !piece) object.wallCorner = -1;
    object.wall = piece ? piece->newWall : -1;
    if (turnedOver || !move.valid || move.still()) return;
    const geom::Vec2 moved = move.carry(at);
    object.pos[0] = moved.x;
    object.pos[1] = moved.y;
    object.rot += move.turnDegrees();
}

}  // namespace qor::model::mount

namespace qor::model {

void Object::followWall(const WallMap& map)
{
    // An infinite position is near no piece: the object then stands free where it is.
    mount::followMove(*this, map, mount::ownWallMove(map, *this));
}

}  // namespace qor::model
