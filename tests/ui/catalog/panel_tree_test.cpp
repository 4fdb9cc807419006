/*
 * Checks the panel's tree mode: how tree and list share the height, which settings outlive a
 * panel, how the current place is translated between groupings, and what tree rows show for local
 * and network collections. State is read back through the tree's item model, the breadcrumb and
 * QSettings. Tests with network packages install a local CatalogMirror as the global instance
 * before making a panel, and clear it at the end. The last test compares a long-lived panel with a
 * new one after every step, which would expose rows left stale by a refresh.
 */
#include <functional>
#include <tuple>

#include <QDir>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QToolButton>
#include <QTreeView>

#include "panel_fixture.h"
#include "ui/catalog/catalog_install.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/catalog/catalog_tree_view.h"
#include "ui/catalog/net_entries.h"
#include "ui/kit/form_widgets.h"
#include "ui/mirror_fixture.h"
#include "ui/settings_read.h"

namespace qor::ui::testing {
namespace {

using desktop::CatalogFilter;

// A tree row read through its index; it compares equal to null when there is no such row.
struct TreeRowRef {
    // A QModelIndex holds only until the model changes, so a row has to be looked up again after
    // the catalogue is signalled.
    QModelIndex index;
    const QModelIndex* operator->() const { return &index; }
    // Lets gtest compare a row with nullptr; C++20 derives the != that ASSERT_NE needs from this
    // operator.
    friend bool operator==(const TreeRowRef& r, std::nullptr_t) { return !r.index.isValid(); }
};

// The tree row whose title is the text, searched depth first; null when none.
TreeRowRef treeRow(CatalogPanel& panel, const QString& title)
{
    const QAbstractItemModel* model = panel.treeView()->tree()->model();
    // A std::function, because the lambda has to call itself. A row is tested before its children,
    // so the first match from the top wins when titles repeat.
    std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) -> QModelIndex {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex item = model->index(r, 0, parent);
            if (item.data(Qt::DisplayRole).toString() == title) return item;
            if (const QModelIndex below = find(item); below.isValid()) return below;
        }
        return {};
    };
    return {find(QModelIndex())};
}

class TreePanelTest : public PanelTest {
protected:
    int resets = 0;
    std::unique_ptr<CatalogPanel> treePanel()
    {
        auto panel = makePanel();
        panel->treeButton()->setChecked(true);
        QObject::connect(panel->listModel(), &CatalogModel::modelReset, [this] { ++resets; });
        return panel;
    }
    // Sets the bar's state and then calls changed() itself, so that the panel reacts to the new
    // tab.
    static void showTab(CatalogPanel& panel, const char* tab)
    {
        panel.tabBar()->setCurrent(tab);
        panel.tabBar()->changed(tab);
    }
    static void switchGrouping(CatalogPanel& panel, const char* id)
    {
        // findChild() also finds hidden widgets, so the grouping can be switched on the tiles tab,
        // where this control is not shown.
        auto* grouping = panel.treeView()->findChild<Segmented*>();
        grouping->setCurrent(id);
        grouping->changed(id);
    }
};

TEST_F(TreePanelTest, TreeModeComingBackWhileThePanelIsHiddenSharesTheHeightOnceShown)
{
    // The program starts with its catalogue panel hidden and small; the tree mode comes back then.
    QSettings().setValue("catalog/tree", true);
    // Built directly, because makePanel() would resize and show it at once. The order matters: the
    // tree mode is restored and laid out while the panel is hidden, and only then does it get its
    // real size.
    CatalogPanel panel(&ws, &thumbs, nullptr);
    // A fixed height makes the result independent of the machine's screen; 1024 is above the 950
    // px under which the tree turns compact.
    panel.treeView()->screenHeight = [] { return 1024; };
    panel.reload();
    QApplication::processEvents();
    panel.resize(420, 800);
    panel.show();
    QApplication::processEvents();
    const QList<int> sizes = panel.treeSplitter()->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // 0.6 is the tree's share in a 3 : 2 split: of 700 px it gets 420 and the list 280. The
    // tolerance then allows 14 px either way.
    EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), 0.6, 0.02);
}

