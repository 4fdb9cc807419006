// Matching regions to rooms through the thread's memo of the last call gives what a thread without one
// gives, whatever the list of regions keeps of the last call's: the same regions in place, a few
// replaced, all of them moved, one listed twice, one left out.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "room/plan_rooms.h"
#include "room/plan_sync.h"
#include "cell_plan.h"

using namespace qor::model;

namespace {

RoomMatch coldMatch(const Project& project, const std::vector<SharedPlanRoom>& regions)
{
    RoomMatch match;
    std::thread([&] { match = matchRoomsToPlan(project, regions, {}); }).join();
    return match;
}

// A region equal to the given one, as a record of its own.
SharedPlanRoom copyOf(const SharedPlanRoom& region) { return std::make_shared<const PlanRoom>(*region); }

}  // namespace

TEST(PlanSyncMatch, AWarmMatchIsTheColdOneForEveryListOfRegions)
{
    Project project;
    project.floorPlan = qor::model::testing::cellPlan(4, 3);
    syncRoomsWithPlan(project, {});
    PlanRegionMemo memo;
    std::vector<SharedPlanRoom> given;
    roomsFromPlanAgain(project.floorPlan, memo, given);
    ASSERT_EQ(given.size(), 12u);

    struct Case {
        const char* what;
        std::function<void(std::vector<SharedPlanRoom>&)> change;
    };
    const std::vector<Case> cases = {
        {"the regions as found", [](std::vector<SharedPlanRoom>&) {}},
        {"the same list again", [](std::vector<SharedPlanRoom>&) {}},
        {"two replaced by equal records in their places",
         [](std::vector<SharedPlanRoom>& r) { r[3] = copyOf(r[3]), r[7] = copyOf(r[7]); }},
        {"all moved", [](std::vector<SharedPlanRoom>& r) { std::reverse(r.begin(), r.end()); }},
        {"one listed twice", [](std::vector<SharedPlanRoom>& r) { r[5] = r[2]; }},
        {"back to distinct records", [](std::vector<SharedPlanRoom>& r) { r[5] = copyOf(r[9]); }},
        {"a new record listed twice", [](std::vector<SharedPlanRoom>& r) { r[0] = r[1] = copyOf(r[0]); }},
        {"one left out", [](std::vector<SharedPlanRoom>& r) { r.erase(r.begin() + 4); }},
        {"a room's outline changed",
         [&project](std::vector<SharedPlanRoom>&) {
             for (auto& p : project.rooms.edit(0).contour) p.x += 5;
         }},
    };
    std::vector<SharedPlanRoom> regions = given;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(regions);
        const RoomMatch warm = matchRoomsToPlan(project, regions, {});
        const RoomMatch cold = coldMatch(project, regions);
        EXPECT_EQ(warm.roomOfRegion, cold.roomOfRegion);
        EXPECT_EQ(warm.roomMatched, cold.roomMatched);
    }
}
