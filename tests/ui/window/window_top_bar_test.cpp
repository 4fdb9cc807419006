// The top bar with its tabs, search button and undo buttons, the main menu behind the brand button,
// and the tab rules of the drawing tools.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/editors/variants.h"
#include "ui/kit/dialog_steps.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/plan/plan_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// Builds a main window with make(), in most tests opens a room, then drives tabs, tools and
// actions and reads the widgets back. The brand button's menu is turned into plain text lists, so
// menu order and separators can be compared as a whole or in slices. Actions that the menu lacks
// are looked up by their shown text in registeredActions. Checks of geometry and pixels come after
// pending events are processed, once the layout has settled. The theme is one shared instance, so
// the tests that switch it apply mode 1 again at their end.
QMenu* submenu(MainWindow& w, const QString& title)
{
    for (QAction* action : w.findChild<BrandButton*>()->menu()->actions())
        if (action->menu() && action->text() == title) return action->menu();
    // ADD_FAILURE records the miss without returning, since a fatal assertion cannot stand in a
    // function that returns a value. The caller goes on with null.
    ADD_FAILURE() << "no menu " << title.toStdString();
    return nullptr;
}

// The menu's entries, "-" for a separator and "[title]" for a submenu.
QStringList entries(const QMenu* menu)
{
    QStringList texts;
    // The separator test comes first, so a separator gives "-" whatever text it has. A submenu
    // titled Тема gives "[Тема]", which keeps it apart from a plain entry of the same name.
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-")
                  : action->menu()      ? '[' + action->text() + ']'
                                        : action->text());
    return texts;
}

// Вид and Настройки are compared whole, so one added or moved entry fails here. Of the longer
// menus only slices are compared, which leaves their other entries free to change.
TEST_F(WindowTest, TheMainMenuListsTheGroupsInTheirOrder)
{
    MainWindow& w = make();
    QStringList titles;
    for (QAction* action : w.findChild<BrandButton*>()->menu()->actions()) titles << action->text();
    EXPECT_EQ(titles, QStringList({"Файл", "Правка", "Вид", "Настройки", "Черчение", "Каталог", "Справка"}));
    EXPECT_EQ(entries(submenu(w, "Вид")),
              QStringList({"План", "Развёртки стен", "3D", "Листы", "Смета", "-", "Вписать в окно", "Вписать выбранное",
                           "Крупнее", "Мельче", "-", "Плитка: текстура", "Плитка: цвет", "Плитка: чертёж",
                           "Номера подрезок", "Размеры", "-", "Совпадение швов", "Каталог", "[Панели]"}));
    // The submenu is looked up by its object name, not its title, so this holds even if the shown
    // title changes.
    EXPECT_NE(submenu(w, "Вид")->findChild<QMenu*>(QStringLiteral("panels")), nullptr);
    EXPECT_EQ(entries(submenu(w, "Настройки")),
              QStringList({"Настройки…", "-", "Салон: реквизиты и расценки…", "-", "[Тема]", "Подсказки помощника"}));
    const QStringList file = entries(submenu(w, "Файл"));
    // The slice starts one before the entry, to take in its separator. Were the entry gone,
    // indexOf would give -1 and mid(-2, 2) an empty list, so the comparison still fails.
    EXPECT_EQ(file.mid(file.indexOf("Сохранить в облако") - 1, 2), QStringList({"-", "Сохранить в облако"}));
    EXPECT_EQ(file.mid(file.size() - 4), QStringList({"-", "Закрыть проект", "-", "Выход"}));
    const QStringList edit = entries(submenu(w, "Правка"));
    EXPECT_EQ(edit.mid(edit.size() - 4), QStringList({"-", "Дверь", "Окно", "Душевая зона"}));
    const QStringList drawing = entries(submenu(w, "Черчение"));
    // The position is fixed: an entry or separator added among the first eleven shifts this slice
    // and fails the test.
    EXPECT_EQ(drawing.mid(11, 3), QStringList({"Помещение по замеру…", "-", "Подложка: загрузить картинку плана…"}));
    EXPECT_TRUE(drawing.contains("Повернуть раскладку на 90°"));
    // The bar's own actions are made after the menu: in the palette's list, not in the menu.
    bool registered = false;
    for (const MainWindow::ActionEntry& entry : w.registeredActions)
        registered |= entry.action->text() == "Расставить уголки, пороги и плинтус";
    EXPECT_TRUE(registered);
    // findChildren searches recursively, so menus nested in other submenus are covered too.
    for (QMenu* menu : w.findChild<BrandButton*>()->menu()->findChildren<QMenu*>())
        EXPECT_FALSE(entries(menu).contains("Расставить уголки, пороги и плинтус"));
}

