// The wall tool's finish: nothing below two points, an open wall, a closed contour that makes the
// current room (fitted and back to the select tool for the first room, left alone in a tour), a
// closed contour that makes none, bulges cut to the segments; region calls with a custom pattern.
#include <QCoreApplication>

#include "base/number_format.h"
#include "input_fixture.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"

namespace qor::ui::testing {
namespace {

class WallToolTest : public InputFixture {
protected:
    std::vector<QString> messages;

    void SetUp() override
    {
        // Collects the status texts in the order they arrive and ignores the number sent with
        // them. The lambda captures the fixture, so messages must outlive the last signal from ws.
        QObject::connect(&ws, &Workspace::message, [this](const QString& text, int) { messages.push_back(text); });
    }
    // Sets the drawn points and bulges directly on the view, in place of mouse clicks, then ends
    // the wall. Clearing messages first means that each check afterwards sees only what this one
    // call reported.
    void finish(std::vector<geom::Vec2> points, std::vector<double> bulges = {})
    {
        messages.clear();
        view->polyPoints = std::move(points);
        view->polyBulges = std::move(bulges);
        view->finishWall();
    }
};

TEST_F(WallToolTest, OnePointIsDroppedAndTwoMakeAnOpenWall)
{
    openEmpty();
    ws.setTool(Tool::Wall);
    finish({{0, 0}});
    EXPECT_TRUE(view->polyPoints.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(undoSteps(), 0u);
    // Two points make one segment, so of the three bulges only the first, 0.2, may reach the
    // stored wall.
    finish({{0, 0}, {2000, 0}}, {0.2, 0.5, 0.7});
    ASSERT_EQ(session.project.floorPlan.walls.size(), 1u);
    EXPECT_EQ(session.project.floorPlan.walls[0].bulges, std::vector<double>{0.2});
    EXPECT_EQ(session.project.floorPlan.walls[0].thickness, 120);
    EXPECT_EQ(messages, std::vector<QString>{"Стена начерчена — замкните контур, чтобы получилось помещение"});
    // The last point repeats the first, but there are only two distinct points, a line out and
    // back. It encloses nothing, so the message is the one for an open wall.
    finish({{0, 1000}, {500, 1500}, {0, 1000}});
    EXPECT_EQ(messages, std::vector<QString>{"Стена начерчена — замкните контур, чтобы получилось помещение"});
}

TEST_F(WallToolTest, TheFirstClosedRoomBecomesCurrentFittedAndSelected)
{
    openEmpty();
    host.show();
    ws.setTool(Tool::Wall);
    ws.toolSettings.wallThickness = 100;
    // A contour is closed by giving the first point again at the end: five points here for four
    // walls.
    finish({{0, 0}, {3000, 0}, {3000, 4000}, {0, 4000}, {0, 0}});
    ASSERT_EQ(session.project.rooms.size(), 1u);
    for (double bulge : session.project.floorPlan.walls[0].bulges) EXPECT_EQ(bulge, 0.0);
    EXPECT_EQ(ws.roomId, session.project.rooms[0].id);
    EXPECT_EQ(ws.tool, Tool::Select);
    EXPECT_TRUE(view->viewFitted);
    ASSERT_EQ(messages.size(), 1u);
    // The room lies inside the 100 mm walls drawn on their axes: 2900 × 3900 mm.
    const QString area = QStringLiteral("11") + QChar(decimalSeparator()) + QStringLiteral("31 м²");
    // The separator in the expected area comes from the program's own number format, so the text
    // matches whichever one is in use; 2.9 × 3.9 m gives 11.31 m².
    EXPECT_EQ(messages[0], QStringLiteral("Контур замкнут — помещение «%1» %2")
                               .arg(QString::fromStdString(session.project.rooms[0].name), area));
}

TEST_F(WallToolTest, ARoomTourKeepsTheToolAndAClosedContourMayMakeNoRoom)
{
    openEmpty();
    ws.setTool(Tool::Wall);
    qApp->setProperty("qorTour", true);
    finish({{0, 0}, {3000, 0}, {3000, 4000}, {0, 4000}, {0, 0}});
    // The property sits on the application object shared by the whole process. Setting an invalid
    // QVariant removes it, so that neither the second contour nor later tests run as a tour.
    qApp->setProperty("qorTour", QVariant());
    ASSERT_EQ(session.project.rooms.size(), 1u);
    EXPECT_EQ(ws.tool, Tool::Wall);
    EXPECT_EQ(messages.size(), 1u);
    // All points lie on one line, so the contour is closed but has no area. The message then asks
    // for no closing and names no room, and the room count is not what is tested here.
    finish({{5000, 0}, {6000, 0}, {7000, 0}, {5000, 0}});
    EXPECT_EQ(messages, std::vector<QString>{"Стена начерчена"});
}

TEST_F(WallToolTest, ACustomPatternIsDefinedInTheRegionsStep)
{
    openBathroom();
    const std::vector<layout::DrawnTile> tiles{{0, geom::rect(0, 0, 200, 100)}};
    geom::Vec2 a;
    geom::Vec2 b;
    // Fills a and b with the bounds of the drawn pieces; buildCustomPattern needs them, and both
    // calls must be given the same 2.0.
    layout::editorPiecesBounds(tiles, 2.0, 0.0, 0.0, a, b);
    const layout::Pattern custom = layout::buildCustomPattern("Плашка", 2.0, a, b, tiles, {}, {});
    std::string error;
    ASSERT_TRUE(layout::installPattern(custom, &error)) << error;
    ws.setTool(Tool::Region);
    const nlohmann::json square = {{0, 0}, {400, 0}, {400, 400}, {0, 400}};
    // The region names the pattern only by its id, so the pattern has to be installed before this
    // call. The single undo step expected next covers the whole command.
    view->runRegionAdd({"region.add", {{"room", "bath"}, {"surface", "floor"}, {"polygon", square}, {"pattern", custom.id}}});
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(session.history->undoLabel(), "Область со схемой «Плашка»");
    EXPECT_FALSE(ws.newRegionId.empty());
    EXPECT_EQ(ws.selection, (desktop::Selection{2, "bath", "floor", "", -1}));
    EXPECT_EQ(ws.tool, Tool::Select);
    // The same square with a built-in pattern adds a second step, whose label must not carry over
    // the custom pattern's name.
    view->runRegionAdd({"region.add", {{"room", "bath"}, {"surface", "floor"}, {"polygon", square}, {"pattern", "herringbone"}}});
    EXPECT_EQ(undoSteps(), 2u);
    EXPECT_NE(session.history->undoLabel(), "Область со схемой «Плашка»");
}

}  // namespace
}  // namespace qor::ui::testing
