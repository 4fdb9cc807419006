// Collecting doors and windows from rooms and from the plan (kinds, invalid outlines, the side the
// frame is seen from) and binding the finish thickness of the wall faces around them.
#include <gtest/gtest.h>

#include "room/plan_rooms.h"
#include "fixtures/reference_bathroom.h"
#include "scene/structure/openings.h"
#include "scene/scene_fixture.h"
#include "scene/shell_fixture.h"

namespace qor::scene {
namespace {

using detail::OpeningInstance;

// Checks the two collectors and the binding step apart from any mesh. collectRoomOpenings and
// collectPlanOpenings append OpeningInstance records to the caller's vector, and bindOpeningRooms
// then writes the face offsets into those records in place. The collector tests therefore expect
// zero room-face offsets. The binding tests write their outlines by hand, so they don't depend on
// how the collectors place an opening. All lengths are plan millimetres.
model::Opening opening(const char* id, model::OpeningKind kind, int wall, double x, double y, double w, double h)
{
    return fixtures::bathroom::opening(kind, id, wall, x, y, w, h);
}

// Wall id and segment are stored unchecked, so a test can name a wall or segment that the plan
// lacks and see how the collector takes it.
model::PlanOpening planWindow(const char* id, const char* wall, int segment, double along)
{
    model::PlanOpening o;
    o.id = id;
    o.kind = model::OpeningKind::Window;
    o.wall = wall;
    o.segment = segment;
    o.along = along;
    o.y = 900;
    o.h = 1200;
    o.w = 900;
    return o;
}

TEST(OpeningInstances, RoomDoorsAndWindowsThatFit)
{
    // Wall i runs from contour corner i to the next: wall 0 is y = 0, wall 1 is x = 3000, wall 2
    // is y = 2000.
    model::Room room = test::boxRoom("r", 3000, 2000);
    room.openings = {opening("vent", model::OpeningKind::Vent, 0, 100, 2000, 200, 200),
                     opening("hatch", model::OpeningKind::Hatch, 1, 100, 0, 400, 400)};
    std::vector<OpeningInstance> out;
    // Both openings have a real size and an existing wall, so their kind alone keeps them out.
    collectRoomOpenings(room, {4000, 0}, out);
    EXPECT_TRUE(out.empty());

    // Zero width makes this outline invalid. With the vent and the hatch still in the room, five
    // openings must leave two.
    room.openings.push_back(opening("bad", model::OpeningKind::Window, 2, 100, 900, 0, 1200));
    room.openings.push_back(opening("door", model::OpeningKind::Door, 0, 500, 0, 800, 2100));
    room.openings.push_back(opening("win", model::OpeningKind::Window, 2, 1000, 900, 900, 1200));
    // Linking the window to a plan opening changes its key: openingKey gives "p7" instead of
    // "win", while the unlinked door falls back to its own id.
    room.openings.back().planOpening = "p7";
    room.openings.back().style.frame.kind = model::FinishKind::Wood;
    collectRoomOpenings(room, {4000, 0}, out);
    ASSERT_EQ(out.size(), 2U);
    EXPECT_EQ(out[0].openingId, "door");
    EXPECT_EQ(out[0].kind, model::OpeningKind::Door);
    EXPECT_EQ(detail::openingKey(out[0]), "door");
    EXPECT_EQ(out[1].planOpeningId, "p7");
    EXPECT_EQ(detail::openingKey(out[1]), "p7");
    EXPECT_EQ(out[1].style.frame.kind, model::FinishKind::Wood);
    for (const OpeningInstance& instance : out) {
        EXPECT_EQ(instance.roomId, "r");
        EXPECT_EQ(instance.origin, (geom::Vec2{4000, 0}));
        EXPECT_TRUE(instance.outline.valid);
        EXPECT_EQ(instance.outline.roomFaceOffset, 0.0);
    }
}

// A clockwise outer wall (its rooms on the right of each segment) and a partition at x = 3000.
struct PlanOpenings : ::testing::Test {
    model::FloorPlan plan;
    std::vector<model::Room> rooms;

