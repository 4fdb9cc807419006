// Material section hatches: kinds and legends, clipping at edges and holes, concrete dots fixed by
// their cells, and sections too thin to hatch drawn solid.

#include <gtest/gtest.h>

#include <cmath>

#include "geom/polygon.h"
#include "sheet/hatches.h"
#include "sheet/sheet.h"

using namespace qor;
using namespace qor::sheet;

// Checks hatch geometry on small rectangles whose lines can be worked out by hand, then the
// drawing of that geometry on a sheet. A substrate material is mapped to a kind number, the kind
// and spacing turn rings into lines, polygons and dots, and addHatch puts these on the sheet or
// fills the section solid. A material outside the enum falls back to kind 5, while unknown kinds,
// zero spacing and empty rings give nothing.
TEST(SheetHatches, SubstrateKindsAndLegends)
{
    EXPECT_EQ(hatchKindOf(model::BaseMaterial::OldTile), 4);
    EXPECT_EQ(hatchKindOf(model::BaseMaterial::Screed), 5);
    EXPECT_EQ(hatchKindOf(model::BaseMaterial::Gypsum), 2);
    EXPECT_EQ(hatchKindOf(model::BaseMaterial::Wood), 3);
    EXPECT_EQ(hatchKindOf(static_cast<model::BaseMaterial>(42)), 5);
    EXPECT_EQ(hatchLegendText(2), "ГКЛ, ГВЛ, плиты");
    EXPECT_EQ(hatchLegendText(7), "");
    for (const int kind : {0, 7, -1}) {
        const HatchGeometry h = hatchGeometry({geom::rect(0, 0, 10, 10)}, kind, 1);
        EXPECT_TRUE(h.lines.empty() && h.polygons.empty() && h.dots.empty()) << kind;
    }
    EXPECT_TRUE(hatchGeometry({geom::rect(0, 0, 10, 10)}, 1, 0).lines.empty());
    EXPECT_TRUE(hatchGeometry({}, 1, 1).lines.empty());
}

TEST(SheetHatches, ParallelLinesSitOnSpacingMultiplesWithoutSlivers)
{
    const HatchGeometry h = hatchGeometry({geom::rect(0, 0, 1, 1)}, 1, 1);
    // v = −x·sin45 + y·cos45 spans (−0.707, 0.707): only v = 0, the diagonal from (0, 0) to (1, 1).
    ASSERT_EQ(h.lines.size(), 1u);
    for (geom::Vec2 p : h.lines[0]) EXPECT_NEAR(p.y - p.x, 0, 1e-9);
    // The one line must run from corner to corner, so its length is the diagonal of the unit
    // square.
    EXPECT_NEAR(geom::distance(h.lines[0].front(), h.lines[0].back()), std::sqrt(2.0), 1e-9);
}

TEST(SheetHatches, PiecesStopAtAHole)
{
    const std::vector<geom::Polygon> rings{geom::rect(0, 0, 10, 10), geom::rect(3, 3, 4, 4)};
    const HatchGeometry h = hatchGeometry(rings, 4, 1);
    ASSERT_FALSE(h.lines.empty());
    for (const auto& line : h.lines)
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            // Midpoints are tested because the ends of a clipped piece may lie on the hole's edge,
            // where rounding could put them on either side.
            const geom::Vec2 mid = (line[k] + line[k + 1]) * 0.5;
            EXPECT_FALSE(mid.x > 3 && mid.x < 7 && mid.y > 3 && mid.y < 7);
        }
    // The diagonal v = 0 crosses the hole: two pieces.
    int diagonal = 0;
    // Points with x = y belong to v = 0. The hole covers 3 to 7, which leaves (0, 0) to (3, 3) and
    // (7, 7) to (10, 10).
    for (const auto& line : h.lines) diagonal += std::fabs(line[0].y - line[0].x) < 1e-9 ? 1 : 0;
    EXPECT_EQ(diagonal, 2);
}

TEST(SheetHatches, CirclesJoinIntoPolylinesAndNeedRoom)
{
    EXPECT_TRUE(hatchGeometry({geom::rect(0, 0, 1, 1)}, 3, 2).lines.empty());
    const HatchGeometry h = hatchGeometry({geom::rect(0, 0, 10, 10)}, 3, 2);
    ASSERT_FALSE(h.lines.empty());
    // More than three points shows that arcs are chained, not stored as separate two-point
    // segments.
    EXPECT_GT(h.lines[0].size(), 3u);
}

TEST(SheetHatches, ConcreteDotsFollowTheirCells)
{
    const double cell = 1.2 * 1.5;
    const HatchGeometry a = hatchGeometry({geom::rect(0, 0, 20, 12)}, 5, 1.5);
    const HatchGeometry again = hatchGeometry({geom::rect(0, 0, 20, 12)}, 5, 1.5);
    // The same input must give the same dots, so a redrawn sheet does not change.
    EXPECT_EQ(a.dots, again.dots);
    EXPECT_FALSE(a.polygons.empty());
    // Moved by three cells in x (d = i + 2j mod 3 keeps its value), the dots move with it.
    const HatchGeometry moved = hatchGeometry({geom::rect(3 * cell, 0, 20, 12)}, 5, 1.5);
    ASSERT_FALSE(moved.dots.empty());
    EXPECT_NE(a.dots.front().x + 3 * cell, moved.dots.front().x);  // other cells, other jitter
    for (geom::Vec2 p : a.dots) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 20);
    }
    // Cell indices can be negative, and a cell must not mirror its positive twin. The next check
    // takes the indices to the ends of the 64-bit range, where the noise still has to stay below
    // 1.
    EXPECT_NE(hatchNoise(-5, 7, 1), hatchNoise(5, 7, 1));
    EXPECT_LT(hatchNoise(INT64_MIN, INT64_MAX, 4), 1.0);
}

TEST(SheetHatches, ThinSectionsAreSolid)
{
    const std::vector<geom::Polygon> rings{geom::rect(0, 0, 10, 3)};
    Sheet thin;
    // The thickness is an argument of its own and is not measured from the rings: the same 10 × 3
    // rectangle is solid at 1.9 here and hatched at 2.0 below.
    addHatch(thin, rings, 5, 1.9, 1.5, 0.6);
    ASSERT_EQ(thin.paths.size(), 1u);
    EXPECT_EQ(thin.paths[0].fill.colour, 0x1F1F1Fu);
    EXPECT_TRUE(thin.paths[0].stroked);
    Sheet thick;
    addHatch(thick, rings, 4, 2.0, 1.0, 0.6);
    // A white ground without a stroke comes first and the hatch lines follow, so the ground hides
    // what lies beneath but not the lines.
    ASSERT_GE(thick.paths.size(), 3u);
    EXPECT_EQ(thick.paths.front().fill.colour, 0xFFFFFFu);
    EXPECT_FALSE(thick.paths.front().stroked);
    EXPECT_FALSE(thick.paths.back().fill.on);
    Sheet none;
    addHatch(none, {}, 5, 4, 1, 0.6);
    EXPECT_TRUE(none.paths.empty());
}
