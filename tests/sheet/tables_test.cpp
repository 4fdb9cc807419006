// Ruled tables: row heights from wrapped cells, text placement, header and body rules.

#include <gtest/gtest.h>

#include "sheet/sheet.h"

using namespace qor;
using namespace qor::sheet;

namespace {

int pathsOfWidth(const Sheet& sheet, double width)
{
    int n = 0;
    for (const Path& p : sheet.paths) n += p.stroke.width == width ? 1 : 0;
    return n;
}

}  // namespace

TEST(SheetTables, OneColumnTableIsTwoMinimalRowsHigh)
{
    Sheet sheet;
    const double height = addTable(sheet, 20, 100, {{"Поз.", 40}}, {{"П1"}}, 6);
    EXPECT_DOUBLE_EQ(height, 12.0);
    // Header rule (frame stroke) and the outer frame; no inner vertical line, no body rule.
    ASSERT_EQ(sheet.paths.size(), 2u);
    EXPECT_EQ(sheet.paths[0].stroke.width, 0.5);
    EXPECT_EQ(sheet.paths[0].rings[0], (std::vector<geom::Vec2>{{20, 94}, {60, 94}}));
    EXPECT_EQ(sheet.paths[1].rings[0], (std::vector<geom::Vec2>{{20, 88}, {60, 88}, {60, 100}, {20, 100}}));
    ASSERT_EQ(sheet.texts.size(), 2u);
    EXPECT_TRUE(sheet.texts[0].bold);
    EXPECT_EQ(sheet.texts[0].size, 2.5);
    EXPECT_EQ(sheet.texts[0].position, (geom::Vec2{21.5, 95.8}));
    EXPECT_FALSE(sheet.texts[1].bold);
    EXPECT_EQ(sheet.texts[1].size, 2.8);
    EXPECT_EQ(sheet.texts[1].position, (geom::Vec2{21.5, 89.8}));
}

TEST(SheetTables, ThreeLineCellMakesTheRowTwelvePointFourEightHigh)
{
    const std::vector<TableColumn> columns{{"Плитка", 20}, {"Шт", 10}};
    const std::vector<std::string> row{"Плитка Белая Матовая", "12"};
    EXPECT_NEAR(tableRowHeight(columns, row, 6), 12.48, 1e-9);
    Sheet sheet;
    const double height = addTable(sheet, 0, 50, columns, {row, {"a", ""}}, 6);
    EXPECT_NEAR(height, 6 + 12.48 + 6, 1e-9);
    // The three lines are centred in the row: first baseline at top − (12.48 − 10.08) / 2 − 2.8.
    ASSERT_GE(sheet.texts.size(), 5u);
    EXPECT_NEAR(sheet.texts[2].position.y, 44 - (12.48 - 10.08) / 2 - 2.8, 1e-9);
    EXPECT_NEAR(sheet.texts[3].position.y, sheet.texts[2].position.y - 3.64, 1e-9);
    // The single line of the second column sits at the row top.
    EXPECT_EQ(sheet.texts[5].text, "12");
    EXPECT_NEAR(sheet.texts[5].position.y, 44 - 6 + 1.8, 1e-9);
    // Header rule, one body rule, the frame and one inner column line.
    EXPECT_EQ(pathsOfWidth(sheet, 0.5), 2);
    EXPECT_EQ(pathsOfWidth(sheet, 0.18), 2);
    EXPECT_EQ(sheet.paths.back().rings[0], (std::vector<geom::Vec2>{{20, 50 - height}, {20, 50}}));
}

TEST(SheetTables, MissingAndEmptyCellsWriteNothing)
{
    Sheet sheet;
    addTable(sheet, 0, 20, {{"A", 10}, {"", 10}, {"C", 10}}, {{"1"}}, 5);
    ASSERT_EQ(sheet.texts.size(), 3u);
    EXPECT_EQ(sheet.texts[2].text, "1");
}
