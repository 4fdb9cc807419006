#include "desktop/present/catalog_tree.h"

#include <algorithm>
#include <array>
#include <deque>
#include <numeric>
#include <optional>
#include <unordered_map>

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

// The tree while it is built: nodes in one stable store with their children by kind and key, so
// that finding a child is no scan of its siblings; assembled into nested nodes at the end.
class TreeBuilder {
public:
    // `expected` is about the number of nodes, so that the table of children is not grown piece by piece.
    TreeBuilder(CatalogNode root, std::size_t expected)
    {
        nodes.push_back(std::move(root));
        links.push_back({});
        links.reserve(expected);
        index.reserve(expected);
    }
    // The child of this kind and key, made with count 0 when there is none yet; as `CatalogNode::child`.
    // Its title (from `title()`) and its filter (the parent's with `part` set to the key) are made
    // only when the child is.
    template <typename Title>
    std::size_t child(std::size_t parent, std::int32_t kind, const std::string& key, Title&& title,
                      std::optional<std::string> CatalogFilter::*part)
    {
        // Alike entries come one after the other mostly: the child made last is tried before the table.
        if (const Links& up = links[parent]; up.kids > 0 && nodes[up.last].kind == kind && nodes[up.last].key == key)
            return up.last;
        const auto found = index.find(Key{parent, kind, key});
        if (found != index.end()) return found->second;
        const std::size_t made = nodes.size();
        CatalogFilter filter = nodes[parent].filter;
        filter.*part = key;
        nodes.push_back({kind, key, title(), 0, std::move(filter), {}});
        links.push_back({});
        Links& up = links[parent];
        (up.kids == 0 ? up.first : links[up.last].next) = made;
        up.last = made;
        ++up.kids;
        index.emplace(Key{parent, kind, nodes.back().key}, made);
        return made;
    }
    CatalogNode& operator[](std::size_t at) { return nodes[at]; }
    // The nested tree, children in the order they were made.
    CatalogNode take(std::size_t at = 0)
    {
        CatalogNode node = std::move(nodes[at]);
        node.children.reserve(links[at].kids);
        for (std::size_t child = links[at].first, left = links[at].kids; left > 0; child = links[child].next, --left)
            node.children.push_back(take(child));
        return node;
    }

private:
    struct Key {
        std::size_t parent;
        std::int32_t kind;
        std::string_view key;  ///< views a node's key in the store, whose elements never move
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            return std::hash<std::string_view>{}(k.key) ^ (k.parent * 0x9E3779B97F4A7C15ULL + static_cast<std::size_t>(k.kind));
        }
    };
    std::deque<CatalogNode> nodes;
    // A node's children as a list through the store: its first and last child, each child's next sibling.
    struct Links {
        std::size_t first = 0;
        std::size_t last = 0;
        std::size_t next = 0;
        std::size_t kids = 0;
    };
    std::vector<Links> links;
    std::unordered_map<Key, std::size_t, KeyHash> index;
};

// Category path, then factory, then collection; without a category path the factory hangs under the
// root with no category in its filter. `count` entries alike are inserted at once.
void insertByType(TreeBuilder& tree, const CatalogEntry& entry, const std::vector<Category>& dictionary, std::int32_t count)
{
    std::size_t node = 0;
    for (const std::string& key : categoryPath(dictionary, entry.category)) {
        node = tree.child(node, kCategoryNode, key, [&] { return categoryTitle(dictionary, key); }, &CatalogFilter::category);
        tree[node].count += count;
    }
    node = tree.child(node, kFactoryNode, entry.factory, [&] { return factoryTitle(entry); }, &CatalogFilter::factory);
    tree[node].count += count;
    node = tree.child(node, kCollectionNode, entry.collection, [&] { return collectionTitle(entry); },
                      &CatalogFilter::collection);
    tree[node].count += count;
}

// Factory, then collection, then the resolved category alone (no category path).
void insertByVendor(TreeBuilder& tree, const CatalogEntry& entry, const std::vector<Category>& dictionary, std::int32_t count)
{
    std::size_t node = tree.child(0, kFactoryNode, entry.factory, [&] { return factoryTitle(entry); }, &CatalogFilter::factory);
    tree[node].count += count;
    node = tree.child(node, kCollectionNode, entry.collection, [&] { return collectionTitle(entry); },
                      &CatalogFilter::collection);
    tree[node].count += count;
    const std::string key = resolveCategory(dictionary, entry.category);
    node = tree.child(node, kCategoryNode, key, [&] { return categoryTitle(dictionary, key); }, &CatalogFilter::category);
    tree[node].count += count;
}

