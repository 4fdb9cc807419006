// Rectangular regions of the selected face: which polygons count as rectangles, the handle reach,
// moves kept on the face, resizes with the 20 mm minimum on a face whose bounds start below zero,
// typed sizes and offsets with the origin of a manual start, and a press without a move.
#include <QImage>
#include <QPainter>

#include "geom/polygon.h"
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

class PlanRegionTest : public InputFixture {
protected:
    void openCarpet()
    {
        openFurnished();
        ws.select({2, "bath", "floor", "", -1});
        render();
    }
    model::Region& carpet() { return session.project.rooms[0].finishes.at("floor").regions.at(0); }
    void pressAt(QPointF p)
    {
        view->pressPos = p;
        view->pressWorld = view->toWorld(p);
    }
};

TEST(AxisRect, TakesFourCornersInAnyOrderOnly)
{
    EXPECT_TRUE(axisRectOf({{0, 0}, {0, 10}, {20, 10}, {20, 0}}));  // clockwise
    EXPECT_TRUE(axisRectOf({{20, 10}, {0, 10}, {0, 0}, {20, 0}}));
    EXPECT_FALSE(axisRectOf({{5, 0}, {10, 5}, {5, 10}, {0, 5}}));        // turned square
    EXPECT_FALSE(axisRectOf({{0, 0}, {10, 0}, {20, 0}, {20, 10}, {0, 10}}));  // five vertices
}

