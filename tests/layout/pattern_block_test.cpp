/*
 * Checks patterns derived from others: a block of columns and rows cut from a library bond, and a
 * pattern made from the chips of a sheet picture. Patterns hold their geometry as expressions in
 * the tile module, so the tests evaluate lattice vectors and motif polygons for given sizes before
 * comparing them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/pattern_library.h"

using namespace qor;
using layout::Pattern;

TEST(PatternBlock, BondBlockShiftsRowsBack)
{
    const Pattern& bond = *layout::findPattern("bond_1_2");
    const double L = 602.0;
    const double W = 302.0;
    const Pattern block = layout::patternBlock(bond, 4, 2, L, W, false);
    // Four columns by two rows, stored row by row, so index 4 below is the first tile of row 1.
    ASSERT_EQ(block.motif.size(), 8u);
    EXPECT_EQ(layout::evalPoint(block.a, L, W), (geom::Vec2{4 * L, 0.0}));
    EXPECT_EQ(layout::evalPoint(block.b, L, W), (geom::Vec2{0.0, 2 * W}));  // 2b − a
    EXPECT_EQ(block.id, bond.id);
    // Row 1 starts one module back: its first tile's corner sits at b − a.
    const geom::Vec2 rowOne = layout::evalPolygon(block.motif[4].polygon, L, W)[0];
    EXPECT_EQ(rowOne, (geom::Vec2{-L / 2, W}));
    // The block still tiles the plane: its motif fills the new cell.
    double sum = 0.0;
    for (const auto& tile : block.motif) sum += geom::absArea(layout::evalPolygon(tile.polygon, L, W));
    // Eight tiles of L × W have exactly the area of the 4L × 2W cell.
    EXPECT_NEAR(sum, 8 * L * W, 1e-6);
}

TEST(PatternBlock, FlipRoundsRowOffsetsDown)
{
    const Pattern& bond = *layout::findPattern("bond_1_2");
    const Pattern block = layout::patternBlock(bond, 3, 2, 600.0, 300.0, true);
    ASSERT_EQ(block.motif.size(), 6u);
    EXPECT_EQ(layout::evalPoint(block.b, 600.0, 300.0), (geom::Vec2{0.0, 600.0}));  // 2b − 1·a
    // Row 1 is offset by half a module. Flipped, that half rounds down to no step back, so the row
    // starts at b = (300, 300); unflipped it would start at (−300, 300).
    EXPECT_EQ(layout::evalPolygon(block.motif[3].polygon, 600.0, 300.0)[0], (geom::Vec2{300.0, 300.0}));
}

TEST(PatternBlock, SheetPhotoGrowsChipsByHalfAJointAndSkipsPolylines)
{
    layout::SheetShape sheet;
    sheet.chips = {{{10, 10}, {10, 40}, {40, 40}, {40, 10}},  // clockwise
                   {{50, 10}, {80, 10}},                      // a polyline
                   {{50, 10}, {80, 10}, {80, 40}, {50, 40}}};
    sheet.latticeA = {300.0, 0.0};
    sheet.latticeB = {0.0, 300.0};
    const Pattern p = layout::sheetPhotoPattern(sheet, 2.0);
    EXPECT_EQ(p.id, "sheet-photo");
    EXPECT_EQ(p.name, "Лист с фото");
    // Sheet geometry is in millimetres, so the module passed in, here 7 by 9, makes no difference.
    EXPECT_EQ(layout::evalPoint(p.a, 7.0, 9.0), (geom::Vec2{300.0, 0.0}));
    ASSERT_EQ(p.motif.size(), 2u);
    const geom::Polygon first = layout::evalPolygon(p.motif[0].polygon, 0.0, 0.0);
    // The first chip was given clockwise and must come out counter-clockwise; otherwise growing it
    // could shrink it.
    EXPECT_GT(geom::signedArea(first), 0.0);
    // Half of the 2 mm joint on each side turns 30 × 30 into 32 × 32.
    EXPECT_NEAR(geom::absArea(first), 32.0 * 32.0, 1e-9);
    EXPECT_EQ(p.motif[1].slot, 0);
    EXPECT_EQ(p.slotCount, 1);
}
