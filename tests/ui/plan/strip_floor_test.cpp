// The floor under the wall strip: its transform (a turn, never a mirror) with the first wall along
// its top edge, its bounds in the fitted view, its tag, picks and layout drags through the inverse,
// the switch stored as python's configparser reads it, and the cases that leave it out.
#include "base/ids.h"
#include "input_fixture.h"
#include "room/room_templates.h"
#include "ui/plan/label_placement.h"
#include "ui/settings_read.h"
#include "ui/text_record_device.h"

namespace qor::ui::testing {
namespace {

/// The boxes of the texts a paint of the strip puts on the canvas: those painted straight on, and
/// the labels where the label layer places them at the paint's end.
std::vector<std::pair<QString, QRectF>> stripTexts(PlanView& view, const model::Room& room)
{
    TextRecordDevice device(view.size());
    QPainter painter(&device);
    view.beginLabels();
    view.paintStrip(painter, room);
    std::vector<LabelRequest> requests;
    for (const PlanView::PendingLabel& label : view.pendingLabels) requests.push_back(label.request);
    const std::vector<LabelPlacement> placed = placeLabels(requests, view.labelObstacles, 2.0);
    view.collectingLabels = false;
    view.pendingLabels.clear();
    view.labelObstacles.clear();
    std::vector<std::pair<QString, QRectF>> texts = device.engine.texts;
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (placed[i].placed) texts.emplace_back(QStringLiteral("label %1 of priority %2").arg(i).arg(requests[i].priority),
                               placed[i].rect);
    return texts;
}

class StripFloorTest : public InputFixture {
protected:
    void openStrip()
    {
        openFurnished();
        ws.select({1, "bath", "", "", -1});
        view->setStripFloor(true);
        view->setWall(0);
        view->setLineMode(true);
    }
    QPointF mapped(geom::Vec2 plan) const
    {
        const QPointF s = view->stripFloorTransform()->map(QPointF(plan.x, plan.y));
        return view->toScreen({s.x(), s.y()});
    }
    const model::Room& room() const { return session.project.rooms.at(0); }
};

TEST_F(StripFloorTest, TheFirstWallLiesAlongTheTopEdgeOfTheFloor)
{
    openStrip();
    const std::optional<QTransform> t = view->stripFloorTransform();
    ASSERT_TRUE(t.has_value());
    const geom::Polygon& c = room().contour;
    const double length = geom::length(c[1] - c[0]);
    const QPointF b = t->map(QPointF(c[1].x, c[1].y));
    const QPointF a = t->map(QPointF(c[0].x, c[0].y));
    EXPECT_NEAR(b.x(), 0, 1e-9);
    EXPECT_NEAR(b.y(), -200, 1e-9);
    EXPECT_NEAR(a.x(), length, 1e-9);
    EXPECT_NEAR(a.y(), -200, 1e-9);
    EXPECT_NEAR(t->determinant(), 1.0, 1e-12) << "a turn, never a mirror";
    EXPECT_LT(t->map(QPointF(1250, 1500)).y(), -200) << "the room lies under the strip";
    const std::optional<geom::Box> box = view->stripFloorBounds();
    ASSERT_TRUE(box.has_value());
    // The floor reaches 40 mm into the doorway of the first wall, and down by the room's depth.
    EXPECT_NEAR(box->maxY, -160, 1e-6);
    EXPECT_LT(box->minY, -200 - 2900);
    // The fitted view takes the floor in.
    EXPECT_GE(view->toScreen({box->minX, box->minY}).y(), 0);
    EXPECT_LE(view->toScreen({box->minX, box->minY}).y(), view->height());
    // Its tag, 6 px right of and below the floor's top-left corner.
    const QImage image = render();
    const QPointF corner = view->toScreen({box->minX, box->maxY});
    EXPECT_EQ(image.pixelColor((corner + QPointF(6 + 3, 6 + 1)).toPoint()), Theme::instance().palette().sunken);
}

TEST_F(StripFloorTest, TheShowerPartOfTheFloorIsPaintedTiledAsLaid)
{
    openStrip();
    // The shower's slopes laid with the wall tile, in a colour nothing else on the floor has.
    namespace bath = fixtures::bathroom;
    const QColor green(0x1F, 0xA0, 0x40);
    session.catalog.skus.at(bath::kWallTile).color = green.name().toStdString();
    ++session.catalogVersion;
    for (int i = 0; i < 4; ++i)
        session.project.rooms[0].finishes["shower:S:face:" + std::to_string(i)] = bath::tiled(bath::kWallTile);
    ws.documentChanged();
    const QImage image = render();
    // Pixels of that colour inside the shower zone (0..900 × 2100..3000 on the plan) and in a stretch
    // of the main floor as large.
    const auto greenIn = [&](geom::Vec2 from) {
        int n = 0;
        for (double x = from.x + 50; x < from.x + 900; x += 25)
            for (double y = from.y + 50; y < from.y + 900; y += 25) {
                const QColor c = image.pixelColor(mapped({x, y}).toPoint());
                n += std::abs(c.red() - green.red()) + std::abs(c.green() - green.green()) +
                             std::abs(c.blue() - green.blue()) < 40 ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(greenIn({0, 2100}), 400) << "of 34 × 34 points in the shower";
    EXPECT_EQ(greenIn({1200, 900}), 0);
    // The slopes' narrow cuts get their tips over their pieces on the turned floor.
    const QRectF zone = QRectF(mapped({0, 2100}), mapped({900, 3000})).normalized();
    int tips = 0;
    for (const PlanView::TipArea& tip : view->hoverTips) tips += zone.contains(tip.rect.center()) ? 1 : 0;
    EXPECT_GT(tips, 0);
}

TEST_F(StripFloorTest, PicksAndLayoutDragsMapBackToThePlan)
{
    openStrip();
    const QPointF inside = mapped({1800, 400});
    EXPECT_EQ(view->pickAt(inside), (desktop::Selection{2, "bath", model::floorKey(), {}, -1}));
    EXPECT_EQ(view->layoutShiftTargetAt(inside), (desktop::Selection{2, "bath", model::floorKey(), {}, -1}));
    EXPECT_EQ(view->pickAt(mapped({1800, 3600})).kind, 0u) << "below the base line but off the floor";
    {
        PlanView::StripScope scope(view, inside);
        EXPECT_TRUE(scope.active);
        const std::optional<geom::Vec2> back = view->stripFloorPoint(inside);
        ASSERT_TRUE(back.has_value()) << "strip millimetres inside a scope too";
        EXPECT_NEAR(back->x, 1800, 1e-6);
        EXPECT_NEAR(back->y, 400, 1e-6);
    }
    // A drag on the floor moves the layout by the plan offset under the pointer's strip offset.
    view->pressPos = inside;
    view->dragTarget = {2, "bath", model::floorKey(), {}, -1};
    const QTransform t = *view->stripFloorTransform();
    const QPointF to = t.map(QPointF(1900, 430));
    const QPointF from = t.map(QPointF(1800, 400));
    const geom::Vec2 offset = view->stripFloorOffset({to.x() - from.x(), to.y() - from.y()});
    EXPECT_NEAR(offset.x, 100, 1e-9);
    EXPECT_NEAR(offset.y, 30, 1e-9);
    view->setStripFloor(false);
    EXPECT_FALSE(view->stripFloorTransform().has_value());
    EXPECT_NE(view->pickAt(inside), (desktop::Selection{2, "bath", model::floorKey(), {}, -1}));
}

// A click on the strip's floor picks what the floor view picks at that point of the plan: a shower
// slope where the shower is drawn, the floor around it elsewhere; a drag there moves that face's
// layout by the plan offset.
TEST_F(StripFloorTest, TheShowerPartOfTheFloorPicksTheShowersFace)
{
    openStrip();
    const geom::Vec2 points[] = {{450, 2200}, {150, 2550}, {450, 2900}, {1800, 400}};
    std::vector<desktop::Selection> picked;
    for (geom::Vec2 p : points) picked.push_back(view->pickAt(mapped(p)));
    const QPointF inSlope = mapped(points[0]);
    const QTransform t = *view->stripFloorTransform();
    view->pressPos = inSlope;
    view->dragTarget = picked[0];
    const QPointF shifted = t.map(QPointF(550, 2230)) - t.map(QPointF(450, 2200));
    const geom::Vec2 offset = view->stripFloorOffset({shifted.x(), shifted.y()});
    EXPECT_NEAR(offset.x, 100, 1e-9);
    EXPECT_NEAR(offset.y, 30, 1e-9);

    view->setLineMode(false);
    view->setWall(static_cast<int>(room().contour.size()));
    ASSERT_TRUE(view->isFloorView());
    for (std::size_t i = 0; i < picked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picked[i], view->pickAt(view->toScreen(points[i])));
        EXPECT_EQ(picked[i].surface.starts_with("shower:S:"), i < 3) << picked[i].surface;
    }
}

// The floor's tag and dimensions and the walls' dimensions over it are texts apart, in the fitted
// view of a narrow first wall: on the canvas of a 1440 × 900 window and of the least window, with the
// property panel and the bottom bars over it as the window has them, and on a small bare canvas.
TEST_F(StripFloorTest, TheFloorsTextsKeepClearOfTheWallsTexts)
{
    openEmpty();
    std::string error;
    const model::Room room = model::applyTemplate("bath_combined", {}, error);
    ASSERT_TRUE(error.empty()) << error;
    session.project.rooms = {room};
    ws.reset();
    ws.setRoom(room.id);
    host.show();
    view->setStripFloor(true);
    view->setWall(0);
    view->setLineMode(true);
    const std::pair<QSize, QMargins> canvases[] = {{QSize(1130, 636), QMargins(0, 0, 340, 166)},
                                                   {QSize(808, 340), QMargins(0, 0, 340, 166)},
                                                   {QSize(808, 340), QMargins(0, 0, 0, 166)},
                                                   {QSize(600, 360), QMargins()}};
    for (const auto& [size, covered] : canvases) {
        SCOPED_TRACE(size.width() * 10000 + size.height());
        host.resize(size);
        view->resize(size);
        view->setOcclusion(covered);
        view->viewFitted = false;
        view->fitView();
        const std::vector<std::pair<QString, QRectF>> texts = stripTexts(*view, session.project.rooms.at(0));
        // The wall numbers and the labels; in the least window the label layer leaves a length out
        // for want of room rather than lay it over another text.
        ASSERT_GE(texts.size(), 7u) << "the wall numbers and the labels";
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].second.adjusted(0.5, 0.5, -0.5, -0.5).intersects(texts[j].second))
                    << texts[i].first.toStdString() << " and " << texts[j].first.toStdString() << " at "
                    << texts[i].second.x() << "," << texts[i].second.y() << " " << texts[i].second.width() << "x"
                    << texts[i].second.height() << " / " << texts[j].second.x() << "," << texts[j].second.y() << " "
                    << texts[j].second.width() << "x" << texts[j].second.height() << " scale " << view->scale;
    }
}

TEST_F(StripFloorTest, TheSwitchIsStoredAndRefitsOnlyInLineMode)
{
    openFurnished();
    view->setWall(0);
    view->setStripFloor(true);
    view->setStripFloor(false);
    EXPECT_EQ(settingAsConfigparserReads("view", "stripFloor"), "false");
    view->zoomBy(2);
    const double zoomed = view->scale;
    view->setStripFloor(true);
    EXPECT_EQ(settingAsConfigparserReads("view", "stripFloor"), "true");
    EXPECT_EQ(view->scale, zoomed) << "outside line mode only stored";
    view->setLineMode(true);
    view->zoomBy(2);
    view->setStripFloor(false);
    EXPECT_TRUE(view->viewFitted);
    EXPECT_NE(view->scale, zoomed * 2);
}

TEST_F(StripFloorTest, AFirstWallUnderAMillimetreLeavesTheFloorOut)
{
    openEmpty();
    model::Room room;
    room.id = "r";
    room.contour = {{0, 0}, {0.5, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    session.project.rooms = {room};
    ws.reset();
    ws.setRoom("r");
    host.show();
    view->setWall(1);
    view->setLineMode(true);
    ASSERT_FALSE(view->stripSegments.empty());
    EXPECT_TRUE(view->stripFloorFound);
    EXPECT_FALSE(view->stripFloorTransform().has_value());
    EXPECT_FALSE(view->stripFloorBounds().has_value());
}

}  // namespace
}  // namespace qor::ui::testing
