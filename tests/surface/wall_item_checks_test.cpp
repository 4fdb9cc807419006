// The wall item checks against a plain walk over every item and every pair of items, which words
// every problem: the sweep must find the same overlaps in the same order, and the checks that name
// one item must keep exactly the plain texts holding «its label».
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/translation.h"
#include "geom/polygon.h"
#include "scoped_language.h"
#include "surface/room_layout.h"
#include "surface/surface.h"
#include "surface/wall_items.h"
#include "wall_items_fixture.h"

using namespace qor;
using model::WallItem;
using model::WallItemKind;

namespace {

// Infinities and NaN make the sweep's ordering hard: NaN compares false with everything, and −inf
// + inf is NaN, so an item's right edge may be unordered even where its left edge is not.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The label a message shows for an item, which is never empty for an unnamed one.
std::string shown(const WallItem& item) { return item.name.empty() ? model::wallItemKindTitle(item.kind) : item.name; }

// The reference the sweep is measured against. Placement messages come first in item order, then
// overlaps ordered by the earlier item and then by the later one; the position on the wall plays
// no part.
std::vector<std::string> plainChecks(const model::Room& r)
{
    std::vector<std::string> out;
    for (const WallItem& item : r.wallItems) {
        const double length = model::wallLength(r, item.wall);
        // The number shown counts from 1, and the 1LL makes the addition 64-bit, so a very large
        // wall index does not overflow.
        const long long number = item.wall + 1LL;
        const auto& [x, y, w, h] = item.rect;
        // A wall without length does not exist, so its items get this message and skip the bounds
        // test. Cabinets that share such a wall are still compared in pairs further down.
        if (length <= 0.0)
            out.push_back(trArgs("«%1»: стены %2 нет — перенесите на другую стену", shown(item), number));
        else if (x < -0.5 || x + w > length + 0.5 || y < -0.5 || y + h > r.height + 0.5)
            out.push_back(trArgs("«%1» выходит за стену %2 (%3 × %4 мм)", shown(item), number, model::mmText(length),
                                 model::mmText(r.height)));
    }
    const std::vector<WallItem>& items = r.wallItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const WallItem& a = items[i];
            const WallItem& b = items[j];
            if (a.wall != b.wall || !model::isCabinetWallItemKind(a.kind) || !model::isCabinetWallItemKind(b.kind)) continue;
            const auto& [ax, ay, aw, ah] = a.rect;
            const auto& [bx, by, bw, bh] = b.rect;
            // An overlap has to exceed 0.5 mm on both axes. A cabinet 0.4 mm wide at x = 100
            // overlaps nothing that starts at 100, since 100 < 100 + 0.4 − 0.5 is false. A
            // negative width can still report: x = 500 with width −300 meets a cabinet from 150 to
            // 750, as 150 < 199.5 and 500 < 749.5.
            if (ax < bx + bw - 0.5 && bx < ax + aw - 0.5 && ay < by + bh - 0.5 && by < ay + ah - 0.5)
                out.push_back(trArgs("«%1» и «%2» на стене %3 пересекаются — разведите их", shown(a), shown(b), a.wall + 1LL));
        }
    }
    return out;
}

// Keeps the texts that contain at least one label in guillemets, in their original order. The
// search runs over the finished text, so a label may match more than a name.
std::vector<std::string> plainNaming(const model::Room& r, const std::vector<std::string>& labels)
{
    std::vector<std::string> kept;
    for (const std::string& text : plainChecks(r))
        for (const std::string& label : labels)
            if (text.find("«" + label + "»") != std::string::npos) {
                kept.push_back(text);
                // Stopping at the first match keeps a text once even when it names two of the
                // labels.
                break;
            }
    return kept;
}

// Despite its name it builds any kind of item. Unnamed items share the id \"unnamed\" and equal
// names give equal ids, so ids are not unique in these rooms.
WallItem cabinet(const std::string& name, int wall, std::array<double, 4> rect, WallItemKind kind = WallItemKind::BaseCabinet)
{
    WallItem w;
    w.id = name.empty() ? "unnamed" : name;
    w.name = name;
    w.kind = kind;
    w.wall = wall;
    w.rect = rect;
    return w;
}

model::Room room(std::vector<WallItem> items) { return model::test::wallItemsRoom(std::move(items)); }

