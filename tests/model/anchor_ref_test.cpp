/*
 * Covers text references to a plan, wall, surface or sheet in both directions, along with the
 * points annotations attach to and the titles of annotation kinds. A text that breaks the form
 * parses to a default reference of kind None, not to a half-filled one. The wall builder writes
 * its index without checking it, so the parser is where bad values are stopped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/anchor_ref.h"
#include "scoped_language.h"

using namespace qor::model;

namespace {

// Fields a kind does not use are passed as -1 for the wall, 0 for the sheet and an empty key or
// room.
AnchorRef ref(AnchorKind kind, std::string room, int wall, std::string key, int sheet)
{
    return {kind, std::move(room), wall, std::move(key), sheet};
}

struct ParseCase {
    const char* text;
    AnchorRef expected;
};

TEST(AnchorRefParse, TableOfForms)
{
    const AnchorRef none;
    // A surface splits at the first colon after its prefix, so the key may contain more, as in
    // "shower:z:wall:0", but the room may not. Digits must run to the end of the text. Walls count
    // from 0 and sheets from 1.
    const std::vector<ParseCase> cases = {
        {"plan:r1", ref(AnchorKind::Plan, "r1", -1, "", 0)},
        {"plan:", none},
        {"wall:r1:2", ref(AnchorKind::Wall, "r1", 2, "", 0)},
        {"wall:a:b:7", ref(AnchorKind::Wall, "a:b", 7, "", 0)},  // split at the last colon
        {"wall:r1: +3", ref(AnchorKind::Wall, "r1", 3, "", 0)},  // blanks and a sign before digits
        {"wall:r1:-0", ref(AnchorKind::Wall, "r1", 0, "", 0)},
        {"wall:r1:", none},
        {"wall::2", none},
        {"wall:r1:2a", none},
        {"wall:r1:2 ", none},
        {"wall:r1:-1", none},
        {"wall:r1:+-1", none},
        {"wall:r1:99999999999", none},
        {"wall:r1", none},
        {"surface:r1:wall:2", ref(AnchorKind::Surface, "r1", -1, "wall:2", 0)},
        {"surface:r1:shower:z:wall:0", ref(AnchorKind::Surface, "r1", -1, "shower:z:wall:0", 0)},
        {"surface::wall:2", none},
        {"surface:r1:", none},
        {"surface:r1", none},
        {"sheet:3", ref(AnchorKind::Sheet, "", -1, "", 3)},
        {"sheet:0", none},
        {"sheet:-2", none},
        {"sheet:", none},
        {"sheet:3x", none},
        {"Plan:r1", none},
        {"", none},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(parseAnchorRef(c.text), c.expected) << c.text;
}

TEST(AnchorRefBuild, BuildersParseBack)
{
    EXPECT_EQ(planAnchorRef("r1"), "plan:r1");
    EXPECT_EQ(sheetAnchorRef(12), "sheet:12");
    EXPECT_EQ(parseAnchorRef(planAnchorRef("7f1c")), ref(AnchorKind::Plan, "7f1c", -1, "", 0));
    EXPECT_EQ(parseAnchorRef(sheetAnchorRef(3)), ref(AnchorKind::Sheet, "", -1, "", 3));
    EXPECT_EQ(wallAnchorRef("r1", 4), "wall:r1:4");
    EXPECT_EQ(wallAnchorRef("r1", -1), "wall:r1:-1");
    EXPECT_EQ(surfaceAnchorRef("r1", "shower:z:wall:2"), "surface:r1:shower:z:wall:2");

    EXPECT_EQ(parseAnchorRef(wallAnchorRef("7f1c", 12)), ref(AnchorKind::Wall, "7f1c", 12, "", 0));
    EXPECT_EQ(parseAnchorRef(surfaceAnchorRef("7f1c", "wall:2")), ref(AnchorKind::Surface, "7f1c", -1, "wall:2", 0));
    // Wall -1 names no elevation, so a hidden annotation's view parses to no view at all.
    EXPECT_EQ(parseAnchorRef(wallAnchorRef("7f1c", -1)).kind, AnchorKind::None);
}

TEST(AnchorRefPoints, ConstructorsFillKindTargetIndexAndPart)
{
    using qor::geom::Vec2;
    // The reference holds kind, target id, index and part in that order. A free point sets the
    // position and leaves the reference at its default; the others do the reverse. Corners have no
    // id, so 3 is an index.
    EXPECT_EQ(freeAnchorRef({5, 6}), (AnnotationPoint{{5, 6}, {}}));
    EXPECT_EQ(cornerRef(3, 8), (AnnotationPoint{{}, {RefKind::Corner, "", 3, 8}}));
    EXPECT_EQ(openingRef("o", 4), (AnnotationPoint{{}, {RefKind::Opening, "o", 0, 4}}));
    EXPECT_EQ(nicheRef("n", 6), (AnnotationPoint{{}, {RefKind::Niche, "n", 0, 6}}));
    EXPECT_EQ(solidRef("s", 2, 1), (AnnotationPoint{{}, {RefKind::Solid, "s", 2, 1}}));
    EXPECT_EQ(objectRef("b", 1), (AnnotationPoint{{}, {RefKind::Object, "b", 0, 1}}));
}

TEST(AnchorRefTitle, EveryKindAndOutOfRange)
{
    // 0 to 10 have titles of their own; 11 and -1 match no kind and get the general one.
    const std::vector<std::pair<int, const char*>> titles = {
        {0, "Размер"},  {1, "Цепочка размеров"}, {2, "Размеры от базы"}, {3, "Угловой размер"},
        {4, "Радиус"},  {5, "Диаметр"},          {6, "Отметка"},         {7, "Текст"},
        {8, "Выноска"}, {9, "Марка"},            {10, "Разрез"},         {11, "Аннотация"},
        {-1, "Аннотация"},
    };
    for (const auto& [value, title] : titles)
        EXPECT_EQ(annotationKindTitle(static_cast<AnnotationKind>(value)), title) << value;
}

TEST(AnchorRefTitle, Translated)
{
    // The Russian title is the lookup key, so a change to its wording needs the same change in
    // translation tables.
    ScopedLanguage english("en", R"({"Отметка": "Level"})");
    EXPECT_EQ(annotationKindTitle(AnnotationKind::Level), "Level");
}

}  // namespace
