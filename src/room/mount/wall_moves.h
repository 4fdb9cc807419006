#pragma once
// The wall carry's parts, one file per kind of mount: how a wall's frame moves (wall_move.cpp); what
// stands against one wall or is bound to walls (walls.cpp); what stands in a corner (corner.cpp);
// what spans the room between two walls facing each other (span.cpp); a shower zone and its drain
// (zone.cpp), along the joints of its wall's parts (zone_joints.cpp), laid along curved walls
// (curve.cpp) and in a curved wall's corner (curved_corner.cpp); a light fitted on a wall
// (light.cpp). carry.cpp runs them for a wall edit; what stands on a block, hangs on its face or on
// an object goes by host_moves.h, after a wall edit as after any other edit that moves its host.
// What each thing hangs on is decided where a tool places it, by placing.h.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "geom/polygon.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/wall_fit.h"
#include "room/wall_map.h"

namespace qor::model {
struct Catalog;
}

namespace qor::model::mount {

// How an old wall carries a point onto its successor: the same distance into the room, the same
// place along the wall plus the piece's shift, which carryShift works out from the end that stayed.
struct WallMove {
    WallFrame from;  ///< the old wall, its origin moved to the corner for what follows a corner
    WallFrame to;    ///< the same of the new wall
    int newWall = -1;
    double shift = 0.0;
    bool valid = false;

