/*
 * Drives the catalogue tree widget with small hand-built trees and reads the result back through
 * its Qt model, expansion state, signals and painted pixels. A test fills the view with `setTree`,
 * acts through synthetic mouse events or direct calls, then compares the open rows, the current
 * filter and the number of `picked` signals. Several tests depend on a first level of up to six
 * rows opening by itself while seven stay closed. The theme and the settings are shared by the
 * whole process, so tests that change them put them back.
 */
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include "store/tool_runner.h"
#include "temp_folder.h"
#include "ui/catalog/catalog_tree_view.h"
#include "ui/catalog/jump_bar.h"
#include "ui/event_wait.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using desktop::CatalogFilter;
using desktop::CatalogNode;

// The key repeats the title and the count is fixed at 3, so neither identifies a row: all
// factories of `rootOf` are called "F". The filter tells them apart, and it is what `currentKey`
// is compared with.
CatalogNode node(std::int32_t kind, const std::string& title, CatalogFilter filter, std::vector<CatalogNode> children = {})
{
    CatalogNode n;
    n.kind = kind;
    n.title = title;
    n.key = title;
    n.count = 3;
    n.filter = std::move(filter);
    n.children = std::move(children);
    return n;
}

/// A root of `groups` category groups "G0".., each with a factory "F" holding a collection "C".
CatalogNode rootOf(int groups)
{
    CatalogNode root;
    for (int i = 0; i < groups; ++i) {
        const std::string g = "G" + std::to_string(i);
        // Each level adds one part to its parent's filter, for example {G1}, then {G1, f}, then
        // {G1, f, c}. Selecting by key relies on this path.
        root.children.push_back(node(desktop::kCategoryNode, g, {g, {}, {}},
            {node(desktop::kFactoryNode, "F", {g, "f", {}}, {node(desktop::kCollectionNode, "C", {g, "f", "c"})})}));
    }
    return root;
}

// Holds one view and counts its `picked` signals, which lets a test tell a silent selection from a
// pick.
class TreeViewTest : public ::testing::Test {
protected:
    CatalogTreeView view{nullptr};
    int picks = 0;

    TreeViewTest()
    {
        // The theme is a process-wide singleton, so each test sets mode 1 before laying anything
        // out.
        Theme::instance().apply(1);
        QObject::connect(&view, &CatalogTreeView::picked, [this] { ++picks; });
        view.resize(320, 600);
    }
    QTreeView* tree() { return view.tree(); }
    // Without `child` this gives a top-level row; with it, a row one level down. `row(2)` is group
    // G2 and `row(0, 0)` the factory in G0.
    QModelIndex row(int top, int child = -1)
    {
        const QModelIndex group = tree()->model()->index(top, 0);
        return child < 0 ? group : tree()->model()->index(child, 0, group);
    }
    std::vector<bool> openTop()
    {
        std::vector<bool> open;
        for (int i = 0; i < tree()->model()->rowCount(); ++i) open.push_back(tree()->isExpanded(row(i)));
        return open;
    }
    // Clicks at a given x on the vertical centre of a row, in viewport coordinates. The row must
    // be laid out and its parents open, because `visualRect` is empty for a hidden row. The short
    // spin lets work queued by the click run before the test looks at the result.
    void press(const QModelIndex& index, int x)
    {
        const QPoint at(x, tree()->visualRect(index).center().y());
        QMouseEvent e(QEvent::MouseButtonPress, at, tree()->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &e);
        QMouseEvent up(QEvent::MouseButtonRelease, at, tree()->viewport()->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &up);
        testing::spin(1);
    }
};

TEST_F(TreeViewTest, EmptyRootGivesNoRowsNoChipsNoCurrent)
{
    // A child of a hidden window is never visible, so without this the check on the jump bar would
    // pass whatever the bar does.
    view.show();
    view.setTree(CatalogNode{}, {}, false);
    EXPECT_EQ(tree()->model()->rowCount(), 0);
    EXPECT_FALSE(view.jumpBar()->isVisible());
    EXPECT_FALSE(tree()->currentIndex().isValid());
}

