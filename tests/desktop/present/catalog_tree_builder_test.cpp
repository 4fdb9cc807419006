#include "desktop/present/catalog_tree.h"

#include <gtest/gtest.h>

namespace qor::desktop {
namespace {

std::string part(const std::optional<std::string>& value) { return value ? "=" + *value : "~"; }

void dumpInto(const CatalogNode& node, int depth, std::string& out)
{
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::to_string(node.kind) + " [" + node.key + "] " +
           node.title + " (" + std::to_string(node.count) + ") " + part(node.filter.category) + "|" +
           part(node.filter.factory) + "|" + part(node.filter.collection) + "\n";
    for (const CatalogNode& c : node.children) dumpInto(c, depth + 1, out);
}

// Every part of every node: kind, key, title, count and filter, in the children's order.
std::string dump(const CatalogNode& root)
{
    std::string out;
    dumpInto(root, 0, out);
    return out;
}

// Two factories of one key under different titles (the first entry titles it), collections whose
// titles fold alike, a collection of two categories, entries without factory or collection,
// plumbing with sub-categories, and groups.
std::vector<CatalogEntry> storeEntries()
{
    return {
        {"1", "tile.porcelain", "alfa", "Alfa", "Stone", 1}, {"2", "tile.porcelain", "alfa", "Alfa", "Stone", 1},
        {"3", "tile", "alfa", "Alfa", "stone", 2},           {"4", "tile", "alfa", "Zeta Alfa", "Wood", 3},
        {"5", "mosaic", "beta", "Beta", "Sea", 4},           {"6", "tile", "beta", "Beta", "Sea", 5},
        {"7", "tile", "", "", "", 0},                        {"8", "plumbing.toilet", "roca", "Roca", "Gap", 0},
        {"9", "plumbing", "roca", "Roca", "", 0},            {"10", "plumbing.sink", "roca", "ROCA", "Gap", 0},
        {"11", "tile", "alfa", "Alfa", "Wood", 6},           {"12", "kitchen.hood", "gamma", "Гамма", "Ёж", 0},
        {"13", "tile", "gamma", "Гамма", "еж", 0},
    };
}

// One builder kept over a sequence of searches, sort orders, groupings, a dictionary with other
// titles, a refreshed catalogue (a collection renamed, a group number now naming other texts) and
// many groups, renumbered, makes at every step the tree a fresh build makes.
TEST(CatalogTreeBuilder, KeptBuilderMakesTheTreeOfAFreshBuildAtEveryStep)
{
    const std::vector<CatalogEntry> all = storeEntries();
    std::vector<CatalogEntry> refreshed = all;
    refreshed[3].collection = "Wood II";
    refreshed[0].group = refreshed[1].group = 5;
    refreshed[5].group = 1;
    refreshed.push_back({"14", "tile", "delta", "Delta", "Sea", 7});
    std::vector<Category> renamed = builtinCategories();
    for (Category& c : renamed)
        if (c.key == "tile.porcelain") c.name = "Гранит";
    const std::vector<Category> dictionary = builtinCategories();
    // Many groups, and then the same entries with the group numbers shifted by one.
    std::vector<CatalogEntry> many, shifted;
    std::vector<int> manyIds;
    for (int i = 100; i < 400; ++i) {
        const std::string factory = "f" + std::to_string(i % 15);
        many.push_back({std::to_string(i), "tile", factory, "F" + factory, "c" + std::to_string(i % 150),
                        static_cast<std::uint64_t>(i % 150 + 1)});
        manyIds.push_back(i);
    }
    shifted = many;
    for (CatalogEntry& e : shifted) e.group = e.group % 150 + 1;
    struct Step {
        const char* what;
        const std::vector<CatalogEntry>* entries;
        std::vector<int> ids;
        const std::vector<Category>* words;
        int grouping;
    };
    const std::vector<int> everything = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const std::vector<Step> steps = {
        {"all by type", &all, everything, &dictionary, kGroupByType},
        {"all by factory", &all, everything, &dictionary, kGroupByVendor},
        {"other title first", &all, {4, 11, 3, 1, 5}, &dictionary, kGroupByVendor},
        {"other title first by type", &all, {4, 11, 3, 1, 5}, &dictionary, kGroupByType},
        {"folded twins reversed", &all, {13, 12, 3, 1, 10, 8}, &dictionary, kGroupByVendor},
        {"folded twins reversed by type", &all, {13, 12, 3, 1, 10, 8}, &dictionary, kGroupByType},
        {"one article", &all, {9}, &dictionary, kGroupByType},
        {"nothing found", &all, {}, &dictionary, kGroupByVendor},
        {"category titles changed", &all, everything, &renamed, kGroupByType},
        {"catalogue refreshed", &refreshed, {14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, &renamed, kGroupByType},
        {"catalogue refreshed by factory", &refreshed, {1, 2, 6, 14, 4}, &renamed, kGroupByVendor},
        {"many groups", &many, manyIds, &dictionary, kGroupByVendor},
        {"many groups by type", &many, manyIds, &dictionary, kGroupByType},
        {"many groups renumbered", &shifted, manyIds, &dictionary, kGroupByVendor},
        {"all again", &all, everything, &dictionary, kGroupByVendor},
    };
    CatalogTreeBuilder kept;
    for (const Step& step : steps) {
        std::vector<const CatalogEntry*> entries;
        for (const int id : step.ids)
            for (const CatalogEntry& e : *step.entries)
                if (e.id == std::to_string(id)) entries.push_back(&e);
        EXPECT_EQ(dump(kept.build(entries, *step.words, step.grouping)), dump(catalogTreeOf(entries, *step.words, step.grouping)))
            << step.what;
    }
}

// Siblings whose titles fold alike keep the order of their first entries, also beyond the few
// siblings a plain sort leaves in place; a kept builder follows when that order turns round.
TEST(CatalogTreeBuilder, AlikeTitlesGoInTheOrderOfTheirFirstEntries)
{
    std::vector<CatalogEntry> all;
    for (int i = 0; i < 24; ++i)
        all.push_back({std::to_string(i), "tile", "f" + std::to_string(i), i % 2 ? "Фабрика" : "фабрика", "c"});
    std::vector<const CatalogEntry*> forward;
    for (const CatalogEntry& e : all) forward.push_back(&e);
    std::vector<const CatalogEntry*> backward(forward.rbegin(), forward.rend());
    CatalogTreeBuilder kept;
    for (const auto* order : {&forward, &backward, &forward}) {
        const CatalogNode root = kept.build(*order, builtinCategories(), kGroupByVendor);
        ASSERT_EQ(root.children.size(), all.size());
        for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(root.children[i].key, (*order)[i]->factory) << i;
    }
}

}  // namespace
}  // namespace qor::desktop
