// The sheet model and its primitives: defaults, stamp band, drawing area, scale choice, fitting,
// cell text shrinking and sheet numbering.

#include <gtest/gtest.h>

#include "sheet/sheet.h"
#include "sheet/stroke_font.h"

using namespace qor;
using namespace qor::sheet;

// Checks the sheet model's building blocks on bare sheets, with no room or project, against
// figures that can be worked out by hand. The stamp height chosen from the options is stored in
// the sheet, the drawing area follows from it, and scale choice and view fitting work inside that
// area. The other tests append lines, rectangles and cell texts, measure the lettering, and number
// a small set.
TEST(SheetPrimitives, DefaultSheetIsAnEmptyA3LandscapePage)
{
    const Sheet sheet;
    EXPECT_EQ(sheet.width, 420.0);
    EXPECT_EQ(sheet.height, 297.0);
    EXPECT_EQ(sheet.stampHeight, 55.0);
    EXPECT_TRUE(sheet.paths.empty() && sheet.texts.empty() && sheet.warnings.empty());
    // -1 means the sheet has no such text; 0 would already be the index of its first text.
    EXPECT_EQ(sheet.sheetNumberText, -1);
    EXPECT_EQ(sheet.sheetCountText, -1);
}

TEST(SheetPrimitives, StampHeightAndDrawingAreaFollowTheTitleStyle)
{
    // Style 0 alone gets the high stamp; 7 stands for a number with no special meaning here and
    // gets the same 40 as style 1.
    for (const auto& [style, height] : {std::pair{0, 55.0}, {1, 40.0}, {7, 40.0}}) {
        SheetOptions options;
        options.titleStyle = style;
        EXPECT_EQ(stampHeight(options), height) << style;
        Sheet sheet;
        sheet.stampHeight = stampHeight(options);
        const geom::Box area = drawingArea(sheet);
        EXPECT_EQ(area.minX, 42.0);
        // The lower edge lies 27 above the stamp, 55 + 27 = 82 or 40 + 27 = 67, and is the only
        // edge that moves with the style.
        EXPECT_EQ(area.minY, style == 0 ? 82.0 : 67.0);
        EXPECT_EQ(area.maxX, 403.0);
        EXPECT_EQ(area.maxY, 274.0);
    }
}

TEST(SheetPrimitives, ScaleIsTheFirstStandardOneThatFits)
{
    struct Case {
        double w, h, scale;
    };
    // 361 × 192 is the default drawing area. 6000 at 1:15 would be 400 wide, so 1:20 is taken.
    // 72200 × 38400 at 1:200 fills the area exactly, which counts as fitting, and tiny models stay
    // at 1:10.
    for (const Case& c : {Case{3000, 2000, 15}, {6000, 3000, 20}, {361, 192, 10}, {100000, 1000, 500}, {10, 10, 10},
                          {72200, 38400, 200}})
        EXPECT_EQ(chooseScale(c.w, c.h, 361, 192), c.scale) << c.w << " × " << c.h;
}

TEST(SheetPrimitives, FittedViewCentresTheModelBoxInTheArea)
{
    const Sheet sheet;
    double scale = 0.0;
    const View view = fitView(sheet, {1000, 500, 4000, 2500}, scale);
    // The scale comes back twice, through the reference argument and inside the view, and the two
    // must agree.
    EXPECT_EQ(scale, 15.0);
    EXPECT_EQ(view.scale, 15.0);
    const geom::Vec2 lo = mapPoint(view, {1000, 500});
    const geom::Vec2 hi = mapPoint(view, {4000, 2500});
    const geom::Box area = drawingArea(sheet);
    // The model is 200 wide on paper in an area of 361, which leaves 80.5 on either side.
    EXPECT_NEAR(lo.x - area.minX, area.maxX - hi.x, 1e-9);
    EXPECT_NEAR(lo.y - area.minY, area.maxY - hi.y, 1e-9);
    EXPECT_NEAR(hi.x - lo.x, 200.0, 1e-9);
    const std::vector<geom::Vec2> ring = mapRing(view, {{1000, 500}, {4000, 2500}});
    // Compared exactly: mapping a ring or using the function object must give the same points as
    // mapPoint.
    EXPECT_EQ(ring[0], lo);
    EXPECT_EQ(ring[1], hi);
    EXPECT_EQ(pointMap(view)({4000, 2500}), hi);
}

TEST(SheetPrimitives, LinesAndRectanglesAppendStyledPaths)
{
    Sheet sheet;
    addLine(sheet, {0, 0}, {10, 5}, {0x123456, 0.5, 2});
    addRect(sheet, 1, 2, 3, 4, {0, 0.25, 0}, {0xFF0000, true});
    ASSERT_EQ(sheet.paths.size(), 2u);
    EXPECT_FALSE(sheet.paths[0].closed);
    EXPECT_FALSE(sheet.paths[0].fill.on);
    EXPECT_EQ(sheet.paths[0].stroke.dash, 2);
    EXPECT_EQ(sheet.paths[0].rings, (std::vector<std::vector<geom::Vec2>>{{{0, 0}, {10, 5}}}));
    EXPECT_TRUE(sheet.paths[1].closed);
    // The arguments are a corner, a width and a height, so x runs from 1 to 1 + 3 and y from 2 to
    // 2 + 4. The first corner is not repeated at the end, as the closed flag joins the ring.
    EXPECT_EQ(sheet.paths[1].rings[0], (std::vector<geom::Vec2>{{1, 2}, {4, 2}, {4, 6}, {1, 6}}));
    EXPECT_EQ(sheet.paths[1].fill.colour, 0xFF0000u);
}