TEST_F(TreeViewTest, FirstLevelOpensUpToSixChildren)
{
    view.setTree(rootOf(6), {}, false);
    EXPECT_EQ(openTop(), std::vector<bool>(6, true));
    // A fresh view takes the seven groups, so rows opened by the first fill cannot carry over.
    CatalogTreeView other(nullptr);
    other.setTree(rootOf(7), {}, false);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(other.tree()->isExpanded(other.tree()->model()->index(i, 0)));
}

TEST_F(TreeViewTest, ExpandAllIsNotRemembered)
{
    // Seven groups are needed here: six would open by themselves on the refill and hide an
    // expansion that had been remembered.
    view.setTree(rootOf(7), {}, true);
    EXPECT_EQ(openTop(), std::vector<bool>(7, true));
    EXPECT_TRUE(tree()->isExpanded(row(0, 0)));
    view.setTree(rootOf(7), {}, false);
    EXPECT_EQ(openTop(), std::vector<bool>(7, false));
}

TEST_F(TreeViewTest, JumpBarShowsFromTwoSectionsWithTheirTooltips)
{
    view.show();
    view.setTree(rootOf(1), {}, false);
    EXPECT_FALSE(view.jumpBar()->isVisible());
    view.setTree(rootOf(2), {}, false);
    EXPECT_TRUE(view.jumpBar()->isVisible());
    view.jumpBar()->resize(300, 24);
    // Calls the jump handler with a section index, not a pixel position; index 1 is the second
    // group, and the jump counts as a pick.
    view.jumpBar()->onJump(1);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(view.currentKey(), (CatalogFilter{"G1", {}, {}}));
    EXPECT_EQ(tree()->currentIndex(), row(1));
}

TEST_F(TreeViewTest, ChevronOpensWithoutPickTitleOpensAndPicks)
{
    view.show();
    view.setTree(rootOf(7), {}, false);
    // An x of 6 falls on the chevron of a top-level row, which toggles it and leaves the pick
    // count alone; 120 falls on the title.
    press(row(2), 4 + 2);
    EXPECT_TRUE(tree()->isExpanded(row(2)));
    EXPECT_EQ(picks, 0);
    press(row(2), 4 + 2);
    EXPECT_FALSE(tree()->isExpanded(row(2)));
    press(row(3), 120);
    EXPECT_TRUE(tree()->isExpanded(row(3)));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(view.currentKey(), (CatalogFilter{"G3", {}, {}}));
    // A second press on the title keeps the row open; only the chevron closes it.
    press(row(3), 120);
    EXPECT_TRUE(tree()->isExpanded(row(3)));
    // Rows opened by the user are remembered across refills.
    view.setTree(rootOf(7), {}, false);
    EXPECT_TRUE(tree()->isExpanded(row(3)));
    EXPECT_FALSE(tree()->isExpanded(row(2)));
}

TEST_F(TreeViewTest, SelectKeyIsSilentAndOpensTheWay)
{
    // The key given with the fill opens the closed groups above its row and makes that row current
    // without emitting `picked`.
    view.setTree(rootOf(7), {"G4", "f", "c"}, false);
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(tree()->isExpanded(row(4)));
    EXPECT_EQ(tree()->currentIndex().data().toString(), "C");
    // An unknown key clears both the current row and the selection instead of keeping the old
    // ones.
    view.selectKey({"nowhere", {}, {}});
    EXPECT_FALSE(tree()->currentIndex().isValid());
    EXPECT_TRUE(tree()->selectionModel()->selectedIndexes().isEmpty());
    // Unlike `selectKey`, `jumpTo` emits `picked`, and it also opens the target row itself, not
    // just the rows above it.
    view.jumpTo({"G5", "f", {}});
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(tree()->isExpanded(row(5, 0)));
}

