#include "room/object_group.h"

#include <gtest/gtest.h>

#include "model/room.h"

using namespace qor::model;

namespace {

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
    ASSERT_TRUE(moveObjectGroup(room, "a", 100, 500, 0, true));
    EXPECT_EQ(room.objects[0].pos, (std::array<double, 3>{0, 0, 300}));
    EXPECT_EQ(room.objects[1].pos, (std::array<double, 3>{100, 500, 300}));
    EXPECT_EQ(room.objects[2].pos, (std::array<double, 3>{200, 500, 300}));
    EXPECT_EQ(room.objects[3].pos, (std::array<double, 3>{0, 0, 300}));
    const int walls[] = {1, 2, 3, 0};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(room.objects[i].wall, walls[i]);

    ASSERT_TRUE(moveObjectGroup(room, "a", 100, 500, 0, false));
    EXPECT_EQ(room.objects[0].wall, 1);
    EXPECT_EQ(room.objects[1].wall, -1);
    EXPECT_EQ(room.objects[2].wall, -1);
    EXPECT_EQ(room.objects[3].wall, 0);
}
