/*
 * Checks how the snap settings are loaded, toggled, stored and shown in the snap bar. Shortcuts,
 * buttons and menu items all act on one shared SnapState, and the tests read the result from it
 * and from the stored "snap" settings. Both outlive a single test, so loadedFrom() rewrites them,
 * and the fixture calls it with no values before it builds the bar.
 */
#include "ui/workspace/snap_bar.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QToolButton>

#include "ui/kit/dialog_steps.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

using Lines = std::vector<std::string>;

// The state loaded from stored values; the defaults afterwards.
SnapSettings loadedFrom(const std::map<QString, QVariant>& stored)
{
    QSettings settings;
    // Clears the whole group first, so a value saved by an earlier test cannot pass for a default.
    // The values must be written before load() reads them.
    settings.remove("snap");
    for (const auto& [key, value] : stored) settings.setValue("snap/" + key, value);
    SnapState::instance().load();
    return SnapState::instance().settings;
}

TEST(SnapStateLoad, ClampsTheStepAndLetsOrthoWin)
{
    // The step is held between 1 and 90 degrees: 0 is raised to 1 and 120 is cut to 90.
    EXPECT_EQ(loadedFrom({{"polarStep", 0}}).polarStep, 1);
    EXPECT_EQ(loadedFrom({{"polarStep", 120}}).polarStep, 90);
    const SnapSettings both = loadedFrom({{"ortho", true}, {"polar", true}});
    EXPECT_TRUE(both.ortho);
    EXPECT_FALSE(both.polar);
    const SnapSettings defaults = loadedFrom({});
    // 511 is the nine lowest bits set.
    EXPECT_EQ(defaults.kinds, 511u);
    EXPECT_EQ(defaults.polarStep, 45);
    EXPECT_EQ(defaults.gridStep, 10);
    EXPECT_TRUE(defaults.osnap && defaults.polar && defaults.tracking && defaults.grid && !defaults.ortho);
}

TEST(SnapToggles, OrthoAndPolarAreNeverBothOn)
{
    SnapSettings s;
    s = toggled(s, SnapToggle::Ortho);
    EXPECT_TRUE(s.ortho);
    EXPECT_FALSE(s.polar);
    s = toggled(s, SnapToggle::Polar);
    EXPECT_TRUE(s.polar);
    EXPECT_FALSE(s.ortho);
    // Polar was on, so this switches it off, and ortho must not come back in its place: both may
    // be off, only both on is ruled out.
    s = toggled(s, SnapToggle::Polar);
    EXPECT_FALSE(s.polar || s.ortho);
    for (SnapToggle t : {SnapToggle::Osnap, SnapToggle::Tracking, SnapToggle::Grid}) s = toggled(s, t);
    EXPECT_FALSE(s.osnap || s.tracking || s.grid);
    EXPECT_EQ(stepText(22.5), "22,5°");
}

// A main window holding the workspace, a "nextWarning" action and the snap bar; defaults loaded.
class SnapBarTest : public WorkspaceTest {
protected:
    // Declared before nextWarning, whose initializer takes the window as its parent; members are
    // initialized in this order.
    QMainWindow window;
    QAction* nextWarning = new QAction(&window);
    SnapBar* bar = nullptr;
    int warningsVisited = 0;

    SnapBarTest()
    {
        loadedFrom({});
        ws.setParent(&window);
        // The name is set before the bar is built, so the action can already be found by it.
        nextWarning->setObjectName("nextWarning");
        QObject::connect(nextWarning, &QAction::triggered, [this] { ++warningsVisited; });
        bar = new SnapBar(&window, &window);
    }
    // The window is destroyed after this body runs. A workspace still parented to it would be
    // deleted by the window as well as by its own owner.
    ~SnapBarTest() override { ws.setParent(nullptr); }

