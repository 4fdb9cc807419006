// The label placer and the frame's label layer: priorities, gaps, forced labels, obstacles, and the
// order in which placed labels are painted.
#include <QImage>
#include <QPainter>

#include "plan_fixture.h"
#include "ui/plan/label_placement.h"

namespace qor::ui::testing {
namespace {

// By default a request may be dropped when it collides and ignores obstacles; each test sets only
// the flags it is about.
LabelRequest request(int priority, std::vector<QRectF> candidates, bool mustShow = false, bool avoid = false)
{
    return {priority, std::move(candidates), mustShow, avoid};
}

TEST(PlaceLabels, HigherPriorityWinsEqualPrioritiesKeepTheirOrder)
{
    const QRectF a(0, 0, 40, 16), b(0, 40, 40, 16);
    // Results are indexed by request order, not by priority: the label of priority 9 is
    // `placed[1]` and takes `a`, so the one of priority 3 falls back to `b`, 24 px below.
    std::vector<LabelPlacement> placed = placeLabels({request(3, {a, b}), request(9, {a, b})}, {}, 2);
    EXPECT_EQ(placed[1].candidate, 0);
    EXPECT_EQ(placed[0].candidate, 1);
    placed = placeLabels({request(5, {a, b}), request(5, {a, b})}, {}, 2);
    EXPECT_EQ(placed[0].candidate, 0);
    EXPECT_EQ(placed[1].candidate, 1);
}

TEST(PlaceLabels, GapsOfOnePixelCollideTwoDoNot)
{
    struct Case {
        double apart;
        bool second;
    };
    for (Case c : {Case{0, false}, Case{1, false}, Case{1.9, false}, Case{2, true}, Case{3, true}}) {
        // `right` starts `apart` px past the right edge of `left`, at x = 40, and `below` as far
        // under its bottom edge, at y = 16. With a gap of 2, 1.9 px still collides and exactly 2
        // is enough.
        const QRectF left(0, 0, 40, 16), right(40 + c.apart, 0, 40, 16), below(0, 16 + c.apart, 40, 16);
        EXPECT_EQ(placeLabels({request(1, {left}), request(1, {right})}, {}, 2)[1].placed, c.second) << c.apart;
        EXPECT_EQ(placeLabels({request(1, {left}), request(1, {below})}, {}, 2)[1].placed, c.second) << c.apart;
    }
}

TEST(PlaceLabels, ForcedLabelsTakeTheirFirstCandidateAndBlockLaterOnes)
{
    const QRectF a(0, 0, 40, 16), far(200, 0, 40, 16);
    // The forced label keeps `a` even though a label of higher priority asks for it too; the last
    // request has no candidate to take, which gives index -1.
    const std::vector<LabelPlacement> placed =
        placeLabels({request(9, {a}), request(5, {a}, true), request(1, {a, far}), request(0, {})}, {}, 2);
    EXPECT_TRUE(placed[1].placed);
    EXPECT_EQ(placed[1].candidate, 0);
    EXPECT_EQ(placed[2].candidate, 1);
    EXPECT_FALSE(placed[3].placed);
    EXPECT_EQ(placed[3].candidate, -1);
}

TEST(PlaceLabels, ObstaclesBlockOnlyLabelsThatAvoidThem)
{
    const QRectF a(0, 0, 40, 16), b(0, 40, 40, 16), touching(40, 0, 10, 16);
    EXPECT_EQ(placeLabels({request(1, {a, b})}, {a}, 2)[0].candidate, 0);
    EXPECT_EQ(placeLabels({request(1, {a, b}, false, true)}, {a}, 2)[0].candidate, 1);
    // The 2 px gap holds between labels only: an obstacle starting at x = 40, right where `a`
    // ends, doesn't block it.
    EXPECT_EQ(placeLabels({request(1, {a, b}, false, true)}, {touching}, 2)[0].candidate, 0);
}

using LabelLayerTest = PlanFixture;

TEST_F(LabelLayerTest, FlushPaintsByRisingPriorityAndLaterLabelsAtOnce)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    std::vector<std::string> painted;
    // `name` is captured by copy because the callback runs at the flush, after this call has
    // returned.
    auto note = [&](std::string name) { return [&painted, name](QPainter&, const QRectF&, int) { painted.push_back(name); }; };
    view->beginLabels();
    view->addLabel(painter, 9, {QRectF(0, 0, 10, 10)}, note("high"), false, false);
    view->addLabel(painter, 3, {QRectF(0, 0, 10, 10)}, note("forced"), true, false);
    view->addLabel(painter, 3, {QRectF(50, 50, 10, 10)}, note("low"), false, false);
    // Being forced doesn't help a label without candidates: it is never painted.
    view->addLabel(painter, 3, {}, note("none"), true, false);
    view->addLabelObstacle(QRectF(0, 0, 1, 1));
    EXPECT_EQ(view->labelObstacles.size(), 1u);
    EXPECT_TRUE(painted.empty());
    view->flushLabels(painter);
    // "forced" and "high" share one rectangle and both appear, the higher priority on top;
    // "forced" and "low" have equal priority and keep the order they were added in.
    EXPECT_EQ(painted, (std::vector<std::string>{"forced", "low", "high"}));
    view->addLabelObstacle(QRectF(0, 0, 1, 1));
    EXPECT_TRUE(view->labelObstacles.empty());
    // After the flush a label is painted at once, even over the rectangle "high" already took.
    view->addLabel(painter, 1, {QRectF(0, 0, 10, 10)}, note("after"), false, false);
    EXPECT_EQ(painted.back(), "after");
}

}  // namespace
}  // namespace qor::ui::testing