    geom::Vec2 carry(geom::Vec2 p) const { return carryOnWall(from, to, shift, p); }
    // The same frame without a shift gives each point itself; working it out would round it off on
    // a slanted wall, so what stands there would creep on every edit.
    bool still() const { return from.origin == to.origin && from.along == to.along && shift == 0.0; }
    // Whether the point on the old wall's line goes somewhere else.
    bool moves(geom::Vec2 p) const { return valid && !still() && geom::distance(carry(p), p) >= 1e-6; }
    double turnDegrees() const
    {
        const double turn = std::atan2(to.along.y, to.along.x) - std::atan2(from.along.y, from.along.x);
        return std::abs(turn) >= 1e-9 ? turn * 180.0 / std::numbers::pi : 0.0;
    }
};

/// A wall of the contour with a length to carry along; invalid for a bad index or a wall under 1e-9 mm.
WallFrame usableFrame(const geom::Polygon& contour, int i);
/// How the old wall carries a point onto the piece it goes on as.
WallMove wallMove(const WallMap& map, int oldWall, const WallPiece& piece);
/// The move of the old wall at a position along it, invalid when the wall has no successor there; by
/// the pieces of one of its stretches only when one is given (WallMap::pieceAt).
WallMove moveAt(const WallMap& map, int oldWall, double position, int stretch = -1);
/// Whether the contact has a point on the wall itself, not on its line beyond its ends.
bool touchesWithin(const WallFrame& frame, const WallContact& c);
/// Whether the outline is bound to the wall: always when it keeps no list of walls (`bound` null).
bool boundTo(const std::vector<int>* bound, int wall);
/// Whether the outline is bound to the old wall of the map, a curved wall by any of its segments: a
/// bow binds the segments of the curve the outline stands on, and the curve's end segment at a corner
/// it stands in may be none of them, where the faces meet through the face of a third wall there.
bool boundToOldWall(const std::vector<int>* bound, int wall, const WallMap& map);
/// Whether the point lies between the wall's ends, seen along it.
bool withinEnds(const WallFrame& wall, geom::Vec2 q);

/// The sine of the sharpest angle two lines may meet at for a point to be placed by its distances
/// from both.
inline constexpr double kSharpestMeeting = 0.3;
/// The point q with dot(n1, q) = c1 and dot(n2, q) = c2, for unit normals n1 and n2; false where the
/// lines meet at an angle whose sine is `sharpest` (kSharpestMeeting) or less, so that the point is
/// not well fixed.
bool meetLines(geom::Vec2 n1, double c1, geom::Vec2 n2, double c2, geom::Vec2& q, double sharpest = kSharpestMeeting);
/// The point as far from wall a as `da` and from wall b as `db` (meetLines).
bool meetAt(const WallFrame& a, double da, const WallFrame& b, double db, geom::Vec2& q,
            double sharpest = kSharpestMeeting);

/// How far apart a point's distances to the two walls an outline spans between may be for it to
/// stand halfway between them, mm: less than a user could see. A drain there keeps its place to both;
/// a corner of a curve that near to an outline's own point on the curve is that point (alongCurves),
/// and a curve's end no further into a zone's edge than that stays out of it (layInCurveEndCorners);
/// an outline along two parts of a wall as far as that stands along both alike (corner.cpp).
inline constexpr double kHalfway = 0.05;

/// The sine of the angle up to which two lines run alike: an outline's edge along a segment of a curve
/// it was turned with, or a wall an edit did not turn, to the rounding of the contour's points.
inline constexpr double kParallelSine = 1e-6;

/// Whether a valid move keeps the wall's direction, to the rounding of the contour's points.
inline bool unturned(const WallMove& m) { return m.valid && std::abs(geom::cross(m.from.along, m.to.along)) <= kParallelSine; }

/// Whether two segments of a contour are of one curved wall: of the map's old contour or of its new one.
struct SameCurve {
    const WallMap& map;
    bool old = true;
    bool operator()(int a, int b) const { return old ? map.sameOldCurve(a, b) : map.sameCurve(a, b); }
    /// Whether the segments a and b of that contour are parts of one wall on the other side of the
    /// edit: a wall split in parts in line, one of them bowed, was one wall before (old parts both
    /// carried on by it) or is one again once straightened.
    bool oneWall(int a, int b) const;
    /// Whether segment k of that contour is a wall of the joint of a curve's face and the straight
    /// wall's beside it, which follows no plan wall (WallMap::oldJoints, newJoints).
    bool joint(int k) const
    {
        const std::vector<char>& joints = old ? map.oldJoints : map.newJoints;
        return k >= 0 && static_cast<std::size_t>(k) < joints.size() && joints[static_cast<std::size_t>(k)];
    }
};
/// The chord of the curved wall segment `wall` of the contour is part of, as a wall's frame: from the
/// curve's last point to its first, as each segment's frame runs. Invalid for a straight wall, a bad
/// index or a curve whose ends meet.
WallFrame chordFrame(const geom::Polygon& contour, int wall, const SameCurve& same);
/// Whether the edit bows the old wall's face into an arc or straightens it, in part or whole (curve.cpp):
/// a segment of it is curved, or goes on as a curve. Its face is its curve's segments and those of
/// the old walls that go on as the same new walls: a part of a split wall and the curve of its other
/// part straightened into one wall with it.
bool faceBowedOrStraightened(const WallMap& map, int oldWall);

// A wall an outline that spans the room stands against, with where it goes: `axis` 0 for the walls
// facing each other across the span, 1 for a wall across them, as the back wall of a zone from the
// left wall to the right one.
//
// Each point goes with the part of the wall where it stands along it: a wall turned into an arc
// carries the ends of an outline along it to the ends of the curve, where the outline then reaches
// the walls it spans between, and straightened again gives each point back its place.
struct SpanWall {
    int index = -1;
    WallFrame from;
    const WallMap* map = nullptr;
    int axis = 0;
    geom::Vec2 facing;  ///< where the wall looks into the room: a curved wall's chord's, else its own
    /// Of a wall that ran along plan walls drawn in line, carried on stretch by stretch: the stretch
    /// the outline stands along most, whose plan wall every point of it goes with, so that it keeps
    /// against that wall and its shape (but where the edit bows a part of a wall it spans from, or of
    /// the wall an outline laid along curves stands against, a point on that wall goes with the part
    /// it stands on); -1 for a wall carried on as one.
    int stretch = -1;
    /// Of a wall of a corner the outline stands in, the corner's place along the wall: every point
    /// goes with the part of the wall at the corner, so that the outline keeps to that part even
    /// where it reaches past a split of the wall; NaN for a wall each point goes with where it stands.
    double corner = std::numeric_limits<double>::quiet_NaN();
    /// Whether the outline is laid along the curves of the walls it stands against (a zone): where
    /// the edit bows a part of the wall it stands against, its point on the wall's other part then
    /// keeps to that part, its edge from there following the joint and the curve (alongCurves).
    bool laidAlongCurves = false;
    /// Of two parts of the wall an outline laid along the wall stands against, joined at a joint lent
    /// to the outline (jointsLent), the one its far side does not run along, else the one it stands
    /// along less, a part bowed with every segment of its curve: only its points on it go with it
    /// (and those nearer to it, where it `takesNearer`), the others with the main part, as while
    /// the parts were in line; none where the edit parts the two (`partedFromMain`): one of them is
    /// gone, or walls of no part come between them. A step between them, one part made thicker or
    /// thinner, joins them still: its two ends are lent to the outline as a joint is.
    bool besideMain = false;
    bool partedFromMain = false;
    /// Of a part beside the main one: whether it takes every point off it that stands nearer to it than
    /// to the main part too, where no edge of the outline off the wall runs along the main part: an
    /// outline whose points went with the part each stands across from (alongOwnParts) keeps its depth
    /// from each part, not from the main one. So too while they go so (alongOwnParts), where the part
    /// moved across the outline's far side would turn an edge of it back.
    bool takesNearer = false;
    /// Whether a point of the outline on this wall goes with the part of it the point stands on where
    /// the part the outline stands along most would leave the point behind that part's face, or off it
    /// within the wall's contact, or off it at all where the outline is lent a joint (`jointLent`)
    /// (moveAt): for an outline laid along its walls, unless that turns an edge of it back.
    bool followsParts = false;
    /// Whether the outline is lent a joint at an end of this wall (jointsLent): laid along the parts of
    /// its wall, not keeping its shape, a point of it on a part then keeps to that part's face wherever
    /// the part it stands along most would take it off it, into the room as into the wall.
    bool jointLent = false;
    /// Of a segment of a curve, the bowed part of a wall split in parts in line, whether the outline
    /// stands along the straight part further: a point of it off the wall then keeps to that part's
    /// line, the line the whole wall stood on, as it did while the part was bowed, not to the curve's
    /// chord, which leans from the joint of the parts to where the curve's face meets the next wall.
    bool besideStraightPart = false;

    /// The move of the wall where the point stands along it (or at the corner); invalid when the wall
    /// has no successor there: the point then keeps its place to it.
    WallMove moveAt(geom::Vec2 p) const;
};

/// Every point of the outline goes with the part of each wall it stands against where it stands
/// along it, on the wall or off it, not with the part it stands along most (SpanWall::stretch); a part
/// beside the main one takes every point nearer to it than to the main part (SpanWall::takesNearer).
void alongOwnParts(std::vector<SpanWall>& span);

/// Where a point of an outline that spans the room goes with the walls it spans between: it keeps its
/// share of the way across between them and its distance from the wall it stands against.
geom::Vec2 spanPoint(const std::vector<SpanWall>& walls, geom::Vec2 p);

// How a block or a shower zone goes: as one piece with the walls it touches, or, when it spans the
// room, every point of it with the walls it spans between and the wall it stands against, so that
// it reaches both after the edit and keeps its size across them.
struct OutlineMove {
    WallMove whole;              ///< valid when it goes as one piece
    std::vector<SpanWall> span;  ///< the walls it spans between and stands against, when it spans,
                                 ///< or the two walls of a corner it stands in that the edit opens
    /// where the lines of those two walls meet, in that case: the room's corner, or the corner the
    /// walls make across a wall between them
    std::optional<geom::Vec2> openedCorner;
    /// Whether it stands along both walls of a corner the edit leaves too sharp to place it by both,
    /// as placed: the outline carried is then its record of them (ShowerZone::closedCorner).
    bool closesSharp = false;

    bool spans() const { return !span.empty(); }
    bool moves() const { return spans() || (whole.valid && !whole.still()); }
    geom::Vec2 carry(geom::Vec2 p) const { return spans() ? spanPoint(span, p) : whole.carry(p); }
};

/// The walls of the contour an outline is bound to and touches on the wall itself.
std::vector<SpanWall> touchedWalls(const geom::Polygon& contour, const geom::Polygon& footprint,
                                   const std::vector<int>& bound);
/// The first two of the touched walls that face each other across the room; both null when none do.
std::pair<const SpanWall*, const SpanWall*> facingPair(const std::vector<SpanWall>& touched, int walls,
                                                       const WallMap* map = nullptr);
/// The wall of that axis nearest to the point, or null when the outline touches none of it.
const SpanWall* nearestSpanWall(const std::vector<SpanWall>& walls, int axis, geom::Vec2 p);
/// How an outline goes with the walls it is bound to; one bound to none keeps its place. `laidAlongCurves`
/// for an outline laid along the curves of its walls (SpanWall::laidAlongCurves), `followsParts` for one
/// that keeps to the parts of its wall an edit moves out of line, lent their joints (a zone or a block:
/// SpanWall::followsParts, besideMain); `closed` its record of a corner too sharp (closedCorner).
OutlineMove outlineMove(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound,
                        bool laidAlongCurves = false, bool followsParts = false, const geom::Polygon* closed = nullptr);
/// The record of a corner too sharp an outline keeps after the edit: the outline carried where the
/// move says it stands along both walls of one, its record kept while the outline is unchanged, else none.
geom::Polygon closedCornerAfter(const OutlineMove& move, const geom::Polygon& record, const geom::Polygon& before,
                                const geom::Polygon& after);

/// Of the two walls meeting at corner k (an old contour point), the one curved before or after the
/// edit that what stands in the corner does not go along (corner.cpp): where both are curved, the one
/// whose end turns more there; -1 where neither is curved, or both are segments of one curved wall.
int cornerCurvedWall(const WallMap& map, int k);
/// What stands in a corner follows the corner's point (corner.cpp).
WallMove cornerMove(const WallMap& map, const geom::Polygon& footprint, int along = -1,
                    double reach = kWallContactTolerance, const std::vector<int>* bound = nullptr, int only = -1);
/// The two walls of a corner an outline bound to both stands in, when the edit opens or closes it: a
/// corner of the room, or the corner the lines of two walls with walls between them make, where the
/// outline runs along both; by the walls as its record `closed` says it was last placed along them
/// where the corner was too sharp before the edit. `closesSharp` is set where the edit leaves such a
/// corner too sharp; `at` gets where the two walls' lines meet.
std::vector<SpanWall> openedCorner(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound,
                                   const geom::Polygon* closed = nullptr, bool* closesSharp = nullptr,
                                   geom::Vec2* at = nullptr);
/// The corner of its wall an object stands in, followed along the wall.
WallMove objectCornerMove(const WallMap& map, Object& object, const Catalog* catalog);

/// How a block or a shower zone of this outline goes with the walls it is bound to, as one piece.
WallMove blockMove(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound);
/// How an outline against one wall only, curved before or after the edit, goes with it as one piece
/// (curve.cpp): with the segment its edge runs along, as far off the wall's new face as off its old
/// one; invalid for an outline against no such wall.
WallMove againstCurveMove(const WallMap& map, const geom::Polygon& outline, const std::vector<int>& bound);
/// The walls an outline is bound to, numbered as the walls carry on.
void renumberBound(std::vector<int>& bound, const WallMap& map, const geom::Polygon& before,
                   const geom::Polygon& after);
/// The piece of its old wall `wall` that what stands at `at` against it stands on; null where the
/// wall is gone there, or where the edit drew a straight wall back through its far end: it then runs
/// the other way, its face to the room on its other side, and keeps no place for what stood against
/// it. A segment of a curve bowed deep may run the other way too, and keeps it.
const WallPiece* pieceStoodOn(const WallMap& map, int wall, geom::Vec2 at);
/// The move of the object's own wall where it stands; invalid when it has none or the wall is gone.
WallMove ownWallMove(const WallMap& map, const Object& object);
/// The object goes by the move, its wall renumbered as its wall carries on.
void followMove(Object& object, const WallMap& map, const WallMove& move);

/// Half a drain's grate about the point its place is measured by: a linear grate's half axis and half
/// width, a point grate's half sides.
struct HalfGrate {
    geom::Vec2 along, across;

    /// How far the grate reaches each side of that point along the unit direction d.
    double reach(geom::Vec2 d) const { return std::abs(geom::dot(along, d)) + std::abs(geom::dot(across, d)); }
};

/// How a zone is measured across a line it follows a curve along: from `a` along `e`, `n` its normal
/// into the zone. A drain keeps its share of the way across, from the curve to the zone's far side.
/// Measured across the line slantwise, along `dir`, `e` and `n` are the line's measures that the
/// way along `dir` leaves alone and counts (dot(e, dir) = 0, dot(n, dir) = 1): a place along the line
/// is dot(p - a, e), a depth dot(p - a, n), and a point moves along `dir`; along n where `dir` is zero.
struct AcrossLine {
    geom::Vec2 a, e, n;
    geom::Vec2 dir{};

    /// How deep the line across this one through the point `s` along it meets the segment u–v; false
    /// where it does not.
    bool meets(double s, geom::Vec2 u, geom::Vec2 v, double& depth) const;
    /// How deep the segments `curve` (each a pair of ends) come into the zone under the grate about the
    /// point at `s` along this line, given as the depth that point would have were the grate's side
    /// towards them as straight as the line: the grate no deeper than that plus its reach across meets
    /// none of them. False where none lies along the grate's stretch.
    bool underGrate(double s, const HalfGrate& grate, const std::vector<std::pair<geom::Vec2, geom::Vec2>>& curve,
                    double& near) const;
    /// Where the point p at depth between `near` (the curve) and `far` (the zone's far side) goes, from
    /// the zone on the curve to the zone as if the wall were straight along this line (`toOwn`), or
    /// back: it keeps its share of the way, a grate reaching `reach` across each side of it kept
    /// wholly inside where it fits. p itself where the zone has no breadth to share out.
    geom::Vec2 share(geom::Vec2 p, double near, double far, double reach, bool toOwn) const;
};
/// The drain goes as `across` (a point and the half grate it takes along → where it goes) takes the
/// point its place is measured by: a point drain's, a linear drain's middle, which takes the grate
/// along whole.
template <typename Across>
void carryDrainBy(ShowerDrain& drain, const Across& across)
{
    if (drain.kind != DrainKind::Linear) {
        const double half = std::max(drain.grate, 1.0) / 2;
        drain.at = across(drain.at, HalfGrate{{half, 0.0}, {0.0, half}});
        return;
    }
    const geom::Vec2 middle = (drain.a + drain.b) * 0.5, along = (drain.b - drain.a) * 0.5;
    const double length = geom::length(along);
    const geom::Vec2 side = length > 1e-12 ? geom::Vec2{-along.y, along.x} * (std::max(drain.width, 1.0) / 2 / length)
                                           : geom::Vec2{};
    const geom::Vec2 step = across(middle, HalfGrate{along, side}) - middle;
    drain.a = drain.a + step;
    drain.b = drain.b + step;
}

/// The zone goes with its walls, its drain where it was in the zone.
void carryZone(ShowerZone& zone, const OutlineMove& move, const WallMap& map);
/// Which points of the outline follow a curved wall of the contour; by the walls it is bound to too,
/// where given (a point the curve's end took onto a wall beyond it that it is not bound to); by the
/// corner it stands in, where given (away from it, a curve's end at a part of its wall out of line
/// that faces the room as the curve's chord does is their joint); by the walls it is bound to, where
/// given as `held`, past a wall it is not bound to between the curve's end and a face beside.
std::vector<char> pointsAlongCurves(const geom::Polygon& outline, const geom::Polygon& contour, const SameCurve& same,
                                    const std::vector<int>* bound = nullptr, const geom::Vec2* corner = nullptr,
                                    const std::vector<int>* held = nullptr);
/// A zone in a corner of a wall curved before or after the edit goes with the corner and keeps to
/// the wall's face; false for a zone in no such corner.
bool carryZoneInCurvedCorner(ShowerZone& zone, const OutlineMove& move, const WallMap& map);
/// How an outline in the corner a straight wall's line makes with the face of a wall bowed or
/// straightened, walls between keeping the straight wall's end from that face, goes as one piece
/// (curved_corner.cpp): with the straight wall, its point in the corner onto the curved wall's new
/// face; invalid for an outline in no such corner.
WallMove curvedFaceCornerMove(const WallMap& map, const geom::Polygon& outline, const std::vector<int>& bound);
/// The outline with the points of the contour's curved walls laid in where it runs along them; past a
/// wall it is not bound to between a curve's end and a face beside too, where given the old walls it
/// is bound to (`held`).
geom::Polygon alongCurves(const geom::Polygon& outline, const geom::Polygon& contour, const SameCurve& same,
                          const std::vector<char>& followed, std::vector<int>& index,
                          const std::vector<int>* held = nullptr);

/// The zone without the corners of the map's old contour that layInCurveEndCorners laid into its
/// edges, its drain's corners renumbered: the zone goes by its own points.
void leaveOutCurveEndCorners(ShowerZone& zone, const WallMap& map);
/// The zone with each corner at a curved wall's end of the map's new contour that comes into one of
/// its edges laid into that edge, as the end of a curve is where only it bows into an edge from the
/// curve (alongCurves): a curve bowed out of the room, its face at the end mitred with the face of a
/// wall leaning off the curve's line, pokes into the edge of a zone that keeps its place, which then
/// runs from the edge's ends to that corner, within the room and clear of the joint.
void layInCurveEndCorners(ShowerZone& zone, const WallMap& map);

/// The joint of a curved wall of the contour and the straight part of the same wall beside it (a wall
/// split in parts in line, one of them bowed) that an outline's edge from a to b passes: one end on the
/// curve, the other on that straight part, the joint at neither; none for another edge.
std::optional<geom::Vec2> jointBesideCurve(const geom::Polygon& contour, const SameCurve& same, geom::Vec2 a,
                                           geom::Vec2 b);

/// Which points of the outline are joints of parts of a wall it stands against (`span`, of the walls
/// of `contour`), lent to it where an edit moved the parts out of line: each on a corner of the
/// contour between two such walls, however sharply they meet, not within a curve (`same`), or, where
/// one wall of no part steps from the face of one part to that of another facing the room alike (a
/// part bowed as its chord faces), the step's two ends; in a run of such points between two
/// neighbours on the parts at the ends of that row of walls, one joint of the row after another. None
/// when fewer than three points would be left.
std::vector<char> jointsLent(const geom::Polygon& outline, const geom::Polygon& contour, const SameCurve& same,
                             const std::vector<SpanWall>& span);

/// The move an outline's own points (`own`, the joints lent to it left out) go by: `move`, or where
/// that turns an edge of it back, each point with the part it stands across from (alongOwnParts), or
/// where even so an edge turns back, with the part it stands along most, as if the parts were in line.
/// `carried` gives the outline as a move takes it, the way its kind is carried (a zone's with its drain
/// and the edges it keeps to).
OutlineMove ownPointsMove(const geom::Polygon& own, const OutlineMove& move,
                          const std::function<geom::Polygon(const OutlineMove&)>& carried);
/// An outline with no drain or curve of its own (a block's footprint) goes by the move as a zone's
/// outline does: its own points by ownPointsMove, the joints of its wall's parts lent to it left to
/// the wall and laid in again where the parts are out of line after the edit. `index` gets where each
/// point went in the outline returned, -1 for a joint left to the wall.
geom::Polygon carryJointedOutline(const geom::Polygon& outline, const OutlineMove& move, const WallMap& map,
                                  std::vector<int>& index);

/// A light fitted on a wall goes with the wall it was put on; its wall is renumbered.
WallMove lightMove(const WallMap& map, Light& light);

}  // namespace qor::model::mount
