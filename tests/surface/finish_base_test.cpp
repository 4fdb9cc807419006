/*
 * Checks the text forms of a finish base in both directions, and the decor kind read from a tile's
 * role or name. The cases are tables run through the function under test, with the input printed
 * on failure.
 */
#include <string>

#include <gtest/gtest.h>

#include "surface/finish_base.h"

using namespace qor::model;

namespace {

struct BaseCase {
    FinishBase base;
    const char* name;
    const char* title;
};

TEST(FinishBaseNames, NamesAndTitlesOfEveryBase)
{
    // Values outside the enum, here 7 and -1, fall back to tile.
    const BaseCase cases[] = {
        {FinishBase::Tile, "tile", "Плитка"},
        {FinishBase::Paint, "paint", "Покраска"},
        {FinishBase::None, "none", "Без отделки"},
        {static_cast<FinishBase>(7), "tile", "Плитка"},
        {static_cast<FinishBase>(-1), "tile", "Плитка"},
    };
    for (const BaseCase& c : cases) {
        EXPECT_STREQ(finishBaseName(c.base), c.name) << static_cast<int>(c.base);
        EXPECT_EQ(finishBaseTitle(c.base), c.title) << static_cast<int>(c.base);
    }
}

TEST(FinishBaseNames, ParsingIsExactAndLeavesTheBaseOnFailure)
{
    FinishBase base = FinishBase::Tile;
    EXPECT_TRUE(parseFinishBase("paint", base));
    EXPECT_EQ(base, FinishBase::Paint);
    EXPECT_TRUE(parseFinishBase("none", base));
    EXPECT_EQ(base, FinishBase::None);
    EXPECT_TRUE(parseFinishBase("tile", base));
    EXPECT_EQ(base, FinishBase::Tile);
    for (const char* text : {"Paint", "paint ", "", "NONE"}) {
        // Set again before each try so that a write by one failed parse can't carry over into the
        // next text.
        base = FinishBase::Tile;
        EXPECT_FALSE(parseFinishBase(text, base)) << text;
        EXPECT_EQ(base, FinishBase::Tile) << text;
    }
}

struct DecorCase {
    const char* role;
    const char* name;
    const char* kind;
};

TEST(FinishBaseDecorKind, RoleFirstThenTheNameStart)
{
    // A role decides even against the name. Without one, the name must begin with a known word in
    // the same case, so "декор Алмаз" and "Плитка Декор" give an empty kind.
    const DecorCase cases[] = {
        {"border", "Плитка настенная", "border"},
        {"panel", "Декор Алмаз", "panel"},
        {"", "Декор Алмаз", "decor"},
        {"", "Бордюр 60×5", "border"},
        {"", "Карандаш золото", "border"},
        {"", "Панно Море", "panel"},
        {"", "декор Алмаз", ""},
        {"", "Плитка Декор", ""},
        {"", "", ""},
    };
    for (const DecorCase& c : cases) {
        Sku sku;
        sku.role = c.role;
        sku.name = c.name;
        EXPECT_EQ(decorKindOf(sku), c.kind) << c.role << " / " << c.name;
    }
}

}  // namespace
