#include "desktop/present/catalog_tree.h"

#include <algorithm>

#include "base/translation.h"
#include "store/package_format.h"

namespace qor::desktop {
namespace {

std::string factoryTitle(const CatalogEntry& entry)
{
    return entry.factory.empty() ? tr("Без фабрики") : entry.factoryTitle;
}

std::string collectionTitle(const CatalogEntry& entry)
{
    return entry.collection.empty() ? tr("Без коллекции") : entry.collection;
}

// Category path, then factory, then collection; without a category path the factory hangs under the
// root with no category in its filter.
void insertByType(CatalogNode& root, const CatalogEntry& entry, const std::vector<Category>& dictionary)
{
    CatalogFilter filter;
    CatalogNode* node = &root;
    for (const std::string& key : categoryPath(dictionary, entry.category)) {
        filter.category = key;
        node = &node->child(kCategoryNode, key, categoryTitle(dictionary, key), filter);
        ++node->count;
    }
    filter.factory = entry.factory;
    node = &node->child(kFactoryNode, entry.factory, factoryTitle(entry), filter);
    ++node->count;
    filter.collection = entry.collection;
    node = &node->child(kCollectionNode, entry.collection, collectionTitle(entry), filter);
    ++node->count;
}

// Factory, then collection, then the resolved category alone (no category path).
void insertByVendor(CatalogNode& root, const CatalogEntry& entry, const std::vector<Category>& dictionary)
{
    CatalogFilter filter;
    filter.factory = entry.factory;
    CatalogNode* node = &root.child(kFactoryNode, entry.factory, factoryTitle(entry), filter);
    ++node->count;
    filter.collection = entry.collection;
    node = &node->child(kCollectionNode, entry.collection, collectionTitle(entry), filter);
    ++node->count;
    const std::string key = resolveCategory(dictionary, entry.category);
    filter.category = key;
    node = &node->child(kCategoryNode, key, categoryTitle(dictionary, key), filter);
    ++node->count;
}

std::size_t dictionaryPosition(const std::vector<Category>& dictionary, const std::string& key)
{
    const Category* entry = findCategory(dictionary, key);
    return entry ? static_cast<std::size_t>(entry - dictionary.data()) : dictionary.size();
}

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
    if (filter.category && !categoryMatches(*filter.category, filter, categoryPath(dictionary, entry.category)))
        return false;
    if (filter.factory && *filter.factory != entry.factory) return false;
    return !filter.collection || *filter.collection == entry.collection;
}

void CatalogNode::collapseLoneCategories()
{
    if (kind == kCollectionNode && children.size() == 1) children.clear();
    for (CatalogNode& c : children) c.collapseLoneCategories();
}

void CatalogNode::sortChildren(const std::vector<Category>& dictionary)
{
    const auto before = [&dictionary](const CatalogNode& a, const CatalogNode& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        if (a.kind == kCategoryNode) {
            const std::size_t pa = dictionaryPosition(dictionary, a.key);
            const std::size_t pb = dictionaryPosition(dictionary, b.key);
            if (pa != pb) return pa < pb;
        }
        if (a.key.empty() != b.key.empty()) return b.key.empty();  // the "without" groups go last
        return store::normalizeId(a.title) < store::normalizeId(b.title);  // bytes compare unsigned
    };
    std::sort(children.begin(), children.end(), before);
    for (CatalogNode& c : children) c.sortChildren(dictionary);
}

CatalogNode catalogTree(const std::vector<CatalogEntry>& entries, const std::vector<Category>& dictionary,
                        int grouping)
{
    CatalogNode root;
    root.title = tr("Весь каталог");
    for (const CatalogEntry& entry : entries) {
        ++root.count;
        if (grouping == kGroupByVendor)
            insertByVendor(root, entry, dictionary);
        else
            insertByType(root, entry, dictionary);
    }
    if (grouping == kGroupByVendor) root.collapseLoneCategories();
    root.sortChildren(dictionary);
    return root;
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

std::string trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return store::normalizeId(text.substr(first, last - first + 1));
}

}  // namespace qor::desktop
