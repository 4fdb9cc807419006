#include "desktop/present/catalog_tree.h"

#include <algorithm>

#include "store/package_format.h"

namespace qor::desktop {
namespace {

// A category alone takes in its whole subtree. Beside a factory or collection it names the level
// the entry was filed at: a factory listed next to sub-categories holds only the entries filed
// directly under the category, and its filter must not take in those of the sub-categories.
bool categoryMatches(const std::string& category, const CatalogFilter& filter, const std::vector<std::string>& path)
{
    if (filter.factory || filter.collection) return !path.empty() && path.back() == category;
    return std::find(path.begin(), path.end(), category) != path.end();
}

bool pathFindsFrom(const CatalogNode& node, const CatalogFilter& filter, std::vector<const CatalogNode*>& path)
{
    path.push_back(&node);
    if (node.filter == filter) return true;
    for (const CatalogNode& c : node.children)
        if (c.find(filter)) return pathFindsFrom(c, filter, path);
    return false;
}

}  // namespace

CatalogNode& CatalogNode::child(std::int32_t kind, const std::string& key, const std::string& title,
                                const CatalogFilter& filter)
{
    for (CatalogNode& c : children)
        if (c.kind == kind && c.key == key) return c;
    children.push_back({kind, key, title, 0, filter, {}});
    return children.back();
}

const CatalogNode* CatalogNode::find(const CatalogFilter& wanted) const
{
    if (filter == wanted) return this;
    for (const CatalogNode& c : children)
        if (const CatalogNode* hit = c.find(wanted)) return hit;
    return nullptr;
}

bool CatalogNode::containsItem(const CatalogFilter& filter, const CatalogEntry& entry,
                               const std::vector<Category>& dictionary)
{
    // The texts first: most entries fail there, before their category path is made.
    if (filter.factory && *filter.factory != entry.factory) return false;
    if (filter.collection && *filter.collection != entry.collection) return false;
    return !filter.category || categoryMatches(*filter.category, filter, categoryPath(dictionary, entry.category));
}

const CatalogNode* shownNode(const CatalogNode& root, const CatalogFilter& filter)
{
    const CatalogNode* node = root.find(filter);
    if (!node) node = &root;
    while (node->children.size() == 1) node = &node->children.front();
    return node;
}

std::vector<const CatalogNode*> nodePath(const CatalogNode& root, const CatalogFilter& filter)
{
    std::vector<const CatalogNode*> path;
    if (!pathFindsFrom(root, filter, path)) path.clear();
    return path;
}

CatalogFilter itemPlace(const CatalogNode& root, const CatalogEntry& entry, const std::vector<Category>& dictionary)
{
    const CatalogNode* node = &root;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (const CatalogNode& c : node->children)
            if (CatalogNode::containsItem(c.filter, entry, dictionary)) {
                node = &c;
                deeper = true;
                break;
            }
    }
    return node->filter;
}

std::string trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return store::normalizeId(text.substr(first, last - first + 1));
}

}  // namespace qor::desktop
