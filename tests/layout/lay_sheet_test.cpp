/*
 * Lays a mosaic sheet made of several chips and checks how the resulting pieces are numbered by
 * sheet. A sheet picture gives both a number on the pieces and an outline per sheet, while a
 * repeated block of a library pattern gives numbers alone. The helper builds the picture, the
 * tests pass it in through the layout parameters, and the result's pieces, sheet count and
 * outlines are compared with each other and with hand-worked numbers.
 */
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"

using namespace qor;
using geom::Shape;
using layout::LayoutParams;
using layout::LayoutResult;

namespace {

// A 98 × 98 sheet of 2 × 2 chips of 48 mm with 2 mm chip joints, repeating every 100 mm.
std::shared_ptr<const layout::SheetShape> fourChipSheet()
{
    auto sheet = std::make_shared<layout::SheetShape>();
    for (const double x : {0.0, 50.0})
        for (const double y : {0.0, 50.0}) sheet->chips.push_back(geom::rect(x, y, 48, 48));
    sheet->chips.push_back({{0, 0}, {10, 10}});  // a stray polyline is no chip
    sheet->latticeA = {100, 0};
    sheet->latticeB = {0, 100};
    sheet->sheetL = 98;
    sheet->sheetW = 98;
    return sheet;
}

}  // namespace

TEST(LaySheet, PicturePiecesCarryTheirSheet)
{
    LayoutParams p;
    p.patternId = "straight";  // the sheet picture wins over the id
    p.tileL = p.tileW = 98;
    p.joint = 2;
    // The 98 mm sheet sits in its 100 mm cell with half a joint around it, so sheet 0 spans 1 to
    // 99 on both axes.
    p.origin = {1, 1};
    p.sheetShape = fourChipSheet();
    const LayoutResult r = layout::layPattern(Shape{geom::rect(0, 0, 250, 150), {}}, p);
    ASSERT_EQ(r.error, "");
    // Sheets start at x = 0, 100, 200 and y = 0, 100: six cells reach the face.
    EXPECT_EQ(r.sheets, 6);
    ASSERT_EQ(r.sheetOutlines.size(), 6u);
    std::map<int, int> perSheet;
    for (const auto& piece : r.pieces) {
        // Both bounds are asserted because the number indexes the outlines below.
        ASSERT_GE(piece.sheet, 0);
        ASSERT_LT(piece.sheet, r.sheets);
        ++perSheet[piece.sheet];
        const geom::Box sheetBox = geom::bounds(r.sheetOutlines[static_cast<std::size_t>(piece.sheet)]);
        EXPECT_GE(piece.bounds.minX, sheetBox.minX - 1e-9);
        EXPECT_LE(piece.bounds.maxX, sheetBox.maxX + 1e-9);
        EXPECT_GE(piece.bounds.minY, sheetBox.minY - 1e-9);
        EXPECT_LE(piece.bounds.maxY, sheetBox.maxY + 1e-9);
    }
    // The size is read first, since looking up a missing key would add an entry to the map.
    EXPECT_EQ(perSheet.size(), 6u);
    EXPECT_EQ(perSheet[0], 4);
    // Columns start at 1, 51, 101, 151 and 201; the next would start at 251, past the face. Rows
    // start at 1, 51 and 101.
    EXPECT_EQ(r.whole, 5 * 3);  // chip columns end at x = 249, rows at y = 149
    EXPECT_EQ(r.sheetOutlines[0], (geom::Polygon{{1, 1}, {99, 1}, {99, 99}, {1, 99}}));
}

TEST(LaySheet, ChipBlocksCountSheetsWithoutOutlines)
{
    LayoutParams p;
    p.patternId = "bond_1_2";
    p.tileL = 98;
    p.tileW = 48;
    p.joint = 2;
    p.sheetRepeatA = 4;
    p.sheetRepeatB = 2;
    const LayoutResult r = layout::layPattern(Shape{geom::rect(0, 0, 1000, 1000), {}}, p);
    ASSERT_EQ(r.error, "");
    EXPECT_GT(r.sheets, 0);
    EXPECT_TRUE(r.sheetOutlines.empty());
    std::set<int> seen;
    for (const auto& piece : r.pieces) seen.insert(piece.sheet);
    // As many distinct numbers as counted sheets, with 0 the lowest, so no piece has a negative
    // number.
    EXPECT_EQ(static_cast<int>(seen.size()), r.sheets);
    EXPECT_EQ(*seen.begin(), 0);

    // The library pattern itself when the block is a single chip.
    p.sheetRepeatA = p.sheetRepeatB = 1;
    EXPECT_EQ(layout::layPattern(Shape{geom::rect(0, 0, 1000, 1000), {}}, p).sheets, 0);
}

TEST(LaySheet, MergedShapesNumberSheetsOn)
{
    LayoutParams p;
    p.tileL = p.tileW = 98;
    p.joint = 2;
    p.origin = {1, 1};
    p.sheetShape = fourChipSheet();
    const LayoutResult r =
        layout::layWithPattern({Shape{geom::rect(0, 0, 200, 100), {}}, Shape{geom::rect(0, 200, 100, 100), {}}}, p);
    EXPECT_EQ(r.sheets, 3);
    EXPECT_EQ(r.sheetOutlines.size(), 3u);
    // The first shape takes two cells, numbered 0 and 1, so the second shape's single sheet must
    // go on with 2 and not start again at 0.
    EXPECT_EQ(r.pieces.back().sheet, 2);
}