TEST(SheetPrimitives, CellTextShrinksToTheCellButNotBelowOneEightMillimetres)
{
    Sheet sheet;
    // 50 mm at 2.5: 200 units, 26 narrowed digits and four ones.
    std::string wide(30, '1');
    wide.replace(0, 26, 26, '0');
    ASSERT_DOUBLE_EQ(textWidth(wide, 2.5), 50.0);
    // The cell is 22 wide, 20 after a millimetre at each side. Fitting 50 mm of text would need a
    // size of 1.0 or less, so the lower limit of 1.8 applies and the text runs past the cell.
    addCellText(sheet, 10, 32, 5, wide, 2.5, 0);
    addCellText(sheet, 10, 110, 5, "10", 2.5, 1);
    addCellText(sheet, 10, 110, 5, "10", 2.5, 2);
    addCellText(sheet, 10, 110, 5, "", 2.5, 2);
    // Four calls give three texts, because an empty string adds none.
    ASSERT_EQ(sheet.texts.size(), 3u);
    EXPECT_EQ(sheet.texts[0].size, 1.8);
    EXPECT_EQ(sheet.texts[0].position, (geom::Vec2{11, 5}));
    EXPECT_EQ(sheet.texts[1].size, 2.5);
    EXPECT_EQ(sheet.texts[1].position.x, 60.0);
    EXPECT_EQ(sheet.texts[2].position.x, 109.0);
    EXPECT_EQ(sheet.texts[2].anchor, 2);
    // A text that needs a milder shrink fills the cell less 2 mm with its slanted glyphs: the width
    // and the slant's reach past it, counted on both sides of a centred text.
    Sheet tight;
    addCellText(tight, 0, 14, 0, std::string(9, '0'), 2.5, 0);
    addCellText(tight, 0, 14, 0, std::string(9, '0'), 2.5, 1);
    // These references hold only while no further text is appended to the sheet.
    const Text& start = tight.texts[0];
    const Text& middle = tight.texts[1];
    EXPECT_NEAR(textWidth(start.text, start.size) + kSlant * start.size, 12.0, 1e-9);
    EXPECT_NEAR(textWidth(middle.text, middle.size) + 2 * kSlant * middle.size, 12.0, 1e-9);
}

TEST(SheetPrimitives, CellTextInkKeepsOneMillimetreFromBothEdges)
{
    // The stamp's header labels in their narrow columns, and a long title in a wide cell.
    const struct {
        double left, right;
        std::string text;
        int anchor;
    } cases[] = {{240, 250, "Кол.уч", 1}, {230, 240, "Изм.", 1}, {260, 270, "№ док.", 1},
                 {365, 380, "Стадия", 1}, {295, 365, "Развёртка — Стена 2, радиусная (3031 мм по дуге)", 1},
                 {230, 250, "Н. контр.", 0}};
    for (const auto& c : cases) {
        Sheet sheet;
        addCellText(sheet, c.left, c.right, 31.2, c.text, 2.5, c.anchor);
        ASSERT_EQ(sheet.texts.size(), 1u);
        const Text& t = sheet.texts[0];
        // The extremes start beyond any real coordinate, so the first stroke point sets both.
        // Measuring the strokes themselves includes the slant, which the plain text width leaves
        // out.
        double lo = 1e300, hi = -1e300;
        // Halving turns the anchors 0, 1 and 2 into the fractions 0, 0.5 and 1 of the text's
        // width.
        for (const auto& stroke : strokeText(t.text, t.position, t.size, t.anchor * 0.5, 0))
            for (const geom::Vec2 p : stroke) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        EXPECT_GE(lo, c.left + 1 - 1e-9) << c.text;
        EXPECT_LE(hi, c.right - 1 + 1e-9) << c.text;
    }
}

TEST(SheetPrimitives, NumberingWritesNumbersAndTheCountOnTheFirstSheetOnly)
{
    std::vector<Sheet> sheets(4);
    for (Sheet& sheet : sheets) {
        addText(sheet, {}, "x", 3.5);
        addText(sheet, {}, "y", 3.5);
        sheet.sheetNumberText = 0;
        sheet.sheetCountText = 1;
    }
    sheets[3].sheetNumberText = 5;  // out of range: left alone
    sheets[3].sheetCountText = -1;
    numberSheets(sheets);
    EXPECT_EQ(sheets[0].texts[0].text, "1");
    EXPECT_EQ(sheets[1].texts[0].text, "2");
    EXPECT_EQ(sheets[2].texts[0].text, "3");
    // The count is 4, so the sheet without a usable number slot is counted too.
    EXPECT_EQ(sheets[0].texts[1].text, "4");
    // The count text is emptied, not removed, so indices into the sheet's texts stay right.
    EXPECT_EQ(sheets[1].texts[1].text, "");
    EXPECT_EQ(sheets[2].texts[1].text, "");
    EXPECT_EQ(sheets[3].texts[0].text, "x");
    EXPECT_EQ(sheets[3].texts[1].text, "y");
}

TEST(SheetPrimitives, FormatWholeRoundsToAWholeNumber)
{
    EXPECT_EQ(formatWhole(20.0), "20");
    EXPECT_EQ(formatWhole(599.6), "600");
    EXPECT_EQ(formatWhole(-3.2), "-3");
    // 1e300 has 301 digits, more than an integer type or a short fixed buffer could hold.
    EXPECT_EQ(formatWhole(1e300).size(), 301u);
}
