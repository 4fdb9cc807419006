// The top bar of the work page at every width from the window's minimum up and for every length of
// the project's name: no control covers another, each lies within the bar and its own box, and a
// button is never narrower than it asks to be. The bar is saved at 1440 × 900 and at the minimum
// size in both themes for a person to look at.

#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>

#include <gtest/gtest.h>

#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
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

TEST_F(WindowTest, TheTopBarIsSavedAtTheDefaultAndTheMinimumSizeOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        MainWindow& w = make();
        openRoom("Санузел");
        edit();
        for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
            w.resize(size);
            QApplication::processEvents();
            EXPECT_TRUE(barFaults(w).empty()) << size.width();
            // The tabs keep the middle of the bar while the sides have room.
            if (size.width() == 1440) EXPECT_NEAR(w.tabs->geometry().center().x(), w.topBar->width() / 2, 2);
            const QString file = dir + QStringLiteral("/top-bar-%1-%2.png").arg(size.width()).arg(mode == 2 ? "dark" : "light");
            EXPECT_TRUE(w.menuWidget()->grab().save(file)) << file.toStdString();
        }
        window.reset();
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
