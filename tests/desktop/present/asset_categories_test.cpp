/*
 * Checks the category dictionary that sorts the catalogue: its built-in entries, the lookups on
 * it, the categories derived for items that have none, and reading a dictionary from JSON. A
 * lookup first resolves a key to a known entry by cutting segments off its end, then follows the
 * parent links of that entry to build the path, whose first element decides the tab. Parents are
 * stored explicitly and may differ from the key's prefix, so the two relations are tested apart.
 * Names pass through the active language when the dictionary is built or read, which is why one
 * test switches languages.
 */
#include "desktop/present/asset_categories.h"

#include <gtest/gtest.h>

#include "model/asset.h"
#include "model/sku.h"
#include "scoped_language.h"

namespace qor::desktop {
namespace {

std::vector<std::string> keysOf(const std::vector<Category>& dictionary)
{
    std::vector<std::string> keys;
    for (const Category& c : dictionary) keys.push_back(c.key);
    return keys;
}

// Reads a text that is expected to be valid and shows the parser's own message if it is refused.
std::vector<Category> parsed(const std::string& text)
{
    std::vector<Category> dictionary;
    std::string error;
    EXPECT_TRUE(parseCategoryDictionary(dictionary, text, error)) << error;
    return dictionary;
}

TEST(BuiltinCategories, HoldTheDisplayOrderAndParentsNotPrefixes)
{
    const std::vector<Category> dictionary = builtinCategories();
    ASSERT_EQ(dictionary.size(), 47u);
    EXPECT_EQ(dictionary.front().key, "tile");
    EXPECT_EQ(dictionary.back().key, "other");
    EXPECT_EQ(dictionary.back().name, "Прочее");
    const Category* vanity = findCategory(dictionary, "furniture.vanity");
    ASSERT_NE(vanity, nullptr);
    EXPECT_EQ(vanity->parent, "bathfurniture");
    // The result points into the dictionary passed in, so the subtraction gives the entry's
    // position in the display order. It also means the dictionary must outlive the pointer.
    EXPECT_EQ(vanity - dictionary.data(), 17);
    EXPECT_EQ(findCategory(dictionary, "textile.bedding")->name, "Постельное бельё");
    // A lookup needs the whole key; the start of a segment does not match.
    EXPECT_EQ(findCategory(dictionary, "furniture.v"), nullptr);
}

TEST(BuiltinCategories, AreTranslatedAtTheTimeOfTheCall)
{
    {
        // The language holds until the end of this block, so the check after it sees the Russian
        // name again. Names read from a file are translated too, not just the built-in ones.
        const ScopedLanguage english("en", R"({"Плитка": "Tiles", "Мои плитки": "My tiles"})");
        EXPECT_EQ(builtinCategories().front().name, "Tiles");
        EXPECT_EQ(parsed(R"({"format": "qor-categories", "version": 1,
                              "categories": [{"key": "mine", "name": "Мои плитки"}]})")
                      .front()
                      .name,
                  "My tiles");
    }
    EXPECT_EQ(builtinCategories().front().name, "Плитка");
}

TEST(CategoryLookups, ResolveToTheNearestKnownPrefixElseOther)
{
    const std::vector<Category> builtin = builtinCategories();
    const std::vector<Category> withoutOther = {{"tile", "Плитка", ""}};
    const struct {
        const std::vector<Category>* dictionary;
        std::string key;
        std::string resolved;
        std::vector<std::string> path;
    } cases[] = {
        {&builtin, "plumbing.toilet", "plumbing.toilet", {"plumbing", "plumbing.toilet"}},
        {&builtin, "plumbing.toilet.wall_hung", "plumbing.toilet", {"plumbing", "plumbing.toilet"}},
        {&builtin, "tile.porcelain.matt.big", "tile.porcelain", {"tile", "tile.porcelain"}},
        {&builtin, "furniture.vanity", "furniture.vanity", {"bathfurniture", "furniture.vanity"}},
        {&builtin, "furniture.sofa", "furniture.sofa", {"furniture", "furniture.sofa"}},
        {&builtin, "", "other", {"other"}},
        {&builtin, "kitchen", "other", {"other"}},
        {&builtin, "kitchen.sink", "other", {"other"}},
        {&builtin, "Plumbing.toilet", "other", {"other"}},  // keys compare byte-exactly
        {&builtin, ".", "other", {"other"}},
        {&withoutOther, "tile.x", "tile", {"tile"}},
        {&withoutOther, "", "other", {}},  // "other" even where the dictionary lacks it
        {&withoutOther, "kitchen", "other", {}},
    };
    // Resolving and building the path are checked on the same key, because the path has to end at
    // the resolved entry. Where that entry is missing from the dictionary, the path is empty.
    for (const auto& c : cases) {
        EXPECT_EQ(resolveCategory(*c.dictionary, c.key), c.resolved) << c.key;
        EXPECT_EQ(categoryPath(*c.dictionary, c.key), c.path) << c.key;
    }
}

TEST(CategoryLookups, TitleIsTheResolvedEntrysNameElseTheKeyGiven)
{
    const std::vector<Category> builtin = builtinCategories();
    EXPECT_EQ(categoryTitle(builtin, "plumbing.toilet.wall_hung"), "Унитазы и биде");
    EXPECT_EQ(categoryTitle(builtin, "kitchen"), "Прочее");
    const std::vector<Category> untitled = {{"tile", "", ""}};
    // With an empty name the title is the key as it was given, not the shorter key it resolved to.
    EXPECT_EQ(categoryTitle(untitled, "tile.porcelain"), "tile.porcelain");
    EXPECT_EQ(categoryTitle(untitled, "kitchen"), "kitchen");  // "other" is missing too
}

TEST(CategoryLookups, TabFollowsTheTopLevelAncestor)
{
    const std::vector<Category> builtin = builtinCategories();
    // Both furniture.bed and furniture.vanity share a prefix but not a tab, since the second sits
    // under bathfurniture. Unknown and empty keys end at "other" and so go to the asset tab.
    const std::pair<std::string, std::string> cases[] = {
        {"tile.ceramic", "tile"},      {"mosaic", "tile"},          {"grout", "tile"},
        {"adhesive.x", "tile"},        {"profile", "tile"},         {"furniture.bed", "interior"},
        {"lighting.track", "interior"}, {"textile.rug", "interior"}, {"decor.plant", "interior"},
        {"furniture.vanity", "asset"}, {"plumbing.mixer", "asset"}, {"appliance.washer", "asset"},
        {"accessory", "asset"},        {"kitchen", "asset"},        {"", "asset"},
    };
    for (const auto& [key, tab] : cases) EXPECT_EQ(catalogTabOf(key, builtin), tab) << key;
    EXPECT_EQ(catalogTabOf("tile", {}), "asset");  // no path at all: taken as "other"
}

TEST(CategoryHelpers, ObjectsWithoutCategoryTakeOneFromTheirKind)
{
    // Kinds are compared with their case, so "Toilet" is unknown. The kind "furniture" also gives
    // "other", although the dictionary has an entry of that name.
    const std::pair<std::string, std::string> cases[] = {
        {"toilet", "plumbing.toilet"},   {"basin", "plumbing.sink"},
        {"bath", "plumbing.bath"},       {"shower_tray", "plumbing.shower_tray"},
        {"mixer", "plumbing.mixer"},     {"radiator", "plumbing.towel_warmer"},
        {"vanity", "furniture.vanity"},  {"mirror", "furniture.mirror"},
        {"washer", "appliance.washer"},  {"dryer", "appliance.dryer"},
        {"furniture", "other"},          {"Toilet", "other"},
        {"other", "other"},
    };
    for (const auto& [kind, category] : cases) {
        model::Asset asset;
        asset.kind = kind;
        EXPECT_EQ(assetKindCategory(asset), category) << kind;
        // A category set on the asset wins over its kind, even where the two disagree.
        asset.category = "decor.vase";
        EXPECT_EQ(assetKindCategory(asset), "decor.vase") << kind;
    }
}

TEST(CategoryHelpers, ArticlesWithoutCategoryTakeOneFromKindAndMaterial)
{
    const struct {
        std::string kind;
        std::string material;
        std::string category;
    } cases[] = {
        {"tile", "porcelain", "tile.porcelain"}, {"tile", "ceramic", "tile.ceramic"},
        {"tile", "mosaic", "mosaic"},            {"tile", "Porcelain", "tile"},
        {"tile", "", "tile"},                    {"tile", "glass", "tile"},
        {"grout", "", "grout"},                  {"adhesive", "cement", "adhesive"},
        {"profile", "", "profile"},              {"primer", "", "other"},
        {"mosaic", "mosaic", "other"},
    };
    for (const auto& c : cases) {
        model::Sku sku;
        sku.kind = c.kind;
        sku.material = c.material;
        EXPECT_EQ(tileCategoryKey(sku), c.category) << c.kind << " " << c.material;
        sku.category = "tile.special";
        EXPECT_EQ(tileCategoryKey(sku), "tile.special");
    }
}

TEST(CategoryDictionaryFile, ReadsEntriesInOrderAndAddsOtherOnlyWhenMissing)
{
    // Members the reader does not know, such as "extra" and "x", are skipped, and a missing name
    // or parent reads as an empty string.
    const std::vector<Category> read = parsed(R"({"format": "qor-categories", "version": 1, "extra": [1],
        "categories": [{"key": "wall", "name": "Стены"}, {"key": "wall.tile", "parent": "wall", "x": 0}]})");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, "Стены");
    EXPECT_EQ(read[1].name, "");
    EXPECT_EQ(read[1].parent, "wall");
    // The added entry goes to the end with the built-in name and no parent. A file that has its
    // own "other" keeps it in its place and under its own name.
    EXPECT_EQ(read[2].key, "other");
    EXPECT_EQ(read[2].name, "Прочее");
    EXPECT_EQ(read[2].parent, "");

