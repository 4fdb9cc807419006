#pragma once
// Plan walls as areas: every wall segment becomes a piece whose two faces are mitred where walls
// meet (ends within the join tolerance form one node, an end on the middle of another segment splits
// it), and each piece gives its footprint polygon. Rooms, the plan drawing, the sheets and the 3D
// walls take the wall bands from here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/floor_plan.h"
#include "room/plan_walls.h"

namespace qor::model {

/// One piece of one plan wall segment with the corners of its faces after joining.
struct PlanSegment {
    int wall = 0;     ///< index in the plan's walls
    int segment = 0;  ///< segment index in that wall; split pieces keep it
    WallSegment geometry;
    double leftOffset = 0.0;   ///< axis to left face, mm; 0 without faces
    double rightOffset = 0.0;  ///< axis to right face, mm; 0 without faces
    bool hasFaces = false;     ///< false: only a joining partner for low walls
    geom::Vec2 startLeft;
    geom::Vec2 startRight;
    geom::Vec2 endLeft;
    geom::Vec2 endRight;
    geom::Vec2 startNode;
    geom::Vec2 endNode;
    /// Where an end meets a piece in line at a step (a part of a wall made thicker or justified
    /// otherwise), the other piece's face corner that lies on this end between its face corner on
    /// that side and the node: the two footprints then share that stretch point for point, and no
    /// sliver that rounding opens between two ends on one line joins the rooms on either side.
    std::optional<geom::Vec2> startLeftStep, startRightStep, endLeftStep, endRightStep;

    friend bool operator==(const PlanSegment&, const PlanSegment&) = default;
};

/// Which face of a piece, along its direction of travel.
enum class FaceSide : std::int32_t { Left = 0, Right = 1 };

/// A face of a piece: a line (straight piece) or a circle (arc piece).
struct SegmentFace {
    bool arc = false;
    geom::Vec2 point;      ///< a point of the line
    geom::Vec2 direction;  ///< unit direction of the piece; (0,0) for zero length
    geom::Vec2 center;     ///< circle centre
    double radius = 0.0;   ///< face radius
};

/// The plan's walls as split and joined pieces; skipped walls and collapsed faces are reported into
/// messages when it is not null. fullHeightOnly: only full-height walls; otherwise full-height
/// walls join as pieces without faces.
std::vector<PlanSegment> planWallsToSegments(const FloorPlan& plan, bool fullHeightOnly,
                                             std::vector<std::string>* messages);
/// Where the end of another segment cuts a segment: the distance along it and the end's point.
struct JunctionCut {
    double station = 0.0;
    geom::Vec2 at;
};

/// The segments of the last plan before and after cutting and joining, so that the next plan cuts and
/// joins again only around the walls whose segments differ.
struct PlanSegmentMemo {
    bool seen = false;
    double tolerance = 0.0;
    std::vector<PlanSegment> uncut;            ///< every wall's segments as made, full-height walls only
    std::vector<std::vector<JunctionCut>> cuts;  ///< per uncut segment, where others cut it
    std::vector<std::size_t> firstCut;         ///< per uncut segment, its first entry in `joined`; one more at the end
    std::vector<PlanSegment> joined;           ///< cut and joined, before reversed faces are closed
    std::vector<std::array<std::size_t, 2>> nodeEnds;  ///< per joined segment, the ends at its start and end node
    std::vector<std::size_t> reversing;    ///< the joined segments with a face running backwards, ascending
    WallList walls;                       ///< the plan's walls `uncut` was made of
    std::vector<std::size_t> wallFirst;    ///< per wall, its first entry in `uncut`; one more at the end
    std::vector<bool> wallSpoke;           ///< per wall, whether making its segments added a message
    double height = 0.0;                   ///< the plan's storey height then
    /// Serials of the last result and of the one before it, 0 for none: unique in the process, so a
    /// memo of these results can tell that it holds the one before.
    std::uint64_t serial = 0;
    std::uint64_t lastSerial = 0;
    /// per segment of the last result, the index of the same segment in the result before it, or -1
    /// where that is not known
    std::vector<int> asLast;
};

/// planWallsToSegments(plan, true, messages) through the memo, which then holds this plan's segments:
/// only segments whose cuts or nodes can differ from the memo's are cut or joined again. The memo's
/// `asLast` then tells which of the result's segments are those of the last result, unchanged.
std::vector<PlanSegment> planWallsToSegmentsAgain(const FloorPlan& plan, PlanSegmentMemo& memo,
                                                  std::vector<std::string>* messages);
/// The outline of a joined piece (right face, far node, left face back, start node), not oriented.
geom::Polygon segmentFootprint(const PlanSegment& piece);
/// The united footprint of one wall on its own, whatever its height.
std::vector<geom::Shape> planWallShapes(const Wall& wall);
/// "Стена «name»", or "Стена n" with the 1-based index when the wall has no name, translated.
std::string planWallLabel(const Wall& wall, int index);
/// The line or circle of one face of a piece.
SegmentFace segmentFace(const PlanSegment& piece, FaceSide side);

}  // namespace qor::model
