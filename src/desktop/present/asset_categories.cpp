/*
 * Maps dotted category keys onto the entries of a dictionary, scanned from the front at each
 * lookup. `resolveCategory` shortens a key until an entry matches; the path and title lookups
 * start from its result, and the tab is chosen from the first key of the path. The last two
 * functions derive a key from a record without consulting the dictionary, so their result may
 * still need resolving.
 */
#include "desktop/present/asset_categories.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "model/asset.h"
#include "model/sku.h"

namespace qor::desktop {
namespace {

constexpr std::size_t kMaxPathKeys = 8;  // a parent loop in a dictionary file ends here

// Kinds of catalogue objects that name no category, and the category they go under.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kKindCategories{{
    {"toilet", "plumbing.toilet"},
    {"basin", "plumbing.sink"},
    {"bath", "plumbing.bath"},
    {"shower_tray", "plumbing.shower_tray"},
    {"mixer", "plumbing.mixer"},
    {"radiator", "plumbing.towel_warmer"},
    {"vanity", "furniture.vanity"},
    {"mirror", "furniture.mirror"},
    {"washer", "appliance.washer"},
    {"dryer", "appliance.dryer"},
}};

bool isOneOf(std::string_view key, std::initializer_list<std::string_view> keys)
{
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

}  // namespace

// The pointer leads into the vector, so it is good only until the vector changes.
const Category* findCategory(const std::vector<Category>& dictionary, std::string_view key)
{
    for (const Category& c : dictionary)
        if (c.key == key) return &c;
    return nullptr;
}

std::string resolveCategory(const std::vector<Category>& dictionary, std::string_view key)
{
    while (!key.empty()) {
        if (findCategory(dictionary, key)) return std::string(key);
        const std::size_t dot = key.rfind('.');
        // With only "plumbing" in the dictionary, "plumbing.sink" fails once and then matches. The
        // no-dot case needs its own branch: substr(0, npos) would return the whole key and loop
        // forever.
        key = dot == std::string_view::npos ? std::string_view() : key.substr(0, dot);
    }
    return "other";
}

std::vector<std::string> categoryPath(const std::vector<Category>& dictionary, std::string_view key)
{
    std::vector<std::string> path;
    const Category* entry = findCategory(dictionary, resolveCategory(dictionary, key));
    while (entry && path.size() < kMaxPathKeys) {
        path.insert(path.begin(), entry->key);
        if (entry->parent.empty()) break;
        // Ancestors come from the parent field, not from the dots; a parent that has no entry ends
        // the path at its child.
        entry = findCategory(dictionary, entry->parent);
    }
    return path;
}

std::string categoryTitle(const std::vector<Category>& dictionary, std::string_view key)
{
    const Category* entry = findCategory(dictionary, resolveCategory(dictionary, key));
    // The fallback is the key as passed in, not the shorter one it resolved to.
    return entry && !entry->name.empty() ? entry->name : std::string(key);
}

std::string catalogTabOf(std::string_view key, const std::vector<Category>& dictionary)
{
    const std::vector<std::string> path = categoryPath(dictionary, key);
    // This view points into `path`, which must stay alive through the comparisons below.
    const std::string_view top = path.empty() ? std::string_view("other") : std::string_view(path.front());
    if (isOneOf(top, {"tile", "mosaic", "grout", "adhesive", "profile"})) return "tile";
    if (isOneOf(top, {"furniture", "lighting", "textile", "decor"})) return "interior";
    return "asset";
}

std::string assetKindCategory(const model::Asset& asset)
{
    if (!asset.category.empty()) return asset.category;
    for (const auto& [kind, category] : kKindCategories)
        if (kind == asset.kind) return std::string(category);
    return "other";
}

std::string tileCategoryKey(const model::Sku& sku)
{
    if (!sku.category.empty()) return sku.category;
    if (sku.kind == "tile") {
        if (sku.material == "mosaic") return "mosaic";
        // Ceramic gives "tile.ceramic", while a material not named here falls through to plain
        // "tile".
        if (sku.material == "porcelain" || sku.material == "ceramic") return "tile." + sku.material;
        return "tile";
    }
    if (isOneOf(sku.kind, {"grout", "adhesive", "profile"})) return sku.kind;
    return "other";
}

}  // namespace qor::desktop