TEST_F(TreePanelTest, ToggleSettingsAndSplitter)
{
    // A tall screen: tree and list share the splitter.
    const auto tallTree = [](CatalogPanel& panel) {
        // The height is replaced before the button is checked, so the switch to tree mode already
        // sees a tall screen.
        panel.treeView()->screenHeight = [] { return 1024; };
        panel.treeButton()->setChecked(true);
        QApplication::processEvents();
        return panel.treeSplitter()->sizes();
    };
    auto panel = makePanel();
    EXPECT_TRUE(panel->treeView()->isHidden());
    const QList<int> sizes = tallTree(*panel);
    EXPECT_FALSE(panel->treeView()->isHidden());
    EXPECT_TRUE(QSettings().value("catalog/tree").toBool());
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), 0.6, 0.02);
    // The same state again writes nothing and does not reload.
    QSettings().remove("catalog/tree");
    int resetsNow = 0;
    QObject::connect(panel->listModel(), &CatalogModel::modelReset, [&resetsNow] { ++resetsNow; });
    // The key was removed just before, so if this call stored the unchanged state, catalog/tree
    // would exist again.
    panel->setTreeMode(true);
    EXPECT_EQ(resetsNow, 0);
    EXPECT_FALSE(QSettings().contains("catalog/tree"));
    // A moved splitter is saved and restored by the next panel.
    panel->treeSplitter()->setSizes({100, 600});
    // QSplitter emits this signal when its handle is dragged, not from setSizes(), so the test
    // sends it to have the position saved.
    Q_EMIT panel->treeSplitter()->splitterMoved(100, 1);
    // Read back instead of assuming 100 and 600, as the splitter fits requested sizes to its
    // height and its children's limits.
    const QList<int> moved = panel->treeSplitter()->sizes();
    // QSettings writes a QByteArray in this form, so the stored value is a byte array and not a
    // list of numbers.
    EXPECT_TRUE(settingAsConfigparserReads("catalog", "treeSplit").starts_with("@ByteArray("));
    panel.reset();
    // catalog/tree is still absent here, so this panel starts in list mode and tallTree() really
    // switches it; that switch writes the "true" checked below.
    auto next = makePanel();
    EXPECT_EQ(tallTree(*next), moved);
    EXPECT_EQ(settingAsConfigparserReads("catalog", "tree"), "true");
    // An unusable stored state falls back to 3 : 2.
    QSettings().setValue("catalog/treeSplit", QByteArray("junk"));
    // Otherwise the new panel would enter tree mode while being made, before tallTree() has
    // replaced the screen height.
    QSettings().remove("catalog/tree");
    next.reset();
    next = makePanel();
    const QList<int> fallback = tallTree(*next);
    EXPECT_NEAR(double(fallback[0]) / (fallback[0] + fallback[1]), 0.6, 0.02);
    // The setting brings tree mode back at the next start.
    QSettings().setValue("catalog/tree", true);
    next.reset();
    EXPECT_TRUE(makePanel()->treeButton()->isChecked());
}

