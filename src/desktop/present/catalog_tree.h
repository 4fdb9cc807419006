#pragma once
// The widget-free model behind the catalogue panel's tree and jump bar: a tree of categories,
// factories and collections built from a flat list of catalogue entries, with counts and the filter
// that selects each node's entries, and the questions the panel asks of a built tree.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/present/asset_categories.h"

namespace qor::desktop {

/// One catalogue item as the tree sees it.
struct CatalogEntry {
    std::string id;  ///< SKU id or asset id
    std::string category;  ///< dotted category key
    std::string factory;   ///< factory key; empty when the item names no manufacturer
    std::string factoryTitle;
    std::string collection;  ///< as written; empty when none
    /// Entries of one nonzero group have equal category, factory, factory title and collection,
    /// so the tree compares the numbers instead of the texts; 0 for an entry of no group.
    std::uint64_t group = 0;
};

/// The selection of a node; an unset part matches everything, a set empty text only empty text.
struct CatalogFilter {
    /// Alone: matches entries with this key on their category path; beside a factory or collection:
    /// entries whose category resolves to this key.
    std::optional<std::string> category;
    std::optional<std::string> factory;
    std::optional<std::string> collection;

    friend bool operator==(const CatalogFilter&, const CatalogFilter&) = default;
};

/// Node kinds, in the order siblings of different kinds are sorted.
inline constexpr std::int32_t kRootNode = 0;
inline constexpr std::int32_t kCategoryNode = 1;
inline constexpr std::int32_t kFactoryNode = 2;
inline constexpr std::int32_t kCollectionNode = 3;

/// Grouping of `catalogTree`: category path, factory, collection; or factory, collection, category.
inline constexpr int kGroupByType = 0;
inline constexpr int kGroupByVendor = 1;

/// One section of the jump bar: its label, the filter of the node it jumps to and its entry count.
struct JumpEntry {
    std::string label;
    CatalogFilter filter;
    std::int32_t count = 0;
};

/// A node of the catalogue tree; it owns its children.
struct CatalogNode {
    std::int32_t kind = kRootNode;
    std::string key;  ///< category key, factory key or collection; empty for the root and "none" groups
    std::string title;
    std::int32_t count = 0;  ///< entries beneath this node
    CatalogFilter filter;    ///< the parts that lead to this node
    std::vector<CatalogNode> children;

    /// The child of this kind and key, appended with count 0 when there is none yet.
    CatalogNode& child(std::int32_t kind, const std::string& key, const std::string& title, const CatalogFilter& filter);
    /// The first node of this subtree (pre-order) whose filter equals the given one, or null.
    const CatalogNode* find(const CatalogFilter& filter) const;
    /// Whether the entry falls under the filter.
    static bool containsItem(const CatalogFilter& filter, const CatalogEntry& entry,
                             const std::vector<Category>& dictionary);
    /// Appends the category sections of the jump bar below this node: sub-categories before their parent.
    void collectCategoryJumps(std::vector<JumpEntry>& out) const;
};

/// The whole tree of the entries, rooted at "Весь каталог", in `kGroupByType` or `kGroupByVendor`.
/// Siblings go by kind, categories by dictionary position, groups without a key last, then by
/// folded title, equal ones in the order of their first entries; a node's title comes from its first
/// entry; in the grouping by factory a collection of one category shows no category level.
CatalogNode catalogTree(const std::vector<CatalogEntry>& entries, const std::vector<Category>& dictionary,
                        int grouping);
/// `catalogTree` of entries held elsewhere.
CatalogNode catalogTreeOf(std::span<const CatalogEntry* const> entries, const std::vector<Category>& dictionary,
                          int grouping);
/// Builds `catalogTreeOf` trees and keeps what a build learned of the nodes for the next one: their
/// filters, titles and sort order, and the nodes the texts of an entry lead to. The trees of
/// successive searches over one catalogue share most of their nodes, so a build mostly counts.
class CatalogTreeBuilder {
public:
    CatalogTreeBuilder();
    ~CatalogTreeBuilder();
    CatalogTreeBuilder(const CatalogTreeBuilder&) = delete;
    CatalogTreeBuilder& operator=(const CatalogTreeBuilder&) = delete;

    /// Equals `catalogTreeOf` of the same arguments.
    CatalogNode build(std::span<const CatalogEntry* const> entries, const std::vector<Category>& dictionary, int grouping);

private:
    struct Memo;
    static CatalogNode build(Memo& memo, std::span<const CatalogEntry* const> entries,
                             const std::vector<Category>& dictionary, int grouping);
    friend CatalogNode catalogTreeOf(std::span<const CatalogEntry* const> entries, const std::vector<Category>& dictionary,
                                     int grouping);

    std::unique_ptr<Memo> memo_;
};

/// The node whose children the panel lists for a filter: the found node (or the root), stepping down
/// while it has a single child.
const CatalogNode* shownNode(const CatalogNode& root, const CatalogFilter& filter);
/// The nodes from the root down to the node with this filter; empty when there is none.
std::vector<const CatalogNode*> nodePath(const CatalogNode& root, const CatalogFilter& filter);
/// The filter of the deepest node that holds the entry: the place whose rows list the entry itself.
CatalogFilter itemPlace(const CatalogNode& root, const CatalogEntry& entry, const std::vector<Category>& dictionary);
/// The jump bar: category sections when the tree groups by type, else one section per initial
/// letter run of the factories.
std::vector<JumpEntry> jumpEntries(const CatalogNode& root);
/// The initial letter of a title in capitals, "#" for a digit, a sign or an empty title.
std::string jumpLetter(std::string_view title);
/// The key form of a manufacturer name: blanks at the ends dropped, the rest folded.
std::string trim(std::string_view text);

}  // namespace qor::desktop
