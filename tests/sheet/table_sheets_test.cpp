// The cut map and the materials table: their cells, paging over several sheets with the header on
// each, the "по запросу" count, the summary rows and the notes under the last table.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "estimate/estimate_model.h"
#include "sheet/sheet_set.h"
#include "sheet/stroke_font.h"
#include "sheet/svg_writer.h"
#include "sheet_set_fixture.h"
#include "store/tool_runner.h"
#include "svg_checks.h"
#include "temp_folder.h"

using namespace qor;
using namespace qor::sheet;
using namespace qor::sheet::test;

namespace {

// Numbers start at 1, so the number of the last piece equals the count, which the paging test uses
// to find it on the second sheet. The width 137.4 is there to be rounded to 137 in the size cell.
model::ProjectEstimate withCuts(int count)
{
    model::ProjectEstimate estimate;
    for (int i = 1; i <= count; ++i) {
        model::CutPiece piece;
        piece.number = i;
        piece.sku = "X";
        piece.roomName = "Кухня";
        piece.surfaceName = "Стена 1";
        piece.region = "А";
        piece.length = 600;
        piece.width = 137.4;
        piece.tile = 3;
        piece.fromOffcut = true;
        estimate.cuts.push_back(piece);
    }
    return estimate;
}

// Fills just the fields shared by the kinds of line; the tests set the quantities that matter to
// them and leave the rest at their defaults.
model::EstimateLine line(const std::string& kind, const std::string& key, const std::string& name, std::int64_t sum)
{
    model::EstimateLine l;
    l.kind = kind;
    l.key = key;
    l.name = name;
    l.sum = sum;
    return l;
}

}  // namespace

TEST(CutMapSheets, PagingAtThirtyFivePieces)
{
    const std::vector<Sheet> none = cutMap(model::ProjectEstimate{}, SheetOptions{});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].title, "Карта резов");
    // The empty map's message is one line across the table, crossed by no column rule.
    const Text* empty = textStarting(none[0], "Подрезок");
    // A fatal check, because the pointer is dereferenced right after it.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text, "Подрезок нет");
    // The text starts at its position, so its width at its own size gives the right end of the
    // span that no rule may cross.
    const double from = empty->position.x, to = from + textWidth(empty->text, empty->size);
    for (const Path& path : none[0].paths)
        for (const std::vector<geom::Vec2>& ring : path.rings)
            for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
                // The loop compares i + 1 with the size because size() - 1 would wrap around on an
                // empty ring.
                const geom::Vec2 a = ring[i], b = ring[i + 1];
                // Rules at or outside the ends of the text do not count, so the table's own
                // borders may stand there.
                const bool vertical = std::abs(a.x - b.x) < 1e-9 && a.x > from && a.x < to;
                // A rule crosses the text when it runs from below its baseline to above it; one
                // that ends exactly on the baseline passes.
                EXPECT_FALSE(vertical && std::min(a.y, b.y) < empty->position.y && std::max(a.y, b.y) > empty->position.y)
                    << a.x;
            }

    // 34 pieces are the most that one sheet with the default title block holds; one more opens a
    // second sheet.
    const std::vector<Sheet> one = cutMap(withCuts(34), SheetOptions{});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(hasText(one[0], "600 × 137"));
    EXPECT_TRUE(hasText(one[0], "остаток"));
    EXPECT_TRUE(hasText(one[0], "X"));  // no position number: the SKU id

    const std::vector<Sheet> two = cutMap(withCuts(35), SheetOptions{});
    ASSERT_EQ(two.size(), 2u);
    // The number in brackets appears once there are several sheets; the single sheet above is
    // titled without it.
    EXPECT_EQ(two[0].title, "Карта резов (1)");
    EXPECT_EQ(two[1].title, "Карта резов (2)");
    // sheetNumberText is an index into texts, so the number is found by its role and not by
    // searching for a 2 that other cells may hold as well.
    EXPECT_EQ(two[1].texts[two[1].sheetNumberText].text, "2");
    EXPECT_TRUE(hasText(two[1], "35"));
    EXPECT_TRUE(hasText(two[1], "Помещение"));  // the header again

    SheetOptions compact;
    // This title block leaves more room for rows: 36 pieces fit on one sheet where the default
    // already breaks at 35.
    compact.titleStyle = 1;
    EXPECT_EQ(cutMap(withCuts(36), compact).size(), 1u);
}