TEST_F(TreePanelTest, PlacesAreRemappedPerTab)
{
    auto panel = makePanel();
    panel->breadcrumb()->setPath({std::string("tile"), std::string("alfa"), {}});
    panel->treeButton()->setChecked(true);
    // The tiles tree has factories at its root, so the category is dropped on entering tree mode
    // and put back on leaving: tile, alfa becomes alfa alone, then tile, alfa again.
    EXPECT_EQ(panel->breadcrumb()->path(), (CatalogFilter{{}, std::string("alfa"), {}}));
    EXPECT_TRUE(panel->treeView()->findChild<Segmented*>()->isHidden());
    panel->treeButton()->setChecked(false);
    EXPECT_EQ(panel->breadcrumb()->path(), (CatalogFilter{std::string("tile"), std::string("alfa"), {}}));
    // On an object tab the other grouping resets a place it has no node for.
    panel->treeButton()->setChecked(true);
    showTab(*panel, "asset");
    EXPECT_FALSE(panel->treeView()->findChild<Segmented*>()->isHidden());
    panel->breadcrumb()->setPath({std::string("plumbing"), {}, {}});
    // Fatal, because the reset checked below would prove nothing if the path had been empty all
    // along.
    ASSERT_EQ(panel->breadcrumb()->path(), (CatalogFilter{std::string("plumbing"), {}, {}}));
    switchGrouping(*panel, "vendor");
    EXPECT_EQ(panel->vendorGrouping(), desktop::kGroupByVendor);
    EXPECT_EQ(settingAsConfigparserReads("catalog", "treeGrouping"), "vendor");
    EXPECT_EQ(panel->breadcrumb()->path(), CatalogFilter{});
    switchGrouping(*panel, "type");
    EXPECT_EQ(panel->vendorGrouping(), desktop::kGroupByType);
    // A pick moves the list only: the tree is not refilled.
    showTab(*panel, "tile");
    int refills = 0;
    // Connected after the tab switch, so a refill caused by the switch itself is not counted.
    QObject::connect(panel->treeView()->tree()->model(), &QAbstractItemModel::modelReset, [&refills] { ++refills; });
    panel->treeView()->jumpTo({{}, std::string("beta"), {}});
    EXPECT_EQ(panel->breadcrumb()->path(), (CatalogFilter{{}, std::string("beta"), {}}));
    // Beta has a single design, so its row closes the list once the pick has moved the list there.
    EXPECT_EQ(rows(*panel).back(), "color:Синий");
    EXPECT_EQ(refills, 0);
}

TEST_F(TreePanelTest, NetworkPositionsNotesAndCovers)
{
    TempFolder cache;
    MirrorConfig config;
    config.cacheDir = QString::fromStdString(cache.path());
    config.packagesDir = QString::fromStdString(cache.path()) + "/store";
    CatalogMirror mirror(config);
    // The global instance points at this local object, so it is cleared at the end of the test,
    // before the mirror is destroyed.
    CatalogMirror::setInstance(&mirror);
    store::CatalogIndex::Package p;
    p.id = "net1";
    p.name = "Сетевая";
    p.vendor = "Gamma";
    p.category = "tile";
    p.collection = "Sky";
    p.preview = "covers/sky.png";
    p.skuCount = 12;
    p.url = "packages/net1.qorpk";
    // Puts the package straight into the mirror's index; this comes before the panel is made, so
    // its first tree already has it.
    MirrorTestAccess::mutableIndex(mirror).packages = {p};
    auto panel = treePanel();
    TreeRowRef sky = treeRow(*panel, "Sky");
    ASSERT_NE(sky, nullptr);
    // No local article belongs to Sky yet, so the note is the package's own count of 12, marked as
    // coming from the network and muted.
    EXPECT_EQ(sky->data(TreeNoteRole).toString().toStdString(), "12 · из сети");
    EXPECT_TRUE(sky->data(TreeNoteMutedRole).toBool());
    // The preview path in the index is relative and is resolved against the cache folder, not the
    // packages folder.
    EXPECT_EQ(sky->data(TreeThumbRole).toString(), QDir(config.cacheDir).filePath("covers/sky.png"));
    // A factory with collections sums them; the network's cover yields to a known collection cover.
    EXPECT_EQ(treeRow(*panel, "Alfa")->data(TreeNoteRole).toString().toStdString(), "6");
    session.catalog.skus["g1"] = panelSku("g1", "Небо", "Gamma", "Sky", 300, 300);
    // The key is the factory and collection in lower case, though the article spells them "Gamma"
    // and "Sky".
    session.collectionPreviews["gamma|sky"] = "/covers/own.png";
    Q_EMIT ws.catalogChanged();
    sky = treeRow(*panel, "Sky");
    ASSERT_NE(sky, nullptr);
    // One local article and the package's 12 make 13. With a local article present the note loses
    // its network mark and its muting.
    EXPECT_EQ(sky->data(TreeNoteRole).toString().toStdString(), "13");
    EXPECT_FALSE(sky->data(TreeNoteMutedRole).toBool());
    EXPECT_EQ(sky->data(TreeThumbRole).toString().toStdString(), "/covers/own.png");
    CatalogMirror::setInstance(nullptr);
}

