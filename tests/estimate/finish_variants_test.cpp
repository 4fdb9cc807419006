/*
 * Exercises finish variants, where a project's live rooms hold the current variant and the list
 * holds stored copies for switching back. Adding or switching saves the live finishes first, so
 * edits are made in the rooms and reach the stored copy only when their variant is left. The last
 * tests build on this: each variant is estimated from its own copy of the project, and the
 * resulting lines are set side by side in comparison rows.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimate.h"
#include "estimate/finish_variants.h"
#include "estimate/tiled_room.h"
#include "model/catalog.h"
#include "model/project.h"

using namespace qor::model;

namespace {

using fixtures::room;
using fixtures::tiled;

// Two rooms tiled with "T1"; variants are made by the tests.
Project twoRooms()
{
    Project p;
    p.rooms = {room("r1", "T1"), room("r2", "T1")};
    return p;
}

// Returns a reference into the project, so the project must outlive it; a room without a floor
// finish makes the lookup throw.
const std::string& floorSku(const Project& p, std::size_t room) { return p.rooms[room].finishes.at("floor").skuSlots[0]; }

std::vector<std::string> names(const Project& p)
{
    std::vector<std::string> out;
    for (const Variant& v : p.variants) out.push_back(v.name);
    return out;
}

// Three variants: A with "T1", B with "T2", C with "T3" on the floor of r1; C is current.
Project threeVariants()
{
    Project p = twoRooms();
    // The first call creates two variants: A keeps the "T1" state and B becomes current. The next
    // edit therefore belongs to B and is stored by the second call. "T3" is never stored: it
    // exists in the live rooms alone.
    p.addVariant("");
    p.rooms[0].finishes["floor"] = tiled("T2");
    p.addVariant("");
    p.rooms[0].finishes["floor"] = tiled("T3");
    return p;
}

}  // namespace

TEST(FinishVariants, FirstAddKeepsThePreviousStateAsVariantA)
{
    Project p = twoRooms();
    const Project before = p;
    EXPECT_TRUE(p.addVariant(""));
    EXPECT_EQ(names(p), (std::vector<std::string>{"Вариант A", "Вариант B"}));
    EXPECT_EQ(p.activeVariant, 1);
    // Adding a variant leaves the live rooms as they were; the new variant starts as a copy of
    // them.
    EXPECT_EQ(p.rooms, before.rooms);
    EXPECT_EQ(p.variants[0].finishes, collectFinishes(before));
    EXPECT_EQ(p.variants[1].finishes, collectFinishes(before));

    EXPECT_TRUE(p.addVariant("Дорогой"));
    EXPECT_EQ(names(p).back(), "Дорогой");
    EXPECT_EQ(p.activeVariant, 2);
}

TEST(FinishVariants, DefaultNameTakesTheFirstFreeLetterThenTheCount)
{
    Project p;
    // The gap at B must be filled even though a later letter is already taken.
    p.variants = {{"Вариант A", {}}, {"Вариант C", {}}};
    EXPECT_EQ(defaultVariantName(p), "Вариант B");

    p.variants.clear();
    // Uses up all 26 letters, so the default name falls back to the number of variants plus one.
    for (char c = 'A'; c <= 'Z'; ++c) p.variants.push_back({"Вариант " + std::string(1, c), {}});
    EXPECT_EQ(defaultVariantName(p), "Вариант 27");
}

TEST(FinishVariants, SwitchingStoresEditsAndRestoresThem)
{
    Project p = twoRooms();
    p.addVariant("");
    p.rooms[0].finishes["floor"] = tiled("T2");  // edited in variant B

    // Taken after the edit in B, so the comparison also shows that a refused switch does not store
    // pending edits.
    const Project beforeNoop = p;
    EXPECT_FALSE(p.switchVariant(1));  // already current
    EXPECT_FALSE(p.switchVariant(2));
    EXPECT_FALSE(p.switchVariant(-1));
    EXPECT_EQ(p, beforeNoop);

    ASSERT_TRUE(p.switchVariant(0));
    EXPECT_EQ(p.activeVariant, 0);
    EXPECT_EQ(floorSku(p, 0), "T1");
    // Leaving B wrote the live edit into its stored finishes, which is what allows the switch back
    // below to restore it.
    EXPECT_EQ(p.variants[1].finishes.at("r1").at("floor").skuSlots[0], "T2");

    ASSERT_TRUE(p.switchVariant(1));
    EXPECT_EQ(floorSku(p, 0), "T2");
}

TEST(FinishVariants, RoomAddedLaterKeepsItsFinishesWhenSwitching)
{
    Project p = twoRooms();
    p.addVariant("");
    // Neither stored variant knows this room. A room without a stored entry must keep its live
    // finishes instead of being cleared.
    p.rooms.push_back(room("r3", "T9"));
    ASSERT_TRUE(p.switchVariant(0));
    EXPECT_EQ(floorSku(p, 2), "T9");
}

TEST(FinishVariants, RemovingAdjustsTheCurrentVariant)
{
    struct Case {
        int current;
        int removed;
        std::vector<std::string> names;
        int active;
        std::string r1Floor;
    };
    const Case cases[] = {
        {0, 0, {"Вариант B", "Вариант C"}, 0, "T2"},  // current 0 goes: variant 1 becomes current first
        {2, 0, {"Вариант B", "Вариант C"}, 1, "T3"},  // the former variant 2 is now index 1
        {1, 1, {"Вариант A", "Вариант C"}, 0, "T1"},  // a current variant other than 0 hands over to 0
        {1, 2, {"Вариант A", "Вариант B"}, 1, "T2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "current " << c.current << " removed " << c.removed);
        Project p = threeVariants();
        // The result is not checked, because switching to variant 2 returns false when it is
        // already current.
        p.switchVariant(c.current);
        ASSERT_TRUE(p.removeVariant(c.removed));
        EXPECT_EQ(names(p), c.names);
        // The index has to follow the removal: with 2 current, removing 0 moves it to 1 while the
        // floor stays "T3". Removing a variant behind the current one changes nothing.
        EXPECT_EQ(p.activeVariant, c.active);
        EXPECT_EQ(floorSku(p, 0), c.r1Floor);
    }
}

TEST(FinishVariants, RemovingOneOfTwoLeavesVariantMode)
{
    Project p = twoRooms();
    p.addVariant("");
    p.rooms[0].finishes["floor"] = tiled("T2");
    EXPECT_FALSE(p.removeVariant(2));
    EXPECT_FALSE(p.removeVariant(-1));

    ASSERT_TRUE(p.removeVariant(1));  // the current one: its rooms go back to variant A
    // A single variant has nothing to be compared with, so the list is emptied and the index
    // returns to 0.
    EXPECT_TRUE(p.variants.empty());
    EXPECT_EQ(p.activeVariant, 0);
    EXPECT_EQ(floorSku(p, 0), "T1");

    // Starts again from a project without variants, so this call makes both A and B from the live
    // "T1" rooms.
    p.addVariant("");
    p.rooms[0].finishes["floor"] = tiled("T2");
    ASSERT_TRUE(p.removeVariant(0));
    EXPECT_TRUE(p.variants.empty());
    // Here the removed variant was not the current one, so the live rooms keep their "T2".
    EXPECT_EQ(floorSku(p, 0), "T2");
}

TEST(FinishVariants, RenameNeedsANewNonEmptyName)
{
    Project p = twoRooms();
    p.addVariant("");
    EXPECT_FALSE(p.renameVariant(0, ""));
    // Renaming to the present name reports no change, just like an index outside the list.
    EXPECT_FALSE(p.renameVariant(0, "Вариант A"));
    EXPECT_FALSE(p.renameVariant(2, "Новый"));
    EXPECT_TRUE(p.renameVariant(0, "Новый"));
    EXPECT_EQ(p.variants[0].name, "Новый");
}

TEST(FinishVariants, CollectFinishesLetsTheLaterRoomOfAnIdWin)
{
    Project p = twoRooms();
    // Finishes are stored by room id, so two rooms with one id share a single entry and the last
    // one read decides it.
    p.rooms[1].id = "r1";
    p.rooms[1].finishes["floor"] = tiled("T2");
    const RoomFinishes all = collectFinishes(p);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.at("r1").at("floor").skuSlots[0], "T2");
}

TEST(FinishVariants, ProjectForVariantLeavesTheProjectAlone)
{
    const Project p = threeVariants();
    const Project other = projectForVariant(p, 0);
    EXPECT_EQ(floorSku(other, 0), "T1");
    EXPECT_EQ(other.activeVariant, 0);
    EXPECT_EQ(p.activeVariant, 2);
    EXPECT_EQ(floorSku(p, 0), "T3");

    // The current variant's stored finishes are stale; its live rooms stand for it.
    const Project current = projectForVariant(p, 2);
    EXPECT_EQ(floorSku(current, 0), "T3");
    // An index outside the list returns an unchanged copy, not an error.
    EXPECT_EQ(projectForVariant(p, 7), p);
}

TEST(FinishVariants, RowDiffersComparesNeighbours)
{
    struct Case {
        std::vector<std::int64_t> values;
        bool differs;
    };
    const Case cases[] = {{{}, false}, {{5}, false}, {{5, 5, 5}, false}, {{5, 5, 6}, true}, {{0, 1}, true}};
    // Fewer than two values cannot differ, so an empty row and a single-value row both count as
    // equal.
    for (const Case& c : cases) EXPECT_EQ(rowDiffers({"k", "n", "tile", c.values}), c.differs);
}

namespace {

Sku tile(const std::string& id, std::int64_t perM2)
{
    Sku sku;
    sku.id = id;
    sku.name = "Плитка " + id;
    sku.size = {600, 300};
    sku.price.perM2 = perM2;
    return sku;
}

// One room whose floor is "T1" in variant A and "T2" in variant B; works are priced, T1 has a line
// discount, and an object without an asset id gives a line without key.
struct Compared {
    Project project;
    Catalog catalog;
    EstimateSettings settings;

    Compared()
    {
        project.rooms = {room("r1", "T1")};
        Object unnamed;
        unnamed.id = "o1";
        unnamed.pos = {1000, 700, 0};
        // Variants store finishes only, so this object belongs to both of them and appears in both
        // estimates.
        project.rooms[0].objects = {unnamed};
        // Has to come before the floor is changed: this call saves "T1" as variant A, and the edit
        // after it belongs to B.
        project.addVariant("");
        project.rooms[0].finishes["floor"] = tiled("T2");
        catalog.skus = {{"T1", tile("T1", 150000)}, {"T2", tile("T2", 250000)}};
        settings.rules.works.enabled = true;
        settings.rules.works.layFloorPerM2 = 80000;
        settings.rules.skuDiscountPct["T1"] = 10.0;
    }
};

// Points into the comparison, which must outlive the result; a missing key gives a null pointer
// that callers assert on.
const ComparisonRow* findRow(const VariantComparison& c, const std::string& key)
{
    for (const ComparisonRow& row : c.rows)
        if (row.key == key) return &row;
    return nullptr;
}

const EstimateLine* findLine(const ProjectEstimate& e, const std::string& key)
{
    for (const EstimateLine& line : e.lines)
        if (line.key == key) return &line;
    return nullptr;
}

}  // namespace

TEST(FinishVariants, ComparisonOfAProjectWithoutVariantsIsEmpty)
{
    EXPECT_EQ(compareVariants(twoRooms(), Catalog{}, EstimateSettings{}), VariantComparison{});
}

TEST(FinishVariants, ComparisonLaysTheVariantLinesSideBySide)
{
    const Compared f;
    const VariantComparison c = compareVariants(f.project, f.catalog, f.settings);
    // The expected figures come from estimating each variant separately, so the test does not
    // depend on how many tiles the floor needs.
    const ProjectEstimate a = computeEstimate(projectForVariant(f.project, 0), f.catalog, f.settings);
    const ProjectEstimate b = computeEstimate(projectForVariant(f.project, 1), f.catalog, f.settings);

    EXPECT_EQ(c.names, (std::vector<std::string>{"Вариант A", "Вариант B"}));
    EXPECT_EQ(c.totals, (std::vector<std::int64_t>{a.total, b.total}));

    // Each tile appears in its own variant only; the amount is after the line discount.
    const ComparisonRow* t1 = findRow(c, "T1");
    const ComparisonRow* t2 = findRow(c, "T2");
    ASSERT_NE(t1, nullptr);
    ASSERT_NE(t2, nullptr);
    const EstimateLine* t1Line = findLine(a, "T1");
    ASSERT_NE(t1Line, nullptr);
    EXPECT_GT(t1Line->discount, 0);
    // Zero stands for a variant that has no such line, so every row has one value per variant.
    EXPECT_EQ(t1->values, (std::vector<std::int64_t>{t1Line->sum - t1Line->discount, 0}));
    EXPECT_EQ(t2->values[0], 0);
    EXPECT_GT(t2->values[1], 0);
    EXPECT_TRUE(rowDiffers(*t1));

    // Same floor area in both: the laying work costs the same.
    const ComparisonRow* laying = findRow(c, "work:lay_floor");
    ASSERT_NE(laying, nullptr);
    EXPECT_GT(laying->values[0], 0);
    EXPECT_FALSE(rowDiffers(*laying));

    // A line without key is compared under its kind and name.
    const auto keyless = std::find_if(a.lines.begin(), a.lines.end(), [](const EstimateLine& l) { return l.key.empty(); });
    ASSERT_NE(keyless, a.lines.end());
    EXPECT_NE(findRow(c, keyless->kind + ":" + keyless->name), nullptr);

    // Tiles first, then materials, objects and works; every row of a variant adds up to its lines.
    const auto rank = [](const std::string& kind) { return kind == "tile" ? 0 : kind == "object" ? 2 : kind == "work" ? 3 : 1; };
    std::int64_t sums[2] = {0, 0};
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        // Neighbours may share a rank, so the order inside a group is left open; a kind not named
        // in `rank` counts as a material.
        if (i > 0) {
            EXPECT_LE(rank(c.rows[i - 1].kind), rank(c.rows[i].kind)) << c.rows[i].key;
        }
        sums[0] += c.rows[i].values[0];
        sums[1] += c.rows[i].values[1];
    }
    // Rows hold amounts after line discounts, hence this difference and not the total, which also
    // includes the project discount and tax. A line lost or counted twice while merging would
    // break the equality.
    EXPECT_EQ(sums[0], a.subtotal - a.lineDiscounts);
    EXPECT_EQ(sums[1], b.subtotal - b.lineDiscounts);
}