TEST_F(TreeViewTest, NotesTooltipsAndMutedTitles)
{
    // The third callback supplies the note of a row. A leading "~" marks it as muted and is not
    // shown: "~3 · из сети" reads back as "3 · из сети", and the tooltip joins the title to that
    // stripped text.
    view.setCallbacks({{}, {}, [](const CatalogNode& n) { return n.kind == desktop::kFactoryNode ? "~3 · из сети" : "3"; }});
    view.setTree(rootOf(1), {}, false);
    const QModelIndex factory = row(0, 0);
    EXPECT_EQ(factory.data(TreeNoteRole).toString(), "3 · из сети");
    EXPECT_TRUE(factory.data(TreeNoteMutedRole).toBool());
    EXPECT_EQ(factory.data(Qt::ToolTipRole).toString(), "F · 3 · из сети");
    EXPECT_FALSE(row(0).data(TreeNoteMutedRole).toBool());
    EXPECT_EQ(factory.data(TreeDepthRole).toInt(), 1);
}

TEST_F(TreeViewTest, RowHeightsFollowTheScreenHeight)
{
    struct Case { int screen; int group; int collection; };
    // The two heights sit on either side of the switch: 949 still gives the compact rows, 950 the
    // tall ones. Replacing `screenHeight` keeps the result independent of the real display.
    for (const Case c : {Case{949, 30, 38}, Case{950, 34, 48}}) {
        view.screenHeight = [c] { return c.screen; };
        view.setTree(rootOf(1), {}, true);
        QStyleOptionViewItem option;
        EXPECT_EQ(tree()->itemDelegate()->sizeHint(option, row(0)).height(), c.group) << c.screen;
        const QModelIndex collection = tree()->model()->index(0, 0, row(0, 0));
        EXPECT_EQ(tree()->itemDelegate()->sizeHint(option, collection).height(), c.collection) << c.screen;
    }
}

TEST_F(TreeViewTest, PreviewShowsForCollectionsWithPicturesOnly)
{
    TempFolder folder;
    const QString cover = QString::fromStdString(folder.file("cover.png"));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(cover));
    // The callback returns a picture for every node, so the missing preview over the group comes
    // from its kind and not from the lack of a cover.
    view.setCallbacks({[cover](const CatalogNode&) { return cover; }, {}, {}});
    view.show();
    view.setTree(rootOf(1), {}, true);
    auto hover = [&](const QModelIndex& index) {
        const QPoint at(150, tree()->visualRect(index).center().y());
        QMouseEvent e(QEvent::MouseMove, at, tree()->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &e);
        // The preview does not appear at once, so the event loop runs for a while after the move.
        testing::spin(420);
    };
    const QModelIndex collection = tree()->model()->index(0, 0, row(0, 0));
    hover(row(0));
    EXPECT_FALSE(view.preview()->isVisible());
    hover(collection);
    EXPECT_TRUE(view.preview()->isVisible());
    // The 400×300 picture is shown at 0.6 of its size, which keeps its proportions.
    EXPECT_EQ(view.preview()->size(), QSize(240, 180));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tree()->viewport(), &leave);
    EXPECT_FALSE(view.preview()->isVisible());
}

TEST_F(TreeViewTest, ThumbnailsCoverFromTheCentreAndRetryMissingFiles)
{
    TempFolder folder;
    const QString path = QString::fromStdString(folder.file("late.png"));
    // The miss must not be cached: the same path and size are asked for again once the file
    // exists.
    EXPECT_TRUE(view.thumbnail(path, {56, 40}).isNull());
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
    const QPixmap picture = view.thumbnail(path, {56, 40});
    // Fitting 200×100 inside the box would give 56×28. Filling it takes a scale of 0.4, that is
    // 80×40, with the extra width cut off.
    EXPECT_EQ(picture.size(), QSize(56, 40));
    EXPECT_TRUE(view.thumbnail({}, {56, 40}).isNull());
}