    void SetUp() override
    {
        model::Wall outer;
        outer.id = "outer";
        // The first point is repeated to close the loop, which gives four segments, 0 to 3.
        // Segment 0 runs up x = 0.
        outer.points = {{0, 0}, {0, 3000}, {6000, 3000}, {6000, 0}, {0, 0}};
        model::Wall mid;
        mid.id = "mid";
        mid.points = {{3000, 0}, {3000, 3000}};
        plan.walls = {outer, mid};
        for (const model::PlanRoom& found : model::roomsFromPlan(plan).rooms) {
            // The 1 × 1 contour is a placeholder, replaced on the next line by the one found in
            // the plan; the box supplies the other room fields.
            rooms.push_back(test::boxRoom("r" + std::to_string(rooms.size()), 1, 1));
            rooms.back().contour = found.contour;
        }
    }

    // The list points into the fixture's rooms, so that vector must not grow while the collector
    // runs. Without rooms the collector gets an empty list.
    std::vector<OpeningInstance> collect(bool withRooms)
    {
        std::vector<const model::Room*> list;
        if (withRooms)
            for (const model::Room& room : rooms) list.push_back(&room);
        std::vector<OpeningInstance> out;
        collectPlanOpenings(plan, list, out);
        return out;
    }
};

TEST_F(PlanOpenings, FrameSideFollowsTheRooms)
{
    // Both segments run towards +y, so left is (-1, 0) and right is (1, 0). Left of the outer
    // segment is outdoors; the partition has a room on each side.
    plan.openings = {planWindow("exterior", "outer", 0, 1500), planWindow("partition", "mid", 0, 1500)};
    const auto out = collect(true);
    ASSERT_EQ(out.size(), 2U);
    EXPECT_EQ(out[0].outline.normal, (geom::Vec2{1, 0})) << "only the right side lies in a room";
    EXPECT_EQ(out[1].outline.normal, (geom::Vec2{-1, 0})) << "both sides: the left face";
    for (const OpeningInstance& instance : out) {
        EXPECT_TRUE(instance.roomId.empty());
        EXPECT_TRUE(instance.openingId.empty());
        EXPECT_EQ(instance.origin, (geom::Vec2{0, 0}));
    }
    EXPECT_EQ(out[0].planOpeningId, "exterior");
    EXPECT_EQ(collect(false)[0].outline.normal, (geom::Vec2{-1, 0})) << "no room on either side: the left face";
}

TEST_F(PlanOpenings, OpeningsOffTheirWallAreLeftOut)
{
    model::PlanOpening vent = planWindow("vent", "outer", 0, 1500);
    vent.kind = model::OpeningKind::Vent;
    // Each entry has one defect: an unknown wall, a segment on either side of the valid 0 to 3, a
    // zero width, or the vent's kind. The width is set through index 3, so "narrow" must stay
    // fourth.
    plan.openings = {planWindow("nowall", "gone", 0, 1500), planWindow("negative", "outer", -1, 1500),
                     planWindow("past", "outer", 4, 1500), planWindow("narrow", "outer", 0, 1500), vent};
    plan.openings[3].w = 0;
    EXPECT_TRUE(collect(true).empty());
}

// Wall 0 carries an article 7 mm thick, and the tests expect an offset of 10 there, 3 more than
// the article's thickness.
struct Binding : ::testing::Test {
    model::Catalog catalog;
    model::Room room = test::boxRoom("r", 3000, 2000);

    void SetUp() override
    {
        model::Sku tile = test::plainSku("T");
        tile.thickness = 7;
        catalog.skus[tile.id] = tile;
        room.finishes["wall:0"].skuSlots = {"T"};
        room.finishes["wall:1"].skuSlots = {"unknown"};
    }

