// Line mode: the segments of the strip and their lookups, the scopes that move the view onto one
// wall (both forms, nested ones inert, never for a pan or the region tool), a drag held on the wall
// it began on, refitting and scrolling, the marks painted above the strip, and edits made over a
// wall other than the chosen one landing on the wall under the pointer.
#include <QDropEvent>
#include <QMimeData>

#include "base/ids.h"
#include "model/anchor_ref.h"
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

namespace bath = fixtures::bathroom;

class LineModeTest : public InputFixture {
protected:
    /// The bathroom with its walls in one strip, wall 0 chosen.
    void openStrip()
    {
        openFurnished();
        ws.select({1, "bath", "", "", -1});
        view->setWall(0);
        view->setLineMode(true);
    }
    /// A triangle of walls 3000, 2000 and 2500 mm long.
    void openTriangle()
    {
        openEmpty();
        model::Room room;
        room.id = "tri";
        room.contour = {{0, 0}, {3000, 0}, {1875, 1653.5960813}};
        session.project.rooms = {room};
        ws.reset();
        ws.setRoom("tri");
        host.show();
        view->setWall(0);
        view->setLineMode(true);
    }
    /// The widget point of a strip point while no scope is open.
    QPointF strip(double x, double y) const { return view->toScreen({x, y}); }
    const PlanView::StripSegment& segmentOf(int wall) const
    {
        return view->stripSegments.at(static_cast<std::size_t>(view->stripSegmentOfWall(wall)));
    }
    const model::Room& room() const { return session.project.rooms.at(0); }
};

TEST_F(LineModeTest, SegmentsOfATriangleAndTheirLookups)
{
    openTriangle();
    ASSERT_EQ(view->stripSegments.size(), 3u);
    const int walls[] = {0, 2, 1};
    const double starts[] = {0, 3000, 5500};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(view->stripSegments[i].wall, walls[i]);
        EXPECT_NEAR(view->stripSegments[i].start, starts[i], 0.01);
        EXPECT_TRUE(view->stripSegments[i].elevation.valid);
    }
    EXPECT_EQ(view->stripSegmentAt(strip(-500, 0).x()), 0);
    EXPECT_EQ(view->stripSegmentAt(strip(99999, 0).x()), 2);
    EXPECT_EQ(view->stripSegmentAt(view->offset.x() + 3000 * view->scale), 1);  // the joint: wall 2's segment
    EXPECT_EQ(view->stripSegmentOfWall(1), 2);
    EXPECT_EQ(view->stripSegmentOfWall(7), 0);
    EXPECT_EQ(view->wall, 0);
    EXPECT_EQ(view->shownWall, 0);
    EXPECT_EQ(view->elev.wall, 0);
    // The strip's snap targets reach into the last wall, in strip coordinates.
    double right = 0;
    for (const desktop::SnapSegment& s : view->stripSnapTargets().segments) right = std::max({right, s.a.x, s.b.x});
    EXPECT_NEAR(right, 7500, 0.01);
    // A contour of two points: no strip, no segment, no chosen wall.
    session.project.rooms[0].contour.pop_back();
    view->rebuildGeometry();
    EXPECT_TRUE(view->stripSegments.empty());
    EXPECT_EQ(view->stripSegmentAt(100), -1);
    EXPECT_EQ(view->stripSegmentOfWall(0), -1);
    EXPECT_EQ(view->shownWall, -1);
}

TEST_F(LineModeTest, ScopesEnterOneWallAndPutTheViewBack)
{
    openTriangle();
    const QPointF offset = view->offset;
    {
        PlanView::StripScope paint(view, 2);
        EXPECT_TRUE(paint.active);
        EXPECT_EQ(view->activeSegment, 2);
        EXPECT_EQ(view->wall, 1);
        EXPECT_EQ(view->elev.wall, 1);
        EXPECT_NEAR(view->offset.x(), offset.x() + view->stripSegments[2].start * view->scale, 1e-9);
        // A wall point lands at the strip distance start + x.
        EXPECT_NEAR(view->toScreen({100, 0}).x(), offset.x() + (view->segmentStart + 100) * view->scale, 1e-9);
        PlanView::StripScope inner(view, QPointF(10, 10));
        EXPECT_FALSE(inner.active);
        PlanView::StripScope innerPaint(view, 0);
        EXPECT_FALSE(innerPaint.active);
    }
    EXPECT_EQ(view->offset, offset);
    EXPECT_EQ(view->activeSegment, -1);
    EXPECT_EQ(view->segmentStart, 0);
    EXPECT_EQ(view->wall, 0);
    {
        PlanView::StripScope pointer(view, strip(4000, 100));
        EXPECT_TRUE(pointer.active);
        EXPECT_EQ(view->wall, 2);
    }
    EXPECT_EQ(view->heldSegment, -1) << "no gesture: nothing held";
    PlanView::StripScope outside(view, 7);
    EXPECT_FALSE(outside.active);
    view->dragKind = PlanView::Pan;
    EXPECT_FALSE(PlanView::StripScope(view, strip(4000, 100)).active);
    view->dragKind = PlanView::None;
    ws.setTool(Tool::Region);
    EXPECT_TRUE(view->isRegionByWalls());
    EXPECT_FALSE(PlanView::StripScope(view, strip(4000, 100)).active);
    ws.setTool(Tool::Select);
    view->setLineMode(false);
    EXPECT_FALSE(PlanView::StripScope(view, 1).active);
}

