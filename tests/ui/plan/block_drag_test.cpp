// Dragging the edit handles of a block or niche: a plan move snapped onto a wall (free with Alt),
// turns in 15° or 0.1° steps with their captions, a niche resized and moved on its wall's elevation,
// a press without a move committing nothing, and a drag whose room has gone leaving nothing to commit.
#include <cmath>

#include "base/number_format.h"
#include "desktop/interact/footprint_edit.h"
#include "input_fixture.h"
#include "ui/kit/theme.h"

namespace qor::ui::testing {
namespace {

class BlockDragTest : public InputFixture {
protected:
    const model::Solid& block() const { return session.project.rooms[0].solids[0]; }
    double param(const char* key) const { return view->blockCall.params.at(key).get<double>(); }
    void showWall(const char* planWall)
    {
        view->setWall(fixtures::bathroom::segmentOf(session.project.rooms[0], planWall));
        view->fitView();
        view->rebuildGeometry();
    }
    /// The point turned about the centre by the angle, degrees anticlockwise.
    static geom::Vec2 turned(geom::Vec2 p, geom::Vec2 c, double degrees)
    {
        const double a = degrees * M_PI / 180.0;
        const geom::Vec2 d = p - c;
        return c + geom::Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    }
};

TEST_F(BlockDragTest, APlanBlockMovedNearAWallLandsOnItUnlessAltIsHeld)
{
    openFurnished();
    for (geom::Vec2& p : session.project.rooms[0].solids[0].footprint) p.x += 300;  // 300 … 550, off the wall
    view->rebuildGeometry();
    ws.select({7, "bath", "", "B1", -1});
    const geom::Vec2 from{425, 1200};
    const geom::Vec2 near{125 + 3.0 / view->scale, 1200};  // the left edge 3 px short of the wall
    press(from);
    move({400, 1200});
    move(near, Qt::LeftButton, Qt::AltModifier);
    EXPECT_NEAR(param("dx"), -300 + 3.0 / view->scale, 0.06);
    EXPECT_TRUE(view->blockLabel.isEmpty());
    move(near);
    EXPECT_EQ(view->blockLabel, QString::fromUtf8("к стене"));
    EXPECT_DOUBLE_EQ(param("dx"), -300);
    EXPECT_EQ(view->blockCall.tool, "solid.transform");
    EXPECT_FALSE(view->blockDims.empty());
    const std::size_t before = undoSteps();
    QApplication::processEvents();
    release(near);
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_DOUBLE_EQ(geom::bounds(block().footprint).minX, 0);
    cmd::testing::recordCall({"solid.transform", {{"room", "bath"}, {"solid", "B1"}, {"dx", -300.0}}});
}

TEST_F(BlockDragTest, TheKnobTurnsInFifteenDegreeStepsOrFinerWithShiftAndAlt)
{
    openFurnished();
    ws.select({7, "bath", "", "B1", -1});
    const PlanView::BlockTarget target = view->blockEditTarget();
    const desktop::RotateHandle knob = desktop::rotateHandleOf(target.footprint, 26.0 / view->scale);
    const geom::Vec2 centre{125, 1200};
    const geom::Vec2 pointer = turned(knob.handle, centre, 20.0);  // the upright block would stand at 110°
    const QString decimal = QString::fromUtf8("110") + QLatin1Char(qor::decimalSeparator()) + QStringLiteral("0°");
    struct Case {
        Qt::KeyboardModifiers modifiers;
        double turn;
        QString label;
    };
    for (const Case& c : {Case{Qt::NoModifier, 15.0, QString::fromUtf8("105°")},
                          Case{Qt::ShiftModifier, 20.0, QString::fromUtf8("110°")},
                          Case{Qt::AltModifier, 20.0, decimal}}) {
        press(knob.handle);
        ASSERT_EQ(view->dragKind, PlanView::Block);
        move(turned(knob.handle, centre, 5.0));
        move(pointer, Qt::LeftButton, c.modifiers);
        EXPECT_NEAR(param("rotate"), c.turn, 1e-9);
        EXPECT_EQ(view->blockLabel, c.label);
        key(Qt::Key_Escape);
        EXPECT_EQ(view->dragKind, PlanView::None);
    }
    // Back where it started: nothing to commit.
    const std::size_t before = undoSteps();
    press(knob.handle);
    move(turned(knob.handle, centre, 10.0));
    move(knob.handle);
    EXPECT_TRUE(view->blockCall.tool.empty());
    QApplication::processEvents();
    release(knob.handle);
    EXPECT_EQ(undoSteps(), before);
    cmd::testing::recordCall({"solid.transform", {{"room", "bath"}, {"solid", "B1"}, {"rotate", 15.0}}});
}

TEST_F(BlockDragTest, ANicheIsResizedAndMovedOnItsWallWithGaps)
{
    openFurnished();
    showWall("w3");  // N2: x 200 … 700, y 1000 … 1300; the window from x 1200
    ws.select({9, "bath", "", "N2", -1});
    press({450, 1300});  // the top edge
    ASSERT_EQ(view->dragKind, PlanView::Block);
    move({450, 1350});
    move({450, 1412}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(view->blockCall.tool, "niche.edit");
    EXPECT_DOUBLE_EQ(param("h"), 412);
    EXPECT_DOUBLE_EQ(param("y"), 1000);
    EXPECT_EQ(view->blockLabel, QString::fromUtf8("500 × 412"));
    EXPECT_EQ(view->blockDims.size(), 4u);
    cmd::testing::recordCall(view->blockCall);
    key(Qt::Key_Escape);

    // The body: the right edge comes within 8 px of the window's left edge and lands on it.
    press({450, 1150});
    move({600, 1150});
    move({450 + 500 - 3.0 / view->scale, 1150});
    EXPECT_DOUBLE_EQ(param("x"), 700);
    EXPECT_DOUBLE_EQ(param("y"), 1000);
    EXPECT_DOUBLE_EQ(param("w"), 500);
    cmd::testing::recordCall(view->blockCall);
    key(Qt::Key_Escape);

    // A press released where it was is a click: nothing committed, what lies under it selected (the
    // niche's back face).
    const std::size_t before = undoSteps();
    press({450, 1150});
    release({450, 1150});
    EXPECT_EQ(undoSteps(), before);
    EXPECT_EQ(ws.selection.kind, 2);
    EXPECT_EQ(ws.selection.surface.rfind("niche:", 0), 0u);
}

TEST_F(BlockDragTest, HandlesArePaintedAsTheyAreHitAndNotDuringOtherDrags)
{
    openFurnished();
    ws.select({7, "bath", "", "B1", -1});
    const QColor chip = Theme::instance().palette().chip;
    const QPoint corner = at({250, 900}).toPoint();
    EXPECT_EQ(render().pixelColor(corner), chip);
    view->dragKind = PlanView::Pan;
    EXPECT_NE(render().pixelColor(corner), chip);
    view->dragKind = PlanView::None;
    // Zoomed out until the 250 mm sides are under 28 px, their side handles are neither hit nor painted.
    view->scale = 27.0 / 250.0;
    std::vector<int> edges;
    for (const PlanView::PlacedHandle& handle : view->blockHandles(view->blockEditTarget()))
        if (handle.hit.kind == PlanView::BlockHandle::Edge) edges.push_back(handle.hit.index);
    EXPECT_EQ(edges.size(), 2u);
}

TEST_F(BlockDragTest, AStepWhoseRoomHasGoneLeavesNothingToCommit)
{
    openFurnished();
    ws.select({7, "bath", "", "B1", -1});
    press({250, 1200});  // the right side
    move({300, 1200});
    move({400, 1200});
    ASSERT_EQ(view->blockCall.tool, "solid.edit");
    session.project.rooms[0].id = "elsewhere";
    view->blockDragMove({450, 1200}, Qt::NoModifier);
    EXPECT_TRUE(view->blockCall.tool.empty());
    EXPECT_TRUE(view->blockDims.empty());
    session.project.rooms[0].id = "bath";
    key(Qt::Key_Escape);
}

}  // namespace
}  // namespace qor::ui::testing
