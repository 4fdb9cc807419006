// Building the catalogue tree: the entries cut into runs that lead to the same nodes, the nodes met
// so far kept with their filters, titles and sort keys, and one build's tree made from the nodes its
// runs counted into.

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>

#include "base/translation.h"
#include "desktop/present/catalog_tree.h"
#include "store/package_format.h"

namespace qor::desktop {
namespace {

// More known nodes than this and the builder starts afresh: nodes of catalogues gone by (renamed
// collections, removed factories) pile up otherwise.
constexpr std::size_t kKnownNodeCap = std::size_t(1) << 17;

// Runs of entries that lead to the same nodes (same category, factory, its title and collection),
// each with its first entry, in the order of those first entries: a run counts into the nodes at
// once, and the nodes are met in the order the entries one by one would meet them.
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
    // counts into the nodes the earlier one met first.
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

bool sameDictionary(const std::vector<Category>& a, const std::vector<Category>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Category& x, const Category& y) {
        return x.key == y.key && x.name == y.name && x.parent == y.parent;
    });
}

}  // namespace

struct CatalogTreeBuilder::Memo {
    // A node some build met, with what does not depend on the entries that lead to it.
    struct Known {
        std::int32_t kind = kRootNode;
        std::string key;
        std::string title;   ///< as first made; a factory's comes from the first entry of each build
        std::string folded;  ///< the title folded
        std::size_t position = 0;  ///< in the dictionary, categories only
        CatalogFilter filter;
        std::vector<std::uint32_t> children;  ///< in sort order unless `unsorted`
        bool unsorted = false;
    };
    struct ChildKey {
        std::uint32_t parent;
        std::int32_t kind;
        std::string_view key;  ///< views the known node's key: the deque never moves its elements
        bool operator==(const ChildKey&) const = default;
    };
    struct ChildHash {
        std::size_t operator()(const ChildKey& k) const
        {
            return std::hash<std::string_view>{}(k.key) ^ (k.parent * 0x9E3779B97F4A7C15ULL + static_cast<std::size_t>(k.kind));
        }
    };
    // The texts of an entry that choose its nodes below the root, with the grouping.
    struct PathKey {
        int grouping;
        std::string_view category, factory, collection;
        bool operator==(const PathKey&) const = default;
    };
    struct PathHash {
        std::size_t operator()(const PathKey& k) const
        {
            const std::hash<std::string_view> h;
            return ((h(k.category) * 1000003u ^ h(k.factory)) * 1000003u ^ h(k.collection)) + static_cast<std::size_t>(k.grouping);
        }
    };
    struct Path {
        std::uint32_t begin = 0;
        std::uint32_t size = 0;
    };

    std::deque<Known> known;
    std::unordered_map<ChildKey, std::uint32_t, ChildHash> childIndex;
    // A path with the texts it was worked out for, which the path keys view.
    struct PathRecord {
        std::array<std::string, 3> texts;
        Path path;
    };
    std::deque<PathRecord> pathRecords;
    std::unordered_map<PathKey, std::uint32_t, PathHash> paths;  ///< the record of each key
    std::vector<std::uint32_t> pathNodes;
    // The record last found for an entry group and grouping, in an open table probed from the
    // group's hash: a group stands for the same texts mostly, so its texts are compared instead of
    // hashed and looked up. `group` 0 marks a free slot.
    struct GroupSlot {
        std::uint64_t group = 0;
        std::int32_t grouping = 0;
        std::uint32_t record = 0;
    };
    std::vector<GroupSlot> groupSlots = std::vector<GroupSlot>(64);
    std::size_t groupsHeld = 0;
    // What the titles were made from.
    std::vector<Category> dictionary;
    std::string rootTitle, noFactory, noCollection;

    // One build, by known node: the entries counted in, the title when not the known one, and the
    // order of the first count (the order the nodes would be made in).
    std::vector<std::int32_t> count;
    std::vector<const std::string*> title;
    std::vector<std::uint32_t> met;
    std::vector<std::uint32_t> touched;
    std::vector<std::uint32_t> scratch;  ///< the children of the nodes being made, a stack
    /// For a single build: no paths are kept, and the tree takes the known nodes' texts.
    bool once = false;

