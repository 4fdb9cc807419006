#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/linear_drain.h"
#include "surface/shower_helpers.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

constexpr double kSlope = 0.015;

ShowerZone linearZone(Polygon polygon, Vec2 a, Vec2 b)
{
    ShowerZone z;
    z.polygon = std::move(polygon);
    z.drain.kind = DrainKind::Linear;
    z.drain.a = a;
    z.drain.b = b;
    z.drain.width = 70;
    return z;
}

// The linear-drain solve as the geometry builder runs it after the grate checks: store the grate,
// build the floor of the chosen scheme, measure.
ShowerGeometry solve(const ShowerZone& zone, bool envelope)
{
    ShowerGeometry g;
    g.outline = qor::geom::ccw(zone.polygon);
    const GrateFrame f = drainGrateFrame(zone);
    g.grate = orientedRect(f.centre, f.axis, f.length, f.width);
    if (envelope) {
        if (!solveLinearEnvelope(zone, g, 0.0, kSlope)) return g;
    } else {
        solveLinearSlopes(zone, g, 0.0, kSlope);
    }
    measureShowerGeometry(g);
    return g;
}

std::vector<double> slopes(const ShowerGeometry& g)
{
    std::vector<double> out;
    for (const SlopePlane& p : g.planes) out.push_back(p.slopePct);
    return out;
}

void expectSlopes(const ShowerGeometry& g, const std::vector<double>& expected, const char* what)
{
    const std::vector<double> got = slopes(g);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << what << " plane " << i;
}

void expectLines(const ShowerGeometry& g, const std::vector<BreakLine>& expected, const char* what)
{
    ASSERT_EQ(g.breakLines.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(g.breakLines[i].a.x, expected[i].a.x, 1e-9) << what << " line " << i;
        EXPECT_NEAR(g.breakLines[i].a.y, expected[i].a.y, 1e-9) << what << " line " << i;
        EXPECT_NEAR(g.breakLines[i].b.x, expected[i].b.x, 1e-9) << what << " line " << i;
        EXPECT_NEAR(g.breakLines[i].b.y, expected[i].b.y, 1e-9) << what << " line " << i;
    }
}

// A zone 1000 wide and 1200 long across grates that run along x.
const Polygon kAcross{{0, 0}, {1000, 0}, {1000, 1200}, {0, 1200}};
// A zone 900 wide and 1200 long for grates along y.
const Polygon kAlong{{0, 0}, {900, 0}, {900, 1200}, {0, 1200}};

}  // namespace

// Known answers with edge height 0, slope 1.5 % and a 70 mm grate: heights to 1e-9 mm, slopes to
// 1e-9 %, screed to 1e-6 litres.
TEST(LinearDrainSlopes, KnownAnswersForBalancedLopsidedAndOneSlopeFloors)
{
    struct Case {
        const char* what;
        Vec2 a;
        Vec2 b;
        double drainTop;
        std::vector<double> gy;
        std::vector<BreakLine> lines;
        double volume;
    };
    const Case cases[] = {
        // Reach 600 on both sides: both rise to the edge, the axis is a break line.
        {"balanced", {100, 600}, {900, 600}, -9.0, {0.015, -0.015}, {{{0, 600}, {1000, 600}}}, 5.4},
        // Reach 1000 and 200 < max(300, 285): the short side keeps 1.5 % and ends at −12.
        {"lopsided", {100, 200}, {900, 200}, -15.0, {0.015, -0.015}, {}, 7.8},
        // Reach 40 behind the grate is below 65: one slope; the strip behind falls below the drain top.
        {"one slope", {100, 40}, {900, 40}, -17.4, {0.015}, {}, 10.092},
    };
    for (const Case& c : cases) {
        const ShowerGeometry g = solve(linearZone(kAcross, c.a, c.b), false);
        ASSERT_EQ(g.error, "") << c.what;
        EXPECT_NEAR(g.drainTop, c.drainTop, 1e-9) << c.what;
        ASSERT_EQ(g.planes.size(), c.gy.size()) << c.what;
        for (std::size_t i = 0; i < c.gy.size(); ++i) {
            const SlopePlane& p = g.planes[i];
            EXPECT_NEAR(p.gx, 0.0, 1e-12) << c.what;
            EXPECT_NEAR(p.gy, c.gy[i], 1e-12) << c.what;
            // Every plane holds the drain top along the grate axis.
            EXPECT_NEAR(p.h0 + p.gy * c.a.y, c.drainTop, 1e-9) << c.what;
        }
        expectLines(g, c.lines, c.what);
        EXPECT_NEAR(g.screedVolume, c.volume, 1e-6) << c.what;
        EXPECT_NEAR(g.rise, -c.drainTop, 1e-9) << c.what;
    }
}