    EXPECT_EQ(keysOf(parsed(R"({"format": "qor-categories", "version": 1, "categories": []})")),
              std::vector<std::string>{"other"});
    const std::vector<Category> own = parsed(R"({"format": "qor-categories", "version": 1,
        "categories": [{"key": "other", "name": "Разное"}, {"key": "wall"}]})");
    EXPECT_EQ(keysOf(own), (std::vector<std::string>{"other", "wall"}));
    EXPECT_EQ(own[0].name, "Разное");
    // An object of categories gives its member values in key order.
    EXPECT_EQ(keysOf(parsed(R"({"format": "qor-categories", "version": 1,
        "categories": {"b": {"key": "second"}, "a": {"key": "first"}}})")),
              (std::vector<std::string>{"first", "second", "other"}));
}

TEST(CategoryDictionaryFile, MissingParentsEndThePathAndParentLoopsStopAtEight)
{
    const std::vector<Category> dictionary = parsed(R"({"format": "qor-categories", "version": 1, "categories": [
        {"key": "orphan", "parent": "nowhere"}, {"key": "a", "parent": "b"}, {"key": "b", "parent": "a"}]})");
    EXPECT_EQ(categoryPath(dictionary, "orphan.x"), std::vector<std::string>{"orphan"});
    // The walk goes upwards from "a" and stops after eight entries, and the path is listed from
    // the top down. It therefore starts at "b" and still ends at the entry asked for.
    EXPECT_EQ(categoryPath(dictionary, "a"), (std::vector<std::string>{"b", "a", "b", "a", "b", "a", "b", "a"}));
    // The first element, "b", belongs to no special tab, so the loop ends in the default one.
    EXPECT_EQ(catalogTabOf("a", dictionary), "asset");
}

