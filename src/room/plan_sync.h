#pragma once
// Rooms that follow the floor plan. After a plan edit the regions that the plan walls enclose are
// found afresh, each is matched to the room it continues, and that room takes the new outline, walls,
// plan openings and column solids while keeping what the user set up; new regions become new rooms,
// regions of deleted rooms stay deleted through the plan's voids, and rooms that lost their walls are
// reported and kept or removed. Everything works on the project handed in; the only state is each
// thread's memos (the regions of the plan it synchronised last and of the plan before the last edit
// that bowed or straightened a room's wall, the rooms' last wall maps and the rooms their regions left
// as they were), which make the next one faster and change nothing in its result.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geom/geometry.h"
#include "model/project.h"
#include "room/plan_rooms.h"
#include "room/wall_map.h"

namespace qor::model {

/// How a synchronisation of the rooms with the plan runs; the defaults are what the commands pass.
struct SyncOptions {
    bool adoptDrawnRooms = true;        ///< rooms not built from the plan may take regions too
    bool removeRoomsWithWalls = false;  ///< a plan-built room whose own walls are all gone is removed
    double minArea = 10000.0;           ///< mm²; smaller regions are ignored
    /// The objects' products, whose outlines tell which objects stand in a corner of their wall and
    /// follow it; none: each object follows its own wall. Read while the synchronisation runs only.
    const Catalog* catalog = nullptr;
    /// The plan before the edit, whose walls tell which plan wall each stretch of a room's old wall
    /// ran along where the room joined walls drawn in line into one, and which rooms it built; none:
    /// each old wall goes by its own source. Read while the synchronisation runs only.
    const FloorPlan* planBefore = nullptr;
};

/// The wall maps of a synchronisation, one per updated room. A map is never changed once worked out,
/// so the report holds the very maps the thread's memos keep: a room left as it was costs no copy.
class SharedWallMaps {
public:
    std::size_t size() const { return maps_.size(); }
    bool empty() const { return maps_.empty(); }
    const WallMap& operator[](std::size_t i) const { return *maps_[i]; }
    void reserve(std::size_t n) { maps_.reserve(n); }
    void push_back(std::shared_ptr<const WallMap> map) { maps_.push_back(std::move(map)); }

private:
    std::vector<std::shared_ptr<const WallMap>> maps_;
};

/// What a synchronisation did; the plan commands share it with the tool layer.
struct SyncReport {
    std::vector<std::string> created;   ///< ids of the rooms made from new regions, in creation order
    std::vector<std::string> updated;   ///< ids of the rooms that took a region, in region order
    std::vector<std::string> unbound;   ///< ids of plan-built rooms left without a region, kept as they were
    std::vector<std::string> removed;   ///< names of the rooms removed together with their walls
    std::vector<std::string> messages;  ///< translated user messages
    SharedWallMaps changes;             ///< one per updated room, in the order of `updated`
};

/// Which room continues which region.
struct RoomMatch {
    std::vector<int> roomOfRegion;  ///< per region, the index of its room, or -1
    std::vector<bool> roomMatched;  ///< per room of the project, whether it took a region
};

/// Called with a room's index in the project's rooms right before the room there is changed or,
/// when `erasing`, removed; rooms made from new regions are appended without a call.
using RoomChangeHook = std::function<void(std::size_t index, bool erasing)>;

/// Brings the project's rooms in line with its floor plan.
SyncReport syncRoomsWithPlan(Project& project, const SyncOptions& options);
/// syncRoomsWithPlan telling the hook of every room it changes or removes; a room its region leaves
/// as it is stays untouched.
SyncReport syncRoomsWithPlan(Project& project, const SyncOptions& options, const RoomChangeHook& beforeChange);
/// The report a synchronisation would give, computed on a copy; the project is not touched.
SyncReport previewSync(const Project& project, const SyncOptions& options);
/// Pairs regions with the rooms they continue, by shared area.
RoomMatch matchRoomsToPlan(const Project& project, const std::vector<SharedPlanRoom>& regions,
                           const SyncOptions& options);
/// The index of the first plan void that the region's outline fills, or -1.
int matchVoid(const FloorPlan& plan, const geom::Polygon& outline);
/// Gives the room the region's outline, walls, plan openings and solids; its items follow the walls,
/// the objects in corners by their outlines in the catalogue when one is given.
WallMap updateRoomFromPlan(Room& room, const PlanRoom& region, std::vector<std::string>& messages,
                           const Catalog* catalog = nullptr);
/// Per wall of the counter-clockwise contour with its sources, the stretches along which it ran along
/// the faces of different plan walls of the plan, where it ran along more than one; empty when no
/// wall did.
WallStretches wallStretchesIn(const FloorPlan& plan, const geom::Polygon& contour,
                              const std::vector<WallSource>& sources);
/// Keeps or removes the rooms listed in the report's `unbound`, with a message for each; the hook,
/// when set, hears of every removal first.
void markUnboundRooms(Project& project, const SyncOptions& options, SyncReport& report,
                      const RoomChangeHook& beforeChange = {});
/// What the user is told of a plan-built room, named `name`, that no region of the plan bounds any
/// more and that is kept as it was.
std::string unboundRoomText(const std::string& name);
/// Ids of the existing plan walls that this room's wall sources name and no other room's do.
std::vector<std::string> wallsOnlyOfRoom(const Project& project, const Room& room);
/// Removes a room, and for a plan-built room also the walls only it used; error text or empty.
std::string removeRoomAndWalls(Project& project, const std::string& roomId);

}  // namespace qor::model
