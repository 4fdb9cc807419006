// Both title block forms: their place on the page, texts and fallbacks, signature rows, the
// binding-margin columns and the recorded text indices.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "sheet/sheet.h"
#include "sheet/stroke_font.h"
#include "sheet/svg_writer.h"
#include "sheet/title_block.h"
#include "svg_checks.h"

using namespace qor;
using namespace qor::sheet;

namespace {

// Returns the first text equal to the string in drawing order, or null. The pointer goes into
// sheet.texts and is lost once another text is added.
const Text* findText(const Sheet& sheet, const std::string& text)
{
    const auto it = std::find_if(sheet.texts.begin(), sheet.texts.end(), [&](const Text& t) { return t.text == text; });
    return it == sheet.texts.end() ? nullptr : &*it;
}

// Style 1 selects the compact block and 0 the stamp. The object, address, organisation and
// signatures are left unset on purpose, so that the stamp has to use its fallbacks.
SheetOptions filled(int style)
{
    SheetOptions options;
    options.titleStyle = style;
    options.title.project = "Квартира на Ленина";
    options.title.client = "Иванов И. И.";
    options.title.salon = "Плиточный двор";
    options.title.manager = "Петрова";
    options.title.date = "01.02.2025";
    return options;
}

// The filter works on single points, not whole paths: a line that starts left of minX still counts
// with its right end. Passing 229 keeps the block, whose left edge is at 230, and drops the points
// further left.
geom::Box pathsBox(const Sheet& sheet, double minX)
{
    geom::Box box;
    for (const Path& p : sheet.paths)
        for (const auto& ring : p.rings)
            for (geom::Vec2 v : ring)
                if (v.x >= minX) box.expand(v);
    return box;
}

}  // namespace

TEST(TitleBlock, CompactBlockShowsTheClientTextsScaleAndNumber)
{
    Sheet sheet;
    addTitleBlock(sheet, filled(1), "План пола — Ванная", 20);
    EXPECT_EQ(sheet.stampHeight, 40.0);
    const geom::Box box = pathsBox(sheet, 229);
    EXPECT_EQ(box.minX, 230.0);
    EXPECT_EQ(box.maxX, 415.0);
    EXPECT_EQ(box.minY, 5.0);
    // Five rows 8 mm apart share the 40 mm height: the lowest baseline is 7.4, and four steps up
    // give 39.4.
    for (const auto& [label, value, y] : {std::tuple{"Проект", "Квартира на Ленина", 39.4}, {"Заказчик", "Иванов И. И.", 31.4},
                                          {"Салон", "Плиточный двор", 23.4}, {"Менеджер", "Петрова", 15.4},
                                          {"Дата", "01.02.2025", 7.4}}) {
        const Text* l = findText(sheet, label);
        const Text* v = findText(sheet, value);
        ASSERT_TRUE(l && v) << label;
        EXPECT_EQ(l->position, (geom::Vec2{232, y}));
        EXPECT_EQ(l->colour, 0x555555u);
        EXPECT_NEAR(v->position.x, 254, 1e-12);
        EXPECT_EQ(v->size, 3.5);
    }
    ASSERT_TRUE(findText(sheet, "1:20"));
    EXPECT_EQ(findText(sheet, "1:20")->position, (geom::Vec2{360, 9}));
    // The index is -1 when no such text was recorded. This must stop the test before the cast
    // below, which would turn a negative index into a huge one.
    ASSERT_GE(sheet.sheetNumberText, 0);
    EXPECT_EQ(sheet.texts[static_cast<std::size_t>(sheet.sheetNumberText)].text, "1");
    EXPECT_EQ(sheet.texts[static_cast<std::size_t>(sheet.sheetNumberText)].position, (geom::Vec2{397.5, 9}));
    // The compact form shows the sheet number alone, so no count text is recorded.
    EXPECT_EQ(sheet.sheetCountText, -1);
    // The heading is added after the block and is therefore the last text. Its baseline is 15 mm
    // below the top edge (297 - 15 = 282).
    const Text* heading = &sheet.texts.back();
    EXPECT_EQ(heading->text, "План пола — Ванная");
    EXPECT_EQ(heading->position, (geom::Vec2{25, 282}));
    EXPECT_EQ(heading->size, 5.0);
}

TEST(TitleBlock, CompactBlockWithoutScaleShowsADash)
{
    Sheet sheet;
    // Scale 0 means that the drawing has no single scale to show. The sheet number is independent
    // of it and still appears.
    titleBlock(sheet, filled(1), "Раскладка", 0, 4);
    EXPECT_TRUE(findText(sheet, "—"));
    EXPECT_EQ(sheet.texts[static_cast<std::size_t>(sheet.sheetNumberText)].text, "4");
}

