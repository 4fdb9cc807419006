/*
 * Checks the catalogue's breadcrumb: where it stands in a tree of categories, factories and
 * collections, which levels it shows, and where going back leads. Trees come from
 * desktop::catalogTree() over small entry lists, and setTree() hands them to CatalogNav with the
 * wished place and the category list. setPath() and goBack() then move within the tree and signal
 * pathChanged, while setTree() changes the place silently. Segments and the count depend on the
 * widget's width, so tests resize it before reading them. The last test checks the plural forms of
 * the counts.
 */
#include <QThread>

#include <gtest/gtest.h>

#include "desktop/present/catalog_tree.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

using desktop::CatalogEntry;
using desktop::CatalogFilter;

// Tiles of two factories: "alfa" with collections Stone and Wood, "beta" with the one collection Sea.
desktop::CatalogNode sampleTree(const std::vector<desktop::Category>& categories)
{
    // Each entry gives an id, a category, a factory's id and name, and a collection. Places use
    // the factory's id "alfa", segments show its name "Alfa".
    const std::vector<CatalogEntry> entries{{"a1", "tile", "alfa", "Alfa", "Stone"},
                                            {"a2", "tile", "alfa", "Alfa", "Stone"},
                                            {"a3", "tile", "alfa", "Alfa", "Wood"},
                                            {"b1", "tile", "beta", "Beta", "Sea"}};
    return desktop::catalogTree(entries, categories, desktop::kGroupByType);
}

// std::nullopt leaves a level open: a place with only "tile" set is the whole category.
CatalogFilter key(std::optional<std::string> category, std::optional<std::string> factory,
                  std::optional<std::string> collection)
{
    return {std::move(category), std::move(factory), std::move(collection)};
}

TEST(CatalogNav, EmptyRootAndWidthFloor)
{
    Theme::instance().apply(1);
    CatalogNav nav(nullptr);
    nav.resize(100, 26);
    // With no tree set there is still one segment, the root, and it is the current place.
    ASSERT_EQ(nav.segments().size(), 1u);
    EXPECT_TRUE(nav.segments()[0].current);
    EXPECT_EQ(nav.segments()[0].label, QString::fromUtf8("Весь каталог"));
    EXPECT_EQ(nav.countText(), QString::fromUtf8("0 поз."));
    EXPECT_EQ(nav.segmentAt(QPointF(5, 5)), -1);
    // The hint does not go below 240, even though the widget was made 100 wide.
    EXPECT_EQ(nav.sizeHint(), QSize(240, 26));
}

TEST(CatalogNav, ParentSkipsLevelsThatShowTheSameList)
{
    Theme::instance().apply(1);
    const auto categories = desktop::builtinCategories();
    CatalogNav nav(nullptr);
    nav.resize(400, 26);
    nav.setTree(sampleTree(categories), key("tile", "beta", "Sea"), categories);
    EXPECT_EQ(nav.path(), key("tile", "beta", "Sea"));
    // Beta has one collection: its page shows the same list, so back goes to the tile category,
    // which itself is the root's only child and shows the root's list.
    EXPECT_EQ(nav.parentPath(), key("tile", std::nullopt, std::nullopt));
    int changed = 0;
    QObject::connect(&nav, &CatalogNav::pathChanged, [&changed] { ++changed; });
    // Back skips beta's own page and lands on the tile category, with one signal for the whole
    // jump.
    EXPECT_TRUE(nav.goBack());
    EXPECT_EQ(changed, 1);
    // All the entries are tiles, so going up from the category would show the same list; there is
    // nowhere left to go.
    EXPECT_FALSE(nav.parentPath());
    EXPECT_FALSE(nav.goBack());
    // A way with a back button, root and current place; the lone category is not shown.
    nav.setPath(key("tile", "alfa", "Wood"));
    const auto& segments = nav.segments();
    // The back button, the root, Alfa and Wood. Alfa is kept because it has two collections, so
    // its list differs from Wood's.
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_TRUE(segments[0].back);
    EXPECT_EQ(segments[1].label, QString::fromUtf8("Весь каталог"));
    EXPECT_EQ(segments[2].label, QStringLiteral("Alfa"));
    EXPECT_EQ(segments[3].label, QStringLiteral("Wood"));
    EXPECT_TRUE(segments[3].current);
    // Unknown places and the same place change nothing.
    nav.setPath(key("tile", "gamma", std::nullopt));
    nav.setPath(key("tile", "alfa", "Wood"));
    // One signal came from goBack() and one from the first move to Wood; the unknown factory and
    // the repeated place added none.
    EXPECT_EQ(changed, 2);
}

