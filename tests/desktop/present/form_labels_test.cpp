/*
 * Checks the text helpers behind the form: wording a refusal with field labels, reading a choice's
 * label out of a parameter description, capitalizing, naming surface keys and printing numbers.
 * The label helpers build on each other: choiceLabel tries the description first, then the fixed
 * table, then the bare value. Most tests are tables of input and expected text, and input that a
 * helper can't interpret has to come back unchanged or as an empty label, depending on the helper.
 */
#include "desktop/present/form_labels.h"

#include <gtest/gtest.h>

#include "cmd/api/tool.h"
#include "model/room.h"

namespace qor::desktop {
namespace {

// Holds the awkward cases in one text: a value that contains another word (stack_vertical), a
// label followed by a bracket, and a last label cut by the full stop of an abbreviation.
constexpr const char* kPatterns =
    "Схема укладки: straight — прямая, stack_vertical — вертикальная стопка (плитка стоит), bond_1_2 — разбежка "
    "1/2, herringbone — ёлочка, diagonal — диагональ и т. д.";

// A parameter name standing as a whole word is replaced by its label in quotes. A name already
// inside quotes is left, as is one that is only part of a longer word, such as path2. A bracketed
// ending of the label is dropped: "Код (необязательно)" gives «Код».
TEST(FormLabels, RefusalsNameArgumentsByTheirFieldsLabels)
{
    cmd::api::Tool tool;
    tool.params = {cmd::api::Param("path", cmd::api::ParamType::Polygon, "", false),
                   cmd::api::Param("at", cmd::api::ParamType::Point, "", false), cmd::api::Param("z", cmd::api::ParamType::Length, "", false),
                   cmd::api::Param("id", cmd::api::ParamType::String, "", false)};
    tool.params[0].label = "Путь ленты";
    tool.params[1].label = "Точка";
    tool.params[3].label = "Код (необязательно)";
    const struct {
        const char* message;
        const char* words;
    } cases[] = {
        {"у ленты должно быть хотя бы две точки path", "у ленты должно быть хотя бы две точки «Путь ленты»"},
        {"укажите точку at [x, y] на плане помещения", "укажите точку «Точка» [x, y] на плане помещения"},
        {"светильник «at» не найден", "светильник «at» не найден"},  // the user's own text stays
        {"path2 и paths — не имена", "path2 и paths — не имена"},
        {"z без подписи", "z без подписи"},  // a parameter without a label keeps its name
        {"id «L1» уже занят", "«Код» «L1» уже занят"},
    };
    for (const auto& c : cases) EXPECT_EQ(inFormWords(c.message, tool), c.words) << c.message;
}

// The value must stand at the start or after a blank, bracket or quote, and be followed by a
// spaced dash. The label then runs up to a comma, semicolon, full stop, bracket or line end, and
// an empty result means no label was found. In "a - дефис, a — тире" the later em dash wins,
// because the whole text is searched for it before the hyphen is tried.
TEST(FormLabels, LabelFromHintReadsTheValueOfTheDescription)
{
    const struct {
        const char* description;
        const char* value;
        const char* label;
    } cases[] = {
        {kPatterns, "straight", "прямая"},
        {kPatterns, "stack_vertical", "вертикальная стопка"},
        {kPatterns, "bond_1_2", "разбежка 1/2"},
        {kPatterns, "diagonal", "диагональ и т"},
        {kPatterns, "stack", ""},     // only part of another value
        {kPatterns, "vertical", ""},  // inside another value: not after a blank or a mark
        {"Сторона: left - слева; right - справа", "right", "справа"},
        {"Сторона: left - слева\nright", "left", "слева"},
        {"(in — внутрь)", "in", "внутрь"},
        {"\"out — наружу, in", "out", "наружу"},
        {"a — , a — второе", "a", "второе"},    // an empty label goes on to the next occurrence
        {"a - дефис, a — тире", "a", "тире"},  // the em dash is tried first
        {"a — ; a - дефис", "a", "дефис"},
        {"a — ;a - дефис", "a", ""},  // a semicolon does not start a value
        {"a —b", "a", ""},
        {"", "a", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(labelFromHint(c.description, c.value), c.label) << c.value;
}

// Labels found in the description are capitalized, but a value found in neither place, such as
// versailles, is returned exactly as it is.
TEST(FormLabels, ChoiceLabelPrefersTheDescriptionThenTheTableThenTheValue)
{
    cmd::api::Param param("pattern", cmd::api::ParamType::Enum, kPatterns, false);
    EXPECT_EQ(choiceLabel(param, "herringbone"), "Ёлочка");
    EXPECT_EQ(choiceLabel(param, "stack_vertical"), "Вертикальная стопка");
    EXPECT_EQ(choiceLabel(param, "diagonal"), "Диагональ и т");
    EXPECT_EQ(choiceLabel(param, "bottomLeft"), "Левый нижний угол");
    EXPECT_EQ(choiceLabel(param, "false"), "Нет");
    EXPECT_EQ(choiceLabel(param, "versailles"), "versailles");
    // With the description replaced, joint is read from the new text, while tile is not mentioned
    // there and falls through to the table.
    param.description = "Край: joint — по шву";
    EXPECT_EQ(choiceLabel(param, "joint"), "По шву");
    EXPECT_EQ(choiceLabel(param, "tile"), "Центр плитки");
}

TEST(FormLabels, FixedTableHoldsTwentyOnePairs)
{
    const auto& table = formChoices();
    // The count is exact, so adding or removing a pair means changing it here too.
    EXPECT_EQ(table.size(), 21u);
    EXPECT_EQ(table.at("leaf"), "до полотна");
    // Equal addresses show that each call returns the same table rather than building a new one.
    EXPECT_EQ(&table, &formChoices());
}

// Works on UTF-8, where a Cyrillic letter takes two bytes. For "п" only the second byte changes,
// but for "р", "ш" and "ё" the first does as well, so both halves of the alphabet are covered. A
// lone lead byte must come back unchanged, with nothing read past the end.
TEST(FormLabels, CapitalizeFirstChangesOnlyTheFirstLetter)
{
    const struct {
        const char* text;
        const char* capital;
    } cases[] = {
        {"ёлочка", "Ёлочка"}, {"шов", "Шов"},  {"прямая", "Прямая"}, {"арка", "Арка"}, {"яма", "Яма"},
        {"рост", "Рост"},     {"abc", "Abc"},  {"1/2", "1/2"},       {"", ""},         {"Шов", "Шов"},
        {"ё", "Ё"},           {"\xD0", "\xD0"}, {"é", "é"},           {"z", "Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(capitalizeFirst(c.text), c.capital) << c.text;
}

// Wall keys count from 0 and labels from 1, so "wall:4" is "Стена 5" and "wall:007" is 7 + 1.
// Anything but digits after the colon, or a number too large for an index, returns the key itself.
// The largest index still has to gain 1 without overflowing 32 bits.
TEST(FormLabels, SurfaceKeyLabels)
{
    const struct {
        const char* key;
        const char* label;
    } cases[] = {
        {"floor", "Пол"},
        {"wall:4", "Стена 5"},
        {"wall:0", "Стена 1"},
        {"wall:007", "Стена 8"},
        {"wall:2147483647", "Стена 2147483648"},
        {"wall:", "wall:"},
        {"wall:ab", "wall:ab"},
        {"wall:1a", "wall:1a"},
        {"wall:-1", "wall:-1"},
        {"wall: 1", "wall: 1"},
        {"wall:99999999999", "wall:99999999999"},  // beyond any wall index
        {"ceiling", "ceiling"},
        {"solid:s1:top", "solid:s1:top"},
    };
    for (const auto& c : cases) EXPECT_EQ(surfaceKeyLabel(c.key, nullptr), c.label) << c.key;
}

TEST(FormLabels, SurfaceKeyLabelCountsAnArcWallOnce)
{
    // Segments 2, 3 and 4 come from one plan arc and make one wall.
    model::Room room;
    room.contour = {{0, 0}, {4000, 0}, {4000, 1000}, {4000, 2000}, {3400, 2800}, {2600, 3400}};
    for (const char* arc : {"", "", "w:0", "w:0", "w:0", ""}) {
        model::WallSource source;
        source.arc = arc;
        room.wallSources.push_back(source);
    }
    // With a room given, walls are counted instead of segments: wall:4 ends the arc and is the
    // third wall, and wall:5 the fourth. An index outside the contour falls back to index plus
    // one, as when there is no room.
    EXPECT_EQ(surfaceKeyLabel("wall:1", &room), "Стена 2");
    EXPECT_EQ(surfaceKeyLabel("wall:4", &room), "Стена 3");
    EXPECT_EQ(surfaceKeyLabel("wall:5", &room), "Стена 4");
    EXPECT_EQ(surfaceKeyLabel("wall:9", &room), "Стена 10");  // past the contour
    EXPECT_EQ(surfaceKeyLabel("wall:2147483647", &room), "Стена 2147483648");
}

// Rounds to six decimals, then drops trailing zeros and a bare point, so 1e-7 becomes "0". Zeros
// before the point must survive, as in 10 and 100, and large values are written out without an
// exponent.
TEST(FormLabels, TrimmedNumberText)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2, "2"},       {1.5, "1.5"},   {0, "0"},         {10, "10"},          {100, "100"},
        {-2.5, "-2.5"}, {45, "45"},     {0.1234567, "0.123457"}, {1e-7, "0"}, {1e20, "100000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(trimmedNumberText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace qor::desktop
