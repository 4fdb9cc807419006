// The laid pieces of a layout are shared between copies until one copy changes them: every kind of
// change lands in the changed copy only, and copies that nothing changed keep one list.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "layout/layout_result.h"

namespace {

using qor::layout::LaidTile;
using qor::layout::LaidTiles;
using qor::layout::LayoutResult;

LaidTile tileOfSlot(int slot)
{
    LaidTile t;
    t.slot = slot;
    t.outline = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    return t;
}

std::vector<int> slots(const LaidTiles& tiles)
{
    std::vector<int> out;
    for (const LaidTile& t : tiles) out.push_back(t.slot);
    return out;
}

TEST(LaidTiles, EveryChangeLandsInTheChangedCopyOnly)
{
    struct Case {
        std::string what;
        std::function<void(LayoutResult&)> change;
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {"push_back", [](LayoutResult& r) { r.pieces.push_back(tileOfSlot(9)); }, {0, 1, 2, 9}},
        {"emplace_back", [](LayoutResult& r) { r.pieces.emplace_back(tileOfSlot(8)); }, {0, 1, 2, 8}},
        {"index", [](LayoutResult& r) { r.pieces[1].slot = 7; }, {0, 7, 2}},
        {"front and back", [](LayoutResult& r) { r.pieces.front().slot = 5, r.pieces.back().slot = 6; }, {5, 1, 6}},
        {"iteration", [](LayoutResult& r) { for (LaidTile& t : r.pieces) t.slot += 10; }, {10, 11, 12}},
        {"resize", [](LayoutResult& r) { r.pieces.resize(1); }, {0}},
        {"clear", [](LayoutResult& r) { r.pieces.clear(); }, {}},
        {"assigned a list", [](LayoutResult& r) { r.pieces = {tileOfSlot(4)}; }, {4}},
        {"edit", [](LayoutResult& r) { r.pieces.edit().erase(r.pieces.edit().begin()); }, {1, 2}},
        {"outline of a piece", [](LayoutResult& r) { r.pieces[0].outline.clear(); }, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        LayoutResult original;
        original.pieces = {tileOfSlot(0), tileOfSlot(1), tileOfSlot(2)};
        LayoutResult copy = original;
        const LayoutResult second = copy;
        c.change(copy);
        EXPECT_EQ(slots(copy.pieces), c.after) << c.what;
        EXPECT_EQ(slots(original.pieces), (std::vector<int>{0, 1, 2})) << c.what;
        EXPECT_EQ(slots(second.pieces), (std::vector<int>{0, 1, 2})) << c.what;
        for (const LaidTile& t : original.pieces) EXPECT_EQ(t.outline.size(), 4u) << c.what;
        // The original, changed after its copy, leaves the copy as it was.
        LayoutResult before = original;
        original.pieces[0].slot = 3;
        EXPECT_EQ(slots(before.pieces), (std::vector<int>{0, 1, 2})) << c.what;
    }
}

TEST(LaidTiles, CopiesThatNothingChangedShareOneList)
{
    LaidTiles tiles = std::vector<LaidTile>{tileOfSlot(0), tileOfSlot(1)};
    const LaidTiles copy = tiles;
    EXPECT_EQ(&copy.list(), &std::as_const(tiles).list());
    EXPECT_EQ(copy.size(), 2u);
    // Reading a shared list through a const view copies nothing; an empty list reads as empty.
    const LaidTiles none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.begin(), none.end());
    LaidTiles filled;
    filled.push_back(tileOfSlot(3));
    EXPECT_EQ(slots(filled), (std::vector<int>{3}));
}

}  // namespace
