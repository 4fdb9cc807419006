/*
 * Checks how a room turns into a record of how well the spots on one of its faces are seen, and
 * how that record is read. Room, catalog and face go into visibilityOf, which fills in hidden and
 * dimmed shapes, an eye point, axes and joint lines. visibilityWeight turns the record into a
 * factor for one point, and the narrow cut counters leave out pieces in hidden shapes. Walls are
 * measured in their own frame and floors in plan coordinates, so one opening shows up with
 * different numbers.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/visibility.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/doorway_floor.h"
#include "surface/resolve_surface.h"
#include "surface/surface.h"

using namespace qor::layout;
using qor::geom::Vec2;
using qor::model::Catalog;
using qor::model::OpeningKind;
using qor::model::Room;
using qor::model::Surface;
using qor::model::SurfaceKind;
using qor::model::visibilityOf;

namespace {

// 3000 × 2000 mm counter-clockwise; wall 0 along y = 0, wall 2 along y = 2000, 2700 mm high.
Room room()
{
    Room r;
    r.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    return r;
}

Surface wall(int i, double length)
{
    Surface s;
    // The index in the key ties the face to a contour edge, so callers pass the matching length:
    // 3000 for walls 0 and 2, 2000 for 1 and 3.
    s.key = "wall:" + std::to_string(i);
    s.kind = SurfaceKind::Wall;
    s.outline = qor::geom::rect(0, 0, length, 2700);
    return s;
}

Surface floorOf(const Room& r)
{
    Surface s;
    s.key = "floor";
    s.kind = SurfaceKind::Floor;
    s.outline = r.contour;
    return s;
}

qor::model::Opening opening(OpeningKind kind, int wallIndex, double x, double y, double w, double h)
{
    qor::model::Opening o;
    o.kind = kind;
    o.wall = wallIndex;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    return o;
}

// A bath 1700 × 700 × 600 and a large mixer; objects face −y from their back edge at pos.
Catalog catalog()
{
    Catalog c;
    c.assets["bath"].id = "bath";
    c.assets["bath"].kind = "bath";
    c.assets["bath"].size = {1700, 700, 600};
    c.assets["mixer"].id = "mixer";
    c.assets["mixer"].kind = "mixer";
    c.assets["mixer"].size = {1700, 700, 600};
    return c;
}

qor::model::Object object(const std::string& asset, Vec2 back)
{
    qor::model::Object o;
    o.asset = asset;
    o.pos = {back.x, back.y, 0.0};
    return o;
}

}  // namespace

TEST(VisibilityWeight, AppliesHiddenDimmedAndDistance)
{
    Visibility v;
    v.hidden.push_back({qor::geom::rect(0, 0, 100, 100), {}});
    v.dimmed.push_back({qor::geom::rect(0, 0, 1000, 1000), {}});
    v.eye = Vec2{50, 50};
    v.faceWeight = 1.2;
    struct Case { Vec2 p; double weight; };
    // The distance factor falls from 1.3 at the eye to 0.7 at the default far distance of 3000 and
    // stays there. For (150, 50), 100 away and dimmed, it is 1.28, so the weight is 1.2 · 0.5 ·
    // 1.28 = 0.768. In a hidden shape the weight is 0.02 times the face weight, without the other
    // factors.
    const Case cases[] = {
        {{50, 50}, 0.02 * 1.2},             // hidden beats dimmed and the eye
        {{150, 50}, 1.2 * 0.5 * (1.3 - 0.6 * 100.0 / 3000.0)},
        {{2000, 50}, 1.2 * (1.3 - 0.6 * 1950.0 / 3000.0)},
        {{5000, 50}, 1.2 * 0.7},            // beyond the far distance
    };
    for (const auto& c : cases) EXPECT_NEAR(visibilityWeight(v, c.p), c.weight, 1e-12) << c.p.x;
}

TEST(VisibilityWeight, HoleOfAHiddenShapeIsSeen)
{
    Visibility v;
    v.hidden.push_back({qor::geom::rect(0, 0, 100, 100), {qor::geom::rect(40, 40, 20, 20)}});
    // (50, 50) is inside the 40 to 60 cut-out, so the shape around it has no effect. Without an
    // eye no distance factor applies either, which leaves 1.
    EXPECT_DOUBLE_EQ(visibilityWeight(v, {50, 50}), 1.0);
    EXPECT_DOUBLE_EQ(visibilityWeight(v, {10, 10}), 0.02);
    EXPECT_DOUBLE_EQ(visibilityWeight(Visibility{}, {1e6, -1e6}), 1.0);
}

TEST(VisibilityOf, EmptyOutlineGivesDefaults)
{
    Surface s = wall(0, 3000);
    s.outline.clear();
    const Visibility v = visibilityOf(room(), Catalog{}, s);
    EXPECT_TRUE(v.hidden.empty());
    EXPECT_TRUE(v.dimmed.empty());
    EXPECT_FALSE(v.axisX.has_value());
    EXPECT_FALSE(v.baseLine.has_value());
    EXPECT_DOUBLE_EQ(v.faceWeight, 1.0);
}

TEST(VisibilityOf, WallWithoutDoorsHasBandsAxisBaseLineAndJointLines)
{
    Room r = room();
    r.openings.push_back(opening(OpeningKind::Window, 0, 1000, 900, 600, 1200));
    r.openings.push_back(opening(OpeningKind::Window, 1, 100, 900, 600, 1200));
    qor::model::Niche niche;
    niche.wall = 0;
    niche.x = 2000;
    niche.y = 300;
    niche.w = 400;
    niche.h = 500;
    r.niches.push_back(niche);
    niche.solid = "box";
    r.niches.push_back(niche);

    const Visibility v = visibilityOf(r, Catalog{}, wall(0, 3000));
    ASSERT_EQ(v.dimmed.size(), 3u);
    // The top band covers the upper 150 mm, the side bands 119 mm. They overshoot the outline by 1
    // mm, so a point right on the wall's top or side border lies inside a band and not on its
    // edge.
    EXPECT_EQ(v.dimmed[0].outer, qor::geom::rect(-1, 2550, 3002, 151));
    EXPECT_EQ(v.dimmed[1].outer, qor::geom::rect(-1, -1, 120, 2702));
    EXPECT_EQ(v.dimmed[2].outer, qor::geom::rect(2881, -1, 120, 2702));
    EXPECT_DOUBLE_EQ(v.dimmedWeight, 0.6);
    EXPECT_DOUBLE_EQ(v.faceWeight, 1.0);
    EXPECT_DOUBLE_EQ(v.axisX.value(), 1500.0);
    EXPECT_FALSE(v.axisY.has_value());
    EXPECT_DOUBLE_EQ(v.baseLine.value(), 0.0);
    EXPECT_FALSE(v.eye.has_value());

    // The niche's four lines, then the window's sides and sill; the other wall and the solid's niche add none.
    struct Line { bool vertical; double at, from, to; };
    // The window spans 1000 to 1600 by 900 to 2100, and its head at 2100 gets no line. Order
    // counts, as entries are compared by index.
    const Line expected[] = {
        {true, 2000, 300, 800}, {true, 2400, 300, 800}, {false, 300, 2000, 2400}, {false, 800, 2000, 2400},
        {true, 1000, 900, 2100}, {true, 1600, 900, 2100}, {false, 900, 1000, 1600},
    };
    ASSERT_EQ(v.jointLines.size(), std::size(expected));
    for (std::size_t i = 0; i < v.jointLines.size(); ++i) {
        EXPECT_EQ(v.jointLines[i].vertical, expected[i].vertical) << i;
        EXPECT_DOUBLE_EQ(v.jointLines[i].at, expected[i].at) << i;
        EXPECT_DOUBLE_EQ(v.jointLines[i].from, expected[i].from) << i;
        EXPECT_DOUBLE_EQ(v.jointLines[i].to, expected[i].to) << i;
    }
}

TEST(VisibilityOf, DoorWallIsSeenLeastAndTheOppositeWallMost)
{
    Room r = room();
    r.openings.push_back(opening(OpeningKind::Door, 0, 500, 0, 800, 2100));
    const double expected[] = {0.7, 1.0, 1.2, 1.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(visibilityOf(r, Catalog{}, wall(i, i % 2 == 0 ? 3000 : 2000)).faceWeight, expected[i]) << i;
}

TEST(VisibilityOf, BathCloseToTheWallHidesItsRectangle)
{
    struct Case { double gap; bool hides; };
    for (const Case c : {Case{20, true}, Case{100, false}}) {
        Room r = room();
        r.objects.push_back(object("bath", {1500, 2000 - c.gap}));
        const Visibility v = visibilityOf(r, catalog(), wall(2, 3000));
        if (!c.hides) {
            EXPECT_TRUE(v.hidden.empty());
            continue;
        }
        ASSERT_EQ(v.hidden.size(), 1u);
        // Wall 2 is 3000 long with the bath at its middle, so the rectangle starts at 1500 - 850 =
        // 650 and rises from the floor to the bath's height of 600. A gap of 20 counts as standing
        // against the wall, one of 100 does not.
        EXPECT_EQ(v.hidden[0].outer, qor::geom::rect(650, 0, 1700, 600));
        EXPECT_DOUBLE_EQ(visibilityWeight(v, {1000, 300}), 0.02);
    }
}

TEST(VisibilityOf, MixerNeverHides)
{
    Room r = room();
    // Only 10 mm from the wall and as large as the bath, so the kind alone keeps it from hiding
    // anything.
    r.objects.push_back(object("mixer", {1500, 1990}));
    EXPECT_TRUE(visibilityOf(r, catalog(), wall(2, 3000)).hidden.empty());
    EXPECT_TRUE(visibilityOf(r, catalog(), floorOf(r)).hidden.empty());
}

TEST(VisibilityOf, FloorWithDoorLooksFromTheThreshold)
{
    Room r = room();
    r.openings.push_back(opening(OpeningKind::Door, 0, 500, 0, 800, 2100));
    r.openings.push_back(opening(OpeningKind::Door, 1, 500, 0, 800, 2100));
    r.objects.push_back(object("bath", {1500, 1980}));
    const double d = qor::model::doorwayDepth(r, r.openings[0]);
    const Visibility v = visibilityOf(r, catalog(), floorOf(r));

    ASSERT_EQ(v.edges.size(), 2u);
    // Opening x runs along the wall as seen from inside, so on wall 0 it counts back from the
    // corner (3000, 0): 500 to 1300 becomes 2500 to 1700 in plan. The edge lies d outside the
    // contour, with its normal pointing into the room.
    EXPECT_EQ(v.edges[0].from, (Vec2{2500, -d}));
    EXPECT_EQ(v.edges[0].to, (Vec2{1700, -d}));
    EXPECT_EQ(v.edges[0].normal, (Vec2{0, 1}));
    ASSERT_TRUE(v.eye.has_value());
    // The eye stands over the middle of the first door's edge, (2500 + 1700) / 2 = 2100, and 300
    // mm in from it. The far distance reaches to the farthest corner, (0, 2000).
    EXPECT_NEAR(v.eye->x, 2100, 1e-9);
    EXPECT_NEAR(v.eye->y, 300 - d, 1e-9);
    EXPECT_NEAR(v.farDistance, std::hypot(2100, 2000 - (300 - d)), 1e-9);
    EXPECT_DOUBLE_EQ(v.axisX.value(), 1500);
    EXPECT_FALSE(v.axisY.has_value());
    EXPECT_DOUBLE_EQ(v.dimmedWeight, 0.55);
    // The bath, then the doorway strips of both doors.
    EXPECT_EQ(v.hidden.size(), 1u + qor::model::doorwayFloors(r).size());
    EXPECT_DOUBLE_EQ(visibilityWeight(v, {1500, 1500}), 0.02);
}

TEST(VisibilityOf, FloorWithoutDoorHasBothAxesAndDimmedSolids)
{
    Room r = room();
    qor::model::Solid solid;
    solid.footprint = {{0, 0}, {0, 500}, {500, 500}, {500, 0}};  // clockwise on purpose
    r.solids.push_back(solid);
    // Raised off the floor, this second copy dims nothing, so one shape is expected below.
    solid.elevation = 800;
    r.solids.push_back(solid);
    const Visibility v = visibilityOf(r, catalog(), floorOf(r));
    EXPECT_FALSE(v.eye.has_value());
    EXPECT_DOUBLE_EQ(v.farDistance, 3000);
    EXPECT_DOUBLE_EQ(v.axisX.value(), 1500);
    EXPECT_DOUBLE_EQ(v.axisY.value(), 1000);
    ASSERT_EQ(v.dimmed.size(), 1u);
    // The footprint grows by 150 on each side: 500 + 2 · 150 = 800. Winding must not matter here;
    // an offset that took its sign from it would shrink the square to 200 × 200.
    EXPECT_NEAR(qor::geom::area(v.dimmed[0]), 800.0 * 800.0, 1.0);
}

TEST(VisibilityOf, OtherFacesGetOnlyTheVerticalAxis)
{
    Surface s = wall(7, 1000);  // no wall 7 in this contour
    const Visibility v = visibilityOf(room(), Catalog{}, s);
    // An index without a contour edge still gets the outline's middle, 1000 / 2, but no bands or
    // base line.
    EXPECT_DOUBLE_EQ(v.axisX.value(), 500);
    EXPECT_TRUE(v.dimmed.empty());
    EXPECT_FALSE(v.baseLine.has_value());
}

TEST(VisibilityKeys, WallIndexReadsLikeAtoi)
{
    struct Case { const char* key; int index; };
    // Blanks and one sign may come before the digits, reading stops at the first other character,
    // and no digits give 0. Another prefix, or a number too large for an int, gives -1.
    const Case cases[] = {{"wall:2", 2}, {"wall:", 0}, {"wall:x", 0}, {"wall:12abc", 12}, {"wall: 3", 3},
                          {"wall:-4", -4}, {"wall:+-4", 0}, {"wall:+5", 5}, {"floor", -1}, {"ceiling", -1}, {"wall:99999999999", -1}};
    for (const auto& c : cases) EXPECT_EQ(wallIndexOfKey(c.key), c.index) << c.key;
}

TEST(VisibilityNarrowCuts, CountsOnlyNarrowPiecesThatAreSeen)
{
    Visibility v;
    v.hidden.push_back({qor::geom::rect(0, 0, 1000, 1000), {}});
    LayoutResult result;
    auto piece = [](double x, bool narrow) {
        LaidTile t;
        t.narrow = narrow;
        t.bounds = {x, 0, x + 20, 600};
        return t;
    };
    result.pieces = {piece(100, true), piece(1500, true), piece(1600, false), piece(2000, true)};
    // The strip at 100 is hidden and the one at 1600 is not narrow, which leaves those at 1500 and
    // 2000. The shape added next covers 1000 to 3000 and hides both.
    EXPECT_EQ(visibleNarrowCutsOf(result, v), 2);
    v.hidden.push_back({qor::geom::rect(1000, 0, 2000, 1000), {}});
    EXPECT_EQ(visibleNarrowCutsOf(result, v), 0);
}

TEST(VisibilityNarrowCuts, NarrowCutsBehindABathAreNotSeen)
{
    Room r = room();
    r.objects.push_back(object("bath", {1500, 1980}));
    qor::model::ResolvedSurface face;
    face.surface = wall(2, 3000);
    LaidTile narrow;
    narrow.narrow = true;
    narrow.bounds = {1000, 0, 1020, 300};  // behind the bath
    face.layout.main.pieces = {narrow, narrow};
    face.layout.main.narrow = 2;
    EXPECT_EQ(qor::model::visibleNarrowCuts(r, catalog(), face), 0);

    // A region's narrow piece above the bath is seen.
    qor::layout::RegionLayout region;
    narrow.bounds = {1000, 1000, 1020, 1300};
    region.result.pieces = {narrow};
    region.result.narrow = 1;
    face.layout.regions.push_back(region);
    // Main layout and regions are counted together. The region's piece starts at 1000, above the
    // bath's 600, while the two in the main layout stay hidden.
    EXPECT_EQ(qor::model::visibleNarrowCuts(r, catalog(), face), 1);
}
