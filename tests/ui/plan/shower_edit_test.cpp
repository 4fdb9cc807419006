// Reshaping a shower zone and moving its drain on the plan: the handles of a zone at two walls, the
// 300 mm floor with the drain following the box in one call, point drain snaps and grate limits,
// linear drain ends snapped to the zone's sides and 45° with a 100 mm floor, the long side put on a
// zone side, the drain distances typed in place and the hints the hover shows over these handles.
#include <cmath>

#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

class ShowerEditTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        openFurnished();  // zone S: 0 … 900 × 2100 … 3000 against the left and top walls, drain at (450, 2550)
        ws.select({6, "bath", "", "S", -1});
    }
    model::ShowerZone& zone() { return session.project.rooms[0].showerZones[0]; }
    void makeLinear(geom::Vec2 a, geom::Vec2 b)
    {
        zone().drain.kind = model::DrainKind::Linear;
        zone().drain.a = a;
        zone().drain.b = b;
        zone().drain.width = 60;
    }
    /// A press on the handle and two moves, the last with the modifiers.
    void dragHandle(geom::Vec2 from, geom::Vec2 to, Qt::KeyboardModifiers modifiers = {})
    {
        press(from);
        ASSERT_EQ(view->dragKind, PlanView::DrainHandle);
        move(from + geom::Vec2{200, 200});
        move(to, Qt::LeftButton, modifiers);
    }
};

TEST_F(ShowerEditTest, AZoneAtTwoWallsOffersItsFreeSidesAndTheirCorner)
{
    const model::Room& room = session.project.rooms[0];
    EXPECT_EQ(zoneHandles(room, zone()), (std::vector<int>{1, 2, 5, 8}));
    makeLinear({100, 2200}, {800, 2200});
    EXPECT_EQ(zoneHandles(room, zone()), (std::vector<int>{1, 2, 5, 8, 9, 10}));
    zone().polygon = {{0, 2100}, {900, 2100}, {900, 2500}, {400, 2500}, {400, 3000}, {0, 3000}};
    EXPECT_EQ(zoneHandles(room, zone()), (std::vector<int>{8, 9, 10}));
}

TEST_F(ShowerEditTest, TheRightSideStopsAtThreeHundredAndTheDrainFollowsInOneCall)
{
    dragHandle({900, 2550}, {100, 2550});
    EXPECT_DOUBLE_EQ(view->zoneBox.maxX, 300);
    const std::size_t before = undoSteps();
    QApplication::processEvents();
    release({100, 2550});
    ASSERT_EQ(view->dragScript.calls.size(), 1u);
    const cmd::api::Call& call = view->dragScript.calls[0];
    EXPECT_EQ(call.tool, "shower.setZone");
    EXPECT_EQ(call.params.at("polygon"), nlohmann::json::parse("[[0,2100],[300,2100],[300,3000],[0,3000]]"));
    EXPECT_EQ(call.params.at("drainAt"), nlohmann::json::parse("[150,2550]"));
    cmd::testing::recordCall(call);
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_DOUBLE_EQ(zone().drain.at.x, 150);
}