TEST_F(LineModeTest, ADragKeepsTheWallItBeganOnUntilItsRelease)
{
    openStrip();
    const int bottom = bath::segmentOf(room(), "w1");
    const PlanView::StripSegment& door = segmentOf(bottom);
    const double next = door.start + door.elevation.bounds.maxX;  // the joint to the next wall
    press({door.start + 600, 1000});  // the middle of the door (x 200 … 1000 on its wall)
    EXPECT_EQ(view->dragKind, PlanView::OpeningMove);
    EXPECT_GE(view->heldSegment, 0);
    move({next + 50, 1000});
    QApplication::processEvents();
    move({next + 100, 1000});
    QApplication::processEvents();
    EXPECT_EQ(view->wall, 0) << "between events the chosen wall is loaded";
    release({next + 100, 1000});
    // Measured along its own wall (200 + 2600 − 600), not by the next wall's coordinates (0): past
    // the wall's end, so the move is refused and nothing is committed.
    ASSERT_EQ(view->dragScript.calls.size(), 1u);
    EXPECT_EQ(view->dragScript.calls[0].tool, "opening.move");
    EXPECT_NEAR(view->dragScript.calls[0].params.at("x").get<double>(), 200 + (next - door.start) + 100 - 600, 10);
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_EQ(view->heldSegment, -1);
    // Within the wall the same drag commits there.
    press({door.start + 600, 1000});
    move({door.start + 900, 1000});
    QApplication::processEvents();
    move({door.start + 1100, 1000});
    QApplication::processEvents();
    release({door.start + 1100, 1000});
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(room().findOpening("door")->wall, bottom);
    EXPECT_NEAR(room().findOpening("door")->x, 700, 1e-6);
}

TEST_F(LineModeTest, SwitchingRefitsChoosingAWallScrollsIt)
{
    openStrip();
    int changes = 0;
    QObject::connect(view, &PlanView::lineModeChanged, [&changes](bool) { ++changes; });
    view->zoomBy(3);
    view->setLineMode(false);
    EXPECT_TRUE(view->viewFitted);
    EXPECT_EQ(changes, 1);
    view->setLineMode(true);
    EXPECT_TRUE(view->viewFitted);
    EXPECT_EQ(changes, 2);
    const double fitted = view->scale;
    view->setLineMode(true);
    EXPECT_EQ(changes, 2);
    view->zoomBy(4);
    view->setWall(2);
    EXPECT_NEAR(view->scale, fitted * 4, 1e-9) << "choosing a wall in line mode keeps the zoom";
    EXPECT_EQ(view->shownWall, 2);
    EXPECT_EQ(view->wall, room().wallRunStart(2)) << "a side of the curved wall shows its run";
    // Wider than the widget less 80 px: centred.
    const WallStrip::Entry& e = *std::max_element(view->strip.entries.begin(), view->strip.entries.end(),
                                                  [](const auto& a, const auto& b) { return a.length < b.length; });
    view->zoomBy(2);
    view->scrollStripToWall(e.wall);
    EXPECT_NEAR(view->toScreen({e.start, 0}).x() + view->toScreen({e.start + e.length, 0}).x(), 800, 1.0);
    // Well inside both edges: left where it is.
    view->fitView();
    const QPointF offset = view->offset;
    view->scrollStripToWall(view->strip.entries[1].wall);
    EXPECT_EQ(view->offset, offset);
    // Past the left edge: brought 40 px inside it.
    view->panBy(-200, 0);
    view->scrollStripToWall(view->strip.entries[0].wall);
    EXPECT_NEAR(view->toScreen({0, 0}).x(), 40, 1e-9);
    // Going back to the plan leaves line mode without the signal.
    view->setWall(-1);
    EXPECT_FALSE(view->lineMode);
    EXPECT_EQ(changes, 2);
}

