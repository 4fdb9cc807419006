#include "desktop/present/catalog_tree.h"

#include <gtest/gtest.h>

namespace qor::desktop {
namespace {

void catalogTreeGroupsDumpInto(const CatalogNode& node, int depth, std::string& out)
{
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::to_string(node.kind) + " " + node.key + " " +
           node.title + " (" + std::to_string(node.count) + ")\n";
    for (const CatalogNode& c : node.children) catalogTreeGroupsDumpInto(c, depth + 1, out);
}

std::string catalogTreeGroupsDump(const CatalogNode& root)
{
    std::string out;
    catalogTreeGroupsDumpInto(root, 0, out);
    return out;
}

// Entries of a group leave the tree as their texts do: interleaved, split between runs, beside
// alike entries without a group and next to a factory whose later entries bring another title.
TEST(CatalogTreeGroups, GroupedEntriesMakeTheTreeTheirTextsMake)
{
    const std::vector<CatalogEntry> plain = {
        {"1", "tile", "alfa", "Alfa", "Stone"},  {"2", "tile", "beta", "Beta", "Sea"},
        {"3", "tile", "alfa", "Alfa", "Stone"},  {"4", "tile", "alfa", "ALFA", "Wood"},
        {"5", "tile", "beta", "Beta", "Sea"},    {"6", "tile", "alfa", "Alfa", "Stone"},
        {"7", "mosaic", "beta", "Beta", "Sea"},  {"8", "tile", "", "", ""},
        {"9", "tile", "alfa", "Alfa", "Wood"},   {"10", "tile", "alfa", "Alfa", "Stone"},
    };
    std::vector<CatalogEntry> grouped = plain;
    const std::uint64_t groups[] = {1, 2, 1, 3, 2, 0, 4, 5, 6, 1};
    for (std::size_t i = 0; i < grouped.size(); ++i) grouped[i].group = groups[i];
    for (const int grouping : {kGroupByType, kGroupByVendor})
        EXPECT_EQ(catalogTreeGroupsDump(catalogTree(grouped, builtinCategories(), grouping)), catalogTreeGroupsDump(catalogTree(plain, builtinCategories(), grouping)))
            << grouping;
}

}  // namespace
}  // namespace qor::desktop
