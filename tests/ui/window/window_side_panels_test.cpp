// The side panels of the work page: rails, header buttons, pins and their settings, the properties
// wish and the occlusion hand-off, and the catalogue opened on an object just added to it.

#include <fstream>
#include <iostream>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>

#include "ui/catalog/catalog_model.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/catalog/catalog_panel.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/form_widgets.h"
#include "ui/panels/project_panel.h"
#include "ui/properties/import_draft.h"
#include "ui/properties/property_panel.h"
#include "test_data.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

using Side = HolstFrame::Side;

class SidePanelsTest : public WindowTest {
protected:
    /// The window with a project, and a page in the left stack standing for the catalogue.
    MainWindow& makeWithPages()
    {
        MainWindow& w = make();
        openRoom();
        EXPECT_EQ(w.leftStack->widget(0), static_cast<QWidget*>(w.projectPanel));
        w.leftStack->addWidget(new QWidget);
        return w;
    }
};

TEST_F(SidePanelsTest, RailButtonsSwitchOrCloseTheLeftPanel)
{
    MainWindow& w = makeWithPages();
    SideRail* rail = w.holst->rail(Side::Left);
    Q_EMIT rail->clicked("catalog");
    EXPECT_TRUE(w.holst->isOpen(Side::Left));
    EXPECT_EQ(w.leftStack->currentIndex(), 1);
    EXPECT_TRUE(w.holst->isExpanded(Side::Left));
    EXPECT_EQ(w.panelTitle->text(), "Каталог");
    EXPECT_FALSE(w.panelFullToggle->isHidden());
    // "Проект" while the catalogue is open switches without closing.
    Q_EMIT rail->clicked("project");
    EXPECT_TRUE(w.holst->isOpen(Side::Left));
    EXPECT_EQ(w.leftStack->currentIndex(), 0);
    EXPECT_EQ(w.panelTitle->text(), "Проект");
    EXPECT_TRUE(w.panelFullToggle->isHidden());
    // The button of the panel shown closes it.
    Q_EMIT rail->clicked("project");
    EXPECT_FALSE(w.holst->isOpen(Side::Left));
    // The hidden switch relays any id but "catalog" as the project tree.
    Q_EMIT w.panelSwitch->changed("whatever");
    EXPECT_EQ(w.leftStack->currentIndex(), 0);
    EXPECT_TRUE(w.holst->isOpen(Side::Left));
}

TEST_F(SidePanelsTest, PropertiesFollowThePickUnlessTheUserAskedForThem)
{
    MainWindow& w = makeWithPages();
    const std::string room = session.project.rooms.at(0).id;
    w.workspace->select({2, room, "floor", {}, -1});
    EXPECT_TRUE(w.holst->isOpen(Side::Right));
    w.workspace->select({});
    EXPECT_FALSE(w.holst->isOpen(Side::Right));
    // The rail button sets the wish: an empty pick leaves the panel open.
    Q_EMIT w.holst->rail(Side::Right)->clicked("props");
    EXPECT_TRUE(w.holst->isOpen(Side::Right));
    w.workspace->select({1, room, {}, {}, -1});
    w.workspace->select({});
    EXPECT_TRUE(w.holst->isOpen(Side::Right));
    // Closing it by any means clears the wish.
    w.holst->setOpen(Side::Right, false);
    w.showInspector();
    EXPECT_TRUE(w.propertiesWish);
    w.holst->setOpen(Side::Right, false);
    EXPECT_FALSE(w.propertiesWish);
    w.workspace->select({1, room, {}, {}, -1});
    w.workspace->select({});
    EXPECT_FALSE(w.holst->isOpen(Side::Right));
    // A drawing tool opens the properties and closes a floating left panel only.
    w.setPinnedSetting(Side::Left, false);
    w.showPanel(false);
    w.workspace->setTool(Tool::Door);
    EXPECT_TRUE(w.holst->isOpen(Side::Right));
    EXPECT_FALSE(w.holst->isOpen(Side::Left));
}

