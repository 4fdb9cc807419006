// A thread that synchronises the rooms with the plan again and again, with the rooms edited by hand
// between the synchronisations, gives what a thread synchronising for the first time gives: the same
// rooms, messages and wall maps; and the project text built from the thread's kept record texts is
// the bytes of a fresh serialisation, with the hash over them. The edits between include rooms put
// back to a version of some steps before, which the thread's memos may still hold.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/fnv_hash.h"
#include "base/ids.h"
#include "base/json_io.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "model/project_text.h"
#include "room/plan_sync.h"
#include "cell_plan.h"

using namespace qor;
using namespace qor::model;

namespace {

// 3 × 2 cells.
FloorPlan smallGrid() { return qor::model::testing::cellPlan(3, 2); }

void expectSameReports(const SyncReport& warm, const SyncReport& cold, const std::string& where)
{
    EXPECT_EQ(warm.created, cold.created) << where;
    EXPECT_EQ(warm.updated, cold.updated) << where;
    EXPECT_EQ(warm.unbound, cold.unbound) << where;
    EXPECT_EQ(warm.removed, cold.removed) << where;
    EXPECT_EQ(warm.messages, cold.messages) << where;
    ASSERT_EQ(warm.changes.size(), cold.changes.size()) << where;
    for (std::size_t i = 0; i < cold.changes.size(); ++i) {
        const WallMap& a = warm.changes[i];
        const WallMap& b = cold.changes[i];
        EXPECT_TRUE(a.roomId == b.roomId && a.oldContour == b.oldContour && a.newContour == b.newContour &&
                    a.newWallCount == b.newWallCount && a.pieces == b.pieces && a.cornerMap == b.cornerMap)
            << where << ", map " << i;
    }
}

/// One hand edit of the rooms between two synchronisations; `earlier` holds the rooms as they were
/// after each synchronisation so far, the latest last.
using RoomEdit = std::function<void(Project&, const std::vector<std::vector<Room>>& earlier)>;

// The index of the room over the point.
std::size_t roomAt(const Project& p, geom::Vec2 point)
{
    for (std::size_t i = 0; i < p.rooms.size(); ++i)
        if (geom::contains(p.rooms[i].contour, point)) return i;
    ADD_FAILURE() << "no room at " << point.x << ", " << point.y;
    return 0;
}

// The room of the middle cell at the bottom, beside the wall that the steps move, and the room of
// the first cell, which no step changes: the thread keeps it as settled with its region.
Room& nearRoom(Project& p) { return p.rooms[roomAt(p, {6000, 1500})]; }
Room& farRoom(Project& p) { return p.rooms[roomAt(p, {2000, 1500})]; }

}  // namespace