TEST_F(TreePanelTest, CategoryItemsUpTo400AndCompactPages)
{
    // With the fixture's toilet, 401 toilets of two factories.
    for (int i = 0; i < 400; ++i)
        asset("t" + std::to_string(1000 + i), "Унитаз " + std::to_string(i), "toilet", 100).manufacturer = i % 2 ? "Alfa" : "Beta";
    auto panel = treePanel();
    showTab(*panel, "asset");
    panel->breadcrumb()->setPath({std::string("plumbing.toilet"), {}, {}});
    // 401 objects are one over the limit, so the page offers factories instead of the objects
    // themselves.
    EXPECT_FALSE(panel->listsCategoryItems());
    EXPECT_EQ(rows(*panel).back().substr(0, 7), "vendor:");
    // Leaves 399 generated toilets and the fixture's own: exactly 400, which still counts as
    // within the limit.
    session.catalog.assets.erase("t1000");
    Q_EMIT ws.catalogChanged();
    EXPECT_TRUE(panel->listsCategoryItems());
    EXPECT_EQ(rows(*panel).size(), 400u);
    EXPECT_EQ(rows(*panel).front().substr(0, 6), "asset:");
    // A screen under 950 px: the overview leaves the height to the tree, an item page to the list.
    panel->treeView()->screenHeight = [] { return 949; };
    panel->breadcrumb()->setPath({});
    // Assigning screenHeight notifies nobody; the panel takes the new height into account when it
    // reloads.
    panel->reload();
    EXPECT_TRUE(panel->treeView()->isCompact());
    EXPECT_TRUE(panel->pageStack()->isHidden());
    EXPECT_TRUE(panel->chipBar()->isHidden());
    EXPECT_FALSE(panel->treeView()->tree()->isHidden());
    panel->searchField()->setText("Унитаз");
    // A search turns the overview into an item page, so the two swap: the list appears and the
    // tree's rows go.
    EXPECT_FALSE(panel->pageStack()->isHidden());
    EXPECT_TRUE(panel->treeView()->tree()->isHidden());
    // With its rows hidden, the tree view keeps just its hinted height and leaves the rest of the
    // splitter to the list.
    EXPECT_EQ(panel->treeSplitter()->sizes()[0], panel->treeView()->sizeHint().height());
    // 949 is compact and 950 is not. The search is still active, yet tree and list are now both
    // visible.
    panel->treeView()->screenHeight = [] { return 950; };
    panel->reload();
    EXPECT_FALSE(panel->treeView()->isCompact());
    EXPECT_FALSE(panel->treeView()->tree()->isHidden());
    EXPECT_FALSE(panel->pageStack()->isHidden());
    // Leaving tree mode undoes the compact arrangement.
    panel->treeView()->screenHeight = [] { return 949; };
    // Clearing the search returns to the overview, whose compact form hides the list, so leaving
    // tree mode has something to undo.
    panel->searchField()->clear();
    panel->treeButton()->setChecked(false);
    EXPECT_FALSE(panel->pageStack()->isHidden());
    EXPECT_TRUE(panel->treeView()->isHidden());
}


// Every row of the tree as its depth, kind, title, note with its mute mark and picture file.
std::vector<std::string> treeRows(const CatalogPanel& panel)
{
    // Flattens the tree into text so that two panels can be compared with a single expectation,
    // and a mismatch prints readable rows.
    const QAbstractItemModel* model = panel.treeView()->tree()->model();
    std::vector<std::string> out;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex item = model->index(r, 0, parent);
            // Two spaces per level show the nesting. A muted note starts with "~", as in "~12 · из
            // сети", so a lost mute mark shows up even when the note's text is the same.
            out.push_back(std::string(static_cast<std::size_t>(item.data(TreeDepthRole).toInt()) * 2, ' ') +
                          std::to_string(item.data(TreeKindRole).toInt()) + ' ' + item.data(Qt::DisplayRole).toString().toStdString() +
                          " | " + (item.data(TreeNoteMutedRole).toBool() ? "~" : "") +
                          item.data(TreeNoteRole).toString().toStdString() + " | " + item.data(TreeThumbRole).toString().toStdString());
            // Children follow their parent directly, so a row moved to another parent changes the
            // result too.
            walk(item);
        }
    };
    walk(QModelIndex());
    return out;
}

