// The tool strip: its chips per tab, the extra chip of an active tool, the fitting of labels and
// every chip within reach at the smallest window.

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>

#include "ui/kit/top_bar_chrome.h"
#include "ui/event_wait.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// The strip as labels: icon texts, "|" for separators, "*" after a chip marked as the extra one.
QStringList stripOf(const MainWindow& w)
{
    QStringList items;
    for (QAction* a : w.toolStrip->actions())
        items << (a->isSeparator() ? QStringLiteral("|") : a->iconText() + (a->property("chip").toBool() ? "*" : ""));
    return items;
}

TEST_F(WindowTest, StripShowsTheToolsOfEachTab)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(0);
    EXPECT_EQ(stripOf(w), (QStringList{"Выбор", "|", "Стена", "Дверь", "Окно", "|", "Короб", "Колонна", "Ниша", "Душ", "|",
                                       "Область", "Размер", "|", "Свет", "|", "Каталог"}));
    w.setTab(1);
    EXPECT_EQ(stripOf(w), (QStringList{"Выбор", "|", "Дверь", "Окно", "|", "Короб", "Ниша", "|", "Область", "Размер",
                                       "|", "Каталог"}));
    EXPECT_FALSE(w.wallRow->isHidden());
    w.setTab(3);
    EXPECT_EQ(stripOf(w), (QStringList{"Вписать лист", "Крупнее", "Мельче"}));
    EXPECT_TRUE(w.wallRow->isHidden());
    w.setTab(4);
    EXPECT_EQ(stripOf(w), (QStringList{"Выгрузить XLSX"}));
}

TEST_F(WindowTest, AToolTheElevationTabLacksGetsAnExtraChipWhileActive)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(1);
    w.workspace->setTool(Tool::ShowerZone);
    QStringList strip = stripOf(w);
    ASSERT_GE(strip.size(), 3);
    EXPECT_EQ(strip[strip.size() - 3], w.toolAction(7)->text() + "*");
    w.workspace->setTool(Tool::Door);
    EXPECT_FALSE(stripOf(w).contains(w.toolAction(7)->text() + "*"));
    // A tool the strip shows leaves the strip as it is.
    QAction* first = w.toolStrip->actions().front();
    w.workspace->setTool(Tool::Box);
    EXPECT_EQ(w.toolStrip->actions().front(), first);
}

TEST_F(WindowTest, StripRoomAtTheTwoWidthsAndNarrowLabels)
{
    EXPECT_EQ(MainWindow::toolStripRoom(1600), 744);
    EXPECT_EQ(MainWindow::toolStripRoom(1339), 587);
    MainWindow& w = make();
    openRoom();
    w.setTab(0);
    w.resize(1000, 800);
    // In a narrow window only the checked tool keeps its label.
    int labelled = 0;
    for (QAction* a : w.toolStrip->actions())
        if (auto* b = qobject_cast<QToolButton*>(w.toolStrip->widgetForAction(a)))
            labelled += b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
    EXPECT_LE(labelled, 1);
    w.resize(2400, 900);
    for (QAction* a : w.toolStrip->actions()) {
        if (auto* b = qobject_cast<QToolButton*>(w.toolStrip->widgetForAction(a))) {
            EXPECT_EQ(b->toolButtonStyle(), a == w.catalogueAction ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon)
                << a->iconText().toStdString();
        }
    }
}

// Every chip of the strip can be reached at the smallest window too, with the right pill and the
// strip at their widest: on the strip, inside the status bar, or in the menu of the strip's overflow button.
TEST_F(WindowTest, EveryChipOfTheStripIsReachableAtTheMinimumSizeOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    QSettings().setValue("status/sumParts", true);
    MainWindow& w = make();
    openRoom();
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)})
        for (const int tab : {0, 1, 2, 3, 4}) {
            w.resize(size);
            w.setTab(tab);
            // The elevations' strip with the extra chip of a tool it does not list.
            if (tab == 1) w.workspace->setTool(Tool::ShowerZone);
            w.totalPill->setTotal(QStringLiteral("1 234 567,89 ₽"));
            w.totalPill->setUnpriced(3);
            w.warningsButton->setText(QStringLiteral("12"));
            w.warningsButton->setVisible(tab != 4);
            w.fitStatusBar();
            waitUntil([] { return false; }, 30);
            const QRect bar(w.statusBar()->mapTo(&w, QPoint()), w.statusBar()->size());
            const auto inView = [&](const QWidget* widget) {
                return widget && widget->isVisible() && bar.contains(QRect(widget->mapTo(&w, QPoint()), widget->size()));
            };
            const auto* overflow = w.toolStrip->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            const QList<QAction*> overflowed =
                inView(overflow) && overflow->menu() ? overflow->menu()->actions() : QList<QAction*>();
            for (QAction* action : w.toolStrip->actions()) {
                if (action->isSeparator()) continue;
                EXPECT_TRUE(inView(w.toolStrip->widgetForAction(action)) || overflowed.contains(action))
                    << size.width() << ", tab " << tab << ": " << action->text().toStdString();
            }
        }
}

}  // namespace
}  // namespace qor::ui::testing