    // An opening on the line y = offset, its room face seen from inside the room.
    static OpeningInstance onWall0(double x, double offset, double width)
    {
        // The outline starts at x and runs towards -x, covering x - width to x. Its far face lies
        // 100 mm behind, at y = offset - 100.
        OpeningInstance instance;
        instance.roomId = "r";
        instance.outline.valid = true;
        instance.outline.origin = {x, offset};
        instance.outline.direction = {-1, 0};
        instance.outline.normal = {0, 1};
        instance.outline.wallThickness = 100;
        instance.outline.width = width;
        return instance;
    }
};

TEST_F(Binding, RoomFaceOnAFinishedWall)
{
    struct Case {
        double x;
        double offset;
        double width;
        double near;
    };
    // The cases pin two tolerances. A face 4.9 mm off the wall line binds and one 5 mm off
    // doesn't. From x = 1000, a width of 1002 passes the corner at x = 0 by 2 mm and binds; 1004
    // passes it by 4 mm and doesn't.
    for (const Case& c : {Case{1000, 0, 500, 10}, Case{1000, 4.9, 500, 10}, Case{1000, 5, 500, 0},
                          Case{1000, 0, 1002, 10}, Case{1000, 0, 1004, 0}}) {
        std::vector<OpeningInstance> list{onWall0(c.x, c.offset, c.width)};
        bindOpeningRooms(list, {&room}, &catalog);
        EXPECT_EQ(list[0].outline.roomFaceOffset, c.near) << c.offset << " " << c.width;
        EXPECT_EQ(list[0].outline.farFaceOffset, 0.0);
    }
}

TEST_F(Binding, FarFaceAndOtherRooms)
{
    // Seen from outside the room: its far face is the room's wall 0.
    OpeningInstance outside = onWall0(500, -100, 500);
    // The face is at y = -100 and looks towards -y, so 100 mm of wall behind it ends at y = 0.
    outside.outline.direction = {1, 0};
    outside.outline.normal = {0, -1};
    model::Room other = room;
    other.id = "other";
    std::vector<OpeningInstance> list{outside, outside};
    list[1].roomId.clear();
    bindOpeningRooms(list, {&other}, &catalog);
    EXPECT_EQ(list[0].outline.farFaceOffset, 0.0) << "a room opening binds to its own room only";
    EXPECT_EQ(list[1].outline.farFaceOffset, 10.0) << "a plan opening to any room";
    EXPECT_EQ(list[1].outline.roomFaceOffset, 0.0);

    std::vector<OpeningInstance> none{onWall0(1000, 0, 500)};
    bindOpeningRooms(none, {&room}, nullptr);
    EXPECT_EQ(none[0].outline.roomFaceOffset, 0.0) << "no catalogue, no thickness";
}

TEST_F(Binding, UnfinishedAndShortWallsLeaveZero)
{
    // Wall 1 (x = 3000) has a finish of no known article; wall 2 has none.
    OpeningInstance onWall1;
    // No room id is set, so the ids can't be what prevents a binding; the zero has to come from
    // the wall's finish.
    onWall1.outline.origin = {3000, 500};
    onWall1.outline.direction = {0, 1};
    onWall1.outline.normal = {-1, 0};
    onWall1.outline.width = 500;
    OpeningInstance onWall2 = onWall1;
    onWall2.outline.origin = {2000, 2000};
    onWall2.outline.direction = {-1, 0};
    onWall2.outline.normal = {0, -1};
    // The copy keeps the tiled finish of wall 0, and the 0.4 mm opening fits on the 0.5 mm wall,
    // so only the wall's length is left to explain the zero.
    model::Room tiny = room;
    tiny.id = "tiny";
    tiny.contour = {{0, 0}, {0.5, 0}, {0.5, 2000}, {0, 2000}};  // wall 0 shorter than 1 mm
    OpeningInstance onTiny = onWall1;
    onTiny.outline.origin = {0.5, 0};
    onTiny.outline.direction = {-1, 0};
    onTiny.outline.normal = {0, 1};
    onTiny.outline.width = 0.4;
    std::vector<OpeningInstance> list{onWall1, onWall2};
    bindOpeningRooms(list, {&room}, &catalog);
    // Bound separately because this opening also lies on wall 0 of the large room, where it could
    // pick up that wall's tile.
    std::vector<OpeningInstance> tinyList{onTiny};
    bindOpeningRooms(tinyList, {&tiny}, &catalog);
    list.push_back(tinyList[0]);
    for (const OpeningInstance& instance : list) {
        EXPECT_EQ(instance.outline.roomFaceOffset, 0.0);
        EXPECT_EQ(instance.outline.farFaceOffset, 0.0);
    }
}

}  // namespace
}  // namespace qor::scene