// One panel kept in tree mode through searches, a filter, a tab and grouping switch and a refreshed
// catalogue shows at every step the tree, list and count of a new panel brought to the same state.
TEST_F(TreePanelTest, KeptTreeEqualsANewPanelsOverSearchesFiltersAndARefresh)
{
    TempFolder cache;
    MirrorConfig config;
    config.cacheDir = QString::fromStdString(cache.path());
    config.packagesDir = QString::fromStdString(cache.path()) + "/store";
    CatalogMirror mirror(config);
    CatalogMirror::setInstance(&mirror);
    std::vector<store::CatalogIndex::Package> packages;
    // The three cover different merges: a factory known only from the network, a collection that
    // also has local articles, and a new collection of a factory that has local ones.
    for (const auto& [id, vendor, collection] : {std::tuple{"net1", "Gamma", "Sky"}, std::tuple{"net2", "Alfa", "Stone"},
                                                 std::tuple{"net3", "Alfa", "Glass"}}) {
        store::CatalogIndex::Package p;
        p.id = id;
        p.name = std::string("Сетевая ") + collection;
        p.vendor = vendor;
        p.category = "tile";
        p.collection = collection;
        p.preview = std::string("covers/") + id + ".png";
        p.skuCount = 12;
        p.url = std::string("packages/") + id + ".qorpk";
        packages.push_back(p);
    }
    MirrorTestAccess::mutableIndex(mirror).packages = packages;
    // One complete state of the panel's controls, with an optional edit of the catalogue made
    // before it.
    struct Step {
        const char* what;
        const char* tab;
        const char* search;
        int factory;  ///< the factory box's entry
        const char* grouping;
        // Empty for steps that only steer the panel. An edit is never undone, so the steps after
        // it run on the changed catalogue.
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"all", "tile", "", 0, "type", {}},
        {"a word", "tile", "белый", 0, "type", {}},
        {"a size", "tile", "30x60", 0, "type", {}},
        {"only the network", "tile", "сетевая", 0, "type", {}},
        {"a factory filter", "tile", "", 2, "type", {}},
        {"objects", "asset", "", 0, "type", {}},
        {"objects by factory", "asset", "", 0, "vendor", {}},
        {"refreshed", "tile", "", 0, "vendor",
         [&] {
             // Moving a5, the only article of Wood, empties that collection and starts another,
             // while g1 gives the network factory its first local article.
             session.catalog.skus["a5"].collection = "Wood II";
             session.catalog.skus["g1"] = panelSku("g1", "Небо", "Gamma", "Sky", 300, 300);
             Q_EMIT ws.catalogChanged();
         }},
        {"refreshed, a word", "tile", "небо", 0, "vendor", {}},
        {"all again", "tile", "", 0, "vendor", {}},
    };
    // Sets every control, even those a step leaves alone, so the kept panel drops what the
    // previous step set and both panels end in the same state.
    const auto bring = [](CatalogPanel& panel, const Step& step) {
        showTab(panel, step.tab);
        switchGrouping(panel, step.grouping);
        panel.searchField()->setText(QString::fromUtf8(step.search));
        for (QComboBox* box : panel.filterPane()->findChildren<QComboBox*>())
            if (box->toolTip() == QStringLiteral("Фабрика")) box->setCurrentIndex(step.factory);
    };
    auto kept = treePanel();
    for (const Step& step : steps) {
        // The kept panel can learn of the edit only through the signal, whereas the new panel is
        // built on the edited catalogue.
        if (step.change) step.change();
        bring(*kept, step);
        auto fresh = treePanel();
        bring(*fresh, step);
        EXPECT_EQ(treeRows(*kept), treeRows(*fresh)) << step.what;
        EXPECT_EQ(rows(*kept), rows(*fresh)) << step.what;
        EXPECT_EQ(kept->breadcrumb()->countText(), fresh->breadcrumb()->countText()) << step.what;
        // Without this, two equally empty trees would pass the comparison.
        EXPECT_FALSE(treeRows(*kept).empty()) << step.what;
    }
    // The kept panel still exists here; declared after the mirror, it is destroyed before it.
    CatalogMirror::setInstance(nullptr);
}

}  // namespace
}  // namespace qor::ui::testing