// Runs of entries that lead to the same nodes (same category, factory, its title and collection),
// each with its first entry, in the order of those first entries: inserting a run at once makes
// every node from the same entry, in the same order, as inserting the entries one by one.
struct Run {
    const CatalogEntry* first = nullptr;
    std::int32_t count = 0;
};

std::vector<Run> entryRuns(std::span<const CatalogEntry* const> entries)
{
    using Key = std::array<std::string_view, 4>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            std::size_t h = 0;
            for (const std::string_view part : k) h = h * 1000003u ^ std::hash<std::string_view>{}(part);
            return h;
        }
    };
    const auto keyOf = [](const CatalogEntry& e) { return Key{e.category, e.factory, e.factoryTitle, e.collection}; };
    const auto alike = [&keyOf](const CatalogEntry& a, const CatalogEntry& b) {
        return a.group != 0 && b.group != 0 ? a.group == b.group : keyOf(a) == keyOf(b);
    };
    // Alike entries may fall into two runs (one by group, one by texts): the later run then only
    // counts into the nodes the earlier one made.
    std::vector<Run> runs;
    std::unordered_map<Key, std::size_t, KeyHash> places;
    std::unordered_map<std::uint64_t, std::size_t> groupPlaces;
    std::size_t last = 0;
    for (const CatalogEntry* entry : entries) {
        // Entries come sorted by collection mostly: the previous run is tried before the tables.
        if (!runs.empty() && alike(*runs[last].first, *entry)) {
            ++runs[last].count;
            continue;
        }
        std::size_t place = runs.size();
        if (entry->group != 0)
            place = groupPlaces.try_emplace(entry->group, runs.size()).first->second;
        else
            place = places.try_emplace(keyOf(*entry), runs.size()).first->second;
        if (place == runs.size()) runs.push_back({entry, 0});
        last = place;
        ++runs[last].count;
    }
    return runs;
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
    // The texts first: most entries fail there, before their category path is made.
    if (filter.factory && *filter.factory != entry.factory) return false;
    if (filter.collection && *filter.collection != entry.collection) return false;
    return !filter.category || categoryMatches(*filter.category, filter, categoryPath(dictionary, entry.category));
}

void CatalogNode::collapseLoneCategories()
{
    if (kind == kCollectionNode && children.size() == 1) children.clear();
    for (CatalogNode& c : children) c.collapseLoneCategories();
}

void CatalogNode::sortChildren(const std::vector<Category>& dictionary)
{
    // The keys are made once per child. The sort runs over the children's places with the same
    // comparisons as over the children, so it leaves equal children in the same order.
    struct Key {
        std::int32_t kind;
        std::size_t position;  ///< in the dictionary, categories only
        bool keyless;
        std::string title;  ///< folded
    };
    std::vector<Key> keys;
    keys.reserve(children.size());
    for (const CatalogNode& c : children)
        keys.push_back({c.kind, c.kind == kCategoryNode ? dictionaryPosition(dictionary, c.key) : 0, c.key.empty(),
                        store::normalizeId(c.title)});
    const auto before = [&keys](std::size_t i, std::size_t j) {
        const Key& a = keys[i];
        const Key& b = keys[j];
        if (a.kind != b.kind) return a.kind < b.kind;
        if (a.position != b.position) return a.position < b.position;
        if (a.keyless != b.keyless) return b.keyless;  // the "without" groups go last
        return a.title < b.title;  // bytes compare unsigned
    };
    std::vector<std::size_t> order(children.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), before);
    std::vector<CatalogNode> sorted;
    sorted.reserve(children.size());
    for (const std::size_t at : order) sorted.push_back(std::move(children[at]));
    children = std::move(sorted);
    for (CatalogNode& c : children) c.sortChildren(dictionary);
}

CatalogNode catalogTree(const std::vector<CatalogEntry>& entries, const std::vector<Category>& dictionary,
                        int grouping)
{
    std::vector<const CatalogEntry*> held;
    held.reserve(entries.size());
    for (const CatalogEntry& entry : entries) held.push_back(&entry);
    return catalogTreeOf(held, dictionary, grouping);
}

CatalogNode catalogTreeOf(std::span<const CatalogEntry* const> entries, const std::vector<Category>& dictionary,
                          int grouping)
{
    CatalogNode top;
    top.title = tr("Весь каталог");
    top.count = static_cast<std::int32_t>(entries.size());
    const std::vector<Run> runs = entryRuns(entries);
    TreeBuilder tree(std::move(top), runs.size() * 3 + 8);
    for (const Run& run : runs) {
        if (grouping == kGroupByVendor)
            insertByVendor(tree, *run.first, dictionary, run.count);
        else
            insertByType(tree, *run.first, dictionary, run.count);
    }
    CatalogNode root = tree.take();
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