TEST(LinearDrainSlopes, LopsidedShortSideEndsBelowTheEdgeAndOneSlopeKeepsTheGrateAsAHole)
{
    ShowerGeometry g = solve(linearZone(kAcross, {100, 200}, {900, 200}), false);
    EXPECT_NEAR(slopeHeightAt(g, {0, 0}), -12.0, 1e-9);
    EXPECT_NEAR(slopeHeightAt(g, {1000, 1200}), 0.0, 1e-9);

    g = solve(linearZone(kAcross, {100, 40}, {900, 40}), false);
    ASSERT_EQ(g.planes.size(), 1u);
    EXPECT_EQ(g.planes[0].holes.size(), 1u);
    EXPECT_NEAR(slopeHeightAt(g, {500, 0}), -18.0, 1e-9);
}

TEST(LinearDrainSlopes, NarrowZoneRisesTowardsTheLargerSideAndTiesGoToTheLeft)
{
    const Polygon narrow{{0, 0}, {1000, 0}, {1000, 100}, {0, 100}};
    struct Case {
        double axisY;
        double drainTop;
        double gy;
    };
    // Reaches 55 / 45 and 50 / 50, both below 65.
    const Case cases[] = {{45, -0.825, 0.015}, {50, -0.75, 0.015}, {55, -0.825, -0.015}};
    for (const Case& c : cases) {
        const ShowerGeometry g = solve(linearZone(narrow, {100, c.axisY}, {900, c.axisY}), false);
        ASSERT_EQ(g.planes.size(), 1u) << c.axisY;
        EXPECT_NEAR(g.drainTop, c.drainTop, 1e-9) << c.axisY;
        EXPECT_NEAR(g.planes[0].gy, c.gy, 1e-12) << c.axisY;
    }
}

TEST(LinearDrainSlopes, PieceCutInTwoByTheGrateIsMeasuredOnce)
{
    // A grate across the whole width 40 mm from the wall leaves a 5 mm strip behind it.
    const ShowerGeometry g = solve(linearZone(kAcross, {0, 40}, {1000, 40}), false);
    ASSERT_EQ(g.planes.size(), 2u);
    EXPECT_EQ(g.planes[0].outline, kAcross);
    EXPECT_TRUE(g.planes[1].outline.empty());
    EXPECT_EQ(g.planes[1].index, 1);
    EXPECT_EQ(g.planes[0].h0, g.planes[1].h0);
    EXPECT_EQ(g.planes[0].gy, g.planes[1].gy);
    EXPECT_NEAR(qor::geom::absArea(g.planes[0].polygon) + qor::geom::absArea(g.planes[1].polygon),
                1000.0 * 1200 - 1000.0 * 70, 1e-3);
    EXPECT_NEAR(g.screedVolume, 10.092, 1e-6);

    // A zone 120 mm deep with the grate 40 mm from its far side: the floor rises away from it, and
    // the uphill part comes second without an outline. Only the first plane's outline is measured:
    // 1000 × 80 mm² uphill of the drain top at a mean 0.6 mm gives 0.048 litres.
    const Polygon shallow{{0, 0}, {1000, 0}, {1000, 120}, {0, 120}};
    const ShowerGeometry s = solve(linearZone(shallow, {0, 80}, {1000, 80}), false);
    ASSERT_EQ(s.planes.size(), 2u);
    EXPECT_TRUE(s.planes[1].outline.empty());
    EXPECT_NEAR(s.drainTop, -1.2, 1e-9);
    EXPECT_NEAR(s.screedVolume, 0.048, 1e-6);
}

// Known answers for a 900 × 1200 zone with a 600 mm grate along y, edge height 0, slope 1.5 %.
TEST(LinearDrainEnvelope, KnownAnswersForCentredAndPressedGrates)
{
    struct Case {
        const char* what;
        Vec2 a;
        Vec2 b;
        double drainTop;
        std::vector<double> slopes;
        std::vector<BreakLine> lines;
        double volume;
    };
    const Vec2 a{450, 300};
    const Vec2 b{450, 900};
    const Vec2 pa{40, 300};
    const Vec2 pb{40, 900};
    const Case cases[] = {
        // Long sides fall 450 mm to the whole grate, short sides 300 mm to the nearer end.
        {"centred", a, b, -6.75, {2.25, 1.5, 2.25, 1.5}, {{a, {0, 0}}, {a, {900, 0}}, {b, {900, 1200}}, {b, {0, 1200}}},
         4.2525},
        // The side at x = 0 is pressed: its strip stays flat, its end triangles join the short sides.
        {"pressed", pa, pb, -12.9, {4.3, 1.5, 4.3, 0.0}, {{pb, {0, 900}}, {pa, {0, 300}}, {pa, {900, 0}}, {pb, {900, 1200}}},
         7.9206},
    };
    for (const Case& c : cases) {
        const ShowerGeometry g = solve(linearZone(kAlong, c.a, c.b), true);
        ASSERT_EQ(g.error, "") << c.what;
        EXPECT_NEAR(g.drainTop, c.drainTop, 1e-9) << c.what;
        expectSlopes(g, c.slopes, c.what);
        expectLines(g, c.lines, c.what);
        EXPECT_NEAR(g.screedVolume, c.volume, 1e-6) << c.what;
        ASSERT_FALSE(g.marks.empty()) << c.what;
        EXPECT_EQ(g.marks[0].label, "верх трапа") << c.what;
        EXPECT_EQ(g.marks[0].at, (c.a + c.b) * 0.5) << c.what;
        EXPECT_NEAR(g.marks[0].z, c.drainTop, 1e-12) << c.what;
    }
}

TEST(LinearDrainEnvelope, PressedStripIsFlatAtTheDrainTopBesideTheGrate)
{
    const ShowerGeometry g = solve(linearZone(kAlong, {40, 300}, {40, 900}), true);
    ASSERT_EQ(g.planes.size(), 4u);
    const SlopePlane& strip = g.planes[3];
    EXPECT_NEAR(strip.h0, -12.9, 1e-9);
    EXPECT_NEAR(qor::geom::absArea(strip.polygon), 5.0 * 600, 1e-3);
    EXPECT_NEAR(qor::geom::absArea(strip.outline), 40.0 * 600, 1e-3);
}

TEST(LinearDrainEnvelope, FailsWhenPressedEverywhereOrASideIsUnseen)
{
    ShowerGeometry g = solve(linearZone({{0, 0}, {700, 0}, {700, 100}, {0, 100}}, {50, 50}, {650, 50}), true);
    EXPECT_EQ(g.error, "решётка трапа прижата ко всем сторонам зоны — «конверту» не к чему подниматься");
    EXPECT_TRUE(g.planes.empty());
    EXPECT_TRUE(g.marks.empty());

    // L-shaped zone: the inner side 3 on y = 500 is seen from behind by the grate end (250, 700).
    const Polygon lShape{{0, 0}, {1000, 0}, {1000, 500}, {500, 500}, {500, 1000}, {0, 1000}};
    g = solve(linearZone(lShape, {250, 700}, {250, 200}), true);
    EXPECT_EQ(g.error, "из трапа не видна сторона 3 зоны — «конверт» невозможен: перенесите трап или выберите "
                       "двускатный уклон");
    EXPECT_TRUE(g.planes.empty());
    EXPECT_EQ(g.drainTop, 0.0);
}

TEST(LinearDrainEnvelope, CornerLevelWithTheGrateMiddleIsTiedToTheStart)
{
    const Polygon hexagon{{0, 0}, {900, 0}, {900, 600}, {900, 1200}, {0, 1200}, {0, 600}};
    const Vec2 a{450, 300};
    const Vec2 b{450, 900};
    const ShowerGeometry g = solve(linearZone(hexagon, a, b), true);
    ASSERT_EQ(g.error, "");
    expectLines(g, {{a, {0, 0}}, {a, {900, 0}}, {a, {900, 600}}, {b, {900, 1200}}, {b, {0, 1200}}, {a, {0, 600}}},
                "hexagon");
}

TEST(LinearDrainEnvelope, SideWithinSineOfAThousandthCountsAsParallel)
{
    // The lower side rises 0.9 mm over 1000 (sine 0.0009): parallel, so the grate 40 mm from it is
    // pressed against it and a flat strip appears; at 1.1 mm it is askew and rises in two planes.
    struct Case {
        double rise;
        std::size_t planes;
        bool flatStrip;
    };
    for (const Case c : {Case{0.9, 4, true}, Case{1.1, 5, false}}) {
        const Polygon zone{{0, 0}, {1000, c.rise}, {1000, 1000}, {0, 1000}};
        const ShowerGeometry g = solve(linearZone(zone, {200, 40}, {800, 40}), true);
        ASSERT_EQ(g.error, "") << c.rise;
        EXPECT_EQ(g.planes.size(), c.planes) << c.rise;
        EXPECT_EQ(g.planes[0].slopePct == 0.0, c.flatStrip) << c.rise;
    }
}

TEST(LinearDrainEnvelope, FootOnLine)
{
    EXPECT_EQ(footOnLine({5, 7}, {0, 0}, {10, 0}), (Vec2{5, 0}));
    EXPECT_EQ(footOnLine({5, 7}, {0, 0}, {0, 0}), (Vec2{0, 0}));
}