TEST(PlanSyncBetweenEdits, RoomsEditedBetweenSynchronisationsGiveWhatAFirstSynchronisationGives)
{
    const std::vector<std::pair<const char*, RoomEdit>> edits = {
        {"nothing", [](Project&, const auto&) {}},
        {"a room renamed", [](Project& p, const auto&) { farRoom(p).name += "+"; }},
        {"a finish on the wall beside the moved wall",
         [](Project& p, const auto&) { nearRoom(p).finishes[wallKey(1)].skuSlots = {"tile-a"}; }},
        {"the reveals of every plan door tiled and untiled",
         [](Project& p, const auto&) {
             for (Room& room : p.rooms)
                 for (Opening& o : room.openings) o.tiledReveals = !o.tiledReveals;
         }},
        {"a door placed by hand",
         [](Project& p, const auto&) {
             Opening o;
             o.id = "hand-" + std::to_string(farRoom(p).openings.size());
             o.wall = 0;
             o.x = 300;
             farRoom(p).openings.push_back(o);
         }},
        // What the plan gives a room, changed by hand, is given back by the next synchronisation.
        {"a settled room's outline nudged", [](Project& p, const auto&) { farRoom(p).contour[0].x += 1; }},
        {"a settled room's wall thickened", [](Project& p, const auto&) { farRoom(p).wallThickness[0] += 50; }},
        {"the rooms beside and away from the edit put back as they were two steps before",
         [](Project& p, const auto& earlier) {
             if (earlier.size() < 2) return;
             const std::vector<Room>& back = earlier[earlier.size() - 2];
             nearRoom(p) = back[roomAt(p, {6000, 1500})];
             farRoom(p) = back[roomAt(p, {2000, 1500})];
         }},
        {"all rooms put back as they were one step before",
         [](Project& p, const auto& earlier) {
             if (!earlier.empty()) p.rooms = earlier.back();
         }},
        {"a settled room's height changed and changed back",
         [](Project& p, const auto&) { farRoom(p).height = farRoom(p).height == 2700 ? 2500 : 2700; }},
    };
    const std::uint64_t start = 0x716f722d73637270ULL;
    for (const auto& [name, edit] : edits) {
        Project warm;
        warm.id = "p";
        warm.floorPlan = smallGrid();
        {
            const ScopedIdSeed ids(1);
            syncRoomsWithPlan(warm, {});
        }
        Project cold = warm;
        std::vector<std::vector<Room>> earlier;
        for (int step = 0; step < 6; ++step) {
            const std::string where = std::string(name) + ", step " + std::to_string(step);
            // A wall moved back and forth: the same few versions of the rooms on both sides come again.
            const geom::Vec2 by{step % 2 == 0 ? 10.0 : -10.0, 0};
            ASSERT_EQ(warm.floorPlan.moveSegment("v2_0", 0, by), "") << where;
            ASSERT_EQ(cold.floorPlan.moveSegment("v2_0", 0, by), "") << where;
            edit(warm, earlier);
            edit(cold, earlier);
            // The kept texts before the synchronisation, as a run's base hash reads them.
            EXPECT_EQ(projectTextPieces(warm).hash(start),
                      fnv1a(start, compactJsonText(writeProjectJson(warm))))
                << where;

            SyncReport warmReport;
            {
                const ScopedIdSeed ids(100 + static_cast<std::uint64_t>(step));
                warmReport = syncRoomsWithPlan(warm, {});
            }
            const SyncReport coldReport = qor::model::testing::syncOnColdThread(cold, 100 + static_cast<std::uint64_t>(step));
            expectSameReports(warmReport, coldReport, where);
            EXPECT_TRUE(warm == cold) << where;
            EXPECT_EQ(projectTextPieces(warm).text(), compactJsonText(writeProjectJson(warm))) << where;
            earlier.push_back(warm.rooms);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// A copy of a synchronised project shares its rooms. Synchronising the copy after a wall moved, or
// after one of its rooms was changed by hand, changes only the copy: the original's rooms keep their
// values, the rooms the change did not reach stay the very records of the original, and the copy gets
// what a thread synchronising for the first time gives.
TEST(PlanSyncSharedRooms, SynchronisingACopyChangesOnlyTheCopy)
{
    const std::vector<std::pair<const char*, std::function<void(Project&)>>> changes = {
        {"a wall moved", [](Project& p) { ASSERT_EQ(p.floorPlan.moveSegment("v2_0", 0, {10, 0}), ""); }},
        {"a settled room's wall thickened by hand", [](Project& p) { farRoom(p).wallThickness[0] += 50; }},
        {"a settled room's outline nudged by hand", [](Project& p) { farRoom(p).contour[0].x += 1; }},
    };
    for (const auto& [name, change] : changes) {
        Project original;
        original.id = "p";
        original.floorPlan = smallGrid();
        {
            const ScopedIdSeed ids(1);
            syncRoomsWithPlan(original, {});
            // Once more, so that the thread keeps the rooms as settled with their regions.
            syncRoomsWithPlan(original, {});
        }
        const std::string originalText = compactJsonText(writeProjectJson(original));
        Project copy = original;
        change(copy);
        Project cold = copy;
        {
            const ScopedIdSeed ids(7);
            syncRoomsWithPlan(copy, {});
        }
        qor::model::testing::syncOnColdThread(cold, 7);
        EXPECT_TRUE(copy == cold) << name;
        EXPECT_EQ(compactJsonText(writeProjectJson(original)), originalText) << name;
        // The room in the corner away from the moved wall is untouched by the wall move; a room
        // changed by hand is a copy of its own.
        const std::size_t far = roomAt(original, {2000, 1500});
        const std::size_t farInCopy = roomAt(copy, {2000, 1500});
        EXPECT_EQ(copy.rooms.sameRecord(farInCopy, original.rooms, far), std::string(name) == "a wall moved") << name;
        const std::size_t near = roomAt(original, {6000, 1500});
        EXPECT_EQ(copy.rooms.sameRecord(roomAt(copy, {6000, 1500}), original.rooms, near),
                  std::string(name) != "a wall moved")
            << name;

        // The original synchronised again is as it was, its settled rooms still its own records.
        const Project before = original;
        syncRoomsWithPlan(original, {});
        EXPECT_EQ(compactJsonText(writeProjectJson(original)), originalText) << name;
        for (std::size_t i = 0; i < original.rooms.size(); ++i)
            EXPECT_TRUE(original.rooms.sameRecord(i, before.rooms, i)) << name << ", room " << i;
    }
}

// A plan that differs from the one the thread synchronised last only in the sign of a zero gives the
// new rooms a thread that never synchronised gives, bit for bit: the rooms built of the old plan are
// not given again for it, so the saved project does not depend on what the thread did before.
TEST(PlanSyncWarmThread, APlanDifferingOnlyInTheSignOfAZeroGivesTheRoomsOfAColdThread)
{
    const std::vector<std::pair<const char*, std::function<void(FloorPlan&)>>> zeroes = {
        {"a door's sill", [](FloorPlan& plan) { plan.openings[0].y = -0.0; }},
        {"the end of a wall across the plan", [](FloorPlan& plan) { plan.walls[2].points[0].x = -0.0; }},
    };
    for (const auto& [label, negate] : zeroes) {
        Project before;
        before.id = "p";
        before.floorPlan = smallGrid();
        Project warm = before;
        negate(warm.floorPlan);
        {
            const ScopedIdSeed ids(1);
            syncRoomsWithPlan(before, {});
        }
        Project cold = warm;
        {
            const ScopedIdSeed ids(3);
            syncRoomsWithPlan(warm, {});
        }
        qor::model::testing::syncOnColdThread(cold, 3);
        EXPECT_TRUE(compactJsonText(writeProjectJson(warm)) == compactJsonText(writeProjectJson(cold))) << label;
    }
}
