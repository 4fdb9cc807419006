// The top bar of the work page at every width from the window's minimum up and for every length of
// the project's name: no control covers another, each lies within the bar and its own box, and a
// button is never narrower than it asks to be. The bar is saved at 1440 × 900 and at the minimum
// size in both themes for a person to look at.

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QIcon>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/panels/downloads_window.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// The bar's visible leaves: widgets without visible children of their own; the tab bar counts as one.
void collectLeaves(QWidget* widget, std::vector<QWidget*>& leaves)
{
    bool parent = false;
    if (!qobject_cast<QTabBar*>(widget))
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(widget) && !child->isWindow()) {
                parent = true;
                collectLeaves(child, leaves);
            }
    if (!parent) leaves.push_back(widget);
}

QRect inBar(QWidget* bar, QWidget* widget) { return {widget->mapTo(bar, QPoint()), widget->size()}; }

std::string describe(QWidget* widget)
{
    std::string text = widget->metaObject()->className();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) text += " «" + button->text().toStdString() + "»";
    if (auto* label = qobject_cast<QLabel*>(widget)) text += " «" + label->text().left(20).toStdString() + "»";
    return text + " " + widget->toolTip().left(30).toStdString();
}

// Every fault of the bar's layout at the window's current size, one line each.
std::vector<std::string> barFaults(MainWindow& w)
{
    std::vector<std::string> faults;
    std::vector<QWidget*> leaves;
    for (QWidget* child : w.topBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(w.topBar)) collectLeaves(child, leaves);
    for (QWidget* leaf : leaves) {
        const QRect at = inBar(w.topBar, leaf);
        if (at.isEmpty()) continue;
        if (!w.topBar->rect().contains(at)) faults.push_back(describe(leaf) + " leaves the bar");
        if (leaf->parentWidget() != w.topBar && !QRect(QPoint(), leaf->parentWidget()->size()).contains(leaf->geometry()))
            faults.push_back(describe(leaf) + " leaves its box");
        if (auto* button = qobject_cast<QAbstractButton*>(leaf); button && button->width() < button->sizeHint().width())
            faults.push_back(describe(leaf) + " is narrower than it asks to be");
        for (QWidget* other : leaves)
            if (other < leaf && !inBar(w.topBar, other).isEmpty() && at.intersects(inBar(w.topBar, other)))
                faults.push_back(describe(leaf) + " overlaps " + describe(other));
    }
    return faults;
}

// The text a button shows: a tool button without an icon shows its text even when set to show the
// icon alone (as when the program's icons are not found).
QString shownText(const QAbstractButton* button)
{
    const auto* tool = qobject_cast<const QToolButton*>(button);
    if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return {};
    return button->text();
}

// Every control of the bar that is not whole or not reachable at the window's current size: each
// stands visible in the bar, and the text it shows fits it.
std::vector<std::string> cutControls(MainWindow& w)
{
    std::vector<std::string> faults;
    std::vector<QWidget*> controls = {w.titleLabel, w.tabs, w.paletteButton, w.undoButton, w.redoButton,
                                      w.downloadsButton};
    for (QAbstractButton* button : w.topBar->findChildren<QAbstractButton*>())
        if (!button->parentWidget()->isHidden() && !button->isHidden()) controls.push_back(button);
    for (QWidget* control : controls) {
        const QRect at = inBar(w.topBar, control);
        if (!control->isVisible() || at.isEmpty() || !w.topBar->rect().contains(at)) {
            faults.push_back(describe(control) + " is out of reach");
            continue;
        }
        auto* button = qobject_cast<QAbstractButton*>(control);
        const QString text = button ? shownText(button) : QString();
        // A button never cuts its own text: a text it shows is either whole or made shorter, «…» and
        // all, before it is set.
        if (text.isEmpty()) continue;
        const int room = button->width() - (qobject_cast<QToolButton*>(button) && !button->icon().isNull() ? button->iconSize().width() : 0);
        if (button->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) > room)
            faults.push_back(describe(control) + " shows its text cut without «…»");
    }
    return faults;
}