TEST(CategoryDictionaryFile, FailuresLeaveTheDictionaryAndSayWhy)
{
    const std::string expected = "словарь категорий: ожидался qor-categories v1";
    // Just the start of the library's message, because the rest differs from case to case.
    const std::string jsonError = "словарь категорий: [json.exception.";
    const std::pair<std::string, std::string> cases[] = {
        {R"({"format": "qor-categories", "version": 2, "categories": []})", expected},
        {R"({"version": 1, "categories": []})", expected},
        {R"({"format": "qor-categories", "categories": []})", expected},
        {R"({"format": "QOR-categories", "version": 1, "categories": []})", expected},
        {R"({"format": "qor-categories", "version": true, "categories": []})", expected},
        {R"({"format": "qor-categories", "version": 1.5, "categories": []})", expected},
        {R"({"format": "qor-categories", "version": 4294967297, "categories": []})", expected},
        {R"({"format": "qor-categories", "version": "1", "categories": []})", expected},
        {"", jsonError},
        {"{\"format\": \"qor-categories\", \"version\": 1, \"categories\": [] // note\n}", jsonError},
        {R"(["qor-categories"])", jsonError},
        {R"({"format": 1, "version": 1, "categories": []})", jsonError},
        {R"({"format": "qor-categories", "version": 1})", jsonError},
        {R"({"format": "qor-categories", "version": 1, "categories": ["tile"]})", jsonError},
        {R"({"format": "qor-categories", "version": 1, "categories": [{"name": "Плитка"}]})", jsonError},
        {R"({"format": "qor-categories", "version": 1, "categories": [{"key": 5}]})", jsonError},
        {R"({"format": "qor-categories", "version": 1, "categories": [{"key": "a", "name": null}]})", jsonError},
        {R"({"format": "qor-categories", "version": 1, "categories": [{"key": "a", "parent": ["b"]}]})", jsonError},
        {R"({"format": "qor-categories", "version": 1, "categories": [{"key": "a"}, 7]})", jsonError},
    };
    for (const auto& [text, message] : cases) {
        // Filled beforehand, so that a failure which cleared or partly replaced the contents would
        // change the count of 47.
        std::vector<Category> dictionary = builtinCategories();
        std::string error;
        EXPECT_FALSE(parseCategoryDictionary(dictionary, text, error)) << text;
        EXPECT_EQ(error.substr(0, message.size()), message) << text;
        EXPECT_EQ(dictionary.size(), 47u) << text;
    }
}

}  // namespace
}  // namespace qor::desktop
