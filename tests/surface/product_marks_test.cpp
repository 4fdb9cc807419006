// Numbered product marks on a room plan and where their labels go.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/anchor_ref.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/product_marks.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

const qor::geom::Polygon kContour = {{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}};

Catalog catalogOf(std::vector<std::pair<std::string, std::array<double, 3>>> assets)
{
    Catalog catalog;
    for (const auto& [id, size] : assets) {
        Asset a;
        a.id = id;
        a.size = size;
        catalog.assets[id] = a;
    }
    return catalog;
}

Object placed(const std::string& id, const std::string& asset, double x, double y, double rot = 0)
{
    Object o;
    o.id = id;
    o.asset = asset;
    o.pos = {x, y, 0};
    o.rot = rot;
    return o;
}

std::vector<Annotation> marksOf(const Room& room, const Catalog& catalog,
                                const std::vector<std::string>* order = nullptr)
{
    AutoDimContext context;
    context.catalog = &catalog;
    context.assetIds = order;
    std::vector<Annotation> out;
    autoMarks(room, "plan:r1", context, kContour, out);
    return out;
}

Room roomWith(std::vector<Object> objects)
{
    Room room;
    room.id = "r1";
    room.contour = kContour;
    room.objects = std::move(objects);
    return room;
}

}  // namespace

TEST(ProductMarks, MarkRecordOfASingleObject)
{
    const Catalog catalog = catalogOf({{"wc", {400, 600, 800}}});
    const std::vector<Annotation> marks = marksOf(roomWith({placed("b1", "wc", 3000, 3000)}), catalog);
    ASSERT_EQ(marks.size(), 1u);
    Annotation expected;
    expected.kind = AnnotationKind::Mark;
    expected.view = "plan:r1";
    // Alone in a large room the label stands 250 mm straight in front of the front edge.
    expected.points = {objectRef("b1", 1), freeAnchorRef({3000, 2150})};
    expected.text = "1";
    expected.leaderEnd = LeaderEnd::Dot;
    expected.autoKey = "plan:mark:b1";
    EXPECT_EQ(marks[0], expected);
}

TEST(ProductMarks, NumbersFollowTheAssetOrder)
{
    const Catalog catalog = catalogOf({{"zz", {400, 600, 800}}, {"aa", {400, 600, 800}}, {"ab", {400, 600, 800}}});
    const Room room = roomWith({placed("b1", "zz", 1000, 5000), placed("b2", "aa", 3000, 5000),
                                placed("b3", "zz", 5000, 5000), placed("b4", "gone", 3000, 1500)});
    // Without an order: the room's ids in byte order, "gone" included though it is not in the catalogue.
    std::vector<std::string> texts;
    for (const Annotation& a : marksOf(room, catalog)) texts.push_back(a.autoKey + "=" + a.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"plan:mark:b1=3", "plan:mark:b2=1", "plan:mark:b3=3"}));

    // A given order numbers across rooms; objects whose asset is not listed, or not in the
    // catalogue although listed, get no mark.
    const std::vector<std::string> order = {"ab", "gone", "zz", "zz"};
    texts.clear();
    for (const Annotation& a : marksOf(room, catalog, &order)) texts.push_back(a.autoKey + "=" + a.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"plan:mark:b1=3", "plan:mark:b3=3"}));
}

TEST(ProductMarks, FacingAWallTakesTheDefaultPosition)
{
    // The front edge is 200 mm from the wall y = 0, so every candidate lies outside the room.
    const Catalog catalog = catalogOf({{"wc", {400, 600, 800}}});
    const auto marks = marksOf(roomWith({placed("b1", "wc", 3000, 800)}), catalog);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].points[1].at, (Vec2{3000, -150}));
}

TEST(ProductMarks, NeighbourKeepsItsLabelApart)
{
    const Catalog catalog = catalogOf({{"wc", {400, 600, 800}}});
    const auto marks = marksOf(roomWith({placed("b1", "wc", 3000, 3000), placed("b2", "wc", 3300, 3000)}), catalog);
    ASSERT_EQ(marks.size(), 2u);
    const Vec2 first = marks[0].points[1].at;
    const Vec2 second = marks[1].points[1].at;
    EXPECT_EQ(first, (Vec2{3000, 2150}));
    EXPECT_GE(distance(first, second), 400);
    EXPECT_EQ(second, (Vec2{3550, 2150}));  // 250 to the side: the cheapest free candidate
    EXPECT_EQ(marks[1].text, "1");
}

TEST(ProductMarks, ZeroDepthPointsDownWhateverTheRotation)
{
    const Catalog catalog = catalogOf({{"mirror", {400, 0, 800}}});
    const auto marks = marksOf(roomWith({placed("b1", "mirror", 3000, 3000, 90)}), catalog);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].points[1].at, (Vec2{3000, 2750}));
}

TEST(ProductMarks, SpotRulesAndCosts)
{
    Object own = placed("b1", "wc", 3000, 3000);
    MarkPlacement placement;
    placement.contour = kContour;
    placement.footprints = {{&own, {{2800, 2400}, {3200, 2400}, {3200, 3000}, {2800, 3000}}},
                            {nullptr, {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}},
                            {nullptr, {{0, 0}, {5000, 5000}}}};
    placement.labels = {{5000, 1000}};
    placement.leaders = {{{4000, 500}, {4000, 1500}}};

    EXPECT_TRUE(markSpotFree(placement, {3000, 2150}));
    EXPECT_FALSE(markSpotFree(placement, {-10, 2150}));     // outside the room
    EXPECT_FALSE(markSpotFree(placement, {3000, 2700}));    // on the object's own footprint
    EXPECT_FALSE(markSpotFree(placement, {1500, 1500}));    // on a solid
    EXPECT_FALSE(markSpotFree(placement, {5000, 1399.9}));  // under 400 from a label
    EXPECT_TRUE(markSpotFree(placement, {5000, 1400}));
    EXPECT_FALSE(insideFootprint({1, 1}, {{0, 0}, {2, 2}}));

    EXPECT_DOUBLE_EQ(markSpotCost(placement, own, {3000, 2400}, {3000, 2150}), 250);
    EXPECT_DOUBLE_EQ(markSpotCost(placement, own, {3500, 1000}, {4500, 1000}), 1000 + 3000);
    // Crossing the solid's boundary costs 1500; crossing the object's own footprint costs nothing.
    EXPECT_DOUBLE_EQ(markSpotCost(placement, own, {2500, 1500}, {1500, 1500}), 1000 + 1500);
    EXPECT_DOUBLE_EQ(markSpotCost(placement, own, {3000, 2700}, {3000, 2200}), 500);
}