TEST(TitleBlock, StampFallsBackToProjectClientAndSalon)
{
    Sheet sheet;
    drawFrame(sheet, filled(0), "Развёртка стены 1", 20, 2);
    const geom::Box box = pathsBox(sheet, 229);
    EXPECT_EQ(box.minX, 230.0);
    EXPECT_EQ(box.maxX, 415.0);
    EXPECT_EQ(box.minY, 5.0);
    EXPECT_TRUE(findText(sheet, "М 1:20"));
    ASSERT_TRUE(findText(sheet, "Квартира на Ленина"));
    // Places in the stamp are written as an offset from its left edge at 230, here 125 mm.
    EXPECT_EQ(findText(sheet, "Квартира на Ленина")->position, (geom::Vec2{230 + 125, 41.2}));
    ASSERT_TRUE(findText(sheet, "Иванов И. И."));
    EXPECT_EQ(findText(sheet, "Иванов И. И.")->position.y, 26.2);
    ASSERT_TRUE(findText(sheet, "Плиточный двор"));
    EXPECT_EQ(findText(sheet, "Плиточный двор")->position, (geom::Vec2{230 + 160, 11.2}));
    EXPECT_TRUE(findText(sheet, "Р"));
    EXPECT_EQ(sheet.texts[static_cast<std::size_t>(sheet.sheetNumberText)].text, "2");
    EXPECT_EQ(sheet.texts[static_cast<std::size_t>(sheet.sheetCountText)].text, "");
    // The count is drawn straight after the number, so the two recorded indices are neighbours. A
    // text added between them would break this.
    EXPECT_EQ(sheet.sheetCountText, sheet.sheetNumberText + 1);
    // Binding-margin labels, turned upright, in their boxes.
    for (const auto& [label, y] : {std::pair{"Инв. № подл.", 17.5}, {"Подп. и дата", 47.5}, {"Взам. инв. №", 77.5}}) {
        const Text* t = findText(sheet, label);
        ASSERT_TRUE(t) << label;
        EXPECT_EQ(t->position, (geom::Vec2{11.7, y}));
        EXPECT_EQ(t->rotation, 90.0);
    }
}

TEST(TitleBlock, StampTextsOwnFieldsAndNoScaleLine)
{
    SheetOptions options = filled(0);
    options.title.object = "ЖК Северный";
    options.title.address = "ул. Ленина, 1";
    options.title.organisation = "ООО Плитка";
    options.title.designation = "2025-01-АР";
    Sheet sheet;
    // With scale 0 the stamp leaves its scale line out, where the compact block shows a dash. The
    // stamp's own fields, once set, take precedence over the project name.
    stamp(sheet, options, "Карта резов", 0, 1);
    EXPECT_TRUE(findText(sheet, "ЖК Северный") && findText(sheet, "ул. Ленина, 1") && findText(sheet, "ООО Плитка"));
    EXPECT_TRUE(findText(sheet, "2025-01-АР"));
    EXPECT_FALSE(findText(sheet, "Квартира на Ленина"));
    for (const Text& t : sheet.texts) EXPECT_EQ(t.text.rfind("М 1:", 0), std::string::npos) << t.text;
}

TEST(TitleBlock, StampSignatureRows)
{
    Sheet defaults;
    stamp(defaults, filled(0), "Лист", 20, 1);
    // Rows are 5 mm apart from 26.2 down to 6.2. The default roles use four of the five and leave
    // the one at 16.2 without a role.
    for (const auto& [role, y] : {std::pair{"Разраб.", 26.2}, {"Пров.", 21.2}, {"Н. контр.", 11.2}, {"Утв.", 6.2}}) {
        const Text* t = findText(defaults, role);
        ASSERT_TRUE(t) << role;
        EXPECT_EQ(t->position, (geom::Vec2{231, y}));
    }
    // With no signatures given, the manager's name goes into the first row, beside "Разраб.".
    EXPECT_EQ(findText(defaults, "Петрова")->position, (geom::Vec2{251, 26.2}));
    SheetOptions seven = filled(0);
    // Two more signatures than there are rows. The fifth lands at 26.2 - 4 × 5 = 6.2, the sixth
    // and seventh are dropped, and the default roles give way entirely to the given ones.
    for (int i = 1; i <= 7; ++i)
        seven.title.signatures.push_back({"Роль" + std::to_string(i), "Имя" + std::to_string(i), "0" + std::to_string(i)});
    Sheet sheet;
    stamp(sheet, seven, "Лист", 20, 1);
    EXPECT_TRUE(findText(sheet, "Роль5") && findText(sheet, "Имя5"));
    EXPECT_EQ(findText(sheet, "05")->position, (geom::Vec2{290, 6.2}));
    EXPECT_FALSE(findText(sheet, "Роль6") || findText(sheet, "Разраб."));
}

TEST(TitleBlock, LongTitleShrinksInTheStampButNotInTheHeading)
{
    const std::string title(100, 'N');
    Sheet sheet;
    drawFrame(sheet, filled(0), title, 20, 1);
    // Too long even at the smallest size, the stamp's title and the heading end in an ellipsis
    // within their room.
    int shrunk = 0;
    for (const Text& t : sheet.texts)
        if (t.text.starts_with("NNN") && t.text.ends_with("\u2026") && t.position.y == 13.7) {
            EXPECT_EQ(t.size, 1.8);
            ++shrunk;
        }
    // Without this count the size check above could pass by matching nothing.
    EXPECT_EQ(shrunk, 1);
    EXPECT_EQ(sheet.texts.back().size, 5.0);
    const Path& underline = sheet.paths.back();
    // The underline is as long as the heading after shortening, not as the full title. It lies 1.2
    // mm under the heading's baseline (282 - 280.8) and is the last path drawn.
    EXPECT_NEAR(underline.rings[0][1].x - underline.rings[0][0].x, textWidth(sheet.texts.back().text, 5), 1e-9);
    EXPECT_EQ(underline.rings[0][0].y, 297 - 16.2);
}

TEST(TitleBlock, FramedSheetIsWellFormed)
{
    Sheet sheet;
    // The ampersand and angle brackets must be escaped on the way into the SVG; written raw they
    // would make it malformed XML.
    drawFrame(sheet, filled(0), "План & <разрез>", 20, 1);
    EXPECT_TRUE(test::passesXmllint(toSvg(sheet)));
}