// Adds a finish variant: its name and the compare button join the bar's right side.
void addVariant(MainWindow& w)
{
    for (const MainWindow::ActionEntry& entry : w.registeredActions)
        if (entry.action->text() == "Новый вариант отделки (копия)") entry.action->trigger();
}

TEST_F(WindowTest, NoTopBarControlCoversAnotherAtAnyWidthOrNameLengthOnAWideScreen)
{
    if (!screenHolds(QSize(2400, 900))) GTEST_SKIP() << "the screen is narrower than 2400 px";
    MainWindow& w = make();
    const std::vector<QString> names = {QStringLiteral("Ванная"), QStringLiteral("Санузел"),
                                        QStringLiteral("Квартира на Лесной, санузел гостевой"),
                                        QString(500, QChar(0x0416))};
    for (const bool variant : {false, true})
        for (const QString& name : names) {
            window->newProject(name);
            session.project.rooms.push_back(model::rectRoom("A", 2000, 1500, 2700));
            window->workspace->reset();
            edit();  // undo takes its enabled look
            if (variant) addVariant(w);
            for (int width = 960; width <= 2400; width += 40) {
                w.resize(width, 900);
                QApplication::processEvents();
                ASSERT_EQ(w.width(), width);
                for (const std::string& fault : barFaults(w))
                    ADD_FAILURE() << "width " << width << ", name of " << name.size() << (variant ? ", a variant: " : ": ")
                                  << fault;
            }
        }
}

// Every control of the bar stays whole and in reach at every width from the window's minimum up,
// also with its icons missing, when the tool buttons fall back to their texts.
TEST_F(WindowTest, EveryTopBarControlStaysWholeAndReachableAtEveryWidthOnAWideScreen)
{
    if (!screenHolds(QSize(2000, 900))) GTEST_SKIP() << "the screen is narrower than 2000 px";
    MainWindow& w = make();
    openRoom("Санузел");
    edit();
    for (const bool icons : {true, false}) {
        if (!icons)
            for (QToolButton* button : w.topBar->findChildren<QToolButton*>()) {
                if (QAction* action = button->defaultAction()) action->setIcon(QIcon());
                else button->setIcon(QIcon());
            }
        for (const int height : {900, 540})
            for (int width = 960; width <= 2000; width += width < 1100 ? 8 : 40) {
                w.resize(width, height);
                QApplication::processEvents();
                ASSERT_EQ(w.width(), width);
                for (const std::string& fault : cutControls(w))
                    ADD_FAILURE() << width << " × " << height << (icons ? "" : ", no icons") << ": " << fault;
                for (const std::string& fault : barFaults(w))
                    ADD_FAILURE() << width << " × " << height << (icons ? "" : ", no icons") << ": " << fault;
                if (!icons && height == 540 && (width == 960 || width == 1024)) {
                    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
                    const QString file = dir + QStringLiteral("/top-bar-%1-no-icons.png").arg(width);
                    EXPECT_TRUE(w.menuWidget()->grab().save(file)) << file.toStdString();
                }
            }
    }
}

TEST_F(WindowTest, TheTopBarIsSavedAtTheDefaultAndTheMinimumSizeOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        MainWindow& w = make();
        openRoom("Санузел");
        edit();
        for (const QSize size : {QSize(1440, 900), QSize(1024, 600), QSize(960, 540)}) {
            w.resize(size);
            QApplication::processEvents();
            EXPECT_TRUE(barFaults(w).empty()) << size.width();
            // The tabs keep the middle of the bar while the sides have room.
            if (size.width() == 1440) { EXPECT_NEAR(w.tabs->geometry().center().x(), w.topBar->width() / 2, 2); }
            const QString file = dir + QStringLiteral("/top-bar-%1-%2.png").arg(size.width()).arg(mode == 2 ? "dark" : "light");
            EXPECT_TRUE(w.menuWidget()->grab().save(file)) << file.toStdString();
        }
        window.reset();
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