    Memo() { reset(); }

    void reset()
    {
        known.clear();
        childIndex.clear();
        pathRecords.clear();
        paths.clear();
        pathNodes.clear();
        groupSlots.assign(64, GroupSlot{});
        groupsHeld = 0;
        count.clear();
        title.clear();
        met.clear();
        touched.clear();
        add(Known{});
    }

    std::uint32_t add(Known node)
    {
        known.push_back(std::move(node));
        count.push_back(0);
        title.push_back(nullptr);
        met.push_back(0);
        return static_cast<std::uint32_t>(known.size() - 1);
    }

    // Starts afresh when the dictionary, the language or the size says the known nodes are stale.
    void prepare(const std::vector<Category>& words)
    {
        std::string top = tr("Весь каталог"), factory = tr("Без фабрики"), collection = tr("Без коллекции");
        const bool sameWords = sameDictionary(dictionary, words);
        if (known.size() > kKnownNodeCap || !sameWords || top != rootTitle || factory != noFactory ||
            collection != noCollection)
            reset();
        if (!sameWords) dictionary = words;
        known[0].title = top;
        rootTitle = std::move(top);
        noFactory = std::move(factory);
        noCollection = std::move(collection);
    }

    // The child of this kind and key, made from `title()` and its parent's filter with `part` set
    // to the key when there is none yet.
    template <typename Title>
    std::uint32_t child(std::uint32_t parent, std::int32_t kind, const std::string& key, Title&& makeTitle,
                        std::optional<std::string> CatalogFilter::*part)
    {
        if (const auto found = childIndex.find(ChildKey{parent, kind, key}); found != childIndex.end())
            return found->second;
        Known node;
        node.kind = kind;
        node.key = key;
        node.title = makeTitle();
        node.folded = store::normalizeId(node.title);
        node.position = kind == kCategoryNode ? dictionaryPosition(dictionary, key) : 0;
        node.filter = known[parent].filter;
        node.filter.*part = key;
        const std::uint32_t made = add(std::move(node));
        known[parent].children.push_back(made);
        known[parent].unsorted = true;
        childIndex.emplace(ChildKey{parent, kind, known[made].key}, made);
        return made;
    }

    // Category path, then factory, then collection; without a category path the factory hangs under
    // the root with no category in its filter.
    void pathByType(const CatalogEntry& entry, std::vector<std::uint32_t>& out)
    {
        std::uint32_t node = 0;
        for (const std::string& key : categoryPath(dictionary, entry.category)) {
            node = child(node, kCategoryNode, key, [&] { return categoryTitle(dictionary, key); }, &CatalogFilter::category);
            out.push_back(node);
        }
        pathBelow(node, entry, out);
    }

    // Factory, then collection, then the resolved category alone (no category path).
    void pathByVendor(const CatalogEntry& entry, std::vector<std::uint32_t>& out)
    {
        pathBelow(0, entry, out);
        const std::string key = resolveCategory(dictionary, entry.category);
        out.push_back(child(out.back(), kCategoryNode, key, [&] { return categoryTitle(dictionary, key); },
                            &CatalogFilter::category));
    }

    void pathBelow(std::uint32_t node, const CatalogEntry& entry, std::vector<std::uint32_t>& out)
    {
        node = child(node, kFactoryNode, entry.factory, [&] { return entry.factory.empty() ? noFactory : entry.factoryTitle; },
                     &CatalogFilter::factory);
        out.push_back(node);
        out.push_back(child(node, kCollectionNode, entry.collection,
                            [&] { return entry.collection.empty() ? noCollection : entry.collection; },
                            &CatalogFilter::collection));
    }

    void pathInGrouping(const CatalogEntry& entry, int grouping, std::vector<std::uint32_t>& out)
    {
        if (grouping == kGroupByVendor)
            pathByVendor(entry, out);
        else
            pathByType(entry, out);
    }