TEST_F(WindowTest, QuitAndF1WorkWithTheMenuClosedAndQuitAsksAboutUnsavedWork)
{
    MainWindow& w = make();
    QAction* quit = nullptr;
    bool hotkeys = false;
    for (QAction* action : submenu(w, "Файл")->actions())
        if (action->text() == "Выход") quit = action;
    ASSERT_NE(quit, nullptr);
    // The platform gives the quit key (Ctrl+Q on desktops; none on the offscreen platform).
    EXPECT_EQ(quit->shortcut(), QKeySequence(QKeySequence::Quit));
    // An action in a closed menu answers its key only if the window holds it as well. Both sides
    // are compared, so with no quit key the action must also be absent from the window.
    EXPECT_EQ(w.actions().contains(quit), !quit->shortcut().isEmpty());
    for (QAction* action : w.actions())
        hotkeys |= action->text() == "Горячие клавиши" && action->shortcut() == QKeySequence(Qt::Key_F1);
    EXPECT_TRUE(hotkeys);
    openRoom();
    edit();
    // The answer is set up before trigger(), so that it is ready when the question about the
    // unsaved edit appears. Cancelling must leave both the window and the project open.
    whenShown([](ChromeDialog& d) { button(d, "Отмена")->click(); });
    quit->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(session.projectOpen);
}

TEST_F(WindowTest, TheTopBarFloatsWithTheTabsInTheMiddle)
{
    MainWindow& w = make();
    openRoom();
    QApplication::processEvents();
    ASSERT_NE(w.topBar, nullptr);
    EXPECT_EQ(w.topBar->objectName(), "TopBar");
    EXPECT_EQ(w.topBar->height(), Theme::instance().metrics().topBarHeight - 6);
    // The bar is not the menu widget itself but the content of a floating panel put there; the
    // cast gives null if another widget takes that place.
    auto* panel = qobject_cast<FloatPanel*>(w.menuWidget());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->content(), w.topBar);
    ASSERT_EQ(w.tabs->count(), 5);
    EXPECT_EQ(w.tabs->tabText(1), "Развёртки");
    EXPECT_EQ(w.tabs->tabToolTip(2), "3D (3)");
    EXPECT_EQ(w.tabs->tabToolTip(4), "Смета (5)");
    const int middle = w.tabs->geometry().center().x();
    // The leeway is 40 pixels each way: in a bar 1200 wide the centre of the tabs may lie from 560
    // to 640.
    EXPECT_NEAR(middle, w.topBar->width() / 2, 40);
    // The button shares the action itself, so its enabled state, icon and trigger follow the
    // action with no second copy to keep in step.
    EXPECT_EQ(w.undoButton->defaultAction(), w.undoAction);
    EXPECT_EQ(w.redoButton->defaultAction(), w.redoAction);
    w.tabs->setCurrentIndex(1);
    // Tabs and stacked views use the same indices, so a tab inserted in one needs its page at the
    // same place in the other.
    EXPECT_EQ(w.viewStack->currentIndex(), 1);
}

// The 3D tab holds the event loop while it loads: its pill is under it from the change on, so the
// frames painted meanwhile never show the tab left as current too.
TEST_F(WindowTest, TheThreeDTabTakesThePillAtOnceWhileItLoads)
{
    MainWindow& w = make();
    openRoom();
    QApplication::processEvents();
    ASSERT_EQ(w.tabs->currentIndex(), 0);
    w.tabs->setCurrentIndex(2);
    // No events are processed between the change and this check, so the pill must already be at
    // its final place, not on its way there.
    EXPECT_EQ(w.tabs->indicator(), w.tabs->indicatorRect(2));
    const QImage shot = w.topBar->grab().toImage();
    // The picture goes to the folder named by QOR_SHOT_DIR, or to the test's own folder if the
    // variable is unset.
    const QString file = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path())) + "/tabs-3d.png";
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
    // Beside the tab's text, inside where its pill would lie: the bar's own colour under a tab without one.
    const auto besideText = [&](int tab) {
        const QRectF r = w.tabs->indicatorRect(tab);
        // The point lies 5 pixels inside the left edge at mid height, mapped from the tabs to the
        // bar because the picture shows the whole bar.
        return shot.pixel(w.tabs->mapTo(w.topBar, QPointF(r.left() + 5, r.center().y()).toPoint()));
    };
    // Tab 4 has not been current in this test, so its colour serves as the reference: tab 2 must
    // differ from it, and tab 0, just left, must match it.
    EXPECT_NE(besideText(2), besideText(4)) << file.toStdString();
    EXPECT_EQ(besideText(0), besideText(4)) << file.toStdString();
}

