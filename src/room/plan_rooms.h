#pragma once
// Rooms derived from the floor plan: every region that full-height walls and columns enclose becomes
// a room outline with the plan item behind each of its edges, solids for what stands inside it and
// the room openings of the plan's doors and windows. Nothing here changes the plan. A memo of the
// regions last found lets the next plan's regions be found again only where its walls differ, with
// the same result as computing them afresh.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/enums.h"
#include "model/floor_plan.h"
#include "model/niche.h"
#include "model/opening.h"
#include "room/wall_footprint.h"

namespace qor::model {

/// One region of the plan as a room: lists indexed by edge have one entry per contour edge.
struct PlanRoom {
    geom::Polygon contour;               ///< counter-clockwise, starting at its lowest point
    std::vector<geom::Polygon> holes;    ///< each counter-clockwise
    std::vector<WallSource> wallSources;  ///< per edge, the plan item the edge lies on
    std::vector<double> wallThickness;    ///< per edge, mm; 100 without a source
    std::vector<BaseMaterial> wallMaterial;  ///< per edge; concrete without a source
    std::vector<Solid> solids;           ///< hole solids, then low-wall screens
    std::vector<Opening> openings;       ///< made from plan openings
    double area = 0.0;                   ///< mm², outer minus holes, before simplification

    friend bool operator==(const PlanRoom&, const PlanRoom&) = default;
};

/// A room of the plan shared by the memo that gives it again and whoever reads it; never changed.
using SharedPlanRoom = std::shared_ptr<const PlanRoom>;

/// Everything found in the plan: wall areas, the rooms and the problems met on the way.
struct PlanRooms {
    std::vector<geom::Shape> walls;     ///< union of the full-height wall footprints and the columns
    std::vector<geom::Shape> lowWalls;  ///< footprints of lower walls, united per wall, in plan order
    std::vector<PlanRoom> rooms;        ///< sorted by first contour point, lower first
    std::vector<std::string> messages;  ///< translated, one per skipped or misplaced item
};

/// The plan item a room edge lies on, with the thickness and material behind it.
struct EdgeSource {
    WallSource source;
    double thickness = 100.0;
    BaseMaterial material = BaseMaterial::Concrete;
};

struct KeptPlanRooms;

/// The regions found in the last plan, the shapes that bounded them and the rooms built of them.
struct PlanRegionMemo {
    std::vector<geom::Shape> shapes;     ///< full-height footprints and usable columns, plan order, as booleanInput
    std::vector<geom::Shape> footprints;  ///< the same shapes as worked out, before the booleans take them in
    std::vector<geom::Box> footprintBoxes;  ///< bounds of each footprint's outline
    std::vector<PlanSegment> pieces;      ///< the cut wall segments whose footprints lead `footprints`, in order
    std::uint64_t piecesSerial = 0;       ///< the serial of `pieces` in `segments`, 0 for none
    std::vector<int> shapeColumns;        ///< per shape after the segments', the plan index of its column
    /// The columns of the last plan that were checked for bounding rooms, in the language of then,
    /// with the indices of those that bound rooms and the messages about the others.
    struct BoundingColumns {
        bool seen = false;
        std::string language;
        ColumnList columns;
        std::vector<int> bounding;
        std::vector<std::string> messages;
    } columns;
    std::vector<geom::Shape> regions;    ///< the enclosed regions
    std::vector<geom::Box> regionBoxes;  ///< bounds of each region
    std::vector<std::uint64_t> regionHashes;  ///< shapeHash of each region
    bool walled = false;        ///< the shapes unite to some area
    bool inFoundOrder = false;  ///< regions are in the order a fresh derivation finds them
    bool seen = false;          ///< the memo holds a plan
    std::shared_ptr<KeptPlanRooms> kept;  ///< the rooms of the regions and what they were built from
    PlanSegmentMemo segments;             ///< the last plan's wall segments, cut and joined
};

/// The rooms enclosed by the plan's full-height walls and columns.
PlanRooms roomsFromPlan(const FloorPlan& plan);
/// roomsFromPlan without the wall areas (`walls` stays empty): the regions are found again only
/// around the footprints that differ from the memo's, which then holds this plan's.
PlanRooms roomsFromPlanAgain(const FloorPlan& plan, PlanRegionMemo& memo);
/// roomsFromPlanAgain giving the rooms in `rooms`, shared with the memo instead of copied out of it;
/// the result's own `rooms` stays empty.
PlanRooms roomsFromPlanAgain(const FloorPlan& plan, PlanRegionMemo& memo, std::vector<SharedPlanRoom>& rooms);
/// The outline without near-duplicate and straight-through points, starting at its lowest point;
/// empty when fewer than three points remain.
geom::Polygon simplifyContour(geom::Polygon points);
/// The wall face or column side the edge from p to q lies on, scanning every piece and column.
EdgeSource matchEdgeSource(geom::Vec2 p, geom::Vec2 q, const std::vector<PlanSegment>& pieces,
                           const FloorPlan& plan);

}  // namespace qor::model
