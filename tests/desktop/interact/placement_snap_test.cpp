#include <gtest/gtest.h>

#include "desktop/placement_fixture.h"
#include "desktop/interact/placement_snap.h"

namespace qor::desktop {
namespace {

using test::placedObject;

struct PlacementSnapTest : ::testing::Test {
    model::Catalog catalog = test::placementCatalog();
    model::Room room = test::placementRoom();

    PlacementSnapResult snap(const model::Object& o, geom::Vec2 p, double tolerance = 8.0) const
    {
        return placementSnap(room, catalog, o, p, tolerance, false);
    }
};

TEST_F(PlacementSnapTest, BackGoesTwelveMillimetresOffTheWallAndTheWidthOnTheGrid)
{
    struct Case {
        double rot;
        geom::Vec2 p;
        geom::Vec2 snapped;
        int wall;
    };
    const Case cases[] = {
        {180, {1234, 7}, {1230, 12}, 0},
        {270, {2993, 1234}, {2988, 1230}, 1},
        {0, {1234, 1993}, {1230, 1988}, 2},
        {90, {7, 1234}, {12, 1230}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rot);
        const PlacementSnapResult s = snap(placedObject("m", "cab", 0, 0, c.rot), c.p);
        EXPECT_NEAR(s.point.x, c.snapped.x, 1e-9);
        EXPECT_NEAR(s.point.y, c.snapped.y, 1e-9);
        EXPECT_FALSE(s.snappedX);
        EXPECT_TRUE(s.snappedY);
        EXPECT_EQ(s.label, "к стене");
        EXPECT_EQ(s.wall, c.wall);
        EXPECT_EQ(s.guides.size(), 1u);
    }
}

TEST_F(PlacementSnapTest, FrontEdgeSnapsToTheWallLineWithoutBindingTheWall)
{
    // Unturned near the bottom wall the object faces it: its front is 3 mm off the 12 mm line.
    const PlacementSnapResult s = snap(placedObject("m", "cab", 0, 0, 0), {1234, 415});
    EXPECT_NEAR(s.point.y, 412, 1e-9);
    EXPECT_EQ(s.label, "к стене");
    EXPECT_EQ(s.wall, -1);
}

TEST_F(PlacementSnapTest, NearerByHalfAMillimetreOrHigherPriority)
{
    // The moving cabinet's back is 3.2 or 3.5 mm off the wall's 12 mm line; a neighbour's back line
    // lies 3.5 or 3.2 mm the other way. Within 0.5 mm the wall wins; beyond, the nearer line.
    struct Case {
        double wallGap;
        double edgeGap;
        double snappedY;
        const char* label;
    };
    const Case cases[] = {
        {3.2, 3.5, 12, "к стене"},
        {3.5, 3.2, 12, "к стене"},
        {3.9, 3.2, 15.9 + 3.2, "край к краю «Тумба»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const double y = 12 + c.wallGap;
        room.objects = {placedObject("o", "tumba", 2000, y + c.edgeGap, 180)};
        const PlacementSnapResult s = snap(placedObject("m", "cab", 0, 0, 180), {1000, y});
        EXPECT_NEAR(s.point.y, c.snappedY, 1e-9);
        EXPECT_EQ(s.label, c.label);
    }
}

TEST_F(PlacementSnapTest, DepthCaptionWinsForWallsAndBoxes)
{
    model::Solid box;
    box.id = "b";
    box.name = "Короб 1";
    box.footprint = geom::rect(0, 1000, 300, 600);
    room.solids = {box};
    // A cabinet turned to face +x, its back 5 mm off the box's 12 mm line and its edge towards -y
    // 3 mm off a tumba's back: the box on the depth axis names the snap.
    room.objects = {placedObject("t", "tumba", 1000, 500, 0)};
    PlacementSnapResult s = snap(placedObject("m", "cab", 0, 0, 90), {317, 803});
    EXPECT_TRUE(s.snappedX);
    EXPECT_TRUE(s.snappedY);
    EXPECT_NEAR(s.point.x, 312, 1e-9);
    EXPECT_NEAR(s.point.y, 800, 1e-9);
    EXPECT_EQ(s.label, "к коробу «Короб 1»");
    EXPECT_EQ(s.wall, -1);

    // Edges on both axes: the width axis names it.
    room.solids.clear();
    room.objects = {placedObject("t", "tumba", 1000, 1500, 0), placedObject("p", "penal", 2300, 1200, 0)};
    s = snap(placedObject("m", "cab", 0, 0, 0), {1603, 1203});
    EXPECT_TRUE(s.snappedX);
    EXPECT_TRUE(s.snappedY);
    EXPECT_EQ(s.label, "край к краю «Тумба»");
}

TEST_F(PlacementSnapTest, ObjectsFartherThanFifteenHundredAcrossAreNotAligned)
{
    for (const double gap : {1400.0, 1600.0}) {
        SCOPED_TRACE(gap);
        room.objects = {placedObject("o", "tumba", 1300 + gap + 300, 105, 180)};
        const PlacementSnapResult s = snap(placedObject("m", "cab", 0, 0, 180), {1000, 100});
        EXPECT_EQ(s.snappedY, gap < 1500);
        EXPECT_NEAR(s.point.y, gap < 1500 ? 105 : 100, 1e-9);
    }
}

TEST_F(PlacementSnapTest, TurnsDecideWhichLinesCount)
{
    // At 45° no wall is square to the object: nothing snaps and both coordinates go on the grid.
    PlacementSnapResult s = snap(placedObject("m", "cab", 0, 0, 45), {1234, 1236});
    EXPECT_FALSE(s.snappedX || s.snappedY);
    EXPECT_EQ(s.point, (geom::Vec2{1230, 1240}));
    EXPECT_TRUE(s.guides.empty());

    for (const double other : {135.0, 137.0}) {
        SCOPED_TRACE(other);
        model::Object neighbour = placedObject("o", "tumba", 1500, 1000, other);
        room.objects = {neighbour};
        const model::Object moving = placedObject("m", "cab", 0, 0, 45);
        // The moving object's left edge 2 mm past the neighbour's edge along the moving width axis.
        const double c = std::cos(45 * geom::kDegree);
        const geom::Vec2 p{1500 + 302 * c, 1000 + 302 * c};
        s = snap(moving, p);
        EXPECT_EQ(s.snappedX, other == 135.0);
    }
}

TEST_F(PlacementSnapTest, GroupMatesNeverSnapToEachOther)
{
    struct Case {
        std::string moving;
        std::string other;
        bool snaps;
    };
    const Case cases[] = {{"g", "g", false}, {"g", "h", true}, {"", "", true}, {"", "g", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moving + "/" + c.other);
        room.objects = {placedObject("o", "tumba", 1500, 1000, 0, c.other)};
        const PlacementSnapResult s = snap(placedObject("m", "cab", 0, 0, 0, c.moving), {1503, 1400});
        EXPECT_EQ(s.snappedX, c.snaps);
    }
}

TEST_F(PlacementSnapTest, NoSnapAndMissingAsset)
{
    const PlacementSnapResult off = placementSnap(room, catalog, placedObject("m", "cab", 0, 0, 180), {1234, 7}, 8, true);
    EXPECT_EQ(off.point, (geom::Vec2{1234, 7}));
    EXPECT_EQ(off.wall, -1);
    EXPECT_TRUE(off.label.empty());
    const PlacementSnapResult missing = snap(placedObject("m", "gone", 0, 0, 180), {1234, 7});
    EXPECT_EQ(missing.point, (geom::Vec2{1230, 10}));
    EXPECT_FALSE(missing.snappedY);
}

TEST_F(PlacementSnapTest, GuideRunsPastTheWallAndTheObject)
{
    const PlacementSnapResult s = snap(placedObject("m", "cab", 0, 0, 180), {1300, 9});
    ASSERT_EQ(s.guides.size(), 1u);
    EXPECT_NEAR(s.guides[0][0].x, 3150, 1e-9);
    EXPECT_NEAR(s.guides[0][1].x, -150, 1e-9);
    EXPECT_NEAR(s.guides[0][0].y, 12, 1e-9);
    EXPECT_NEAR(s.guides[0][1].y, 12, 1e-9);
}

TEST(PlacementSnapHelpers, RangesAndGuillemets)
{
    EXPECT_EQ(projectRange({}, {1, 0}), (std::pair<double, double>{1e300, -1e300}));
    EXPECT_EQ(projectRange(geom::rect(10, 20, 30, 40), {0, 1}), (std::pair<double, double>{20, 60}));
    EXPECT_EQ(inGuillemets("Тумба"), "«Тумба»");
    std::vector<AlignLine> lines;
    addSideLines(lines, {1, 0}, {0, 1}, geom::rect(0, 0, 100, 100), {0, 500}, {0.5, 500}, {0, 1}, 12, "x", 2, 0);
    EXPECT_TRUE(lines.empty());  // a side under 1 mm
    addSideLines(lines, {1, 0}, {0, 1}, geom::rect(0, 0, 100, 100), {500, 500}, {1000, 500}, {0, 1}, 12, "x", 2, 0);
    EXPECT_TRUE(lines.empty());  // the object is more than 300 mm beyond the side's end
    addSideLines(lines, {1, 0}, {0, 1}, geom::rect(0, 0, 100, 100), {350, 500}, {1000, 500}, {0, 1}, 12, "x", 2, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].axis, 1);
    EXPECT_EQ(lines[0].value, 512);
    EXPECT_EQ(lines[0].side, -1);
    EXPECT_EQ(lines[1].side, 1);
    EXPECT_EQ(lines[1].from, 350);
    EXPECT_EQ(lines[1].to, 1000);
}

}  // namespace
}  // namespace qor::desktop