    // The nodes below the root that the entry leads to, worked out once per texts and grouping.
    Path pathOf(const CatalogEntry& entry, int grouping)
    {
        if (once) {
            pathNodes.clear();
            pathInGrouping(entry, grouping, pathNodes);
            return {0, static_cast<std::uint32_t>(pathNodes.size())};
        }
        if (entry.group == 0) return pathRecords[recordOf(entry, grouping)].path;
        GroupSlot& slot = groupSlot(entry.group, grouping);
        if (slot.group != 0) {
            const std::array<std::string, 3>& texts = pathRecords[slot.record].texts;
            if (texts[0] == entry.category && texts[1] == entry.factory && texts[2] == entry.collection)
                return pathRecords[slot.record].path;
        }
        // A group met first, or one whose number now stands for other texts.
        const std::uint32_t record = recordOf(entry, grouping);
        GroupSlot& place = slot.group != 0 ? slot : holdGroup(entry.group, grouping);
        place = {entry.group, grouping, record};
        return pathRecords[record].path;
    }

    // The record of the entry's texts, worked out when they are new.
    std::uint32_t recordOf(const CatalogEntry& entry, int grouping)
    {
        if (const auto found = paths.find(PathKey{grouping, entry.category, entry.factory, entry.collection});
            found != paths.end())
            return found->second;
        std::vector<std::uint32_t> nodes;
        pathInGrouping(entry, grouping, nodes);
        const Path path{static_cast<std::uint32_t>(pathNodes.size()), static_cast<std::uint32_t>(nodes.size())};
        pathNodes.insert(pathNodes.end(), nodes.begin(), nodes.end());
        pathRecords.push_back({{entry.category, entry.factory, entry.collection}, path});
        const auto record = static_cast<std::uint32_t>(pathRecords.size() - 1);
        const std::array<std::string, 3>& texts = pathRecords.back().texts;
        paths.emplace(PathKey{grouping, texts[0], texts[1], texts[2]}, record);
        return record;
    }

    // The slot of the group and grouping, or the free slot where it would go.
    GroupSlot& groupSlot(std::uint64_t group, int grouping)
    {
        const std::size_t mask = groupSlots.size() - 1;
        std::size_t at = static_cast<std::size_t>((group * 2 + static_cast<std::uint64_t>(grouping)) * 0x9E3779B97F4A7C15ULL >> 20) & mask;
        while (groupSlots[at].group != 0 && (groupSlots[at].group != group || groupSlots[at].grouping != grouping))
            at = (at + 1) & mask;
        return groupSlots[at];
    }

    // A free slot for a new group, the table doubled when half full.
    GroupSlot& holdGroup(std::uint64_t group, int grouping)
    {
        if (2 * (groupsHeld + 1) > groupSlots.size()) {
            std::vector<GroupSlot> held = std::move(groupSlots);
            groupSlots.assign(held.size() * 2, GroupSlot{});
            for (const GroupSlot& slot : held)
                if (slot.group != 0) groupSlot(slot.group, slot.grouping) = slot;
        }
        ++groupsHeld;
        return groupSlot(group, grouping);
    }

    void countInto(std::uint32_t node, std::int32_t n, const std::string* factoryTitle)
    {
        if (count[node] == 0) {
            touched.push_back(node);
            met[node] = static_cast<std::uint32_t>(touched.size());
            if (known[node].kind == kFactoryNode && *factoryTitle != known[node].title) title[node] = factoryTitle;
        }
        count[node] += n;
    }

    const std::string& titleOf(std::uint32_t node) const { return title[node] ? *title[node] : known[node].title; }

    // Siblings by kind, categories by dictionary position, groups without a key last, then by
    // folded title; `sortKey` gives the parts as a tuple to compare.
    auto sortKey(std::uint32_t node) const
    {
        const Known& k = known[node];
        return std::make_tuple(k.kind, k.position, k.key.empty(), std::string_view(k.folded));
    }

    void sortKnownChildren(std::uint32_t node)
    {
        Known& k = known[node];
        if (!k.unsorted) return;
        k.unsorted = false;
        std::sort(k.children.begin(), k.children.end(), [this](std::uint32_t a, std::uint32_t b) {
            return std::make_tuple(sortKey(a), std::string_view(known[a].key)) <
                   std::make_tuple(sortKey(b), std::string_view(known[b].key));
        });
    }

