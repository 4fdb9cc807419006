// The overlays that point at one item: its outlines per kind of selection, the veil around a selected
// item, the "Показать выбранное (F)" chip with its 16 px margin rule and its colours, and the
// assistant's target with the moved copy on the plan only.
#include "base/ids.h"
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

class SelectionOverlaysTest : public InputFixture {
protected:
    SelectionOverlaysTest() { openFurnished(); }
    QColor pixel(geom::Vec2 mm) { return render().pixelColor(at(mm).toPoint()); }
};

TEST_F(SelectionOverlaysTest, OutlinesFollowTheKindOfSelection)
{
    EXPECT_TRUE(view->selectionOutlines({}).empty());
    EXPECT_EQ(view->selectionOutlines({5, "bath", {}, "o1", -1}).size(), 1u);
    const auto room = view->selectionOutlines({1, "bath", {}, {}, -1});
    ASSERT_FALSE(room.empty());
    EXPECT_EQ(room.back(), view->geometryFor("bath")->drawing.contour) << "the contour comes last";
    EXPECT_TRUE(view->selectionOutlines({9, "bath", {}, "N1", -1}).empty()) << "a niche has no outline on the plan";
    session.project.floorPlan.columns.push_back({"c1", "", geom::rect(5000, 0, 300, 300)});
    EXPECT_EQ(view->selectionOutlines({10, "", {}, "c1", -1}).size(), 1u);
    // On the niche's wall: the niche and its back.
    view->setWall(fixtures::bathroom::segmentOf(session.project.rooms[0], "w4"));
    EXPECT_GE(view->selectionOutlines({9, "bath", {}, "N1", -1}).size(), 1u);
    view->setLineMode(true);
    EXPECT_TRUE(view->selectionOutlines({9, "bath", {}, "N1", -1}).empty());
}

TEST_F(SelectionOverlaysTest, TheVeilGreysAllButTheSelectedItem)
{
    const geom::Vec2 outside{-300, -300};  // the canvas beyond the walls
    const geom::Vec2 onCabinet = cabinetCentre();
    const QColor canvas = pixel(outside);
    const QColor cabinet = pixel(onCabinet);
    ws.select({5, "bath", {}, "o1", -1});
    EXPECT_EQ(pixel(onCabinet), cabinet) << "the item itself stays clear";
    const QColor veiled = pixel({1800, 2400});
    ws.select({});
    const QColor clear = pixel({1800, 2400});
    EXPECT_NE(clear, veiled) << "the floor around it is veiled";
    EXPECT_EQ(pixel(outside), canvas);
    // Never for a room, during a drag or with another tool.
    ws.select({1, "bath", {}, {}, -1});
    EXPECT_EQ(pixel({1800, 2400}), clear);
    ws.select({5, "bath", {}, "o1", -1});
    ws.setTool(Tool::Column);
    EXPECT_EQ(pixel({1800, 2400}), clear);
    ws.setTool(Tool::Select);
    ws.select({5, "bath", {}, "o1", -1});
    view->dragKind = PlanView::ObjectMove;
    const QColor dragging = pixel({1800, 2400});
    view->dragKind = PlanView::None;
    EXPECT_EQ(dragging, clear);
}

TEST_F(SelectionOverlaysTest, TheChipShowsWhileTheItemIsNotWhollyInView)
{
    ws.select({5, "bath", {}, "o1", -1});
    render();
    EXPECT_TRUE(view->showSelectionChipRect.isEmpty()) << "in view with 16 px to spare";
    // The cabinet's outline 10 px from the left edge: inside the widget, but not 16 px inside.
    const QPointF left = at({cabinetCentre().x - 300, 0});
    view->panBy(10 - left.x() - 2, 0);
    const QImage image = render();
    ASSERT_FALSE(view->showSelectionChipRect.isEmpty());
    const QRectF chip = view->showSelectionChipRect;
    EXPECT_NEAR(chip.right(), 800 - 16, 1.0);
    EXPECT_EQ(chip.top(), 36);
    EXPECT_EQ(chip.height(), 24);
    const Theme::Palette& palette = Theme::instance().palette();
    EXPECT_EQ(image.pixelColor(QPointF(chip.center().x(), chip.top() + 3).toPoint()), palette.raised);
    // Hovered: the brand's border and text on its tint.
    movePx(chip.center(), Qt::NoButton);
    EXPECT_TRUE(view->showSelectionChipHover);
    const QImage hovered = render();
    if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty()) hovered.save(QString::fromUtf8(dir) + "/selection_chip.png");
    EXPECT_EQ(hovered.pixelColor(QPointF(chip.center().x(), chip.top() + 3).toPoint()), palette.brandSoft);
    EXPECT_NE(hovered.pixelColor(QPointF(chip.center().x(), chip.top()).toPoint()),
              image.pixelColor(QPointF(chip.center().x(), chip.top()).toPoint()))
        << "the border turns to the brand colour";
    // A press on it frames the cabinet.
    QMouseEvent press(QEvent::MouseButtonPress, chip.center(), view->mapToGlobal(chip.center()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    EXPECT_NEAR(view->toScreen(cabinetCentre()).x(), 400, 1.0);
    // A selection the view does not show (a niche on the plan) shows the chip.
    ws.select({9, "bath", {}, "N1", -1});
    render();
    EXPECT_FALSE(view->showSelectionChipRect.isEmpty());
}

TEST_F(SelectionOverlaysTest, TheAssistantsMovedCopyIsDrawnOnThePlanOnly)
{
    const geom::Vec2 moved = cabinetCentre() + geom::Vec2{0, 900};
    const QColor before = pixel(moved);
    ws.setAssistHover({{5, "bath", {}, "o1", -1}, {0, 900}, true});
    EXPECT_NE(pixel(moved), before) << "where the cabinet would go";
    ws.setAssistHover({{5, "bath", {}, "o1", -1}, {0, 900}, false});
    EXPECT_EQ(pixel(moved), before);
    // On a wall view only the outline of the target.
    view->setWall(fixtures::bathroom::segmentOf(session.project.rooms[0], "w4"));
    view->fitView();
    ws.setAssistHover({{9, "bath", {}, "N1", -1}, {0, 900}, true});
    const auto outline = view->selectionOutlines({9, "bath", {}, "N1", -1});
    ASSERT_FALSE(outline.empty());
    const geom::Box box = geom::bounds(outline[0]);
    const geom::Vec2 above{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2 + 900};
    const QColor withTarget = pixel(above);
    ws.setAssistHover({});
    EXPECT_EQ(pixel(above), withTarget) << "no moved copy on a wall";
}

}  // namespace
}  // namespace qor::ui::testing
