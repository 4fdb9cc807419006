// Navigation of the canvas: arrow pans, stepping rooms with PageUp and PageDown and walls with Tab,
// Shift+Tab and Backtab, and framing the selection with the 1200 mm minimum, the wall's strip extent
// in line mode and the whole drawing for what the view does not show.
#include "base/ids.h"
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

class NavigationTest : public InputFixture {
protected:
    bool keyWith(int code, Qt::KeyboardModifiers mods)
    {
        QKeyEvent e(QEvent::KeyPress, code, mods);
        return view->navigationKey(&e);
    }
    /// A project of `n` square rooms side by side, the first current.
    void openRooms(int n)
    {
        openEmpty();
        session.project.rooms.clear();
        for (int i = 0; i < n; ++i) {
            model::Room room;
            room.id = "r" + std::to_string(i);
            room.contour = geom::rect(i * 4000, 0, 3000, 3000);
            session.project.rooms.push_back(room);
        }
        ws.reset();
        ws.setRoom("r0");
        host.show();
    }
    /// The model box shown in the widget's fit area (the bottom 24 px left free).
    geom::Box shownBox() const
    {
        const geom::Vec2 a = view->toWorld({0, 0}), b = view->toWorld({800.0, 600.0 - 24});
        return {a.x, b.y, b.x, a.y};
    }
};

TEST_F(NavigationTest, ArrowsPanAgainstTheirDirection)
{
    openFurnished();
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QPointF moved;
        bool used;
    };
    const Case cases[] = {
        {Qt::Key_Left, {}, {60, 0}, true},       {Qt::Key_Right, {}, {-60, 0}, true},
        {Qt::Key_Up, {}, {0, 60}, true},         {Qt::Key_Down, Qt::ShiftModifier, {0, -240}, true},
        {Qt::Key_Left, Qt::ShiftModifier, {240, 0}, true},
        {Qt::Key_Left, Qt::ControlModifier, {0, 0}, false}, {Qt::Key_Left, Qt::AltModifier, {0, 0}, false},
        {Qt::Key_Tab, {}, {0, 0}, false},  // on the plan Tab goes to the focus chain
    };
    for (const Case& c : cases) {
        const QPointF before = view->offset;
        EXPECT_EQ(keyWith(c.key, c.mods), c.used) << c.key;
        EXPECT_EQ(view->offset - before, c.moved) << c.key;
    }
}

TEST_F(NavigationTest, PageKeysStepThroughTheRoomsInACycle)
{
    openRooms(3);
    ws.setRoom("r2");
    EXPECT_TRUE(keyWith(Qt::Key_PageDown, {}));
    EXPECT_EQ(ws.roomId, "r0");
    EXPECT_EQ(ws.selection, (desktop::Selection{1, "r0", {}, {}, -1}));
    EXPECT_TRUE(keyWith(Qt::Key_PageUp, {}));
    EXPECT_EQ(ws.roomId, "r2");
    EXPECT_FALSE(keyWith(Qt::Key_PageUp, Qt::ShiftModifier));
    openRooms(1);
    EXPECT_TRUE(keyWith(Qt::Key_PageDown, {})) << "consumed with a single room";
    EXPECT_EQ(ws.roomId, "r0");
}

TEST_F(NavigationTest, TabStepsThroughTheWallsFromAWallOrTheFloor)
{
    openRooms(1);
    view->setWall(3);
    EXPECT_TRUE(keyWith(Qt::Key_Tab, {}));
    EXPECT_EQ(view->wall, 0);
    EXPECT_EQ(ws.selection, (desktop::Selection{2, "r0", model::wallKey(0), {}, -1}));
    view->setWall(3);
    EXPECT_TRUE(keyWith(Qt::Key_Tab, Qt::ShiftModifier));
    EXPECT_EQ(view->wall, 2);
    EXPECT_TRUE(keyWith(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(view->wall, 1);
    view->setWall(4);  // the floor view
    keyWith(Qt::Key_Tab, {});
    EXPECT_EQ(view->wall, 1);
    view->setWall(4);
    keyWith(Qt::Key_Backtab, {});
    EXPECT_EQ(view->wall, 3);
    EXPECT_FALSE(keyWith(Qt::Key_Tab, Qt::ControlModifier));
    // Through the widget's event: the focus chain never sees it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(view, &tab);
    EXPECT_EQ(view->wall, 0);
}

TEST_F(NavigationTest, FramingKeepsAtLeast1200MillimetresAboutTheItem)
{
    openRooms(1);
    model::Room& room = session.project.rooms[0];
    model::Solid small;
    small.id = "s";
    small.footprint = geom::rect(1000, 1000, 300, 500);
    small.height = 900;
    model::Solid big = small;
    big.id = "b";
    big.footprint = geom::rect(200, 200, 2000, 1500);
    room.solids = {small, big};
    ws.reset();
    ws.setRoom("r0");
    view->rebuildGeometry();
    struct Case {
        const char* id;
        double w, h, cx, cy;
    };
    const Case cases[] = {{"s", 1200, 1200, 1150, 1250}, {"b", 2000, 1500, 1200, 950}};
    for (const Case& c : cases) {
        ws.select({7, "r0", {}, c.id, -1});
        view->viewFitted = false;
        view->zoomToSelection();
        EXPECT_FALSE(view->viewFitted) << "framing leaves the fitted flag";
        const geom::Box shown = shownBox();
        const double scale = std::min((800 - 144) / c.w, (576 - 144) / c.h);
        EXPECT_NEAR(view->scale, scale, 1e-9) << c.id;
        EXPECT_NEAR((shown.minX + shown.maxX) / 2, c.cx, 1e-6) << c.id;
        EXPECT_NEAR((shown.minY + shown.maxY) / 2, c.cy, 1e-6) << c.id;
    }
    // Nothing selected: the whole drawing.
    ws.select({});
    view->zoomBy(5);
    view->zoomToSelection();
    EXPECT_TRUE(view->viewFitted);
}

TEST_F(NavigationTest, InLineModeAWallFaceFramesItsStripExtent)
{
    openRooms(1);
    view->setWall(0);
    view->setLineMode(true);
    const WallStrip::Entry& e = *view->strip.entryOf(2);
    ws.select({2, "r0", model::wallKey(2), {}, -1});
    view->zoomToSelection();
    const double w = std::max(1200.0, e.length), h = std::max(1200.0, e.height);
    EXPECT_NEAR(view->scale, std::min((800 - 144) / w, (576 - 144) / h), 1e-9);
    const geom::Box shown = shownBox();
    EXPECT_NEAR((shown.minX + shown.maxX) / 2, e.start + e.length / 2, 1e-6);
    EXPECT_NEAR((shown.minY + shown.maxY) / 2, e.height / 2, 1e-6);
    // The F key frames the same without a scope.
    view->fitView();
    key(Qt::Key_F);
    EXPECT_NEAR((shownBox().minX + shownBox().maxX) / 2, e.start + e.length / 2, 1e-6);
}

}  // namespace
}  // namespace qor::ui::testing
