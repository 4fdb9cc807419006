#pragma once
// The steps of deriving rooms from the plan, shared by the files that implement them. The plan items
// are indexed once per call in PlanRoomInputs, so that each room looks only at the items near it;
// every step tries its candidates in plan order and gives what a scan of the whole plan would give.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "geom/geometry.h"
#include "model/floor_plan.h"
#include "room/plan_room_index.h"
#include "room/plan_rooms.h"
#include "room/plan_walls.h"
#include "room/wall_footprint.h"

namespace qor::model {

/// A plan opening whose wall and numbers are usable, resolved once for every room.
struct ResolvedOpening {
    const PlanOpening* opening = nullptr;
    const Wall* wall = nullptr;
    WallSegment segment;
    std::size_t openingIndex = 0;  ///< the opening's index in the plan, where the plan's openings were indexed
    std::size_t wallIndex = 0;     ///< the wall's index in the plan, likewise
};

/// The united footprint of one low wall.
struct LowWallUnion {
    int wall = 0;  ///< index in the plan's walls
    std::vector<geom::Shape> shapes;
};

/// The plan with its pieces and item indexes, built once per call of roomsFromPlan.
struct PlanRoomInputs {
    const FloorPlan* plan = nullptr;
    std::vector<PlanSegment> pieces;               ///< full-height pieces with faces
    /// The serials of `pieces` and of the result before them in the segment memo they came through, 0
    /// for none, with the memo's `asLast`: per piece, the same piece's index in the result before, or -1.
    std::uint64_t piecesSerial = 0;
    std::uint64_t piecesLastSerial = 0;
    const std::vector<int>* piecesAsLast = nullptr;
    std::vector<int> columns;                      ///< plan indices of the columns that pass the check
    std::vector<LowWallUnion> lowUnions;           ///< ascending wall index
    std::vector<ResolvedOpening> openings;         ///< usable plan openings, plan order
    BoxGrid pieceReach;   ///< by piece: where an edge midpoint can still match one of its faces
    BoxGrid pieceMiddle;  ///< by piece: its axis midpoint
    BoxGrid columnReach;  ///< by entry of `columns`: its outline grown by the matching reach
    BoxGrid lowBoxes;     ///< by entry of `lowUnions`: bounds of the union
    BoxGrid openingReach;  ///< by entry of `openings`: where a room edge can still take it
};

/// A usable opening as the plan's indices of it and of its wall, with its segment.
struct OpeningEntry {
    std::size_t opening = 0;
    std::size_t wall = 0;
    WallSegment segment;

    friend bool operator==(const OpeningEntry&, const OpeningEntry&) = default;
};

/// The inputs the rooms of the last plan were built from and the room each region gave, so that a
/// region of the same shape with no input changed near it gives its room again unbuilt.
struct KeptPlanRooms {
    /// A region with its room (none when its outline simplified away) and the messages it added.
    struct Built {
        geom::Shape region;
        SharedPlanRoom room;  ///< null when the outline simplified away
        std::vector<std::string> messages;
    };

