// The room map beside the elevations: mapping, picking a wall and the click's selection.

#include <QApplication>
#include <QMouseEvent>

#include "geom/polygon.h"
#include "ui/window/room_mini.h"
#include "../workspace/workspace_fixture.h"

namespace qor::ui::testing {
namespace {

class RoomMiniTest : public WorkspaceTest {
protected:
    RoomMiniTest()
    {
        session.project.rooms.at(0).contour = geom::rect(0, 0, 3000, 1500);
        ws.setRoom(roomIdOf(0));
    }
};

TEST_F(RoomMiniTest, ARoomIsCentredInProportionInsideFivePixels)
{
    RoomMini map(&ws, {}, nullptr);
    ASSERT_EQ(map.size(), QSize(34, 34));
    ASSERT_TRUE(map.hasRoom());
    // 3000 × 1500 mm gives 24 × 12 px: 5 px at the sides, 11 px above and below.
    EXPECT_EQ(map.toWidget(0, 1500), QPointF(5, 11));
    EXPECT_EQ(map.toWidget(3000, 0), QPointF(29, 23));
}

TEST_F(RoomMiniTest, PicksTheNearestWallWithinSevenPixels)
{
    RoomMini map(&ws, {}, nullptr);
    // Wall 0 runs along the bottom (y = 0 mm, 23 px), wall 1 up the right side.
    EXPECT_EQ(map.wallAt({17, 23}), 0);
    EXPECT_EQ(map.wallAt({17, 23 + 6.9}), 0);
    EXPECT_EQ(map.wallAt({17, 17}), 0) << "6 px inside is still the bottom wall";
    EXPECT_EQ(map.wallAt({29, 23}), 0) << "a corner goes to the lower index";
    EXPECT_EQ(map.wallAt({17, 15}), 2);
    session.project.rooms.at(0).contour = geom::rect(0, 0, 6000, 6000);
    EXPECT_EQ(map.wallAt({17, 17}), -1) << "12 px from every wall";

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(29, 17), QPointF(29, 17), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&map, &press);
    EXPECT_EQ(ws.selection, (desktop::Selection{2, roomIdOf(0), "wall:1", {}, -1}));
}

TEST_F(RoomMiniTest, ASideOfACurvedWallPicksTheWholeCurve)
{
    model::Room& room = session.project.rooms.at(0);
    // Sides 2, 3 and 4 are chords of one plan arc, whose face its first side, 4, names.
    room.contour = {{0, 0}, {4000, 0}, {4000, 1000}, {4000, 2000}, {3400, 2800}, {2600, 3400}};
    room.wallSources.assign(6, model::WallSource{});
    for (int i : {2, 3, 4}) room.wallSources[static_cast<std::size_t>(i)].arc = "w:0";
    RoomMini map(&ws, {}, nullptr);
    const QPointF onSide2 = map.toWidget(4000, 1500);
    ASSERT_EQ(map.wallAt(onSide2), 2);
    QMouseEvent press(QEvent::MouseButtonPress, onSide2, onSide2, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&map, &press);
    EXPECT_EQ(ws.selection, (desktop::Selection{2, roomIdOf(0), "wall:4", {}, -1}));
}

TEST_F(RoomMiniTest, WithoutARoomNothingIsPicked)
{
    ws.setRoom("");
    RoomMini map(&ws, {}, nullptr);
    EXPECT_FALSE(map.hasRoom());
    EXPECT_EQ(map.wallAt({17, 23}), -1);
}

}  // namespace
}  // namespace qor::ui::testing
