/*
 * Builds category trees from small entry lists and checks their shape, order, counts and filters,
 * then the lookups that run on a finished tree. Most tests pass entries and a category dictionary
 * to catalogTree, then compare a text dump of the result or nodes reached through children and
 * find. Several share one list of eight entries, so changing an entry there shifts expected counts
 * and child indexes in more than one test. Some checks compare node addresses, which holds because
 * the tree stays alive and unchanged while the pointers are used.
 */
#include "desktop/present/catalog_tree.h"

#include <gtest/gtest.h>

namespace qor::desktop {
namespace {

// Tiles, plumbing with sub-categories and a direct factory, an entry without factory and collection,
// an unknown category, a factory whose second entry brings another title, a collection of two categories.
std::vector<CatalogEntry> showroomEntries()
{
    // Fields are id, category, factory key, factory title and collection. "tile.porcelain.matt"
    // ends up in the same node as "tile.porcelain", so both tile entries count under one category.
    // The expected dumps and the child indexes below depend on this list.
    return {
        {"t1", "tile.porcelain", "kerama", "Kerama Marazzi", "Milano"},
        {"t2", "tile.porcelain.matt", "kerama", "Kerama Marazzi", "Milano"},
        {"p1", "plumbing.toilet", "roca", "Roca", "Gap"},
        {"p2", "plumbing", "roca", "Roca", ""},
        {"p3", "plumbing.sink", "", "", ""},
        {"x1", "kitchen.hood", "cersanit", "Cersanit", "Alba"},
        {"p4", "plumbing.toilet", "roca", "ROCA (другое название)", "Gap"},
        {"p5", "plumbing.mixer", "roca", "Roca", "Gap"},
    };
}

// Walks parent before children, so the lines read top down like the tree. The key is not printed;
// tests that care about it check it on the node.
void catalogTreeDumpInto(const CatalogNode& node, int depth, std::string& out)
{
    // Two blanks per level: "Milano" grouped by type sits at depth 4 and gets eight. The kind
    // appears as its number: 0 root, 1 category, 2 factory, 3 collection.
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::to_string(node.kind) + " " + node.title +
           " (" + std::to_string(node.count) + ")\n";
    for (const CatalogNode& c : node.children) catalogTreeDumpInto(c, depth + 1, out);
}

// The tree as indented lines "<kind> <title> (<count>)".
std::string catalogTreeDump(const CatalogNode& root)
{
    std::string out;
    catalogTreeDumpInto(root, 0, out);
    return out;
}

// Collects the nodes level by level, the root first. The result vector doubles as the work queue,
// and its pointers stay valid only as long as the tree passed in.
std::vector<const CatalogNode*> allNodes(const CatalogNode& root)
{
    std::vector<const CatalogNode*> nodes{&root};
    // The index and the size are read anew on each pass because the loop body appends to the same
    // vector; iterators would not survive its growth. The inner loop walks the node's own
    // children, which do not change.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const CatalogNode& c : nodes[i]->children) nodes.push_back(&c);
    return nodes;
}

// Passing {} leaves a part unset, while "" sets it to the empty text, which stands for entries
// without a factory or collection. The tests rely on that difference.
CatalogFilter filterOf(std::optional<std::string> category, std::optional<std::string> factory,
                       std::optional<std::string> collection)
{
    return {std::move(category), std::move(factory), std::move(collection)};
}

TEST(CatalogTree, WithoutEntriesIsTheRootAlone)
{
    for (int grouping : {kGroupByType, kGroupByVendor}) {
        const CatalogNode root = catalogTree({}, builtinCategories(), grouping);
        EXPECT_EQ(catalogTreeDump(root), "0 Весь каталог (0)\n");
        EXPECT_EQ(root.key, "");
        EXPECT_EQ(root.filter, CatalogFilter{});
        EXPECT_TRUE(jumpEntries(root).empty());
    }
}

TEST(CatalogTree, ByTypeNestsCategoryPathFactoryAndCollectionInSortOrder)
{
    // Sub-categories come before the factory filed directly in "plumbing", and they keep
    // dictionary order: "Смесители" precedes "Раковины" although its title sorts later. The
    // unknown "kitchen.hood" lands in "Прочее".
    const CatalogNode root = catalogTree(showroomEntries(), builtinCategories(), kGroupByType);
    EXPECT_EQ(catalogTreeDump(root), R"(0 Весь каталог (8)
  1 Плитка (2)
    1 Керамогранит (2)
      2 Kerama Marazzi (2)
        3 Milano (2)
  1 Сантехника (5)
    1 Смесители (1)
      2 Roca (1)
        3 Gap (1)
    1 Раковины (1)
      2 Без фабрики (1)
        3 Без коллекции (1)
    1 Унитазы и биде (2)
      2 Roca (2)
        3 Gap (2)
    2 Roca (1)
      3 Без коллекции (1)
  1 Прочее (1)
    2 Cersanit (1)
      3 Alba (1)
)");
    const CatalogNode& plumbing = root.children[1];
    EXPECT_EQ(plumbing.key, "plumbing");
    EXPECT_EQ(plumbing.filter, filterOf("plumbing", {}, {}));
    // Steps through toilets, Roca and Gap. The filter names the deepest category alone, not the
    // path of categories above it.
    EXPECT_EQ(plumbing.children[2].children[0].children[0].filter, filterOf("plumbing.toilet", "roca", "Gap"));
    // The sink entry has neither factory nor collection, so the node key is empty and the
    // collection's filter holds two set but empty parts rather than unset ones.
    const CatalogNode& noFactory = plumbing.children[1].children[0];
    EXPECT_EQ(noFactory.key, "");
    EXPECT_EQ(noFactory.children[0].filter, filterOf("plumbing.sink", "", ""));
}

TEST(CatalogTree, ByVendorShowsCategoriesOnlyWhereACollectionHoldsTwo)
{
    // "Gap" holds toilets and a mixer, so it gets category children. "Milano" has two different
    // category texts, but both resolve to "tile.porcelain", so it stays a leaf.
    const CatalogNode root = catalogTree(showroomEntries(), builtinCategories(), kGroupByVendor);
    EXPECT_EQ(catalogTreeDump(root), R"(0 Весь каталог (8)
  2 Cersanit (1)
    3 Alba (1)
  2 Kerama Marazzi (2)
    3 Milano (2)
  2 Roca (4)
    3 Gap (3)
      1 Смесители (1)
      1 Унитазы и биде (2)
    3 Без коллекции (1)
  2 Без фабрики (1)
    3 Без коллекции (1)
)");
    const CatalogNode& gap = root.children[2].children[0];
    EXPECT_EQ(gap.filter, filterOf({}, "roca", "Gap"));
    EXPECT_EQ(gap.children[1].filter, filterOf("plumbing.toilet", "roca", "Gap"));
    // A collection with a single category leaves the category unset in its filter instead of
    // naming the one it holds.
    EXPECT_EQ(root.children[0].children[0].filter, filterOf({}, "cersanit", "Alba"));
}

TEST(CatalogTree, EveryNodeCountsExactlyTheEntriesItsFilterContains)
{
    // The factory filed directly under "plumbing" beside its sub-categories, and the collection "Gap"
    // of two categories, count only their own entries; so must their filters.
    const std::vector<Category> dictionary = builtinCategories();
    std::vector<CatalogEntry> entries = showroomEntries();
    entries.push_back({"p6", "plumbing", "roca", "Roca", "Gap"});
    for (int grouping : {kGroupByType, kGroupByVendor}) {
        const CatalogNode root = catalogTree(entries, dictionary, grouping);
        for (const CatalogNode* node : allNodes(root)) {
            int contained = 0;
            // Counts by brute force: containsItem adds 0 or 1 per entry. It needs the dictionary
            // the tree was built with, since entry categories are resolved through it.
            for (const CatalogEntry& e : entries) contained += CatalogNode::containsItem(node->filter, e, dictionary);
            EXPECT_EQ(node->count, contained) << grouping << " " << node->title;
        }
    }
}

TEST(CatalogTree, SortsByKindThenDictionaryThenKeyedGroupsThenFoldedTitles)
{
    // Factories directly under the root (no category path) next to categories; titles that only sort
    // right once folded; the group without a factory last although its title would come first.
    const std::vector<Category> dictionary = {{"b", "Второй", ""}, {"a", "Первый", ""}};
    const std::vector<CatalogEntry> entries = {
        {"1", "a", "f1", "Яуза", "c"},    {"2", "b", "f1", "Яуза", "c"},   {"3", "a", "", "", "c"},
        {"4", "a", "f2", "ёлочка", "c"}, {"5", "a", "f3", "Жук", "c"},    {"6", "a", "f4", "еда", "c"},
        {"7", "a", "f5", "Beta", "c"},   {"8", "a", "f6", "alpha", "c"},
    };
    const CatalogNode byType = catalogTree(entries, dictionary, kGroupByType);
    ASSERT_EQ(byType.children.size(), 2u);
    EXPECT_EQ(byType.children[0].key, "b");  // dictionary order, not title order
    std::vector<std::string> titles;
    // Factories of category "a". Folding treats "ё" as "е" and ignores case, so "ёлочка" falls
    // between "еда" and "Жук"; by raw code points "ё" would come after "я", and "Beta" before
    // "alpha".
    for (const CatalogNode& f : byType.children[1].children) titles.push_back(f.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"alpha", "Beta", "еда", "ёлочка", "Жук", "Яуза", "Без фабрики"}));