    bool filled = false;
    std::string language;
    double height = 0.0;
    WallList walls;
    ColumnList columns;
    PlanOpeningList openings;
    std::vector<PlanSegment> pieces;
    std::uint64_t piecesSerial = 0;   ///< the inputs' `piecesSerial`
    std::vector<int> checkedColumns;  ///< the inputs' `columns`
    std::vector<LowWallUnion> lowUnions;
    std::vector<OpeningEntry> openingEntries;  ///< the inputs' `openings`
    std::vector<geom::Box> pieceReach, pieceMiddle, lowBoxes;
    BoxGrid columnReach;   ///< the inputs' index of `checkedColumns`
    BoxGrid openingReach;  ///< the inputs' index of `openingEntries`
    std::unordered_multimap<std::uint64_t, Built> byRegion;  ///< by shapeHash of the region
    bool openingsKept = false;  ///< the plan's openings are the last plan's, as are the language and walls they name
    /// the rooms the openings were last reported against, in order; held, so that no room made since
    /// can have the address of one of them
    std::vector<SharedPlanRoom> placedRooms;
    std::vector<std::string> placedMessages;    ///< what that report said
    /// per plan opening id, how many of the placed rooms take it; valid when `takenCounted`
    std::unordered_map<std::string, int> takenCount;
    bool takenCounted = false;
};

/// Whether two plan lists hold items of the same bits in the same order, a record both share the same
/// unread: an item equal to the kept one but for the sign of a zero builds rooms with its own zero.
template <class List>
bool sameItemsBits(const List& a, const List& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (&a[i] != &b[i] && !sameBits(a[i], b[i])) return false;
    return true;
}

/// FNV-1a over the bits of a shape's points, outer first.
std::uint64_t shapeHash(const geom::Shape& s);
/// FNV-1a over the bits of what places a cut wall segment: its wall, segment, axis ends and face corners.
std::uint64_t planSegmentHash(const PlanSegment& p);

/// Indexes the pieces, valid columns, low-wall unions and usable openings of the plan.
void indexPlanRoomInputs(PlanRoomInputs& in);
/// Per wall index of either plan, how the wall compares with the kept one.
struct WallsSame {
    std::vector<bool> whole;  ///< equal
    /// equal in what a room reads through the wall's cut segments besides the segments themselves:
    /// id, name, thickness and material, bit for bit
    std::vector<bool> faces;
};
/// Whether building a room reads the same of the two cut wall segments: their wall and segment
/// indices, axes and face offsets are equal bit for bit. Their corners and nodes only shape the
/// footprints, which the regions already answer for.
bool sameSegmentFaces(const PlanSegment& a, const PlanSegment& b);
/// FNV-1a over the bits sameSegmentFaces compares.
std::uint64_t segmentFacesHash(const PlanSegment& p);

/// Which indexes indexPlanRoomInputsAgain took over from the kept rooms.
struct KeptIndexes {
    bool columns = false;   ///< the plan's columns equal the kept ones
    bool openings = false;  ///< the plan's openings, and every wall they name, equal the kept ones
    /// Per cut segment, a kept one whose boxes it took: the same faces, of a wall the same in all a room
    /// reads through them; -1 for none. Empty when no boxes were taken.
    std::vector<int> pieces;
};
/// indexPlanRoomInputs, moving the kept column and opening indexes into the inputs where the items
/// they were made of are unchanged, which then gives the same indexes; `same` tells per wall index
/// how the wall compares with the kept one. The kept rooms must be of the plan's language and height.
/// The cut wall segments' boxes are left without cells, for fillSegmentCells to add when many rooms
/// are to be built.
KeptIndexes indexPlanRoomInputsAgain(PlanRoomInputs& in, KeptPlanRooms& kept, const WallsSame& same);
/// Puts the cut wall segments' boxes of the inputs into cells, when they have none.
void fillSegmentCells(PlanRoomInputs& in);
/// Narrows the cut wall segments' boxes without cells to those that lookups inside the area can meet.
void narrowSegmentScans(PlanRoomInputs& in, const geom::Box& area);
/// matchEdgeSource restricted to the given piece and plan column indices, both ascending.
EdgeSource matchEdgeSourceAmong(geom::Vec2 p, geom::Vec2 q, const std::vector<PlanSegment>& pieces,
                                const std::vector<int>& pieceIds, const FloorPlan& plan,
                                const std::vector<int>& columnIds);
/// The plan's column indices whose column check returns no text.
std::vector<int> checkedColumns(const FloorPlan& plan);

/// Points the inputs at the plan and takes its cut wall segments and low walls, each message added to
/// the result.
/// With a memo of the last plan's segments, the segments are cut and joined again only where they differ.
void readPlanSegments(const FloorPlan& plan, PlanRoomInputs& in, PlanRooms& result, PlanSegmentMemo* segments);
/// readPlanSegments without a memo; returns the full-height footprints and the usable columns, the
/// shapes that bound rooms, each message added to the result.
std::vector<geom::Shape> readPlanWalls(const FloorPlan& plan, PlanRoomInputs& in, PlanRooms& result);
/// The full-height footprints of the pieces and the usable columns, a message for every column left out.
std::vector<geom::Shape> wallAndColumnShapes(const FloorPlan& plan, const std::vector<PlanSegment>& pieces,
                                             std::vector<std::string>& messages);
/// The plan indices of the columns whose outline bounds rooms, ascending, a message for every column left out.
std::vector<int> boundingColumns(const FloorPlan& plan, std::vector<std::string>& messages);
/// The regions the walls enclose: the building's frame minus the walls, without what reaches the frame.
std::vector<geom::Shape> enclosedRegions(const std::vector<geom::Shape>& walls);
/// What is already known of every region, in their order: its shapeHash and its outline's bounds.
struct RegionFacts {
    const std::vector<std::uint64_t>& hashes;
    const std::vector<geom::Box>& boxes;
};
/// Indexes the inputs, builds the room of every region in the given order into `rooms`, sorts them and
/// reports the openings no room took in the result's messages; returns how many regions added
/// messages. With kept rooms, a region they hold whose inputs are unchanged gives its kept room, and
/// they then hold this plan's.
int buildPlanRooms(PlanRoomInputs& in, const std::vector<geom::Shape>& regions, PlanRooms& result,
                   std::vector<SharedPlanRoom>& rooms, KeptPlanRooms* kept = nullptr, const RegionFacts* facts = nullptr);
/// Indexes the inputs, then buildPlanRoom for every region in order, through the kept rooms; returns how
/// many added messages. The inputs' segments and indexes move into the kept rooms.
int buildKeptPlanRooms(PlanRoomInputs& in, const std::vector<geom::Shape>& regions, PlanRooms& result,
                       std::vector<SharedPlanRoom>& rooms, KeptPlanRooms& kept, const RegionFacts* facts = nullptr);
/// The room of one region, or null; its messages are appended.
SharedPlanRoom buildPlanRoom(const PlanRoomInputs& in, const geom::Shape& region, std::vector<std::string>& messages);
/// Moves the rooms into the result's list, copying those that are shared.
void takeRoomsInto(PlanRooms& result, std::vector<SharedPlanRoom>& rooms);
/// The solid standing in a hole of a room: a column, a free-standing wall or an island.
Solid holeSolid(const PlanRoomInputs& in, const geom::Polygon& hole, int index);
/// Appends a box solid for every part of a low wall inside the room.
void screenSolids(const PlanRoomInputs& in, PlanRoom& room);
/// Reports the plan openings that none of the rooms took.
void placePlanOpenings(const FloorPlan& plan, const std::vector<SharedPlanRoom>& rooms,
                       std::vector<std::string>& messages);

/// "<wall id>:<segment>", the `arc` text of every room edge on that arc segment.
std::string arcSourceKey(const std::string& wallId, int segment);
/// The opening with its host wall and segment when its wall and numbers let a room take it, else none.
std::optional<ResolvedOpening> resolvePlanOpening(const FloorPlan& plan, const PlanOpening& opening,
                                                  const Wall* wall);
/// roomOpeningFromPlan for an opening already resolved.
std::optional<Opening> roomOpeningFromResolved(const ResolvedOpening& resolved, const geom::Polygon& contour,
                                               const std::vector<WallSource>& wallSources);

}  // namespace qor::model
