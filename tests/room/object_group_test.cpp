/*
 * Builds small rooms by hand, moves or turns a group of objects, and compares the result with
 * worked coordinates. Solids hung on an object follow in a separate step: followMovedHosts
 * compares the changed room with a copy, so that copy has to be taken before any object changes.
 */
#include "room/object_group.h"

#include <gtest/gtest.h>

#include "model/room.h"
#include "room/mount/host_moves.h"

using namespace qor::model;

namespace {

// The height is fixed at 300, which lets the position comparisons also show that a move stays in
// plan.
Object placed(const std::string& id, double x, double y, const std::string& group, int wall)
{
    Object o;
    o.id = id;
    o.pos = {x, y, 300.0};
    o.group = group;
    o.wall = wall;
    return o;
}

}  // namespace

TEST(MoveObjectGroup, UnknownIdChangesNothing)
{
    Room room;
    room.objects = {placed("a", 0, 0, "g", 1)};
    const Room before = room;
    EXPECT_FALSE(moveObjectGroup(room, "b", 10, 10, 45, false));
    EXPECT_EQ(room, before);
}

TEST(MoveObjectGroup, MovesTheLastOfSharedIdsAndKeepsWallsWhenAsked)
{
    Room room;
    room.objects = {placed("a", 0, 0, "", 1), placed("a", 100, 0, "g", 2), placed("m", 200, 0, "g", 3),
                    placed("n", 0, 0, "h", 0)};
    // Two objects share the id "a", and the later one is taken. Its shift from (100, 0) to (100,
    // 500) is (0, 500), which carries "m" from (200, 0) to (200, 500).
    ASSERT_TRUE(moveObjectGroup(room, "a", 100, 500, 0, true));
    EXPECT_EQ(room.objects[0].pos, (std::array<double, 3>{0, 0, 300}));
    EXPECT_EQ(room.objects[1].pos, (std::array<double, 3>{100, 500, 300}));
    EXPECT_EQ(room.objects[2].pos, (std::array<double, 3>{200, 500, 300}));
    EXPECT_EQ(room.objects[3].pos, (std::array<double, 3>{0, 0, 300}));
    const int walls[] = {1, 2, 3, 0};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(room.objects[i].wall, walls[i]);

    // The target is where the object already stands, so only the wall bindings change: moved
    // members go to -1.
    ASSERT_TRUE(moveObjectGroup(room, "a", 100, 500, 0, false));
    EXPECT_EQ(room.objects[0].wall, 1);
    EXPECT_EQ(room.objects[1].wall, -1);
    EXPECT_EQ(room.objects[2].wall, -1);
    EXPECT_EQ(room.objects[3].wall, 0);
}

TEST(MoveObjectGroup, AttachedSolidsOfEveryMovedMemberFollowInPlanOnly)
{
    Room room;
    room.objects = {placed("bath", 1000, 0, "g", 0), placed("mate", 1500, 0, "g", 0), placed("other", 0, 0, "", 0)};
    Solid screen, mateBox, foreign;
    screen.hostObject = "bath";
    screen.footprint = {{900, -100}, {1100, -100}, {1100, -50}};
    screen.elevation = 40;
    mateBox.hostObject = "mate";
    mateBox.footprint = {{1500, -10}};
    foreign.hostObject = "other";
    foreign.footprint = {{0, -10}};
    room.solids = {screen, mateBox, foreign};

    // The bath turns by 90° about its insertion point and shifts by (0, 500): local (dx, dy) → (-dy, dx).
    // The room command that moves the group then carries what hangs on each member.
    const Room before = room;
    ASSERT_TRUE(moveObjectGroup(room, "bath", 1000, 500, 90, true));
    followMovedHosts(room, before);
    // Corner (900, -100) lies at (-100, -100) from the bath, turns to (100, -100), and lands at
    // (1100, 400).
    const qor::geom::Polygon expectedScreen{{1100, 400}, {1100, 600}, {1050, 600}};
    for (std::size_t i = 0; i < expectedScreen.size(); ++i) {
        EXPECT_NEAR(room.solids[0].footprint[i].x, expectedScreen[i].x, 1e-9);
        EXPECT_NEAR(room.solids[0].footprint[i].y, expectedScreen[i].y, 1e-9);
    }
    EXPECT_EQ(room.solids[0].elevation, 40);
    // The mate's offset (500, 0) turns to (0, 500), putting it at (1000, 1000). Its box offset (0,
    // -10) becomes (10, 0).
    EXPECT_NEAR(room.solids[1].footprint[0].x, 1010, 1e-9);
    EXPECT_NEAR(room.solids[1].footprint[0].y, 1000, 1e-9);
    EXPECT_EQ(room.solids[2], foreign);
}

TEST(MoveAttachedSolids, CarriesOnlyTheHostsSolids)
{
    Room room;
    Solid hosted, free;
    hosted.hostObject = "a";
    hosted.footprint = {{10, 0}};
    free.footprint = {{10, 0}};
    room.solids = {hosted, free};
    room.objects = {placed("a", 0, 0, "", -1)};
    const Room before = room;
    room.objects[0] = placed("a", 100, 0, "", -1);
    room.objects[0].rot = 180;
    followMovedHosts(room, before);
    // Offset (10, 0) turned by 180° is (-10, 0), hence 100 - 10 = 90.
    EXPECT_NEAR(room.solids[0].footprint[0].x, 90, 1e-9);
    EXPECT_NEAR(room.solids[0].footprint[0].y, 0, 1e-9);
    EXPECT_EQ(room.solids[1], free);
}