TEST_F(LineModeTest, TheSidesOfACurvedWallWorkOnTheirRunsElevation)
{
    openStrip();
    const int n = static_cast<int>(room().contour.size());
    int side = -1;
    for (int w = 0; w < n && side < 0; ++w)
        if (room().wallRunStart(w) != w) side = w;
    ASSERT_GE(side, 0) << "the bathroom's right wall is an arc";
    const int run = room().wallRunStart(side);
    double left = 1e300;
    for (const WallStrip::Entry& e : view->strip.entries)
        if (room().wallRunStart(e.wall) == run) left = std::min(left, e.start);
    for (const PlanView::StripSegment& s : view->stripSegments) {
        if (room().wallRunStart(s.wall) != run) continue;
        EXPECT_DOUBLE_EQ(s.start, left) << s.wall;
    }
    // A point in the side's column is measured along the run from its left end.
    const WallStrip::Entry& e = *view->strip.entryOf(side);
    const QPointF p = strip(e.start + e.length / 2, 1000);
    PlanView::StripScope scope(view, p);
    ASSERT_TRUE(scope.active);
    EXPECT_EQ(view->wall, run);
    EXPECT_NEAR(view->toWorld(p).x, e.start + e.length / 2 - left, 1e-6);
}

TEST_F(LineModeTest, BadgesMarkTheWallsAndTheChosenOneStandsOut)
{
    openStrip();
    const Theme::Palette& palette = Theme::instance().palette();
    const QImage image = render();
    if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty()) {
        image.save(QString::fromUtf8(dir) + "/line_mode.png");
        Theme::instance().apply(2);
        render().save(QString::fromUtf8(dir) + "/line_mode_dark.png");
        Theme::instance().apply(1);
    }
    const double top = view->offset.y() - view->strip.maxHeight * view->scale;
    // One badge over each straight wall, one over the whole run of the curved wall.
    std::map<int, std::pair<double, double>> runs;
    for (const WallStrip::Entry& e : view->strip.entries) {
        auto [it, added] = runs.emplace(room().wallRunStart(e.wall), std::pair{e.start, e.start + e.length});
        it->second = {std::min(it->second.first, e.start), std::max(it->second.second, e.start + e.length)};
    }
    EXPECT_EQ(runs.size(), 4u);
    for (const auto& [run, extent] : runs) {
        const double middle = (extent.first + extent.second) / 2 * view->scale + view->offset.x();
        const QPoint corner(int(std::round(middle - 9)), int(top - 34));
        EXPECT_EQ(image.pixelColor(corner), run == 0 ? palette.secondary : palette.sunken) << run;
    }
    // A dashed tick at every joint, above the tallest wall.
    int ticks = 0;
    for (double joint : view->strip.joints()) {
        const int x = int(std::round(joint * view->scale + view->offset.x()));
        for (int y = int(top - 13); y < int(top - 2); ++y) ticks += image.pixelColor(x, y) != palette.canvas;
    }
    EXPECT_GT(ticks, 5 * 3);
}

TEST_F(LineModeTest, EditsOverAnotherWallGoToTheWallUnderThePointer)
{
    openStrip();
    const int left = bath::segmentOf(room(), "w4");
    ASSERT_NE(left, 0);
    const PlanView::StripSegment& target = segmentOf(left);
    const geom::Vec2 point{target.start + 700, 600};
    // A tile dropped over the left wall while wall 0 is chosen.
    QMimeData data;
    data.setData(QStringLiteral("application/x-qor-sku"), QByteArray::fromStdString(bath::kPlank));
    QDropEvent drop(at(point), Qt::CopyAction, &data, Qt::LeftButton, {});
    EXPECT_TRUE(view->skuDrop(&drop));
    EXPECT_EQ(room().finishes.at(model::wallKey(left)).skuSlots.at(0), bath::kPlank);
    EXPECT_NE(room().finishes.at(model::wallKey(0)).skuSlots.at(0), bath::kPlank);
    // The brush over the left wall.
    ws.setBrush(bath::kFloorTile);
    press(point);
    EXPECT_EQ(room().finishes.at(model::wallKey(left)).skuSlots.at(0), bath::kFloorTile);
    EXPECT_EQ(view->wall, 0);
    // A dimension drawn over the left wall goes onto that wall's elevation, in its coordinates.
    ws.setTool(Tool::Dimension);
    for (double x : {200.0, 1200.0, 1200.0}) {
        press({target.start + x, 1500});
        release({target.start + x, 1500});
    }
    ASSERT_FALSE(session.project.annotations.empty());
    const model::Annotation& dim = session.project.annotations.back();
    EXPECT_EQ(dim.view, model::wallAnchorRef("bath", left));
    EXPECT_NEAR(dim.points.at(0).at.x, 200, 100) << "in the wall's own x, snapped";
}

}  // namespace
}  // namespace qor::ui::testing
