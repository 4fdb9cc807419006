/*
 * Checks the flat list of jump targets made from a catalogue tree, with the label, count and
 * filter of each. Entries go through catalogTree and then jumpEntries, grouped either by type,
 * which gives a target per category, or by vendor, which gives one per initial letter. The letter
 * rule is also tested alone through jumpLetter.
 */
#include <gtest/gtest.h>

#include "desktop/present/catalog_tree.h"

namespace qor::desktop {
namespace {

// All entries share one id and have no collection, so the results here rest on category and
// factory alone.
CatalogEntry entry(std::string category, std::string factory, std::string title)
{
    return {"id", std::move(category), std::move(factory), std::move(title), ""};
}

// Drops the filters, so that one comparison covers the order, labels and counts of the whole list.
std::vector<std::pair<std::string, int>> labelsAndCounts(const std::vector<JumpEntry>& jumps)
{
    std::vector<std::pair<std::string, int>> out;
    for (const JumpEntry& j : jumps) out.emplace_back(j.label, j.count);
    return out;
}

TEST(JumpEntries, ByTypeListLeafCategoriesAndParentsWithOwnFactoriesAfterTheirChildren)
{
    const std::vector<CatalogEntry> entries = {
        entry("tile.porcelain", "k", "Kerama"), entry("tile.ceramic.x", "k", "Kerama"),
        entry("plumbing.toilet", "r", "Roca"),  entry("plumbing", "r", "Roca"),
        entry("plumbing.sink", "r", "Roca"),    entry("plumbing.toilet", "", ""),
        entry("grout", "c", "Ceresit"),
    };
    const std::vector<JumpEntry> jumps = jumpEntries(catalogTree(entries, builtinCategories(), kGroupByType));
    // Plumbing has an entry of its own, so it follows its children and counts them too: 1 sink, 2
    // toilets and 1 of its own make 4. No entry sits directly in tile, so that parent has no
    // target. The toilet without a factory still counts.
    EXPECT_EQ(labelsAndCounts(jumps), (std::vector<std::pair<std::string, int>>{{"Керамогранит", 1},
                                                                                {"Керамическая плитка", 1},
                                                                                {"Затирка", 1},
                                                                                {"Раковины", 1},
                                                                                {"Унитазы и биде", 2},
                                                                                {"Сантехника", 4}}));
    EXPECT_EQ(jumps[4].filter, (CatalogFilter{"plumbing.toilet", {}, {}}));
    EXPECT_EQ(jumps[5].filter, (CatalogFilter{"plumbing", {}, {}}));
}

TEST(JumpEntries, ByVendorMakeOneSectionPerRunOfInitialLetters)
{
    const std::vector<CatalogEntry> entries = {
        entry("tile", "apex", "Apex"), entry("tile", "alpha", "alpha"), entry("tile", "beta", "beta"),
        entry("tile", "1000", "1000 мелочей"), entry("tile", "ёж", "Ёж"), entry("tile", "еда", "еда"),
        entry("tile", "", ""), entry("tile", "apex", "Apex"),
    };
    const std::vector<JumpEntry> jumps = jumpEntries(catalogTree(entries, builtinCategories(), kGroupByVendor));
    // Counts are of vendors, not articles: Apex occurs twice but adds one to A, next to alpha. The
    // entry without a factory adds nothing.
    EXPECT_EQ(labelsAndCounts(jumps),
              (std::vector<std::pair<std::string, int>>{{"#", 1}, {"A", 2}, {"B", 1}, {"Е", 2}}));
    // A section's filter names its first vendor. Sorting ignores case, so alpha leads Apex.
    EXPECT_EQ(jumps[1].filter, (CatalogFilter{{}, "alpha", {}}));
    // Ё sorts as Е, so both vendors share a section and еда comes before Ёж.
    EXPECT_EQ(jumps[3].filter, (CatalogFilter{{}, "еда", {}}));
}

TEST(JumpLetter, GivesTheCapitalInitialOrHash)
{
    // Digits, punctuation, a leading space and an empty title all give the hash, while other
    // symbols, even an emoji, stand for themselves as whole UTF-8 characters.
    const std::pair<std::string, std::string> cases[] = {
        {"ёлка", "Е"},        {"Ёлка", "Е"},         {"арбат", "А"},      {"пион", "П"},
        {"рис", "Р"},         {"яблоко", "Я"},       {"Жук", "Ж"},        {"zeta", "Z"},
        {"Zeta", "Z"},        {"9 муз", "#"},        {"", "#"},           {"-x", "#"},
        {" Roca", "#"},       {"Ωmega", "Ω"},        {"€uro", "€"},       {"😀 smile", "😀"},
        {"\xE2\x82", "\xE2\x82"},  // a cut-off character gives what there is
        {"\xD0", "\xD0"},
    };
    for (const auto& [title, letter] : cases) EXPECT_EQ(jumpLetter(title), letter) << title;
}

}  // namespace
}  // namespace qor::desktop
