// The side panels of the work page: rails, header buttons, pins and their settings, the properties
// wish and the occlusion hand-off.

#include <QMenu>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>

#include "ui/kit/holst_frame.h"
#include "ui/kit/form_widgets.h"
#include "ui/panels/project_panel.h"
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

}  // namespace
}  // namespace qor::ui::testing
