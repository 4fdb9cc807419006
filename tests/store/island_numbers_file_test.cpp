// A project file saved while a room's holes were numbered in the order of the whole plan, with two
// tiled blocks standing free in the room: opened, each finish is on its own block, and a wall moved
// in another room leaves them there.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/plan_sync.h"
#include "store/project_file.h"
#include "temp_folder.h"

namespace qor::store {
namespace {

model::Wall islandFileWall(std::string id, std::vector<geom::Vec2> points, double thickness = 200,
                           model::Justify justify = model::Justify::Center)
{
    model::Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    w.thickness = thickness;
    w.justify = justify;
    return w;
}

// Room A (0,0)–(3000,4000) with two blocks of 400 × 400 mm (walls justified to one face, so no axis
// names them: islands), the lower at (1000,800), the upper at (2000,2300); room B beside it.
model::FloorPlan islandFilePlan()
{
    model::FloorPlan plan;
    plan.walls = {islandFileWall("ringA", {{0, 0}, {3000, 0}, {3000, 4000}, {0, 4000}, {0, 0}}),
                  islandFileWall("ringB", {{4000, 0}, {7000, 0}, {7000, 4000}, {4000, 4000}, {4000, 0}}),
                  islandFileWall("low", {{1000, 1200}, {1400, 1200}}, 400, model::Justify::Left),
                  islandFileWall("high", {{2000, 2700}, {2400, 2700}}, 400, model::Justify::Left)};
    return plan;
}

std::size_t islandFileRoomA(const model::Project& project)
{
    for (std::size_t i = 0; i < project.rooms.size(); ++i)
        if (geom::bounds(project.rooms[i].contour).maxX < 3500) return i;
    return project.rooms.size();
}

// The tile on a face of the block whose footprint reaches down to y, through the finish keys.
std::string tileOnBlock(const model::Room& room, double lowestY, const std::string& face)
{
    for (const model::Solid& s : room.solids) {
        if (s.footprint.empty() || std::abs(geom::bounds(s.footprint).minY - lowestY) > 1e-6) continue;
        const auto it = room.finishes.find("solid:" + s.id + ":" + face);
        return it == room.finishes.end() || it->second.skuSlots.empty() ? std::string() : it->second.skuSlots[0];
    }
    return "no block";
}

TEST(IslandNumbersFile, ASavedFileKeepsEachFinishOnItsOwnBlock)
{
    model::Project project;
    project.name = "Колонны";
    project.floorPlan = islandFilePlan();
    model::syncRoomsWithPlan(project, {});
    const std::size_t a = islandFileRoomA(project);
    ASSERT_LT(a, project.rooms.size());
    // The rows as the program stored them while the holes came top first: the upper block is
    // island 0 and stands first; its tile, its joint and the lower block's tile under those numbers.
    model::Room& room = project.rooms.edit(a);
    ASSERT_EQ(room.solids.size(), 2U);
    std::swap(room.solids[0], room.solids[1]);
    room.solids[0].id = "plan:island:0";
    room.solids[1].id = "plan:island:1";
    ASSERT_NEAR(geom::bounds(room.solids[0].footprint).minY, 2300, 1e-6);
    room.solids[0].edgeJoint = model::EdgeJoint::Profile;
    model::SurfaceFinish upper, lower;
    upper.skuSlots = {"tile-upper"};
    lower.skuSlots = {"tile-lower"};
    room.finishes["solid:plan:island:0:side:0"] = upper;
    room.finishes["solid:plan:island:0:top"] = upper;
    room.finishes["solid:plan:island:1:side:0"] = lower;

    const TempFolder folder("qor_islands_");
    const std::string path = folder.file("columns.qor");
    std::string error;
    ASSERT_TRUE(createProjectFile(path, project, model::Catalog{}, error)) << error;

    model::OpenReport report;
    const std::unique_ptr<ProjectFile> file = openProjectFile(path, report);
    ASSERT_TRUE(file) << report.error;
    model::Project opened;
    model::Catalog stored;
    ASSERT_TRUE(file->load(opened, stored, error)) << error;
    const std::size_t at = islandFileRoomA(opened);
    ASSERT_LT(at, opened.rooms.size());
    EXPECT_EQ(tileOnBlock(opened.rooms[at], 2300, "side:0"), "tile-upper");
    EXPECT_EQ(tileOnBlock(opened.rooms[at], 2300, "top"), "tile-upper");
    EXPECT_EQ(tileOnBlock(opened.rooms[at], 800, "side:0"), "tile-lower");
    EXPECT_EQ(tileOnBlock(opened.rooms[at], 800, "top"), "");

    // A wall of room B moved: room A's blocks keep their numbers, tiles and joints.
    const model::Room openedA = opened.rooms[at];
    opened.floorPlan.walls.edit(1).points = {{4000, 0}, {7600, 0}, {7600, 4000}, {4000, 4000}, {4000, 0}};
    model::syncRoomsWithPlan(opened, {});
    const std::size_t after = islandFileRoomA(opened);
    ASSERT_LT(after, opened.rooms.size());
    EXPECT_EQ(opened.rooms[after], openedA);
    EXPECT_EQ(tileOnBlock(opened.rooms[after], 2300, "side:0"), "tile-upper");
    EXPECT_EQ(tileOnBlock(opened.rooms[after], 800, "side:0"), "tile-lower");
    for (const model::Solid& s : opened.rooms[after].solids)
        EXPECT_EQ(s.edgeJoint, geom::bounds(s.footprint).minY > 2000 ? model::EdgeJoint::Profile : model::EdgeJoint::Miter);
}

}  // namespace
}  // namespace qor::store