TEST_F(PlanRegionTest, HandlesReachTwelvePixelsAndMovesStayOnTheFace)
{
    openCarpet();
    const std::vector<RegionRect> rects = view->regionRects();
    ASSERT_EQ(rects.size(), 1u);
    const geom::Box r = rects[0].rect;
    const QPointF corner = at({r.maxX, r.maxY});
    pressAt(corner + QPointF(12.1, 0));
    EXPECT_FALSE(view->beginRegionDrag(true));
    pressAt(corner + QPointF(12, 0));
    ASSERT_TRUE(view->beginRegionDrag(true));
    EXPECT_EQ(view->regionDragKind, 1);
    EXPECT_EQ(view->regionDragHandle, 2);
    EXPECT_EQ(ws.selection, (desktop::Selection{2, "bath", "floor", "carpet", -1}));
    view->cancelToolMode();

    const geom::Box face = view->shownFaceBounds();
    pressAt(at({(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2}));
    ASSERT_TRUE(view->beginRegionDrag(false));
    EXPECT_EQ(view->regionDragKind, 3);
    view->dragRegionTo(view->pressWorld + geom::Vec2{50000, 0}, false);
    EXPECT_DOUBLE_EQ(view->regionDragRect.maxX, face.maxX);
    EXPECT_DOUBLE_EQ(view->regionDragRect.maxX - view->regionDragRect.minX, r.maxX - r.minX);
    view->cancelToolMode();
}

TEST_F(PlanRegionTest, AResizeKeepsTwentyMillimetresAndReachesBelowZero)
{
    openCarpet();
    const geom::Box r = view->regionRects().at(0).rect;
    const geom::Box face = view->shownFaceBounds();
    ASSERT_LT(face.minY, 0);  // the floor's bounds start below the plan's zero line
    pressAt(at({(r.minX + r.maxX) / 2, r.minY}));
    ASSERT_TRUE(view->beginRegionDrag(true));
    EXPECT_EQ(view->regionDragKind, 2);
    view->dragRegionTo({0, -5000}, true);
    EXPECT_DOUBLE_EQ(view->regionDragRect.minY, std::round(face.minY));
    view->dragRegionTo({0, r.maxY + 500}, true);
    EXPECT_DOUBLE_EQ(view->regionDragRect.minY, r.maxY - 20);
    view->cancelToolMode();
    // A press and release without a move sends nothing.
    const geom::Vec2 inside{(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2};
    press(inside);
    release(inside);
    EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(PlanRegionTest, TypedSizesAndOffsetsSendOneRegionEdit)
{
    openCarpet();
    const geom::Box r = view->regionRects().at(0).rect;
    cmd::api::Call call;
    EXPECT_FALSE(view->commitRegionEdit("carpet", r, r, call));
    ASSERT_TRUE(view->commitRegionEdit("carpet", r, {r.minX, r.minY, r.minX + 1500, r.maxY}, call));
    EXPECT_EQ(call.tool, "region.edit");
    EXPECT_DOUBLE_EQ(call.params.at("polygon").at(1).at(0).get<double>() - call.params.at("polygon").at(0).at(0).get<double>(),
                     1500);
    EXPECT_FALSE(call.params.contains("origin"));  // an automatic start
    carpet().autoStart = false;
    carpet().params.origin = {1000, 800};
    ASSERT_TRUE(view->commitRegionEdit("carpet", r, {r.minX + 100, r.minY, r.maxX + 100, r.maxY}, call));
    EXPECT_DOUBLE_EQ(call.params.at("origin").at(0).get<double>(), 1100);
    EXPECT_DOUBLE_EQ(call.params.at("origin").at(1).get<double>(), 800);
    carpet().autoStart = true;
    render();
    for (const PlanView::LabelArea& label : view->labelAreas)
        if (std::abs(label.value - (r.maxX - r.minX)) < 0.5) label.onEdit(1500);
    EXPECT_NEAR(geom::bounds(carpet().polygon).maxX - geom::bounds(carpet().polygon).minX, 1500, 1e-6);
    EXPECT_EQ(undoSteps(), 1u);
    cmd::testing::recordCall({"region.edit",
                              {{"room", "bath"}, {"surface", "floor"}, {"region", "carpet"},
                               {"polygon", nlohmann::json::array({{1000, 800}, {2500, 800}, {2500, 2000}, {1000, 2000}})}}});
}

// A band's caption stands in its middle, where the handles of its long edges are drawn over it when it
// is selected, and the band's width is drawn just above it: the caption moves below, clear of both,
// so that its name stays readable.
TEST_F(PlanRegionTest, ANarrowBandsCaptionStaysClearOfItsHandles)
{
    openCarpet();
    ASSERT_TRUE(ws.run({"region.edit",
                        {{"room", "bath"}, {"surface", "floor"}, {"region", "carpet"}, {"name", "Бордюр"},
                         {"polygon", nlohmann::json::array({{500, 1500}, {2000, 1500}, {2000, 1550}, {500, 1550}})}}},
                       "", true)
                    .ok);
    render();
    const std::vector<RegionRect> rects = view->regionRects();
    ASSERT_EQ(rects.size(), 1u);
    std::vector<QRectF> handles;
    const double half = view->handleSize() / 2.0;
    for (const desktop::EditHandle& h : view->shownRegionHandles(rects[0].rect))
        handles.emplace_back(at(h.point) - QPointF(half, half), QSizeF(2 * half, 2 * half));
    ASSERT_GE(handles.size(), 6u) << "the long edges' middles have handles";

    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view->beginLabels();
    view->paintRegionNames(painter, session.project.rooms[0], "floor");
    view->reserveRegionHandles();
    std::vector<LabelRequest> requests;
    for (const PlanView::PendingLabel& label : view->pendingLabels) requests.push_back(label.request);
    const std::vector<LabelPlacement> placed = placeLabels(requests, view->labelObstacles, 2.0);
    view->flushLabels(painter);
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_TRUE(placed[0].placed);
    for (const QRectF& handle : handles) EXPECT_FALSE(placed[0].rect.intersects(handle)) << "caption under a handle";
    // Nor on the band's width, drawn above it.
    const QRectF band = QRectF(at({500, 1550}), at({2000, 1500})).normalized();
    EXPECT_GE(placed[0].rect.top(), band.top()) << "caption over the width dimension";
}

}  // namespace
}  // namespace qor::ui::testing