TEST_F(WindowTest, AClickAnywhereOnTheSearchButtonHitsItAndItsIconFollowsTheTheme)
{
    Theme::instance().apply(1);
    MainWindow& w = make();
    QApplication::processEvents();
    // The labels let the pointer through, so the press lands on the button itself.
    const QList<QLabel*> labels = w.paletteButton->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 3);
    // childAt skips widgets that are transparent to the mouse, so null at a label's own centre
    // shows that the press reaches the button.
    for (QLabel* label : labels) EXPECT_EQ(w.paletteButton->childAt(label->geometry().center()), nullptr);
    QLabel* icon = w.paletteButton->findChildren<QLabel*>().at(0);
    // The picture is taken before the switch and compared right after it, with no events processed
    // between: the icon must be redrawn within apply().
    const QImage light = icon->pixmap().toImage();
    Theme::instance().apply(2);
    EXPECT_NE(icon->pixmap().toImage(), light);
    Theme::instance().apply(1);
}

TEST_F(WindowTest, AutomaticProfilesNeedACurrentRoom)
{
    MainWindow& w = make();
    QAction* profiles = nullptr;
    for (const MainWindow::ActionEntry& entry : w.registeredActions)
        if (entry.action->text() == "Расставить уголки, пороги и плинтус") profiles = entry.action;
    ASSERT_NE(profiles, nullptr);
    openRoom();
    // The project still has its room but none is current, which is the case the action has to
    // refuse.
    w.workspace->roomId.clear();
    profiles->trigger();
    // Zero also relies on openRoom() leaving no undo step. The empty status text shows that the
    // action does nothing silently.
    EXPECT_EQ(session.history->undoCount(), 0u);
    EXPECT_EQ(w.statusLabel->fullText(), "");
}