TEST_F(TreeViewTest, GroupingSwitchIsStoredAndForgetsOpenRows)
{
    view.setTree(rootOf(7), {}, false);
    tree()->expand(row(1));
    int switches = 0;
    QObject::connect(&view, &CatalogTreeView::groupingChanged, [&switches] { ++switches; });
    QToolButton* vendor = nullptr;
    // The button is found by its `segId` property, so the test does not depend on the label.
    for (QToolButton* b : view.findChildren<QToolButton*>())
        if (b->property("segId") == "vendor") vendor = b;
    ASSERT_TRUE(vendor);
    vendor->click();
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(view.isVendorGrouping());
    EXPECT_EQ(QSettings().value("catalog/treeGrouping").toString(), "vendor");
    {
        // The settings file as another program reads it: an INI file with the choice under [catalog].
        QSettings settings;
        // QSettings may delay its writes, so the file has to be flushed before another process
        // reads it. The reader needs `python3`; its error output is merged in, so a failure shows
        // up in the message.
        settings.sync();
        const store::ToolResult read = store::runTool(
            "python3 -c 'import configparser, sys; c = configparser.ConfigParser(); c.read(sys.argv[1]); "
            "print(c[\"catalog\"][\"treeGrouping\"])' '" + settings.fileName().toStdString() + "' 2>&1");
        EXPECT_TRUE(read.ran) << read.output;
        EXPECT_EQ(read.output, "vendor\n");
    }
    view.setTree(rootOf(6), {}, false);
    // All six groups open by the usual rule, not just the one expanded before the switch.
    EXPECT_EQ(openTop(), std::vector<bool>(6, true));
    CatalogTreeView again(nullptr);
    EXPECT_TRUE(again.isVendorGrouping());
    // A new view reads this setting when it is constructed, so leaving it would start later tests
    // in the vendor grouping.
    QSettings().remove("catalog/treeGrouping");
}

TEST_F(TreeViewTest, ChipsAndOpenGroupsInBothModes)
{
    TempFolder folder;
    const QString cover = QString::fromStdString(folder.file("cover.png"));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor("#7A8C99"));
    ASSERT_TRUE(image.save(cover));
    CatalogNode root;
    for (const char* title : {"Смесители", "Раковины", "Унитазы", "Ванны", "Душевые", "Тумбы"})
        root.children.push_back(node(desktop::kCategoryNode, title, {title, {}, {}},
            {node(desktop::kFactoryNode, "Grohe", {title, "grohe", {}},
                  {node(desktop::kCollectionNode, "Essence", {title, "grohe", "essence"}),
                   node(desktop::kCollectionNode, "Eurosmart", {title, "grohe", "eurosmart"})}),
             node(desktop::kFactoryNode, "Jacob Delafon", {title, "jd", {}})}));
    view.setCallbacks({[cover](const CatalogNode& n) { return n.kind == desktop::kCollectionNode ? cover : QString(); },
                       {},
                       [](const CatalogNode& n) { return n.kind == desktop::kFactoryNode && n.title == "Jacob Delafon" ? "~3 · из сети" : "3"; }});
    view.resize(340, 640);
    view.show();
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        view.setTree(root, {"Смесители", "grohe", "essence"}, false);
        testing::spin(5);
        EXPECT_TRUE(view.jumpBar()->isVisible());
        const QImage shot = view.grab().toImage();
        const QModelIndex current = tree()->currentIndex();
        ASSERT_TRUE(current.isValid());
        // The sample point lies just inside the top right corner of the current row. It is mapped
        // from the viewport to the view because the grab covers the whole widget.
        const QPoint ground = tree()->viewport()->mapTo(&view, tree()->visualRect(current).topRight() + QPoint(-4, 4));
        // The grabbed image is in device pixels: at a ratio of 2, the point (300, 100) is read at
        // (600, 200).
        EXPECT_EQ(shot.pixelColor(ground * shot.devicePixelRatio()), Theme::instance().palette().secondary) << mode;
        shot.save(QDir::temp().filePath(mode == 1 ? "c1-tree-light.png" : "c1-tree-dark.png"));
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui
