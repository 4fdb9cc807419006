#pragma once
// How the walls of a room carry over when its outline changes: the map from old walls and corners
// to new ones, and the helpers that move wall-bound items and annotations through it. The room's
// own steps (Room::dropOrphans and its parts) are declared with Room in room.h.

#include <algorithm>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geom/geometry.h"
#include "model/annotation.h"
#include "model/floor_plan.h"
#include "model/surface_finish.h"

namespace qor::model {

/// One part of an old wall carried on by one new wall; lengths in mm.
struct WallPiece {
    int newWall = 0;       ///< index of the new wall
    double shift = 0.0;    ///< add to a position on the old wall to get the position on the new wall
    double overlap = 0.0;  ///< length of the new wall under the old wall's projection; may be <= 0
    double from = 0.0;     ///< old-wall position at which the new wall begins (-shift); where a wall
                           ///< turns into an arc or back, at which this part begins
    double to = 0.0;       ///< old-wall position at which the new wall ends (new length - shift), or
                           ///< this part ends

    friend bool operator==(const WallPiece&, const WallPiece&) = default;
};

/// The parts that carry on every old wall, ascending by `from` within a wall, held in one list: a
/// map is copied for every room on every plan edit, and one list per old wall would cost an
/// allocation each.
class WallPieces {
public:
    /// How many old walls there are.
    std::size_t size() const { return start_.empty() ? 0 : start_.size() - 1; }
    bool empty() const { return size() == 0; }
    /// The parts carrying on an old wall, whose index must be below size().
    std::span<const WallPiece> operator[](std::size_t oldWall) const
    {
        return std::span<const WallPiece>(all_).subspan(start_[oldWall], start_[oldWall + 1] - start_[oldWall]);
    }
    /// Appends the next old wall with the parts carrying it on.
    void append(const std::vector<WallPiece>& pieces);

    friend bool operator==(const WallPieces&, const WallPieces&) = default;
    /// Whether these are the parts listed per old wall.
    friend bool operator==(const WallPieces& a, const std::vector<std::vector<WallPiece>>& b)
    {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < b.size(); ++i)
            if (!std::ranges::equal(a[i], b[i])) return false;
        return true;
    }

private:
    std::vector<WallPiece> all_;
    std::vector<std::size_t> start_;  ///< per old wall the index of its first part, then the count of all parts
};

/// The stretch of a room wall that runs along the face of one plan wall. Plan walls drawn in line (a
/// wall split in two) give the room one wall, whose source names one of them; the stretches tell
/// where each lay. Positions along the room wall from its origin, as every wall position is.
struct WallStretch {
    WallSource source;
    double from = 0.0;
    double to = 0.0;

    friend bool operator==(const WallStretch&, const WallStretch&) = default;
};

/// Per wall of a contour, the stretches it is made of, ascending and from one end to the other;
/// empty for a wall along the faces of one plan wall only.
using WallStretches = std::vector<std::vector<WallStretch>>;

/// A segment of a plan wall that the edit turned about one of its ends, which stayed where it was:
/// the other end went where the edit took the joint there (a wall beside it moved, or typed to
/// another length). It is still the same wall of the plan, however far it turned.
struct TurnedSegment {
    std::string wall;  ///< plan wall id
    int segment = -1;  ///< the segment's index, the same before and after the edit

    friend bool operator==(const TurnedSegment&, const TurnedSegment&) = default;
};

/// The old walls and corners of a room against its new walls and corners.
struct WallMap {
    std::string roomId;                        ///< set by the caller right after building
    geom::Polygon oldContour;                  ///< counter-clockwise, as received
    int newWallCount = 0;                      ///< points of the new contour
    WallPieces pieces;                         ///< per old wall, ascending by `from`
    std::vector<int> cornerMap;                ///< per old corner: the new corner, or -1
    geom::Polygon newContour;                  ///< as received
    std::vector<int> oldCurve;                 ///< per old wall, the first segment of the curved wall
                                               ///< it is part of, else -1; empty without wall sources
    std::vector<int> newCurve;                 ///< the same per new wall
    /// per old wall, the stretches it was carried on by, each by its own plan wall's pieces; empty
    /// for a wall carried on as one
    WallStretches stretches;
    /// per old wall and per new wall, whether it is the short joint of a curve's face and the face of
    /// the straight wall beside it, which follows no plan wall, or the stretch of the curved wall's
    /// other face that its end, poking past that wall's face, shows beyond; empty without wall sources
    std::vector<char> oldJoints, newJoints;
    /// the plan segments the edit turned about an end each kept, as mapWalls was given them
    std::vector<TurnedSegment> turned;
    /// per old wall and per new wall, whether it is the face of a plan wall showing, at that wall's
    /// end, between the faces of two other plan walls that end at the same joint; empty when not known
    std::vector<char> oldJointFaces, newJointFaces;

    /// Whether two new walls are segments of one curved wall.
    bool sameCurve(int a, int b) const;
    /// Whether two old walls are segments of one curved wall.
    bool sameOldCurve(int a, int b) const;

    /// The piece of an old wall whose from..to range is nearest to the position; null when none.
    const WallPiece* pieceAt(int oldWall, double position) const;
    /// The stretch of an old wall carried on by its own pieces that the span lo … hi along it runs
    /// along most (the first of equals); -1 for a wall carried on as one.
    int mainStretch(int oldWall, double lo, double hi) const;
    /// pieceAt among the pieces of that stretch, the position brought within the stretch; pieceAt
    /// itself for stretch -1.
    const WallPiece* pieceAt(int oldWall, double position, int stretch) const;
    /// Whether the stretch of an old wall at the position runs along a plan segment the edit turned
    /// about an end it kept; false for a wall carried on as one.
    bool stretchTurnedAboutEnd(int oldWall, double position) const;
    /// The piece of an old wall with the largest overlap (the first of equals); null when none.
    const WallPiece* mainPiece(int oldWall) const;
    /// Whether the old wall has successors; false for an index outside the old walls.
    bool hasPieces(int oldWall) const;
    /// True when the map renumbers, moves and drops nothing.
    bool isIdentity() const;
    /// Position of a point along a valid old wall, from the wall's origin; 0 for a degenerate wall.
    double oldWallPosition(int oldWall, geom::Vec2 point) const;
};

/// Maps the walls of an old counter-clockwise contour onto a new one, by wall source and by line. A
/// straight wall whose plan segment became an arc maps onto the arc's segments and back, each point
/// keeping its distance from the nearer end of the wall. An old wall with stretches maps stretch by
/// stretch, each by its own plan wall, so that what stood along each goes with that wall; a curve
/// straightened maps onto the new wall with a stretch along its plan wall, whichever that wall names.
/// A wall goes on as a wall of the same plan wall's face only while it turned less than it kept its
/// way, unless its plan segment is among `turned`: that one goes on as itself whatever its turn.
/// Two walls whose faces meet through the face of a third plan wall at their joint (`oldJointFaces`
/// and `newJointFaces`, per old and per new wall) make the corner they made.
WallMap mapWalls(const geom::Polygon& oldContour, const std::vector<WallSource>& oldSources,
                 const geom::Polygon& newContour, const std::vector<WallSource>& newSources,
                 const WallStretches& oldStretches = {}, const WallStretches& newStretches = {},
                 const std::vector<TurnedSegment>& turned = {}, const std::vector<char>& oldJointFaces = {},
                 const std::vector<char>& newJointFaces = {});

/// Maps a contour whose points moved while its walls kept their numbers: old wall i carries on as
/// new wall i, a wall moved whole keeping its positions, one that stretches or turns about an end
/// keeping their distances from that end; a wall without length on either side, or drawn back through
/// its far end so that it runs the other way, has no successor.
WallMap mapWallsByIndex(const geom::Polygon& oldContour, const geom::Polygon& newContour);

/// The finishes by surface key with every wall finish rekeyed and shifted through the map: a split
/// wall gives its finish to every part, of walls merged into one the one sharing the longest stretch
/// gives it. A wall finish whose wall is gone is left out, its old wall index appended to `lost`
/// when given; every other finish stays as it is.
std::map<std::string, SurfaceFinish> remapWallFinishes(const std::map<std::string, SurfaceFinish>& finishes,
                                                       const WallMap& map, std::vector<int>* lost = nullptr);

/// Splits "wall:<n>" and "shower:<zone>:wall:<n>" into the prefix before "wall:" and the index;
/// false, outputs untouched, for any other key.
bool parseWallKey(std::string_view key, std::string& prefix, int& index);

/// Moves the annotations drawn on the map's room onto its new walls and corners; appends a
/// message for every annotation or point that could not follow.
void reanchorRoomAnnotations(std::vector<Annotation>& annotations, const WallMap& map,
                             const std::string& roomLabel, std::vector<std::string>& messages);

/// The old walls of the map that make old corner k (point k): the segment ending there and the one
/// starting there; where the faces of two walls meet through a sliver of neither (a segment both of
/// whose ends lie within kWallContactTolerance of both walls' lines, or the face of a third plan wall
/// at their joint, `oldJointFaces`), those two walls, at the point of the sliver where they make the
/// corner, and both -1 at its other points, the same corner. Beyond such faces a joint at a curve's
/// end (`oldJoints`) is the curve's: the curve's segment past it makes the corner.
std::pair<int, int> cornerWalls(const WallMap& map, int k);

/// The first and the last segment of the curved wall that segment `wall` of a contour of n segments
/// is part of, by `same` (whether two segments are of one curved wall); both `wall` for a straight wall.
template <typename Same>
std::pair<int, int> curveEnds(int n, int wall, const Same& same)
{
    int start = wall, end = wall;
    for (int k = 0; k < n && same(wall, (start + n - 1) % n); ++k) start = (start + n - 1) % n;
    for (int k = 0; k < n && same(wall, (end + 1) % n); ++k) end = (end + 1) % n;
    return {start, end};
}

}  // namespace qor::model