// The finish variants sit in the top bar; the palette's variant action adds one as an undo step,
// and a narrow window shows the add button as an icon.
TEST_F(WindowTest, TheTopBarCarriesTheFinishVariants)
{
    MainWindow& w = make();
    ASSERT_NE(w.variantBar, nullptr);
    openRoom();
    QAction* add = nullptr;
    for (const MainWindow::ActionEntry& entry : w.registeredActions)
        if (entry.action->text() == "Новый вариант отделки (копия)") add = entry.action;
    ASSERT_NE(add, nullptr);
    // Counted just before the trigger, so the check holds however many steps came earlier.
    const std::size_t steps = session.history->undoCount();
    add->trigger();
    EXPECT_EQ(session.history->undoCount(), steps + 1);
    EXPECT_FALSE(session.project.variants.empty());
    // isHidden() reads the button's own flag, so the result does not depend on whether its parents
    // are on screen.
    EXPECT_FALSE(w.variantBar->menuButton->isHidden()) << "the bar names the current variant";
    w.resize(1400, 900);
    // The switch lies somewhere between the widths 1400 and 2000; the exact point is left open.
    // Going narrow first and wide after shows that the text comes back.
    EXPECT_EQ(w.variantBar->addButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
    w.resize(2000, 900);
    EXPECT_EQ(w.variantBar->addButton->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(WindowTest, ToolsBringTheTabTheyWorkOn)
{
    MainWindow& w = make();
    openRoom();
    struct Case {
        int from;
        int tool;
        int tab;
    };
    // Tool 4 appears twice because its tab depends on the start: from tab 1 it stays there, from
    // tab 2 it goes to tab 0. A tool that works on the current tab must not leave it.
    for (const Case& c : {Case{2, 5, 0}, Case{1, 4, 1}, Case{3, 2, 0}, Case{2, 4, 0}, Case{1, 6, 1}, Case{4, 11, 0}}) {
        w.setTab(c.from);
        w.startTool(c.tool);
        EXPECT_EQ(w.currentTab(), c.tab) << "tool " << c.tool << " from tab " << c.from;
        // The view of the tab must have the focus too, or the keys meant for the tool would go
        // elsewhere.
        EXPECT_EQ(w.focusWidget(), c.tab == 1 ? w.elevationView : w.planView);
    }
}

TEST_F(WindowTest, TheRegionToolOpensTheWallOfTheSelectedFaceOrOfTheBelt)
{
    MainWindow& w = make();
    openRoom();
    desktop::Selection wall2;
    wall2.kind = 2;
    wall2.roomId = session.project.rooms.at(0).id;
    // The number in the surface name is the same index that the elevation view keeps in wall, so
    // "wall:2" must open wall 2.
    wall2.surface = "wall:2";
    w.workspace->select(wall2);
    w.startTool(8);
    EXPECT_EQ(w.currentTab(), 1);
    EXPECT_EQ(w.elevationView->wall, 2);
    EXPECT_EQ(w.workspace->tool, 8);

    // The elevation is left on wall 3 while the selection turns to the floor, so the wall found
    // below can come only from what the elevation last showed.
    w.elevationView->setWall(3);
    w.setTab(0);
    desktop::Selection floor = wall2;
    floor.surface = "floor";
    w.workspace->select(floor);
    w.workspace->toolSettings.regionMode = QStringLiteral("belt");
    w.startTool(8);
    EXPECT_EQ(w.currentTab(), 1);
    EXPECT_EQ(w.elevationView->wall, 3);

    // With the floor still selected and the mode "rect", the same tool has no wall to go to and
    // stays on tab 0. Only the mode differs from the case before.
    w.setTab(0);
    w.workspace->toolSettings.regionMode = QStringLiteral("rect");
    w.startTool(8);
    EXPECT_EQ(w.currentTab(), 0);
}

TEST_F(WindowTest, ShortcutRowsComeFromTheActionsAndEndWithF1AndQuit)
{
    MainWindow& w = make();
    const std::vector<ShortcutRow> rows = w.collectShortcuts();
    const auto find = [&](const std::string& text) {
        return std::find_if(rows.begin(), rows.end(), [&](const ShortcutRow& row) { return row.text == text; });
    };
    ASSERT_NE(find("Настройки"), rows.end()) << "the ellipsis is dropped";
    EXPECT_EQ(find("Настройки")->keys, "Ctrl+,");
    EXPECT_EQ(find("Демо-проект"), rows.end()) << "an action without keys gives no row";
    // Two rows may carry the same text, so text is no unique key for a row; find() gives the
    // first.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const ShortcutRow& r) { return r.text == "Повторить"; }), 2);
    for (const ShortcutRow& row : rows) EXPECT_NE(row.group, "План") << row.text;
    // F1 and Ctrl+Q follow the action rows; the plan and 3D tables close the list unchanged.
    const std::size_t tables = planShortcutRows().size() + viewShortcutRows().size();
    // The sizes are unsigned, so this must stop the test before the subtraction below could wrap
    // round.
    ASSERT_GT(rows.size(), tables + 2);
    // With 40 rows of which 15 come from the tables, F1 is row 23, quit row 24, and the tables
    // fill rows 25 to 39.
    const std::size_t f1 = rows.size() - tables - 2;
    EXPECT_EQ(rows[f1].keys, "F1");
    EXPECT_EQ(rows[f1].group, "Справка");
    EXPECT_EQ(rows[f1 + 1].keys, "Ctrl+Q");
    EXPECT_EQ(rows[f1 + 1].text, "Выход");
    EXPECT_EQ(rows[f1 + 2].text, planShortcutRows().front().text);
    EXPECT_EQ(rows.back().text, viewShortcutRows().back().text);
    // The mnemonic sign and the ellipsis are both in the text to show that a row drops them, and
    // the group План must come out as Черчение.
    w.makeAction("&Пометка…", {}, QKeySequence("Ctrl+M"), "План", {});
    const std::vector<ShortcutRow> again = w.collectShortcuts();
    const auto row = std::find_if(again.begin(), again.end(), [](const ShortcutRow& r) { return r.keys == "Ctrl+M"; });
    ASSERT_NE(row, again.end());
    EXPECT_EQ(row->text, "Пометка");
    EXPECT_EQ(row->group, "Черчение");
    // The bound is the index of F1 in the new list: an action made late still joins the action
    // rows and is not appended after the tables.
    EXPECT_LT(row - again.begin(), static_cast<std::ptrdiff_t>(again.size() - tables) - 2);
}

// F1 makes the shortcut window once and fills it afresh each time, also after Escape hid it.
TEST_F(WindowTest, HotkeysWindowIsMadeOnceAndRefilled)
{
    MainWindow& w = make();
    w.openHotkeys();
    HotkeysWindow* first = w.hotkeys;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    first->hide();
    // Added while the window is hidden, so its row can appear only if the second opening collects
    // the actions again.
    w.makeAction("Пометка", {}, QKeySequence("Ctrl+M"), "План", {});
    w.openHotkeys();
    EXPECT_EQ(w.hotkeys, first);
    EXPECT_TRUE(first->isVisible());
    first->searchField()->setText(QStringLiteral("Ctrl+M"));
    // Widgets given to deleteLater() stay children until this event is delivered. Sending it now
    // keeps labels of the earlier filling out of the search below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bool found = false;
    // The label must also be visible, since a row filtered out by the search text could still
    // exist as a hidden child.
    for (QLabel* label : first->findChildren<QLabel*>()) found |= label->text() == "Пометка" && label->isVisibleTo(first);
    EXPECT_TRUE(found);
}

// At the window's minimum size every control of the top bar is whole: no button is narrower than
// it asks to be (a label that does not fit goes, the icon stays), none overlaps another, and the
// search button keeps its icon. The bar is saved in both themes for a person to look at.
TEST_F(WindowTest, AtTheMinimumSizeEveryTopBarControlIsWhole)
{
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        MainWindow& w = make();
        openRoom();
        // A finish variant puts its name and the compare button into the bar.
        for (const MainWindow::ActionEntry& entry : w.registeredActions)
            if (entry.action->text() == "Новый вариант отделки (копия)") entry.action->trigger();
        ASSERT_FALSE(session.project.variants.empty());
        w.resize(960, 540);
        QApplication::processEvents();
        // A small screen may limit the size, and the checks would then measure another width.
        // GTEST_SKIP returns from the whole test, not just this pass.
        if (w.width() != 960) GTEST_SKIP() << "the screen is narrower than the window's minimum size";
        std::vector<QWidget*> controls;
        for (QAbstractButton* button : w.topBar->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(w.topBar) && !qobject_cast<QTabBar*>(button->parentWidget())) controls.push_back(button);
        // Without a lower bound the loops below would pass on an empty list.
        ASSERT_GE(controls.size(), 5u);
        const QRect bar = w.topBar->rect();
        for (QWidget* control : controls) {
            // Controls may sit in nested containers, so each rectangle is mapped to the bar before
            // any two are compared.
            const QRect at(control->mapTo(w.topBar, QPoint()), control->size());
            const auto* asButton = qobject_cast<QAbstractButton*>(control);
            const std::string name = control->metaObject()->className() + (" " + control->toolTip().toStdString()) +
                                     " " + (asButton ? asButton->text().toStdString() : std::string());
            EXPECT_GE(control->width(), control->minimumWidth()) << name;
            if (auto* tool = qobject_cast<QToolButton*>(control)) { EXPECT_GE(tool->width(), tool->sizeHint().width()) << name; }
            EXPECT_TRUE(bar.contains(at)) << name;
            for (QWidget* other : controls)
                if (other != control && !other->isAncestorOf(control) && !control->isAncestorOf(other)) {
                    // Rectangles that only touch pass: a button covering x 0 to 49 and one
                    // starting at 50 do not intersect, but one starting at 49 does.
                    EXPECT_FALSE(at.intersects(QRect(other->mapTo(w.topBar, QPoint()), other->size())))
                        << name << " overlaps " << other->metaObject()->className() << " " << other->toolTip().toStdString();
                }
        }
        // The tab bar is no button and so not among the controls; its width and overlaps are
        // checked on their own.
        const QRect tabs(w.tabs->mapTo(w.topBar, QPoint()), w.tabs->size());
        EXPECT_GE(w.tabs->width(), w.tabs->sizeHint().width());
        for (QWidget* control : controls)
            EXPECT_FALSE(tabs.intersects(QRect(control->mapTo(w.topBar, QPoint()), control->size())))
                << control->toolTip().toStdString();
        QLabel* icon = w.paletteButton->findChildren<QLabel*>().at(0);
        EXPECT_TRUE(icon->isVisibleTo(w.paletteButton));
        EXPECT_TRUE(w.paletteButton->rect().contains(icon->geometry()));
        const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
        EXPECT_TRUE(w.grab().toImage().save(dir + (mode == 2 ? "/top-bar-960-dark.png" : "/top-bar-960-light.png")));
        // The window is destroyed before the next pass makes another, so w must not be used after
        // this line.
        window.reset();
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
