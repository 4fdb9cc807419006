// The dimension line's label: none for a line too short, candidates along long lines, priorities by
// editability, and the clickable area the painted label records.
#include "plan_fixture.h"
#include "ui/plan/label_placement.h"

namespace qor::ui::testing {
namespace {

class DimensionTest : public PlanFixture {
protected:
    QImage image{800, 600, QImage::Format_ARGB32_Premultiplied};
    QPainter painter{&image};

    DimensionTest()
    {
        view->scale = 1;
        view->offset = {0, 600};
        view->beginLabels();
    }
};

TEST_F(DimensionTest, ShortLinesDrawNoLabelAndDropTheirCommit)
{
    bool called = false;
    view->paintDimension(painter, {10, 10}, {13, 10}, 10, "3", true, [&](double) { called = true; }, 3);
    view->paintDimension(painter, {10, 10}, {30, 10}, 10, "a very long label text", false, {}, 20);
    EXPECT_TRUE(view->pendingLabels.empty());
    EXPECT_FALSE(called);
}

TEST_F(DimensionTest, LongLinesOfferThreePlacesAndPrioritiesFollowTheKind)
{
    view->paintDimension(painter, {100, 100}, {700, 100}, 14, "600", false, {}, 600);
    view->paintDimension(painter, {100, 200}, {160, 200}, 14, "60", false, [](double) {}, 60);
    view->paintDimension(painter, {100, 300}, {160, 300}, 14, "60", true, [](double) {}, 60);
    ASSERT_EQ(view->pendingLabels.size(), 3u);
    const LabelRequest& longLine = view->pendingLabels[0].request;
    ASSERT_EQ(longLine.candidates.size(), 3u);
    EXPECT_NEAR(longLine.candidates[1].center().x(), 400 - 150, 1e-9);
    EXPECT_NEAR(longLine.candidates[2].center().x(), 400 + 150, 1e-9);
    EXPECT_EQ(longLine.priority, 30);
    EXPECT_EQ(view->pendingLabels[1].request.priority, 40);
    EXPECT_EQ(view->pendingLabels[2].request.priority, 90);
    EXPECT_TRUE(view->pendingLabels[2].request.mustShow);
    EXPECT_TRUE(longLine.avoidObstacles);
}

TEST_F(DimensionTest, VerticalReadOnlyLabelsTurnAndSitLeftHorizontalOnesAbove)
{
    view->paintDimension(painter, {200, 100}, {200, 400}, -14, "300", false, {}, 300);
    view->paintDimension(painter, {100, 100}, {400, 100}, -14, "300", false, {}, 300);
    const QRectF vertical = view->pendingLabels[0].request.candidates[0];
    const QRectF horizontal = view->pendingLabels[1].request.candidates[0];
    EXPECT_GT(vertical.height(), vertical.width());
    EXPECT_NEAR(vertical.center().x(), 200 - 14 - 9, 1e-9);  // 9 px left of the line moved 14 px left
    EXPECT_NEAR(horizontal.center().y(), 500 - 14 - 9, 1e-9);  // 9 px above the line moved 14 px up
}

TEST_F(DimensionTest, APaintedLabelWithACommitRecordsItsArea)
{
    double typed = 0;
    view->paintDimension(painter, {100, 100}, {400, 100}, 0, "300", true, [&](double v) { typed = v; }, 300);
    view->flushLabels(painter);
    ASSERT_EQ(view->labelAreas.size(), 1u);
    const PlanView::LabelArea& area = view->labelAreas[0];
    EXPECT_TRUE(area.singleClick);
    EXPECT_EQ(area.value, 300);
    EXPECT_GE(area.rect.height(), 22);
    area.onEdit(250);
    EXPECT_EQ(typed, 250);
}

// A drain 25 px and 22 px from the sides of its zone's corner: its two distance chips would share
// one place; the second goes where it covers neither the first nor its own line's label place.
TEST_F(DimensionTest, TwoShortChipsMeetingAtACornerDoNotCoverEachOther)
{
    const geom::Vec2 drain{125, 78}, left{100, 78}, top{125, 100};
    view->paintDimension(painter, drain, left, 0, "190", true, [](double) {}, 190);
    view->paintDimension(painter, drain, top, 0, "170", true, [](double) {}, 170);
    ASSERT_EQ(view->pendingLabels.size(), 2u);
    const QRectF first = view->pendingLabels[0].request.candidates[0];
    const QRectF second = view->pendingLabels[1].request.candidates[0];
    ASSERT_TRUE(first.intersects(second)) << "the fixture must make the first places collide";
    view->flushLabels(painter);
    ASSERT_EQ(view->labelAreas.size(), 2u);
    const QRectF a = view->labelAreas[0].rect.adjusted(3, 3, -3, -3), b = view->labelAreas[1].rect.adjusted(3, 3, -3, -3);
    EXPECT_FALSE(a.intersects(b)) << "chips at (" << a.x() << ", " << a.y() << ") and (" << b.x() << ", " << b.y() << ")";
    EXPECT_EQ(a, first) << "the first chip keeps its place";
}

// An overall height between a corner and the far end of an arc wall is its height, not the
// distance between the two.
TEST(DimensionLine, AnAxisDimensionMeasuresAlongItsAxisOnly)
{
    const geom::Vec2 p{0, 0}, q{2700, 1900};
    const struct {
        model::DimOrient orient;
        geom::Vec2 end;
    } cases[] = {{model::DimOrient::Aligned, q}, {model::DimOrient::Horizontal, {2700, 0}}, {model::DimOrient::Vertical, {0, 1900}}};
    for (const auto& c : cases) {
        const geom::Vec2 end = dimensionLineEnd(c.orient, p, q);
        EXPECT_EQ(end.x, c.end.x) << static_cast<int>(c.orient);
        EXPECT_EQ(end.y, c.end.y) << static_cast<int>(c.orient);
    }
}

TEST_F(DimensionTest, TheBubbleFlipsLeftAtTheRightEdgeAndRisesAtTheBottom)
{
    QImage shot(800, 600, QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::white);
    QPainter p(&shot);
    view->paintTip(p, QPointF(790, 590), "подсказка", true);
    p.end();
    const QColor bubble = Theme::instance().palette().inverse;
    EXPECT_EQ(shot.pixelColor(757, 585), bubble);   // right edge 32 px left of the point
    EXPECT_NE(shot.pixelColor(761, 585), bubble);
    EXPECT_EQ(shot.pixelColor(700, 594 - 1), bubble);  // bottom lifted to 6 px above the edge
    EXPECT_NE(shot.pixelColor(700, 595), bubble);
}

}  // namespace
}  // namespace qor::ui::testing
