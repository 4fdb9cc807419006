/*
 * Checks how a start point, a spot on the face with a mode per axis, becomes a lattice origin, and
 * how such a spot is picked. In the picking tests a face yields a ranked list of points and lines,
 * a cursor position snaps to that list, and the entries it snapped to supply the label. Snap
 * results point into the list, so the list has to outlive them. The last test measures rays from a
 * spot to the face's sides and holes.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/start_anchor.h"

using namespace qor;
using geom::Vec2;
using layout::AnchorMode;
using layout::AnchorPoint;
using layout::LayoutParams;
using model::StartPoint;

namespace {

// One lattice cell is 602 × 302, the tile plus one joint each way. The tile sits half a joint
// inside it, from (1, 1) to (601, 301), and the offsets expected below come from those corners.
LayoutParams straight(double angle = 0.0)
{
    LayoutParams p;  // "straight", 600 × 300, joint 2
    p.angle = angle;
    return p;
}

void expectNear(Vec2 actual, Vec2 expected, const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

AnchorPoint line(bool vertical, double value, const char* label, int weight)
{
    return {0, vertical, value, {}, label, weight};
}

AnchorPoint point(Vec2 p, const char* label, int weight) { return {1, true, 0.0, p, label, weight}; }

}  // namespace

TEST(StartAnchorOrigin, StraightTileModesPutTheirPartOnTheStartPoint)
{
    // The origin is the start point minus the offset of the chosen part, axis by axis. Joint has
    // offset 0, Min 1, Center 301 and 151, Max 601 and 301, so Center gives 100 - 301 = -201 and
    // 50 - 151 = -101. A mode outside the enum, such as 9, acts as Joint.
    const struct {
        AnchorMode x;
        AnchorMode y;
        Vec2 origin;
    } cases[] = {
        {AnchorMode::Joint, AnchorMode::Joint, {100, 50}},
        {AnchorMode::Min, AnchorMode::Min, {99, 49}},
        {AnchorMode::Center, AnchorMode::Center, {-201, -101}},
        {AnchorMode::Max, AnchorMode::Max, {-501, -251}},
        {AnchorMode::Min, AnchorMode::Max, {99, -251}},
        {static_cast<AnchorMode>(9), AnchorMode::Joint, {100, 50}},
    };
    for (const auto& c : cases)
        expectNear(layout::originForAnchor(straight(), StartPoint{{100, 50}, c.x, c.y}), c.origin,
                   std::string(layout::anchorModeName(c.x)) + "/" + layout::anchorModeName(c.y));
}

TEST(StartAnchorOrigin, AngleTurnsTheOffsetWithTheLattice)
{
    // At 90° the tile's own x axis runs along the face's y: u = 301 becomes a shift along y.
    const StartPoint centre{{100, 50}, AnchorMode::Center, AnchorMode::Center};
    // A turn by 90° maps (u, v) to (-v, u). The centre offset (301, 151) becomes (-151, 301), and
    // subtracting it gives (251, -251).
    expectNear(layout::originForAnchor(straight(90), centre), {100 + 151, 50 - 301});
    const StartPoint minJoint{{100, 50}, AnchorMode::Min, AnchorMode::Joint};
    expectNear(layout::originForAnchor(straight(90), minJoint), {100, 49});
}

TEST(StartAnchorOrigin, FirstTileBoundsOfStraightAndSquareOnlyPatterns)
{
    geom::Box cell;
    geom::Box tile;
    ASSERT_TRUE(layout::firstTileBounds(straight(), cell, tile));
    EXPECT_EQ(cell, (geom::Box{0, 0, 602, 302}));
    EXPECT_EQ(tile, (geom::Box{1, 1, 601, 301}));

    // A square-only pattern takes the tile length for both module sizes, whatever tileW holds.
    LayoutParams p;
    p.patternId = "versailles";  // first tile 3 × 2 modules
    p.tileL = 100;
    p.tileW = 37;
    ASSERT_TRUE(layout::firstTileBounds(p, cell, tile));
    // The module is 100 + 2 = 102, so the cell is 3 · 102 = 306 by 2 · 102 = 204. Had tileW
    // counted, the height would be 2 · 39 = 78.
    EXPECT_EQ(cell, (geom::Box{0, 0, 306, 204}));
    EXPECT_EQ(tile, (geom::Box{1, 1, 305, 203}));
}

TEST(StartAnchorOrigin, UnusableParamsKeepTheirOwnOrigin)
{
    LayoutParams unknown = straight();
    unknown.patternId = "no-such-pattern";
    LayoutParams noLength = straight();
    noLength.tileL = 0;
    LayoutParams noWidth = straight();
    noWidth.tileW = -5;
    for (LayoutParams p : {unknown, noLength, noWidth}) {
        // Not zero, so a fallback to a default origin would fail the checks below.
        p.origin = {7, 8};
        geom::Box cell;
        geom::Box tile;
        EXPECT_FALSE(layout::firstTileBounds(p, cell, tile)) << p.patternId;
        const StartPoint start{{100, 50}, AnchorMode::Max, AnchorMode::Max};
        expectNear(layout::originForAnchor(p, start), {7, 8});
        expectNear(layout::canonicalOrigin(p, {500, 500}), {7, 8});
    }
}

TEST(StartAnchorCanonical, JointCornerNearestToThePointReproducesTheLayout)
{
    LayoutParams p = straight();
    p.origin = {10, 20};
    // Joint corners lie at (10 + 602 i, 20 + 302 j); the nearest to (1000, 700) is (1214, 624).
    expectNear(layout::canonicalOrigin(p, {1000, 700}), {1214, 624});

    // For a turned pattern whose first tile does not start at its node, the start point found gives
    // back the same layout: the new origin differs from the old by a whole lattice vector.
    LayoutParams hex;
    hex.patternId = "hexagon";
    hex.tileL = 200;
    hex.angle = 30;
    hex.origin = {13, -7};
    const Vec2 at = layout::canonicalOrigin(hex, {900, 400});
    const Vec2 origin = layout::originForAnchor(hex, StartPoint{at, AnchorMode::Joint, AnchorMode::Joint});
    const Vec2 d = geom::rotated({origin - hex.origin}, -30, {})[0];
    // Lattice a = (202, 0), b = (101, 174.93…): solve d = u·a + v·b.
    const double v = d.y / (0.8660254037844386 * 202);
    // Lattice vector a has no y part, so v follows from d.y alone and has to be known before u.
    const double u = (d.x - v * 101) / 202;
    EXPECT_NEAR(u, std::round(u), 1e-9);
    EXPECT_NEAR(v, std::round(v), 1e-9);
    // Spots repeating on this lattice leave no place further than 202 / √3 ≈ 116.6 from one of
    // them, so a gap of 202 would mean that a nearer equivalent spot was missed.
    EXPECT_LT(std::hypot(at.x - 900, at.y - 400), 202);
}

TEST(StartAnchorPoints, RectangleOffersCornersCentreLongSideMiddlesAndLines)
{
    geom::Shape face{geom::rect(0, 0, 1000, 150), {}};
    std::vector<AnchorPoint> a = layout::anchorPoints(face);
    // Four corners, the centre, two side middles, four edges and two axes make 13. The 150 sides
    // are too short for a middle. Points come before lines, and the checks below index into that
    // order.
    ASSERT_EQ(a.size(), 13u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a[i].kind, 1);
        EXPECT_EQ(a[i].point, face.outer[i]);
        EXPECT_EQ(a[i].label, "угол");
        EXPECT_EQ(a[i].weight, 3);
    }
    EXPECT_EQ(a[4].point, (Vec2{500, 75}));
    EXPECT_EQ(a[4].label, "центр");
    EXPECT_EQ(a[5].point, (Vec2{500, 0}));
    EXPECT_EQ(a[6].point, (Vec2{500, 150}));
    EXPECT_EQ(a[5].label, "середина стороны");
    EXPECT_EQ(a[5].weight, 2);

    const struct {
        bool vertical;
        double value;
        const char* label;
        int weight;
    } lines[] = {{true, 0, "край", 2},    {true, 1000, "край", 2},          {false, 0, "край", 2},
                 {false, 150, "край", 2}, {true, 500, "ось по центру", 1}, {false, 75, "ось по центру", 1}};
    for (int i = 0; i < 6; ++i) {
        const AnchorPoint& l = a[7 + i];
        EXPECT_EQ(l.kind, 0);
        EXPECT_EQ(l.vertical, lines[i].vertical) << i;
        EXPECT_EQ(l.value, lines[i].value) << i;
        EXPECT_EQ(l.label, lines[i].label) << i;
        EXPECT_EQ(l.weight, lines[i].weight) << i;
        EXPECT_EQ(l.point, (Vec2{})) << i;
    }

    // A hole adds its two edges and axis (vertical), then its bottom and top.
    face.holes.push_back({{300, 20}, {300, 120}, {400, 120}, {400, 20}});
    a = layout::anchorPoints(face);
    // The hole's five entries start at index 13, after those of the face. Its axis lies at (300 +
    // 400) / 2 = 350; it gets no horizontal one.
    ASSERT_EQ(a.size(), 18u);
    const char* holeLabels[] = {"край проёма", "край проёма", "ось проёма", "низ проёма", "верх проёма"};
    const double holeValues[] = {300, 400, 350, 20, 120};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a[13 + i].label, holeLabels[i]);
        EXPECT_EQ(a[13 + i].value, holeValues[i]);
        EXPECT_EQ(a[13 + i].vertical, i < 3);
        EXPECT_EQ(a[13 + i].weight, 2);
    }
}

TEST(StartAnchorPoints, SidesOfTwoHundredGetNoMiddleAndEmptyFacesNothing)
{
    // The 200 sides sit right on the limit and get no middle; the two 300 sides do.
    const auto a = layout::anchorPoints({geom::rect(0, 0, 200, 300), {}});
    int middles = 0;
    for (const auto& p : a) middles += p.label == "середина стороны";
    EXPECT_EQ(middles, 2);
    EXPECT_TRUE(layout::anchorPoints({}).empty());
}

TEST(StartAnchorSnap, PointsWinOverLinesThenWeightAndListOrderDecide)
{
    const auto face = layout::anchorPoints({geom::rect(0, 0, 1000, 150), {}});
    // The corner (0, 0) is within the window on both axes; the edge line x = 0 is nearer.
    auto s = layout::anchorSnap({3, 6}, face, 8, 5);
    EXPECT_EQ(s.point, (Vec2{0, 0}));
    ASSERT_NE(s.xSource, nullptr);
    // A point fixes both coordinates, so both sources are the same entry, and the next check shows
    // that they are addresses inside the caller's vector.
    EXPECT_EQ(s.xSource, s.ySource);
    EXPECT_EQ(s.xSource, &face[0]);
    EXPECT_EQ(layout::anchorLabel(s), "угол");

    // Corner and centre at the same distance, both weight 3: the earlier one in the list wins.
    const auto tiny = layout::anchorPoints({geom::rect(0, 0, 10, 10), {}});
    s = layout::anchorSnap({2.5, 2.5}, tiny, 5, 0);
    EXPECT_EQ(s.xSource, &tiny[0]);

    // An edge line and a centre axis at the same distance: the edge's weight wins.
    const std::vector<AnchorPoint> lines{line(true, 10, "ось по центру", 1), line(true, 0, "край", 2),
                                         line(false, 40, "низ проёма", 2)};
    // The axes are settled separately. x = 10 and x = 0 are both 5 away, and x = 0 wins although
    // it is listed later; y = 40 is 2 away.
    s = layout::anchorSnap({5, 38}, lines, 8, 5);
    EXPECT_EQ(s.point, (Vec2{0, 40}));
    EXPECT_EQ(s.xSource, &lines[1]);
    EXPECT_EQ(s.ySource, &lines[2]);
    EXPECT_EQ(layout::anchorLabel(s), "край · низ проёма");
}

TEST(StartAnchorSnap, UnfixedCoordinatesRoundToTheGrid)
{
    const std::vector<AnchorPoint> far{point({500, 500}, "угол", 3), line(true, 300, "край", 2)};
    // Nothing lies within 8, so both coordinates go to multiples of 5. 12.4 is 2.48 steps and
    // becomes 10; -7.5 is -1.5 steps and goes down to -10, not up to -5.
    auto s = layout::anchorSnap({12.4, -7.5}, far, 8, 5);
    EXPECT_EQ(s.point, (Vec2{10, -10}));
    EXPECT_EQ(s.xSource, nullptr);
    EXPECT_EQ(s.ySource, nullptr);
    EXPECT_EQ(layout::anchorLabel(s), "");

    s = layout::anchorSnap({12.4, -7.5}, far, 8, 0);
    EXPECT_EQ(s.point, (Vec2{12.4, -7.5}));

    // Only y fixed: x still rounds.
    const std::vector<AnchorPoint> edge{line(false, 150, "край", 2)};
    s = layout::anchorSnap({12.4, 147}, edge, 8, 5);
    EXPECT_EQ(s.point, (Vec2{10, 150}));
    EXPECT_EQ(layout::anchorLabel(s), "край");
}

TEST(StartAnchorSnap, LabelShowsEqualLabelsOnce)
{
    const AnchorPoint ex = line(true, 0, "край", 2);
    const AnchorPoint ey = line(false, 0, "край", 2);
    const AnchorPoint top = line(false, 90, "верх проёма", 2);
    // ex and ey are different entries, so the label has to compare their texts, not their
    // addresses. A null source adds neither text nor separator.
    EXPECT_EQ(layout::anchorLabel({{}, &ex, &ey}), "край");
    EXPECT_EQ(layout::anchorLabel({{}, &ex, &top}), "край · верх проёма");
    EXPECT_EQ(layout::anchorLabel({{}, nullptr, &top}), "верх проёма");
    EXPECT_EQ(layout::anchorLabel({{}, &ex, nullptr}), "край");
}

TEST(StartAnchorMarker, RaysFromTheBottomSideAndAroundAHole)
{
    geom::Shape face{geom::rect(0, 0, 1000, 600), {}};
    auto m = layout::anchorMarker(face, {300, 0}, 50000);
    // The start lies on the bottom side, so left and right run along that side to its corners, and
    // down reports no hit instead of a hit at distance 0.
    EXPECT_TRUE(m.left.hit);
    EXPECT_EQ(m.left.point, (Vec2{0, 0}));
    EXPECT_EQ(m.left.distance, 300);
    EXPECT_TRUE(m.right.hit);
    EXPECT_EQ(m.right.point, (Vec2{1000, 0}));
    EXPECT_EQ(m.right.distance, 700);
    EXPECT_FALSE(m.down.hit);
    EXPECT_TRUE(m.up.hit);
    EXPECT_EQ(m.up.point, (Vec2{300, 600}));
    EXPECT_EQ(m.up.distance, 600);

    // A hole in the way stops the ray at its near side; a short maximal length stops every ray.
    face.holes.push_back({{400, 200}, {400, 400}, {500, 400}, {500, 200}});
    m = layout::anchorMarker(face, {300, 300}, 50000);
    EXPECT_EQ(m.right.point, (Vec2{400, 300}));
    EXPECT_EQ(m.right.distance, 100);
    EXPECT_EQ(m.left.distance, 300);
    m = layout::anchorMarker(face, {300, 300}, 50);
    EXPECT_FALSE(m.left.hit || m.right.hit || m.down.hit || m.up.hit);
}