// Cabinets and points of fixed pseudo-random place and size on walls 0, 1 and a missing 5, in
// steps of a quarter millimetre so that edges meet and overlaps near the slack occur; a few rects
// have a negative width or a non-finite coordinate.
std::vector<WallItem> crowd(int count)
{
    // The fixed seed makes the numbers repeat from run to run, so a failure can be reproduced.
    std::uint32_t state = 12345;
    auto next = [&state](std::uint32_t range) {
        // Unsigned arithmetic wraps modulo 2^32 by definition. The low bits of such a generator
        // repeat after short cycles, so the next line drops eight of them before taking the
        // remainder.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    const WallItemKind kinds[] = {WallItemKind::BaseCabinet, WallItemKind::WallCabinet, WallItemKind::BaseCabinet,
                                  WallItemKind::Socket, WallItemKind::WallCabinet};
    const int walls[] = {0, 1, 0, 5};
    std::vector<WallItem> items;
    for (int i = 0; i < count; ++i) {
        // Braced initialisers are evaluated left to right, so x, y, width and height take their
        // numbers in that order. Sizes start at 2, and y + h can reach 2499.75 + 601.75 = 3101.5,
        // which also puts some items above the wall.
        std::array<double, 4> rect{next(12000) / 4.0, next(10000) / 4.0, 2 + next(2400) / 4.0, 2 + next(2400) / 4.0};
        if (i % 17 == 3) rect[2] = -rect[2];
        if (i % 23 == 5) rect[0] = kNaN;
        if (i % 29 == 7) rect[3] = kInf;
        // This line comes last and wins where the conditions meet: item 166 first gets NaN as 166
        // % 23 = 5, then −inf as 166 % 31 = 11.
        if (i % 31 == 11) rect[0] = -kInf;
        // Every fifth item is unnamed, and the names repeat after 40 items, so items 1 and 41 are
        // both «Шкаф 1» and one label can stand for several items.
        const std::string name = i % 5 == 0 ? std::string() : "Шкаф " + std::to_string(i % 40);
        items.push_back(cabinet(name, walls[next(4)], rect, kinds[next(5)]));
    }
    return items;
}

struct Fixture {
    const char* name;
    std::vector<WallItem> items;
};

std::vector<Fixture> fixtures()
{
    // The sets aim at the places where a sweep can differ from the pair walk. The backwards chain
    // shows that the messages follow the list and not the position. In \"touching edges\" B ends
    // at 1200 and C starts at 1199.5, exactly the slack, so nothing is reported; F starts at 899.4
    // above G, which ends at 900, and that 0.6 mm is.
    return {
        {"none", {cabinet("A", 0, {0, 0, 600, 900}), cabinet("B", 0, {610, 0, 600, 900}), cabinet("C", 0, {1220, 0, 600, 900}),
                  cabinet("D", 0, {0, 1500, 600, 720}, WallItemKind::WallCabinet)}},
        {"chain", {cabinet("A", 0, {0, 0, 600, 900}), cabinet("B", 0, {500, 0, 600, 900}), cabinet("C", 0, {1000, 0, 600, 900}),
                   cabinet("D", 0, {1500, 0, 600, 900}), cabinet("E", 0, {2000, 0, 600, 900})}},
        {"chain backwards", {cabinet("E", 0, {2000, 0, 600, 900}), cabinet("D", 0, {1500, 0, 600, 900}),
                             cabinet("C", 0, {1000, 0, 600, 900}), cabinet("B", 0, {500, 0, 600, 900}),
                             cabinet("A", 0, {0, 0, 600, 900})}},
        {"nested", {cabinet("Small", 0, {1000, 500, 100, 100}), cabinet("Big", 0, {0, 0, 3000, 2700}),
                    cabinet("Middle", 0, {900, 400, 400, 400}), cabinet("", 0, {1020, 520, 10, 10}),
                    cabinet("", 0, {1020, 520, 10, 10}, WallItemKind::WallCabinet)}},
        {"touching edges", {cabinet("A", 0, {0, 0, 600, 900}), cabinet("B", 0, {600, 0, 600, 900}), cabinet("C", 0, {1199.5, 0, 600, 900}),
                            cabinet("D", 0, {1799.4, 0, 600, 900}), cabinet("E", 0, {0, 899.5, 600, 900}),
                            cabinet("F", 0, {2399.0, 899.4, 600, 900}), cabinet("G", 0, {2398.9, 0, 600, 900})}},
        {"same place", {cabinet("A", 0, {100, 0, 600, 900}), cabinet("A", 0, {100, 0, 600, 900}), cabinet("", 0, {100, 0, 600, 900}),
                        cabinet("B", 0, {100, 0, 0.4, 900})}},
        {"walls and points", {cabinet("A", 1, {0, 0, 600, 900}), cabinet("B", 0, {0, 0, 600, 900}),
                              cabinet("S", 0, {100, 100, 80, 80}, WallItemKind::Socket), cabinet("C", 1, {300, 0, 600, 900}),
                              cabinet("D", 0, {300, 0, 600, 900}), cabinet("W", 0, {350, 100, 60, 60}, WallItemKind::Water),
                              cabinet("Gone", 4, {0, 0, 600, 900}), cabinet("Gone too", 4, {0, 0, 600, 900})}},
        {"non-finite", {cabinet("Wide", 0, {-kInf, 0, kInf, 900}), cabinet("Left", 0, {-kInf, 0, 600, 900}),
                        cabinet("Tall", 0, {100, 0, 600, kInf}), cabinet("Odd", 0, {kNaN, 0, 600, 900}),
                        cabinet("Right", 0, {200, 0, kInf, 900}), cabinet("Back", 0, {500, 0, -300, 900}),
                        cabinet("Plain", 0, {150, 0, 600, 900})}},
        {"many overlapping", crowd(400)},
    };
}