TEST(CatalogNav, TheWayNeverRepeatsALevel)
{
    Theme::instance().apply(1);
    // On the tiles tab the root is called «Плитка», as the category of tiles under it is.
    const auto categories = desktop::builtinCategories();
    // The mosaic entry makes the root's list longer than the tile category's, so here it is the
    // shared title that would repeat. Alfa is the sole factory with tiles and lists just what the
    // category lists.
    const std::vector<CatalogEntry> entries{{"a1", "tile", "alfa", "Alfa", "Stone"},
                                            {"a2", "tile", "alfa", "Alfa", "Wood"},
                                            {"m1", "mosaic", "beta", "Beta", "Sea"}};
    CatalogNav nav(nullptr);
    nav.resize(600, 26);
    nav.setRootTitle(QString::fromUtf8("Плитка"));
    nav.setTree(desktop::catalogTree(entries, categories, desktop::kGroupByType), key("tile", std::nullopt, std::nullopt),
                categories);
    struct Case {
        CatalogFilter place;
        QStringList labels;
    };
    // Alfa is shown while it is the current place but left out on the way to Wood, since its list
    // repeats the category's. Mosaic has a title of its own and follows the root.
    const Case cases[] = {{key("tile", std::nullopt, std::nullopt), {QString::fromUtf8("Плитка")}},
                          {key("tile", "alfa", std::nullopt), {QString::fromUtf8("Плитка"), QStringLiteral("Alfa")}},
                          {key("tile", "alfa", "Wood"), {QString::fromUtf8("Плитка"), QStringLiteral("Wood")}},
                          {key("mosaic", std::nullopt, std::nullopt),
                           {QString::fromUtf8("Плитка"), QString::fromUtf8("Мозаика")}}};
    for (const Case& c : cases) {
        // The back button is left out of the labels because it is not a level of the way.
        nav.setPath(c.place);
        QStringList labels;
        for (const CatalogNav::Segment& segment : nav.segments())
            if (!segment.back) labels << segment.label;
        EXPECT_EQ(labels, c.labels) << labels.join(QStringLiteral(" › ")).toStdString();
        EXPECT_TRUE(nav.segments().back().current);
        // The current place stays the one the way leads to.
        EXPECT_EQ(nav.segments().back().key, c.place);
    }
}

TEST(CatalogNav, FallbackClimbsThePanelsCategoryList)
{
    Theme::instance().apply(1);
    // The panel's own list files "bath.tile.special" under "bath.tile"; the built-in list knows neither.
    std::vector<desktop::Category> categories{{"bath", "Ванная", ""}, {"bath.tile", "Плитка", "bath"},
                                              {"bath.tile.special", "Особая", "bath.tile"}, {"other", "Прочее", ""}};
    const std::vector<CatalogEntry> entries{{"a", "bath.tile", "alfa", "Alfa", "X"}, {"b", "bath.tile", "beta", "Beta", "Y"},
                                            {"c", "other", "gamma", "Gamma", "Z"}};
    const desktop::CatalogNode tree = desktop::catalogTree(entries, categories, desktop::kGroupByType);
    CatalogNav nav(nullptr);
    int changed = 0;
    QObject::connect(&nav, &CatalogNav::pathChanged, [&changed] { ++changed; });
    // No entry lies in "bath.tile.special", so the tree has no such node and the place climbs to
    // its parent in the list passed here.
    nav.setTree(tree, key("bath.tile.special", std::nullopt, std::nullopt), categories);
    EXPECT_EQ(nav.path(), key("bath.tile", std::nullopt, std::nullopt));
    // A vanished collection keeps the factory; a vanished factory drops to its category.
    nav.setTree(tree, key("bath.tile", "alfa", "Gone"), categories);
    EXPECT_EQ(nav.path(), key("bath.tile", "alfa", std::nullopt));
    nav.setTree(tree, key("bath.tile", "omega", "Gone"), categories);
    EXPECT_EQ(nav.path(), key("bath.tile", std::nullopt, std::nullopt));
    nav.setTree(tree, key("nowhere", std::nullopt, std::nullopt), categories);
    // "nowhere" is not in the category list, so there is no parent to climb to and the place falls
    // to the root, a filter with no level set.
    EXPECT_EQ(nav.path(), CatalogFilter{});
    // The place changed with each setTree() above, yet without a signal; a listener has to read
    // path() after setting a tree.
    EXPECT_EQ(changed, 0);
}