    // A dictionary without "other": the resolved "other" sorts after every known category.
    const std::vector<Category> noOther = {{"z", "Z", ""}, {"a", "A", ""}};
    const CatalogNode byVendor =
        catalogTree({{"1", "a", "f", "F", "c"}, {"2", "q", "f", "F", "c"}, {"3", "z", "f", "F", "c"}}, noOther,
                    kGroupByVendor);
    titles.clear();
    // The collection holds three categories, so they show as its children. "q" is unknown and
    // becomes "other", which has no dictionary title here and shows its key.
    for (const CatalogNode& c : byVendor.children[0].children[0].children) titles.push_back(c.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Z", "A", "other"}));
}

TEST(CatalogTree, FirstEntryTitlesAGroupAndTitlesFoldCaseAndYo)
{
    const std::vector<CatalogEntry> entries = {{"1", "tile", "ёлка", "Ёлка", ""},
                                               {"2", "tile", "елка", "ЕЛКА", ""},
                                               {"3", "tile", "ёлка", "другое", ""},
                                               {"4", "tile", "ежевика", "Ежевика", ""}};
    const CatalogNode root = catalogTree(entries, builtinCategories(), kGroupByVendor);
    ASSERT_EQ(root.children.size(), 3u);  // keys differ byte-wise, so three factories
    EXPECT_EQ(root.children[0].title, "Ежевика");
    // Both titles fold to "елка", so the check accepts the two factories in either order.
    EXPECT_EQ(root.children[1].title == "Ёлка" ? root.children[2].title : root.children[1].title, "ЕЛКА");
    // Entries 1 and 3 share the key "ёлка" and count together; the later title "другое" is
    // dropped.
    EXPECT_EQ(root.find(filterOf({}, "ёлка", {}))->count, 2);
    const std::vector<JumpEntry> jumps = jumpEntries(root);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].label, "Е");
    // Three factories fall under the letter, though there are four entries: the jump counts nodes.
    // Its filter leads to the first of them in sort order.
    EXPECT_EQ(jumps[0].count, 3);
    EXPECT_EQ(jumps[0].filter, filterOf({}, "ежевика", {}));
}

TEST(CatalogTree, UnknownCategoriesFallBackToAKnownPrefixOrOther)
{
    const std::vector<CatalogEntry> entries = {{"1", "tile.glass", "f", "F", "c"}, {"2", "", "f", "F", "c"}};
    const CatalogNode root = catalogTree(entries, builtinCategories(), kGroupByType);
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].key, "tile");
    // No node is made for the unknown "tile.glass"; the factory hangs directly under its known
    // prefix "tile".
    EXPECT_EQ(root.children[0].children[0].kind, kFactoryNode);
    EXPECT_EQ(root.children[1].key, "other");

    // Without any category path the factory hangs under the root and its filter names no category.
    const CatalogNode bare = catalogTree({{"1", "x", "f", "F", "c"}}, {{"tile", "Плитка", ""}}, kGroupByType);
    EXPECT_EQ(catalogTreeDump(bare), "0 Весь каталог (1)\n  2 F (1)\n    3 c (1)\n");
    EXPECT_EQ(bare.children[0].filter, filterOf({}, "f", {}));
}

TEST(CatalogTree, AParentLoopGivesEightCategoryLevels)
{
    const std::vector<Category> loop = {{"a", "A", "b"}, {"b", "B", "a"}};
    const CatalogNode root = catalogTree({{"1", "a", "f", "F", "c"}}, loop, kGroupByType);
    int depth = 0;
    // Follows first children down to a leaf and counts the steps. The categories name each other
    // as parent, so the build ends only because the number of levels is capped.
    for (const CatalogNode* node = &root; !node->children.empty(); node = &node->children.front()) ++depth;
    EXPECT_EQ(depth, 10);  // eight categories, the factory and the collection
}

TEST(CatalogNodeChild, FindsByKindAndKeyAndAppendsOtherwise)
{
    CatalogNode root;
    CatalogNode& first = root.child(kFactoryNode, "k", "Первый", filterOf({}, "k", {}));
    first.count = 3;
    // Title and filter of the second call differ on purpose: when kind and key match, the existing
    // node comes back with its first values and its count untouched.
    CatalogNode& again = root.child(kFactoryNode, "k", "Второй", filterOf({}, "x", {}));
    EXPECT_EQ(&again, &root.children[0]);
    EXPECT_EQ(again.title, "Первый");
    EXPECT_EQ(again.count, 3);
    EXPECT_EQ(again.filter, filterOf({}, "k", {}));
    // The same key under another kind, and the key in another case, are both new nodes. The
    // references taken above are not used after these appends.
    root.child(kCollectionNode, "k", "Коллекция", {});
    root.child(kFactoryNode, "K", "Третий", {});
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[2].count, 0);
    EXPECT_TRUE(root.children[2].children.empty());
}

TEST(CatalogNodeFind, MatchesWholeFiltersAndTellsEmptyFromUnset)
{
    const CatalogNode root = catalogTree(showroomEntries(), builtinCategories(), kGroupByType);
    EXPECT_EQ(root.find({}), &root);
    const CatalogNode* gap = root.find(filterOf("plumbing.toilet", "roca", "Gap"));
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->count, 2);
    // An empty factory part finds the factory node "Без фабрики"; the same category with the
    // factory unset finds the category node itself, as checked below.
    const CatalogNode* none = root.find(filterOf("plumbing.sink", "", {}));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->title, "Без фабрики");
    EXPECT_EQ(root.find(filterOf("plumbing.sink", {}, {}))->title, "Раковины");
    EXPECT_EQ(root.find(filterOf({}, "roca", {})), nullptr);  // only the vendor grouping has this node
    EXPECT_EQ(root.find(filterOf("plumbing.toilet", "roca", "gap")), nullptr);
}

TEST(CatalogNodeFind, ShownNodeStepsDownThroughSingleChildren)
{
    const CatalogNode root = catalogTree(showroomEntries(), builtinCategories(), kGroupByType);
    EXPECT_EQ(shownNode(root, filterOf("nothing", {}, {})), &root);
    // Porcelain, Kerama Marazzi and Milano are lone children in turn, so the walk goes down to the
    // collection. "plumbing" has four children and is shown itself.
    EXPECT_EQ(shownNode(root, filterOf("tile", {}, {}))->filter, filterOf("tile.porcelain", "kerama", "Milano"));
    EXPECT_EQ(shownNode(root, filterOf("plumbing", {}, {})), &root.children[1]);

    const std::vector<CatalogEntry> oneFactory = {{"1", "tile", "f", "F", "c"}, {"2", "tile", "f", "F", "c"}};
    const CatalogNode vendor = catalogTree(oneFactory, builtinCategories(), kGroupByVendor);
    // The unmatched filter falls back to the root, and the step down still applies: one factory,
    // then one collection.
    const CatalogNode* shown = shownNode(vendor, filterOf("nothing", {}, {}));
    EXPECT_EQ(shown->filter, filterOf({}, "f", "c"));
    EXPECT_TRUE(shown->children.empty());  // the lone category was collapsed
}

TEST(CatalogNodeFind, NodePathRunsFromTheRootToTheNode)
{
    const CatalogNode root = catalogTree(showroomEntries(), builtinCategories(), kGroupByType);
    EXPECT_EQ(nodePath(root, {}), std::vector<const CatalogNode*>{&root});
    // A filter that matches no node gives an empty path, not one holding just the root.
    EXPECT_TRUE(nodePath(root, filterOf("nothing", {}, {})).empty());
    const std::vector<const CatalogNode*> path = nodePath(root, filterOf("plumbing.toilet", "roca", "Gap"));
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path[0], &root);
    EXPECT_EQ(path[1]->key, "plumbing");
    EXPECT_EQ(path[2]->key, "plumbing.toilet");
    EXPECT_EQ(path[3]->key, "roca");
    EXPECT_EQ(path[4], root.find(filterOf("plumbing.toilet", "roca", "Gap")));
}

TEST(CatalogNodeContainsItem, ChecksEachSetPartByteExactly)
{
    const std::vector<Category> dictionary = builtinCategories();
    // Its category resolves to "plumbing.toilet", the nearest dictionary key. A category alone in
    // a filter also takes in entries of its sub-categories; with a factory or collection set
    // beside it, the resolved category must be equal.
    const CatalogEntry toilet{"p", "plumbing.toilet.wall_hung", "roca", "Roca", "Gap"};
    const CatalogEntry bare{"b", "kitchen", "", "", ""};
    const struct {
        CatalogFilter filter;
        const CatalogEntry* entry;
        bool contained;
    } cases[] = {
        {{}, &toilet, true},
        {filterOf("plumbing", {}, {}), &toilet, true},
        {filterOf("plumbing.toilet", "roca", "Gap"), &toilet, true},
        {filterOf("plumbing.toilet.wall_hung", {}, {}), &toilet, false},  // not a dictionary key
        {filterOf("plumbing", "roca", {}), &toilet, false},  // beside a factory: the level filed at
        {filterOf("plumbing", {}, "Gap"), &toilet, false},
        {filterOf("plumbing.toilet", "roca", {}), &toilet, true},
        {filterOf("plumbing.sink", {}, {}), &toilet, false},
        {filterOf({}, "Roca", {}), &toilet, false},
        {filterOf({}, {}, "gap"), &toilet, false},
        {filterOf({}, {}, ""), &toilet, false},
        {filterOf("other", "", ""), &bare, true},
        {filterOf({}, {}, "Gap"), &bare, false},
    };
    // On failure an unset part prints as "-", which keeps it apart from a part set to the empty
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(CatalogNode::containsItem(c.filter, *c.entry, dictionary), c.contained)
            << c.filter.category.value_or("-") << " " << c.filter.factory.value_or("-") << " "
            << c.filter.collection.value_or("-");
}

TEST(CatalogTrim, DropsBlanksAtTheEndsAndFolds)
{
    // Besides cutting blanks and tabs at both ends, trim lowers case and turns "ё" into "е";
    // blanks inside the text stay as they are.
    EXPECT_EQ(trim("  KERAMA Marazzi\t"), trim("kerama marazzi"));
    EXPECT_EQ(trim("  KERAMA Marazzi\t"), "kerama marazzi");
    EXPECT_EQ(trim("\tЁЛКА "), "елка");
    EXPECT_EQ(trim("a  \t b"), "a  \t b");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(trim(""), "");
}

}  // namespace
}  // namespace qor::desktop