TEST_F(SidePanelsTest, PinsAreRememberedAndTheMenuShowsTheirState)
{
    {
        QSettings settings;
        settings.setValue("holst/pinRight", false);
    }
    MainWindow& w = make();
    EXPECT_TRUE(w.holst->isPinned(Side::Left)) << "missing means pinned";
    EXPECT_FALSE(w.holst->isPinned(Side::Right));
    EXPECT_TRUE(w.panelPinToggle->isChecked());
    EXPECT_TRUE(QSettings().value("holst/pinLeft").toBool()) << "the left pin is written at start";
    w.panelPinToggle->click();
    EXPECT_FALSE(w.holst->isPinned(Side::Left));
    EXPECT_FALSE(QSettings().value("holst/pinLeft").toBool());

    auto* menu = w.menuWidget()->findChild<QMenu*>("panels");
    ASSERT_NE(menu, nullptr);
    QAction* left = nullptr;
    QAction* right = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text() == "Приколоть каталог и проект") left = a;
        if (a->text() == "Приколоть свойства") right = a;
    }
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    Q_EMIT menu->aboutToShow();
    EXPECT_FALSE(left->isChecked());
    right->trigger();
    EXPECT_TRUE(w.holst->isPinned(Side::Right));
    EXPECT_TRUE(QSettings().value("holst/pinRight").toBool());
    QSettings().sync();
}

// A model imported from a file with the catalogue left on «Интерьер»: after «Добавить в каталог» the
// catalogue shows the tab, the place and the row of the new object, selected.
TEST_F(SidePanelsTest, AnImportedModelIsShownWhereTheCatalogueFilesIt)
{
    MainWindow& w = make();
    openRoom();
    const std::string model = folder.file("тумба.obj");
    {
        std::ofstream obj(model);
        for (int i = 0; i < 8; ++i) obj << "v " << (i & 1 ? 600 : 0) << ' ' << (i & 2 ? 850 : 0) << ' ' << (i & 4 ? 450 : 0) << '\n';
        for (const char* face : {"1 3 2", "2 3 4", "5 6 7", "6 8 7", "1 2 5", "2 6 5", "3 7 4", "4 7 8", "1 5 3", "3 5 7",
                                 "2 4 6", "4 8 6"})
            obj << "f " << face << '\n';
    }
    CatalogPanel* catalogue = w.catalogPanel;
    catalogue->tabBar()->setCurrent(QStringLiteral("interior"));
    catalogue->reload();
    Inspector* inspector = w.inspector;
    inspector->openPage(QStringLiteral("importModel"));
    inspector->loadImportModel(QString::fromStdString(model));
    QElapsedTimer clock;
    clock.start();
    while (inspector->importDraft && inspector->importDraft->reading && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QPushButton* add = nullptr;
    for (QPushButton* button : inspector->page->findChildren<QPushButton*>())
        if (button->text() == "Добавить в каталог") add = button;
    ASSERT_NE(add, nullptr);
    add->click();
    const model::Asset* asset = session.catalog.findAsset("MY-A1");
    ASSERT_NE(asset, nullptr);

    EXPECT_TRUE(w.holst->isOpen(Side::Left));
    EXPECT_EQ(w.leftStack->currentWidget(), static_cast<QWidget*>(catalogue));
    EXPECT_EQ(catalogue->tabBar()->current(), "asset");
    const QModelIndex current = catalogue->listView()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(current.data(KindRole).toString(), "asset");
    EXPECT_EQ(current.data(IdRole).toString(), "MY-A1");
    EXPECT_TRUE(catalogue->listView()->selectionModel()->isSelected(current));
    // The place is the deepest one that holds the object: its rows are objects, not places.
    EXPECT_TRUE(catalogue->breadcrumb()->path().category.has_value());
    const QAbstractItemModel* rows = catalogue->listView()->model();
    for (int row = 0; row < rows->rowCount(); ++row)
        EXPECT_EQ(rows->index(row, 0).data(KindRole).toString(), "asset") << row;
    const std::string shot = shotFile("catalogue-imported.png");
    catalogue->grab().save(QString::fromStdString(shot));
    std::cout << "screenshot: " << shot << '\n';
}

}  // namespace
}  // namespace qor::ui::testing