TEST(CatalogNav, LongWaysShortenAfterTheRootThenLoseTheCount)
{
    Theme::instance().apply(1);
    std::vector<desktop::Category> categories{{"a", "Первая категория", ""}, {"a.b", "Вторая категория", "a"},
                                              {"a.b.c", "Третья категория", "a.b"}, {"z", "Другая", ""},
                                              {"a.x", "Соседняя", "a"}, {"a.b.y", "Соседняя 2", "a.b"}, {"other", "Прочее", ""}};
    // Each level on the way has a neighbour with entries: "z" beside "a", "a.x" beside "a.b",
    // "a.b.y" beside "a.b.c", and factory "g" beside "f". No level repeats the list above it, so
    // the full way is long enough to need shortening.
    const std::vector<CatalogEntry> entries{{"1", "a.b.c", "f", "Фабрика", "Коллекция"}, {"2", "z", "f", "Фабрика", "К"},
                                            {"3", "a.x", "f", "Фабрика", "К"}, {"4", "a.b.y", "f", "Фабрика", "К"},
                                            {"5", "a.b.c", "g", "Другая фабрика", "К"}};
    const desktop::CatalogNode tree = desktop::catalogTree(entries, categories, desktop::kGroupByType);
    CatalogNav nav(nullptr);
    nav.resize(900, 26);
    // Qt holds back resize events for a hidden widget, so it is shown before the widths change.
    nav.show();
    nav.setTree(tree, key("a.b.c", "f", std::nullopt), categories);
    const std::size_t full = nav.segments().size();
    EXPECT_FALSE(nav.countText().isEmpty());
    nav.resize(260, 26);
    ASSERT_LT(nav.segments().size(), full);
    // Segment 0 is the back button and 1 the root; the gap stands right after them, and the
    // current place stays at the end.
    EXPECT_TRUE(nav.segments()[2].elided);
    EXPECT_EQ(nav.segments()[1].label, QString::fromUtf8("Весь каталог"));
    EXPECT_TRUE(nav.segments().back().current);
    // At 120 the count gives up its room as well.
    nav.resize(120, 26);
    EXPECT_TRUE(nav.countText().isEmpty());
    // Widening again brings the count back, so what was dropped at a narrow width is not lost for
    // good.
    nav.resize(900, 26);
    EXPECT_FALSE(nav.countText().isEmpty());
}

}  // namespace
}  // namespace qor::ui

namespace qor::ui {
namespace {

// Python's babel gives the Russian categories one, few, many, many, one, few, many, many for these
// counts; the breadcrumb's factory and collection counts take the same forms.
TEST(CatalogNav, CountFormsFollowTheRussianPluralRule)
{
    struct Case {
        int n;
        const char* factories;
        const char* collections;
    };
    // One: ends in 1 but not 11. Few: ends in 2 to 4 but not 12 to 14. Many: the rest. So 21 takes
    // the form of 1 and 22 that of 2, while 111 ends in 11 and takes the form of 5.
    const Case cases[] = {{1, "фабрика", "коллекция"},   {2, "фабрики", "коллекции"},  {5, "фабрик", "коллекций"},
                          {11, "фабрик", "коллекций"},   {21, "фабрика", "коллекция"}, {22, "фабрики", "коллекции"},
                          {25, "фабрик", "коллекций"},   {111, "фабрик", "коллекций"}};
    for (const Case& c : cases) {
        const QString n = QString::number(c.n) + " ";
        // The pattern lists the forms for one, few and many, split by bars, and %n becomes the
        // number: 22 gives «22 фабрики».
        EXPECT_EQ(trPlural("%n фабрика|%n фабрики|%n фабрик", c.n), n + QString::fromUtf8(c.factories));
        EXPECT_EQ(trPlural("%n коллекция|%n коллекции|%n коллекций", c.n), n + QString::fromUtf8(c.collections));
    }
}

}  // namespace
}  // namespace qor::ui
