/*
 * Checks the point and linear drain solvers on a 1000 mm square shower zone, together with the
 * text helpers for drains. A test builds a ShowerZone, puts its outline into a fresh
 * ShowerGeometry and hands both to a solver, which fills in the grate, slope planes, marks and
 * drainTop. The solver reports failure by returning false and leaving a message in g.error, so the
 * refusal tests compare exact texts and then look at what was left in the geometry.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/drains.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// Counter-clockwise, with the centre 500 mm from each side; the expected heights and overhangs
// below are worked out from these coordinates.
const Polygon kSquare{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
constexpr double kSlope = 0.015;

// `at` is the centre of the square grate: at x = 500 a 150 mm grate covers 425 to 575.
ShowerZone pointZone(Vec2 at, double grate = 150)
{
    ShowerZone zone;
    zone.polygon = kSquare;
    zone.drain.at = at;
    zone.drain.grate = grate;
    return zone;
}

// `a` and `b` are the ends of the grate's centre line. The grate width stays at its default, which
// the area checks below show to be 70 mm.
ShowerZone linearZone(Vec2 a, Vec2 b, bool envelope = false)
{
    ShowerZone zone;
    zone.polygon = kSquare;
    zone.drain.kind = DrainKind::Linear;
    zone.drain.a = a;
    zone.drain.b = b;
    zone.drain.envelope = envelope;
    return zone;
}

// Both solvers take a geometry that already carries the outline. Planes and marks start empty, so
// what the tests count afterwards was added by the solver.
ShowerGeometry withOutline(const ShowerZone& zone)
{
    ShowerGeometry g;
    g.outline = qor::geom::ccw(zone.polygon);
    return g;
}

// Counts by label, so marks with other texts do not affect the result.
int drainTopMarks(const ShowerGeometry& g)
{
    int count = 0;
    for (const HeightMark& m : g.marks) count += m.label == "верх трапа" ? 1 : 0;
    return count;
}

}  // namespace

// A centred point drain: four envelope planes, the drain top 1.5 % below the edge 500 mm away.
TEST(DrainsPoint, CentredDrainSolvesEnvelope)
{
    const ShowerZone zone = pointZone({500, 500});
    ShowerGeometry g = withOutline(zone);
    ASSERT_TRUE(solvePointDrain(zone, g, 0.0, kSlope)) << g.error;
    EXPECT_TRUE(g.error.empty());
    // 500 mm × 0.015 = 7.5 mm of fall from an edge at height 0.
    EXPECT_DOUBLE_EQ(g.drainTop, -7.5);
    EXPECT_EQ(g.planes.size(), 4u);
    EXPECT_DOUBLE_EQ(qor::geom::absArea(g.grate), 150.0 * 150.0);
    // A positive signed area means the grate polygon is counter-clockwise, which the absolute area
    // above cannot show.
    EXPECT_GT(qor::geom::signedArea(g.grate), 0.0);
    ASSERT_EQ(g.marks.size(), 1u);
    EXPECT_EQ(g.marks[0].at, (Vec2{500, 500}));
    EXPECT_DOUBLE_EQ(g.marks[0].z, -7.5);
    EXPECT_EQ(g.marks[0].label, "верх трапа");
}

// The grate may overhang the zone by 0.5 mm; beyond that the overhang is reported rounded up.
TEST(DrainsPoint, GrateOverhangLimit)
{
    // Half the grate is 75 mm, so its left side lies at 74.5 - 75 = -0.5, exactly on the limit.
    const ShowerZone accepted = pointZone({74.5, 500});
    ShowerGeometry g = withOutline(accepted);
    EXPECT_TRUE(solvePointDrain(accepted, g, 0.0, kSlope)) << g.error;

    // Here the left side lies at -0.51. The 0.51 mm overhang is past the limit and is reported as
    // 1 mm.
    const ShowerZone refused = pointZone({74.49, 500});
    ShowerGeometry h = withOutline(refused);
    EXPECT_FALSE(solvePointDrain(refused, h, 0.0, kSlope));
    EXPECT_EQ(h.error, "решётка трапа 150×150 выходит за душевую зону на 1 мм — сдвиньте трап к центру зоны");
    // A refused point grate is not left in the geometry, unlike a linear one that overhangs.
    EXPECT_TRUE(h.grate.empty());
    EXPECT_TRUE(h.planes.empty());
}

// Zero and negative sizes do not fail: the solver still succeeds, with a grate of 1 mm².
TEST(DrainsPoint, GrateOfZeroOrLessIsOneMillimetre)
{
    for (const double grate : {0.0, -40.0}) {
        const ShowerZone zone = pointZone({500, 500}, grate);
        ShowerGeometry g = withOutline(zone);
        ASSERT_TRUE(solvePointDrain(zone, g, 0.0, kSlope)) << g.error;
        EXPECT_NEAR(qor::geom::absArea(g.grate), 1.0, 1e-9);
    }
}

// The outside message wins even when the grate would also stick out.
TEST(DrainsPoint, CentreOutsideZone)
{
    // The grate would span x = -85 to 65, so both the centre test and the overhang test could
    // refuse it.
    const ShowerZone zone = pointZone({-10, 500});
    ShowerGeometry g = withOutline(zone);
    EXPECT_FALSE(solvePointDrain(zone, g, 0.0, kSlope));
    EXPECT_EQ(g.error, "трап вне душевой зоны — перенесите его внутрь");
    EXPECT_TRUE(g.grate.empty());
}

TEST(DrainsLinear, GrateWithoutLength)
{
    // Equal ends give the grate no direction, so no rectangle can be built and none is stored.
    const ShowerZone zone = linearZone({300, 500}, {300, 500});
    ShowerGeometry g = withOutline(zone);
    EXPECT_FALSE(solveLinearDrain(zone, g, 0.0, kSlope));
    EXPECT_EQ(g.error, "задайте начало и конец решётки линейного трапа");
    EXPECT_TRUE(g.grate.empty());
}

// 700 × 70 grate whose end sticks 10 mm out: 700 mm² outside over the 70 mm width.
TEST(DrainsLinear, GrateOverhangKeepsGrate)
{
    const ShowerZone zone = linearZone({-10, 500}, {690, 500});
    ShowerGeometry g = withOutline(zone);
    EXPECT_FALSE(solveLinearDrain(zone, g, 0.0, kSlope));
    EXPECT_EQ(g.error, "решётка трапа выходит за душевую зону на 10 мм — сдвиньте трап или укоротите решётку");
    // The full grate remains in the geometry although the solver refused it; just the planes are
    // missing.
    EXPECT_NEAR(qor::geom::absArea(g.grate), 700.0 * 70.0, 1e-6);
    EXPECT_TRUE(g.planes.empty());
}

// Without the envelope the slopes always solve and the drain-top mark sits at the grate's middle.
TEST(DrainsLinear, SlopesAddDrainTopMark)
{
    // The grate covers y = 45 to 115, well inside the zone, and its middle is at x = (100 + 900) /
    // 2 = 500.
    const ShowerZone zone = linearZone({100, 80}, {900, 80});
    ShowerGeometry g = withOutline(zone);
    ASSERT_TRUE(solveLinearDrain(zone, g, 0.0, kSlope)) << g.error;
    EXPECT_FALSE(g.planes.empty());
    ASSERT_EQ(g.marks.size(), 1u);
    EXPECT_EQ(g.marks[0].at, (Vec2{500, 80}));
    EXPECT_DOUBLE_EQ(g.marks[0].z, g.drainTop);
    EXPECT_EQ(g.marks[0].label, "верх трапа");
    EXPECT_LT(g.drainTop, 0.0);
}

// The envelope writes its own drain-top mark; the drain adds no second one.
TEST(DrainsLinear, EnvelopeMarksOnce)
{
    const ShowerZone zone = linearZone({300, 500}, {700, 500}, true);
    ShowerGeometry g = withOutline(zone);
    ASSERT_TRUE(solveLinearDrain(zone, g, 0.0, kSlope)) << g.error;
    EXPECT_FALSE(g.planes.empty());
    EXPECT_EQ(drainTopMarks(g), 1);
    EXPECT_DOUBLE_EQ(qor::geom::absArea(g.grate), 400.0 * 70.0);
}

TEST(DrainsTexts, KindTitle)
{
    EXPECT_EQ(drainKindTitle(1), "Линейный трап");
    // Any kind other than 1 tried here, including a negative one, gets the point drain title.
    for (const int kind : {0, 2, -1}) EXPECT_EQ(drainKindTitle(kind), "Точечный трап");
}

TEST(DrainsTexts, SlopeValue)
{
    // One decimal with a comma, dropped when it is zero. -0.04 rounds to zero and must not show a
    // minus sign; 1.25 rounds up to 1,3.
    const std::vector<std::pair<double, std::string>> cases{
        {1.5, "i=1,5%"}, {2.0, "i=2%"}, {-0.04, "i=0%"}, {1.25, "i=1,3%"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(slopeValueText(value), text) << value;
}

TEST(DrainsTexts, ShowerTrayAsset)
{
    // The kind must match exactly: a capital letter, a trailing space or a shortened name is
    // refused.
    const std::vector<std::pair<std::string, bool>> cases{
        {"shower_tray", true}, {"Shower_tray", false}, {"shower_tray ", false}, {"shower", false}, {"", false}};
    for (const auto& [kind, expected] : cases) {
        Asset asset;
        asset.kind = kind;
        EXPECT_EQ(isShowerTrayAsset(asset), expected) << kind;
    }
}