TEST_F(ShowerEditTest, APointDrainSnapsToTheAxesAndKeepsItsGrateInside)
{
    const double near = 3.0 / view->scale;
    dragHandle({450, 2550}, {450 + near, 2333});
    EXPECT_DOUBLE_EQ(view->dragDrainAt.x, 450);  // on the axis
    EXPECT_DOUBLE_EQ(view->dragDrainAt.y, 2330);
    move({450 + near, 2333}, Qt::LeftButton, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(view->dragDrainAt.x, std::round(450 + near));
    EXPECT_DOUBLE_EQ(view->dragDrainAt.y, 2333);
    move({10, 2990});  // a 150 mm grate stays 75 mm inside
    EXPECT_DOUBLE_EQ(view->dragDrainAt.x, 75);
    EXPECT_DOUBLE_EQ(view->dragDrainAt.y, 2925);
    cmd::api::Script script;
    ASSERT_TRUE(view->zoneCalls(script));
    EXPECT_EQ(script.calls[0].params.at("drainAt"), nlohmann::json::parse("[75,2925]"));
    EXPECT_FALSE(script.calls[0].params.contains("polygon"));
    cmd::testing::recordCall(script.calls[0]);
    move({450, 2550});
    script = {};
    EXPECT_FALSE(view->zoneCalls(script));  // back where it was
    key(Qt::Key_Escape);
}

TEST_F(ShowerEditTest, ALinearDrainEndSnapsToTheZoneSideWithinFourDegrees)
{
    makeLinear({100, 2500}, {800, 2500});  // 700 mm along x
    const geom::Vec2 a{100, 2500};
    auto at = [&a](double degrees, double length) {
        const double r = degrees * M_PI / 180.0;
        return a + geom::Vec2{std::cos(r), std::sin(r)} * length;
    };
    dragHandle({800, 2500}, at(2.0, 700));
    EXPECT_NEAR(view->dragDrainB.x, 800, 1e-9);
    EXPECT_NEAR(view->dragDrainB.y, 2500, 1e-9);
    move(at(5.0, 700));
    EXPECT_NEAR(view->dragDrainB.y, at(5.0, 700).y, 1e-6);
    move(at(2.0, 703.4), Qt::LeftButton, Qt::AltModifier);
    EXPECT_NEAR(geom::length(view->dragDrainB - a), 703, 1e-9);
    EXPECT_NEAR(view->dragDrainB.y, at(2.0, 703).y, 1e-6);  // free: no snap
    move(at(0.0, 40));
    EXPECT_NEAR(geom::length(view->dragDrainB - a), 100, 1e-9);
    EXPECT_DOUBLE_EQ(view->dragDrainA.x, 100);  // the other end stays
    key(Qt::Key_Escape);
    EXPECT_EQ(snapDrainDirection({0, 0}, zone().polygon).x, 1);
    const geom::Vec2 diagonal = snapDrainDirection({1, 1.05}, zone().polygon);
    EXPECT_NEAR(diagonal.x, std::sqrt(0.5), 1e-9);
}

TEST_F(ShowerEditTest, AMovedLinearDrainLaysItsLongSideOnAZoneSide)
{
    makeLinear({200, 2300}, {700, 2300});
    dragHandle({450, 2300}, {458, 2136});
    EXPECT_DOUBLE_EQ(view->dragDrainA.y, 2130);  // its 60 mm width on the bottom side
    EXPECT_DOUBLE_EQ(view->dragDrainA.x, 200);   // centred on the zone's axis
    EXPECT_DOUBLE_EQ(view->dragDrainB.x, 700);
    cmd::api::Script script;
    ASSERT_TRUE(view->zoneCalls(script));
    EXPECT_EQ(script.calls[0].params.at("drainA"), nlohmann::json::parse("[200,2130]"));
    cmd::testing::recordCall(script.calls[0]);
    render();  // the dragged drain with its length and angle
    key(Qt::Key_Escape);
}

TEST_F(ShowerEditTest, ADrainDistanceTypedInPlaceMovesItOnThatAxis)
{
    zone().drain.at = {300, 2550};  // 300 from the left side, 450 from both the bottom and the top
    render();
    std::vector<double> values;
    const PlanView::LabelArea* left = nullptr;
    for (const PlanView::LabelArea& label : view->labelAreas) {
        if (!label.onEdit) continue;
        values.push_back(label.value);
        if (std::abs(label.value - 300) < 1e-9) left = &label;
    }
    EXPECT_EQ(std::count(values.begin(), values.end(), 450.0), 1);  // the tie measures to the bottom
    ASSERT_NE(left, nullptr);
    const std::size_t before = undoSteps();
    left->onEdit(200);
    EXPECT_EQ(undoSteps(), before + 1);
    EXPECT_DOUBLE_EQ(zone().drain.at.x, 200);
    EXPECT_DOUBLE_EQ(zone().drain.at.y, 2550);
    cmd::testing::recordCall({"shower.setZone", {{"room", "bath"}, {"zone", "S"}, {"drainAt", {200.0, 2550.0}}}});
}

TEST_F(ShowerEditTest, TheHoverNamesTheZoneAndResizeHandles)
{
    view->dragHint(at({900, 2550}), ws.selection);
    EXPECT_EQ(view->hoverCaption, view->drainDragHint(1));
    EXPECT_EQ(view->cursor().shape(), Qt::SizeHorCursor);
    view->dragHint(at({900, 2100}), ws.selection);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(view->hoverCaption,
              QString::fromUtf8("Тяните — угол зоны; сторона у стены стоит (Alt — шаг 1 мм)"));
    ws.select({5, "bath", "", "o1", -1});
    view->dragHint(at({1250, 800}), ws.selection);
    EXPECT_EQ(view->hoverCaption,
              QString::fromUtf8("Тяните — глубина изделия (Shift — шаг 10 мм, Alt — 1 мм; цифры и Enter — точно)"));
    EXPECT_EQ(view->cursor().shape(), Qt::SizeAllCursor);
}

}  // namespace
}  // namespace qor::ui::testing
