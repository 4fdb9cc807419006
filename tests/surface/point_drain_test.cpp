#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/point_drain.h"
#include "surface/shower_helpers.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

const Polygon kSquare{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
constexpr double kPointDrainSlope = 0.015;

// The point-drain solve as the geometry builder runs it: classify, store the grate, build the
// planes, measure.
ShowerGeometry solve(const Polygon& zone, Vec2 drain, double grate = 150)
{
    ShowerGeometry g;
    g.outline = qor::geom::ccw(zone);
    PointDrainSides sides;
    if (!classifyPointDrainSides(g.outline, drain, grate, 0.0, kPointDrainSlope, sides, g.error)) return g;
    g.drainTop = sides.drainTop;
    g.grate = orientedRect(drain, {1, 0}, grate, grate);
    pointEnvelopePlanes(g.outline, drain, sides.pressed, sides.owners, 0.0, g);
    measureShowerGeometry(g);
    return g;
}

std::vector<double> pointDrainSlopes(const ShowerGeometry& g)
{
    std::vector<double> out;
    for (const SlopePlane& p : g.planes) out.push_back(p.slopePct);
    return out;
}

std::vector<Vec2> breakEnds(const ShowerGeometry& g, Vec2 drain)
{
    std::vector<Vec2> out;
    for (const BreakLine& line : g.breakLines) {
        EXPECT_EQ(line.a, drain);
        out.push_back(line.b);
    }
    return out;
}

double outlineArea(const ShowerGeometry& g)
{
    double a = 0;
    for (const SlopePlane& p : g.planes) a += qor::geom::absArea(p.outline);
    return a;
}

}  // namespace

// Known answers for a 1000 × 1000 zone with a 150 mm grate, edge height 0 and slope 1.5 %; heights
// to 1e-9 mm, slopes to 1e-9 %, volumes to 1e-6 litres.
TEST(PointDrainEnvelope, KnownAnswersForCentreWallAndCorner)
{
    struct Case {
        const char* what;
        Vec2 drain;
        double drainTop;
        std::vector<double> slopes;
        std::vector<Vec2> breakEnds;
        double volume;
    };
    const double steep = 100 * 13.65 / 500;
    const Case cases[] = {
        {"centre", {500, 500}, -7.5, {1.5, 1.5, 1.5, 1.5}, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 5.0},
        // Side 0 is pressed and split between sides 3 and 1 at the foot (500, 0).
        {"at a wall", {500, 90}, -13.65, {steep, 1.5, steep}, {{500, 0}, {1000, 1000}, {0, 1000}}, 8.89525},
        // Sides 0 and 3 are pressed and given whole to sides 1 and 2; the parts of the two planes
        // behind the drain fall below its top and add no screed.
        {"in a corner", {90, 90}, -13.65, {1.5, 1.5}, {{0, 0}, {1000, 1000}}, 8.653645},
    };
    for (const Case& c : cases) {
        const ShowerGeometry g = solve(kSquare, c.drain);
        ASSERT_EQ(g.error, "") << c.what;
        EXPECT_NEAR(g.drainTop, c.drainTop, 1e-9) << c.what;
        const std::vector<double> got = pointDrainSlopes(g);
        ASSERT_EQ(got.size(), c.slopes.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.slopes[i], 1e-9) << c.what << " " << i;
        EXPECT_EQ(breakEnds(g, c.drain), c.breakEnds) << c.what;
        EXPECT_NEAR(g.screedVolume, c.volume, 1e-6) << c.what;
        EXPECT_NEAR(g.rise, -c.drainTop, 1e-9) << c.what;
        EXPECT_NEAR(outlineArea(g), 1e6, 1e-3) << c.what;
    }
}

TEST(PointDrainEnvelope, PlanesAreNumberedAndLoseTheGrate)
{
    const ShowerGeometry g = solve(kSquare, {500, 500});
    ASSERT_EQ(g.planes.size(), 4u);
    for (std::size_t i = 0; i < g.planes.size(); ++i) {
        const SlopePlane& p = g.planes[i];
        EXPECT_EQ(p.index, static_cast<int>(i));
        EXPECT_NEAR(qor::geom::absArea(p.outline), 250000.0, 1e-3);
        EXPECT_NEAR(qor::geom::absArea(p.polygon), 250000.0 - 150.0 * 150.0 / 4, 1e-3);
        // Every plane holds the drain at the drain top and its side at the edge height.
        EXPECT_NEAR(p.h0 + p.gx * 500 + p.gy * 500, -7.5, 1e-9);
    }
}

TEST(PointDrainEnvelope, DistanceOfHalfTheGratePlusTwentyCountsAsPressed)
{
    EXPECT_EQ(solve(kSquare, {500, 95}).planes.size(), 3u);
    EXPECT_EQ(solve(kSquare, {500, 95.01}).planes.size(), 4u);
}

TEST(PointDrainEnvelope, FailsForAnUnseenSideOrThreePressedSides)
{
    // L-shaped zone: from (800, 250) the inner side 4 on x = 500 is seen from behind.
    const Polygon lShape{{0, 0}, {1000, 0}, {1000, 500}, {500, 500}, {500, 1000}, {0, 1000}};
    ShowerGeometry g = solve(lShape, {800, 250});
    EXPECT_EQ(g.error,
              "из трапа не видна сторона 4 зоны — «конверт» невозможен: перенесите трап или разбейте зону на две");
    EXPECT_TRUE(g.planes.empty());
    EXPECT_TRUE(g.breakLines.empty());

    const Polygon narrow{{0, 0}, {180, 0}, {180, 1000}, {0, 1000}};
    g = solve(narrow, {90, 90});
    EXPECT_EQ(g.error, "решётка трапа прижата к трём сторонам зоны — зона слишком узкая для точечного трапа");
    EXPECT_TRUE(g.planes.empty());
}