    // Orders one build's children of a node as sorting the children in the order they were met
    // would: the known order holds unless a factory came out with another title or two children
    // compare equal, which then go in the order they were met.
    void orderBuilt(std::span<std::uint32_t> kids) const
    {
        bool again = std::any_of(kids.begin(), kids.end(), [this](std::uint32_t c) { return title[c] != nullptr; });
        for (std::size_t i = 1; i < kids.size() && !again; ++i) again = sortKey(kids[i - 1]) == sortKey(kids[i]);
        if (!again) return;
        std::vector<std::string> folded;
        folded.reserve(kids.size());
        for (const std::uint32_t c : kids) folded.push_back(title[c] ? store::normalizeId(*title[c]) : known[c].folded);
        std::vector<std::size_t> order(kids.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        const auto keyAt = [&](std::size_t i) {
            const Known& k = known[kids[i]];
            return std::make_tuple(k.kind, k.position, k.key.empty(), std::string_view(folded[i]), met[kids[i]]);
        };
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keyAt(a) < keyAt(b); });
        std::vector<std::uint32_t> sorted;
        sorted.reserve(kids.size());
        for (const std::size_t i : order) sorted.push_back(kids[i]);
        std::copy(sorted.begin(), sorted.end(), kids.begin());
    }

    // The node with the children this build counted into, in sort order; in the grouping by factory
    // a collection of one category shows none.
    CatalogNode make(std::uint32_t node, bool collapse)
    {
        sortKnownChildren(node);
        Known& k = known[node];
        // A single build's known nodes are done with once their node is made: their texts move.
        CatalogNode out{k.kind, {}, {}, count[node], {}, {}};
        out.title = title[node] ? *title[node] : once ? std::move(k.title) : k.title;
        out.key = once ? std::move(k.key) : k.key;
        out.filter = once ? std::move(k.filter) : k.filter;
        const std::size_t from = scratch.size();
        for (const std::uint32_t c : k.children)
            if (count[c] > 0) scratch.push_back(c);
        if (collapse && k.kind == kCollectionNode && scratch.size() - from == 1) scratch.resize(from);
        orderBuilt(std::span(scratch).subspan(from));
        out.children.reserve(scratch.size() - from);
        for (std::size_t i = from; i < scratch.size(); ++i) out.children.push_back(make(scratch[i], collapse));
        scratch.resize(from);
        return out;
    }

    void forgetBuild()
    {
        for (const std::uint32_t node : touched) {
            count[node] = 0;
            title[node] = nullptr;
            met[node] = 0;
        }
        touched.clear();
        count[0] = 0;
    }
};

CatalogTreeBuilder::CatalogTreeBuilder() : memo_(std::make_unique<Memo>()) {}

CatalogTreeBuilder::~CatalogTreeBuilder() = default;

CatalogNode CatalogTreeBuilder::build(std::span<const CatalogEntry* const> entries, const std::vector<Category>& dictionary,
                                      int grouping)
{
    return build(*memo_, entries, dictionary, grouping);
}

CatalogNode CatalogTreeBuilder::build(Memo& memo, std::span<const CatalogEntry* const> entries,
                                      const std::vector<Category>& dictionary, int grouping)
{
    memo.prepare(dictionary);
    for (const Run& run : entryRuns(entries)) {
        const Memo::Path path = memo.pathOf(*run.first, grouping);
        const std::string* factoryTitle = run.first->factory.empty() ? &memo.noFactory : &run.first->factoryTitle;
        for (std::uint32_t i = path.begin; i < path.begin + path.size; ++i)
            memo.countInto(memo.pathNodes[i], run.count, factoryTitle);
    }
    memo.count[0] = static_cast<std::int32_t>(entries.size());
    CatalogNode root = memo.make(0, grouping == kGroupByVendor);
    if (!memo.once) memo.forgetBuild();
    return root;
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
    CatalogTreeBuilder::Memo memo;
    memo.once = true;
    return CatalogTreeBuilder::build(memo, entries, dictionary, grouping);
}

}  // namespace qor::desktop