    void press(Qt::Key key)
    {
        // Emits the signal directly, so no focus or active window is needed. If no shortcut has
        // the key, nothing happens.
        for (QShortcut* shortcut : window.findChildren<QShortcut*>())
            if (shortcut->key() == QKeySequence(key)) Q_EMIT shortcut->activated();
    }
    QAction* item(const QString& text)
    {
        // The whole text has to match, so "45°" does not find "Полярное 45°  (F10)".
        for (QAction* action : bar->menu()->actions())
            if (action->text() == text) return action;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
};

TEST_F(SnapBarTest, ShowsOnlyTheObjectSnapToggleAndTheMenuButton)
{
    // isHidden() tells whether a button itself is hidden. isVisible() would be false for all of
    // them, since this window is never shown.
    EXPECT_FALSE(bar->toggleButton(SnapToggle::Osnap)->isHidden());
    for (SnapToggle t : {SnapToggle::Ortho, SnapToggle::Polar, SnapToggle::Tracking, SnapToggle::Grid})
        EXPECT_TRUE(bar->toggleButton(t)->isHidden());
    EXPECT_TRUE(bar->toggleButton(SnapToggle::Osnap)->isChecked());
    EXPECT_EQ(bar->toggleButton(SnapToggle::Polar)->text(), "45°");
    bar->toggleButton(SnapToggle::Osnap)->click();
    EXPECT_FALSE(SnapState::instance().settings.osnap);
    EXPECT_FALSE(QSettings().value("snap/osnap").toBool());
}

TEST_F(SnapBarTest, F8VisitsTheNextWarningUnderTheSelectToolElseTogglesOrtho)
{
    press(Qt::Key_F8);
    EXPECT_EQ(warningsVisited, 1);
    EXPECT_FALSE(SnapState::instance().settings.ortho);
    EXPECT_TRUE(log.take().empty());
    ws.setTool(1);
    // Drops whatever the change of tool logged, so the lines compared below come from the keys
    // alone.
    log.take();
    press(Qt::Key_F8);
    EXPECT_TRUE(SnapState::instance().settings.ortho);
    EXPECT_FALSE(SnapState::instance().settings.polar);
    press(Qt::Key_F8);
    EXPECT_EQ(log.take(), (Lines{"message:0:Орто включено (F8)", "message:0:Орто выключено (F8)"}));
    // Ortho switched polar off above and did not restore it, so F10 reports it on. Object snap and
    // tracking are still on by default, so F3 and F11 report them off.
    press(Qt::Key_F10);
    press(Qt::Key_F3);
    press(Qt::Key_F11);
    EXPECT_EQ(log.take(), (Lines{"message:0:Полярное отслеживание включено (F10)", "message:0:Привязки выключены (F3)",
                                 "message:0:Трекинг выключен (F11)"}));
}

TEST_F(SnapBarTest, MenuChecksFromTheStateAndAPresetStepTurnsPolarOn)
{
    // The items take their checks from the state when the menu is filled, so it is filled again
    // after a change before an item is looked up.
    bar->fillMenu();
    EXPECT_TRUE(item("Полярное 45°  (F10)")->isChecked());
    EXPECT_TRUE(item("45°")->isChecked());
    EXPECT_FALSE(item("Орто  (F8)")->isChecked());
    EXPECT_EQ(item("Свой шаг…")->isChecked(), false);
    EXPECT_FALSE(item("Черчение")->isEnabled());
    // Ortho is switched on first, so the preset step has something to turn off when it brings
    // polar back.
    item("Орто  (F8)")->trigger();
    EXPECT_TRUE(SnapState::instance().settings.ortho);
    bar->fillMenu();
    item("15°")->trigger();
    EXPECT_EQ(SnapState::instance().settings.polarStep, 15);
    EXPECT_TRUE(SnapState::instance().settings.polar);
    EXPECT_FALSE(SnapState::instance().settings.ortho);

    bar->fillMenu();
    item("Середина")->trigger();
    // This item clears the bit of value 2 and leaves the other eight.
    EXPECT_EQ(SnapState::instance().settings.kinds, 511u - 2);
    // Object snap is switched off as well, so the next item has to restore both the kinds and the
    // snap itself.
    bar->toggleButton(SnapToggle::Osnap)->click();
    bar->fillMenu();
    item("Включить все")->trigger();
    EXPECT_EQ(SnapState::instance().settings.kinds, 511u);
    EXPECT_TRUE(SnapState::instance().settings.osnap);
}

TEST_F(SnapBarTest, OwnStepIsAskedAndShownWhenNoPresetMatches)
{
    // The handler is registered before the item is triggered, so it is ready to fill in and accept
    // the dialog. The comma is read as the decimal sign: "22,5" becomes 22.5.
    whenShown([](ChromeDialog& d) {
        d.findChild<QLineEdit*>()->setText("22,5");
        button(d, "Применить")->click();
    });
    bar->fillMenu();
    item("Свой шаг…")->trigger();
    EXPECT_EQ(SnapState::instance().settings.polarStep, 22.5);
    EXPECT_TRUE(SnapState::instance().settings.polar);
    bar->fillMenu();
    // With a step that no preset has, the item's own text changes to show the value, and it alone
    // of the step items is checked.
    QAction* own = item("Свой шаг: 22,5°…");
    EXPECT_TRUE(own->isChecked());
    for (const char* preset : {"90°", "45°", "30°", "15°"}) EXPECT_FALSE(item(preset)->isChecked());
    EXPECT_EQ(QSettings().value("snap/polarStep").toDouble(), 22.5);
}

}  // namespace
}  // namespace qor::ui::testing
