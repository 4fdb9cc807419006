// A very long room name on the sheets: the heading, the title block and the stamp cells end it in
// an ellipsis inside their room, and the cut map keeps the number of its sheets.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimate_model.h"
#include "sheet/sheet.h"
#include "sheet/sheet_set.h"
#include "sheet/stroke_font.h"
#include "sheet/title_block.h"

using namespace qor;
using namespace qor::sheet;

namespace {

std::string longRoomName()
{
    std::string name;
    while (name.size() < 500) name += "Санузел гостевой ";  // about 500 bytes of words
    return name;
}

// The left and right ends of a text's ink, slant included.
std::pair<double, double> longNameTextSpan(const Text& text)
{
    const double width = textWidth(text.text, text.size);
    const double left = text.position.x - width * (text.anchor == 1 ? 0.5 : text.anchor == 2 ? 1.0 : 0.0);
    return {left, left + width + kSlant * text.size};
}

TEST(LongNames, ElideTextKeepsShortTextsAndCutsLongOnesToTheWidth)
{
    EXPECT_EQ(elideText("Ванная", 100, 3.5), "Ванная");
    const std::string cut = elideText(longRoomName(), 60, 3.5);
    EXPECT_TRUE(cut.ends_with("\u2026")) << cut;
    EXPECT_TRUE(cut.starts_with("Санузел гостевой"));
    EXPECT_LE(textWidth(cut, 3.5), 60.0);
    EXPECT_GT(textWidth(cut, 3.5), 50.0);  // as much as fits, not far less
    EXPECT_EQ(elideText(longRoomName(), 0.5, 3.5), "\u2026");
}

TEST(LongNames, HeadingAndTitleTextsStayInsideThePageAndTheirCells)
{
    const std::string title = "Развёртка — " + longRoomName();
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        SheetOptions options;
        options.titleStyle = style;
        options.title.project = longRoomName();
        options.title.client = longRoomName();
        Sheet sheet;
        sheet.width = options.width;
        sheet.height = options.height;
        addTitleBlock(sheet, options, title, 20);
        const double blockLeft = sheet.width - 5 - 185;
        for (const Text& text : sheet.texts) {
            if (text.text.empty() || text.rotation != 0.0) continue;
            const auto [left, right] = longNameTextSpan(text);
            EXPECT_GE(left, 20.0) << text.text;
            EXPECT_LE(right, sheet.width - 5.0) << text.text;
            // Inside the block, a text never reaches into the next column: the stamp's title cell
            // ends where the stage cell begins, the compact block's rows where its title column does.
            const double cellStart = blockLeft + (style == 0 ? 65 : 20);
            const double cellEnd = blockLeft + (style == 0 ? 135 : 110);
            const double rowsTop = style == 0 ? 35 : 45;
            if (text.position.y < rowsTop && left >= cellStart && left < cellEnd - 1) {
                EXPECT_LE(right, cellEnd + 0.01) << text.text;
            }
        }
    }
}

TEST(LongNames, TheCutMapDoesNotGrowWithTheLengthOfAName)
{
    model::ProjectEstimate shortNames;
    for (int i = 1; i <= 60; ++i) {
        model::CutPiece piece;
        piece.number = i;
        piece.sku = "X";
        piece.roomName = "Кухня";
        piece.surfaceName = "Стена 1";
        piece.length = 600;
        piece.width = 137.4;
        shortNames.cuts.push_back(piece);
    }
    const auto sheetsWithName = [&](const std::string& name) {
        model::ProjectEstimate named = shortNames;
        for (model::CutPiece& piece : named.cuts) piece.roomName = name;
        return cutMap(named, SheetOptions{}).size();
    };
    const std::size_t sheets = cutMap(shortNames, SheetOptions{}).size();
    std::string veryLong;
    for (int i = 0; i < 10; ++i) veryLong += longRoomName();
    // A name is cut to a few lines: a row grows a little with it, then no more.
    EXPECT_EQ(sheetsWithName(longRoomName()), sheetsWithName(veryLong));
    EXPECT_LE(sheetsWithName(veryLong), 3 * sheets);
}

}  // namespace