// Every item's own labels, and a few that match several or none.
std::vector<std::vector<std::string>> labelSets(const model::Room& r)
{
    // «Шкаф 1» must not pick up «Шкаф 11», which the closing guillemet prevents. The empty label
    // looks for empty quotes, and the last set checks two labels together.
    std::vector<std::vector<std::string>> sets{{"Шкаф нижний"}, {"Шкаф 1"}, {"Нет такого"}, {""}, {"Шкаф 3", "Шкаф 4"}};
    for (const WallItem& item : r.wallItems)
        sets.push_back(item.name.empty() ? std::vector<std::string>{"", model::wallItemKindTitle(item.kind)}
                                         : std::vector<std::string>{item.name});
    return sets;
}

// Vectors are compared whole, so order and repeated messages count too. Each label set must hold
// at least one label, because the failure text reads the first.
void expectSameAsPlain(const model::Room& r, const std::string& what)
{
    EXPECT_EQ(model::checkWallItems(r), plainChecks(r)) << what;
    for (const std::vector<std::string>& labels : labelSets(r))
        EXPECT_EQ(model::checkWallItemsNaming(r, labels), plainNaming(r, labels))
            << what << ", labels from «" << labels.front() << "»";
}

}  // namespace

TEST(WallItemChecksSweep, SameMessagesAsEveryPairInTheSameOrder)
{
    for (const Fixture& f : fixtures()) expectSameAsPlain(room(f.items), f.name);
    EXPECT_GT(plainChecks(room(crowd(400))).size(), 400u);  // the crowd does overlap, and much
}

// Names and labels with guillemets of their own, and labels that span two names, are searched in
// the worded texts like any other.
TEST(WallItemChecksSweep, GuillemetsInNamesAndLabels)
{
    // The item named X» и «Y runs from 2900 to 3500, off wall 0, so its placement text holds the
    // same words as the overlap of X and Y on wall 1. A label can thus match a text without naming
    // its item.
    const model::Room r = room({cabinet("A", 0, {0, 0, 600, 900}), cabinet("B", 0, {300, 0, 600, 900}),
                                cabinet("Шкаф «Б»", 0, {500, 0, 600, 900}), cabinet("X» и «Y", 0, {2900, 0, 600, 900}),
                                cabinet("X", 1, {0, 0, 600, 900}), cabinet("Y", 1, {100, 0, 600, 900})});
    expectSameAsPlain(r, "guillemets");
    for (const std::vector<std::string>& labels : std::vector<std::vector<std::string>>{
             {"A» и «B"}, {"Б"}, {"X» и «Y"}, {"X"}, {"Шкаф «Б»"}, {"«Б»"}, {"Y» на стене 2 пересекаются — разведите их"}})
        EXPECT_EQ(model::checkWallItemsNaming(r, labels), plainNaming(r, labels)) << labels.front();
    // Two empty lists would compare equal above, so this makes sure the label spanning two names
    // does find its text.
    EXPECT_EQ(model::checkWallItemsNaming(r, {"A» и «B"}).size(), 1u);
}

// A translation that puts guillemets elsewhere, or none, is searched as worded too.
TEST(WallItemChecksSweep, TranslationsThatMoveTheGuillemets)
{
    // The overlap text now encloses both names in a single pair of guillemets, and the
    // missing-wall text quotes the wall number. The label 6 therefore finds the items on wall 5,
    // though no item is called that.
    const ScopedLanguage english("en", R"json({
        "«%1» и «%2» на стене %3 пересекаются — разведите их": "Cabinets «%1 and %2» overlap on wall %3",
        "«%1» выходит за стену %2 (%3 × %4 мм)": "%1 is off wall %2 (%3 × %4 mm)",
        "«%1»: стены %2 нет — перенесите на другую стену": "«%1»: no wall «%2»"})json");
    const model::Room r = room(crowd(120));
    expectSameAsPlain(r, "moved guillemets");
    for (const std::vector<std::string>& labels : std::vector<std::vector<std::string>>{{"6"}, {"Шкаф 1 and Шкаф 2"}})
        EXPECT_EQ(model::checkWallItemsNaming(r, labels), plainNaming(r, labels)) << labels.front();
    // Names still alone in guillemets, but in the other order, and none round the item off its wall.
    const ScopedLanguage swapped("en", R"json({
        "«%1» и «%2» на стене %3 пересекаются — разведите их": "«%2» and «%1» overlap on wall %3",
        "«%1» выходит за стену %2 (%3 × %4 мм)": "%1 is off wall %2 (%3 × %4 mm)"})json");
    // With the names swapped, the text starts with the later item of the pair, while the order of
    // the messages must still go by the earlier one.
    expectSameAsPlain(r, "swapped names");
}