TEST(MaterialsTableSheet, CellsByKindAndSummaryRows)
{
    model::Catalog catalog = tileCatalog();
    // The cell expected below reads 300×600, so these two values are printed in the opposite
    // order.
    catalog.skus["T1"].size = {600, 300};
    model::ProjectEstimate estimate;
    model::EstimateLine tile = line("tile", "T1", "Плитка", 150000);
    // The reserve is a fraction: 0.1 has to appear as 10 %.
    tile.whole = 12, tile.cuts = 4, tile.reserve = 0.1, tile.packs = 2, tile.bought = 17, tile.m2 = 3.06;
    model::EstimateLine work = line("work", "w", "Укладка", 0);
    // The quantity is printed with two decimals and its unit, as 2.50 м.
    work.unit = "м", work.qty = 2.5;
    model::EstimateLine own = line("work", "custom:1", "Своя работа", 0);
    own.unit = "шт", own.bought = 3;
    estimate.lines = {tile, work, own, line("object", "furniture", "Шкаф", 0)};
    estimate.pricesIncludeVat = false;
    estimate.total = 150000;
    const std::vector<Sheet> sheets = materialsTable(estimate, catalog, "руб.", SheetOptions{});
    ASSERT_EQ(sheets.size(), 1u);
    const Sheet& s = sheets[0];
    EXPECT_EQ(s.title, "Спецификация");
    for (const char* cell : {"П1", "ART-1", "300×600", "12", "4", "10 %", "2", "17", "3.06", "2.50 м", "на заказ",
                             "НДС", "Итого к оплате, без 2 поз. по запросу"})
        EXPECT_TRUE(hasText(s, cell)) << cell;
    // Three of the four lines have a zero sum, yet both this count and the total row say two, so a
    // zero sum alone does not make a line count as priced on request.
    EXPECT_EQ(countTexts(s, "по запросу"), 2);
}

TEST(MaterialsTableSheet, CountsAreGroupedLikeTheSums)
{
    model::EstimateLine tile = line("tile", "T1", "Плитка", 150000);
    // Chosen around the grouping: 999 needs no blank, 1000 is the first count that does, and the
    // two longest are too wide for their columns.
    tile.whole = 1234567, tile.cuts = 999, tile.packs = 1000, tile.bought = 1000000000, tile.m2 = 3.06;
    model::EstimateLine glue = line("material", "glue", "Клей", 1000);
    glue.kg = 25, glue.packs = 2500;
    model::EstimateLine bath = line("object", "bath", "Ванна", 1000);
    bath.bought = 12000;
    model::EstimateLine corner = line("profile", "corner", "Уголок", 1000);
    corner.lengthM = 2.5, corner.bought = 4000;
    model::EstimateLine own = line("work", "custom:1", "Своя работа", 100000000);
    own.unit = "шт", own.bought = 3000;
    model::ProjectEstimate estimate;
    estimate.lines = {tile, glue, bath, corner, own};
    estimate.total = 100154000;
    // Taken by value, because the returned vector is gone at the end of this statement and a
    // reference into it would dangle.
    const Sheet s = materialsTable(estimate, tileCatalog(), "руб.", SheetOptions{})[0];
    for (const char* cell : {"999", "1 000", "2 500", "12 000", "4 000", "3 000"}) EXPECT_TRUE(hasText(s, cell)) << cell;
    // The narrow columns break the longest counts between their groups: "1 234 567" and "1 000 000 000".
    for (const char* line : {"1 234", "567", "000 000"}) EXPECT_TRUE(hasText(s, line)) << line;
    // One is the pack count of 1000, the other the first line of 1 000 000 000 after its break.
    // The sums of 1000 must not add a third.
    EXPECT_EQ(countTexts(s, "1 000"), 2);
    // The counts must not appear ungrouped. The last two entries are what 1000000000 and 1234567
    // would leave on their first line if they were cut after six digits.
    for (const char* cell : {"1000", "2500", "12000", "4000", "3000", "100000", "123456"})
        EXPECT_FALSE(hasText(s, cell)) << cell;
}