TEST(PointDrainEnvelope, DoubledVertexNextToAPressedSideLeavesNoGap)
{
    // The doubled corner (1000, 0) makes a side without length between the pressed side and the
    // right-hand side; the pressed side's end still goes to the right-hand plane.
    const Polygon doubled{{0, 0}, {1000, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    const ShowerGeometry g = solve(doubled, {500, 90});
    ASSERT_EQ(g.error, "");
    EXPECT_EQ(g.planes.size(), 3u);
    EXPECT_NEAR(outlineArea(g), 1e6, 1e-3);
    EXPECT_EQ(breakEnds(g, {500, 90}), (std::vector<Vec2>{{500, 0}, {1000, 1000}, {0, 1000}}));
    EXPECT_NEAR(g.screedVolume, 8.89525, 1e-6);
}

namespace {

// A zone standing against a curve that bows into it: a circle of radius 3 000 about the origin
// sampled in four chords of 2 degrees from 8 degrees down to its point on the x axis, the bottom
// edge along the axis, the right edge at the width and the top edge back to the curve.
Polygon againstCurve(double width)
{
    constexpr double r = 3000;
    const auto onCurve = [](double degrees) {
        return Vec2{r * std::cos(degrees * qor::geom::kDegree), r * std::sin(degrees * qor::geom::kDegree)};
    };
    const Vec2 top = onCurve(8);
    return {{r, 0}, {r + width, 0}, {r + width, top.y}, top, onCurve(6), onCurve(4), onCurve(2)};
}

}  // namespace

// A run of sides that follow one curve or one line is one side to the grate: a drain in the corner of
// the bottom edge and a curve is pressed against two sides, as in a corner of straight walls, and
// laid on two planes; pressed against the curve and both edges beside it, it is refused. A bend
// that no curve makes keeps its two sides.
TEST(PointDrainEnvelope, SidesAlongOneCurveOrLineAreOneSide)
{
    const std::string threeSides = "решётка трапа прижата к трём сторонам зоны — зона слишком узкая для точечного трапа";
    const Vec2 inCorner{3080, 88};
    const Polygon splitLeft{{0, 0}, {400, 0}, {400, 400}, {0, 400}, {0, 200}};
    const Polygon bentLeft{{0, 0}, {400, 0}, {400, 400}, {0, 400}, {8, 200}};
    struct Case {
        const char* what;
        Polygon zone;
        Vec2 drain;
        std::string error;
        std::vector<Vec2> breakEnds;  // the bottom edge goes to the right one, the curve to the top one
    };
    const Polygon curve = againstCurve(400);
    const Case cases[] = {
        {"in the corner of the bottom edge and the curve", curve, inCorner, "", {curve[0], curve[2]}},
        {"in the corner of the bottom edge and a side split in line", splitLeft, {90, 88}, "", {{0, 0}, {400, 400}}},
        {"against the curve and both edges beside it", againstCurve(168), inCorner, threeSides, {}},
        {"against the bottom edge and both parts of a bent side", bentLeft, {90, 88}, threeSides, {}},
    };
    for (const Case& c : cases) {
        const ShowerGeometry g = solve(c.zone, c.drain);
        EXPECT_EQ(g.error, c.error) << c.what;
        if (!c.error.empty()) continue;
        EXPECT_EQ(g.planes.size(), 2u) << c.what;
        EXPECT_EQ(breakEnds(g, c.drain), c.breakEnds) << c.what;
        // The curve's points are off the booleans' integer grid.
        EXPECT_NEAR(outlineArea(g), qor::geom::absArea(c.zone), 0.05) << c.what;
    }
}

// A drain against the middle of a curve bowed out of the zone is pressed against one side, the curve:
// the pressed chords go to the free chords beside them, cut where the curve comes nearest the drain.
TEST(PointDrainEnvelope, PressedRunOfACurveIsSplitWhereItComesNearest)
{
    // The bottom edge of a 1 000 × 600 zone bowed 40 mm out of it, in ten chords of a circle of
    // radius 3 145 about (500, 3 105); from (520, 50) chords 3 to 6 are pressed, and the curve comes
    // nearest inside chord 5.
    Polygon zone;
    const double half = std::asin(500.0 / 3145.0);
    for (int k = 0; k < 10; ++k) {
        const double a = -std::numbers::pi / 2 - half + 2 * half * k / 10;
        zone.push_back({500 + 3145 * std::cos(a), 3105 + 3145 * std::sin(a)});
    }
    for (const Vec2 corner : {Vec2{1000, 0}, Vec2{1000, 600}, Vec2{0, 600}}) zone.push_back(corner);
    const Vec2 drain{520, 50};
    const ShowerGeometry g = solve(zone, drain);
    ASSERT_EQ(g.error, "");
    // Chords 3 and 4 go to chord 2, 6 to 7, 5 is split; the three edges and six chords keep planes.
    EXPECT_EQ(g.planes.size(), 9u);
    const std::vector<Vec2> ends = breakEnds(g, drain);
    ASSERT_EQ(ends.size(), 9u);
    EXPECT_NEAR(ends[0].x, 521.4316, 1e-3);
    EXPECT_NEAR(ends[0].y, -39.6578, 1e-3);
    EXPECT_EQ(std::vector<Vec2>(ends.begin() + 1, ends.end()),
              (std::vector<Vec2>{zone[0], zone[1], zone[2], zone[8], zone[9], zone[10], zone[11], zone[12]}));
    EXPECT_NEAR(outlineArea(g), qor::geom::absArea(zone), 0.05);
}