TEST(MaterialsTableSheet, LongEstimateContinuesOnFurtherSheets)
{
    model::ProjectEstimate estimate;
    // The names are numbered so that the script below can tell the rows apart and look for each of
    // them.
    for (int i = 1; i <= 60; ++i)
        estimate.lines.push_back(line("finish", "f" + std::to_string(i), "Позиция " + std::to_string(i), 1000));
    estimate.total = 60000;
    const std::vector<Sheet> sheets = materialsTable(estimate, tileCatalog(), "руб.", SheetOptions{});
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].title, "Спецификация (1)");
    EXPECT_EQ(sheets[1].title, "Спецификация (2)");
    EXPECT_TRUE(hasText(sheets[1], "Наименование"));
    EXPECT_TRUE(hasText(sheets[1], "Итого к оплате"));
    // The summary rows belong under the last table, not at the foot of every sheet.
    EXPECT_FALSE(hasText(sheets[0], "Итого к оплате"));
    // Every line name once over the set, each above the stamp band, read back from the SVG.
    TempFolder folder("qor_spec_");
    // Collects the quoted paths, each with a leading blank, to be appended to the command line as
    // they are.
    std::string files;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        EXPECT_TRUE(passesXmllint(toSvg(sheets[i])));
        const Rendering rendering(toSvg(sheets[i]));
        // Ends the whole test, not just this round of the loop, when a sheet cannot be rendered.
        ASSERT_TRUE(rendering.rendered());
        EXPECT_EQ(rendering.size(), "420×297");
        const std::string name = "s" + std::to_string(i) + ".svg";
        folder.write(name, toSvg(sheets[i]));
        files += " '" + folder.file(name) + "'";
    }
    // The script takes a row name from the aria-label of a stroked path or from the content of a
    // text element, and its height from y or from the first point of the path. SVG y grows
    // downwards, so values from 297 - 66 = 231 on lie in the stamp band. A name wrapped over two
    // lines would not match and would be reported as missing.
    folder.write("check.py", R"(import sys, re, xml.etree.ElementTree as ET
limit = 297 - (55 + 11)
seen = {}
for path in sys.argv[1:]:
    for el in ET.parse(path).iter():
        label = el.get('aria-label') if el.tag.endswith('path') else (el.text if el.tag.endswith('text') else None)
        if not label or not label.startswith('Позиция '):
            continue
        seen[label] = seen.get(label, 0) + 1
        y = el.get('y')
        if y is None:
            m = re.search(r'[ML]\s*[-\d.]+[ ,]([-\d.]+)', el.get('d') or '')
            y = m.group(1) if m else '0'
        if float(y) >= limit:
            print('below the stamp band:', label, y)
bad = [k for k in (f'Позиция {i}' for i in range(1, 61)) if seen.get(k) != 1]
print('missing or repeated:', bad) if bad else print('ok')
)");
    const store::ToolResult result = store::runTool("python3 '" + folder.file("check.py") + "'" + files + " 2>&1");
    // The exact comparison is needed because the script may report a row in the stamp band and
    // still end with ok; Python's own errors arrive in the same output through 2>&1.
    EXPECT_EQ(result.output, "ok\n");
}
