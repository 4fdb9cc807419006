// The start page's recent projects with long names: each row is cut with «…» inside the list, which
// never scrolls sideways, and its tooltip holds the whole name, at the default and at the smallest
// window.

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

#include "ui/welcome/welcome.h"
#include "ui/event_wait.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

TEST_F(WindowTest, LongRecentProjectNamesAreCutInsideTheListOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    MainWindow& w = make();
    const QString name = QStringLiteral("Квартира на Лесной улице, дом 12, корпус 3, санузел гостевой с душевой зоной "
                                        "и нишей, вариант для согласования с заказчиком Ивановым");
    const QString path = file("x") + QStringLiteral("/") + name + QStringLiteral(".qor");
    w.welcome->setRecentProjects({path, file("short.qor")});
    QListWidget* list = w.welcome->recentList();
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        w.resize(size);
        QApplication::processEvents();
        ASSERT_TRUE(list->isVisible()) << size.width();
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << size.width() << ": the list scrolls sideways";
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << size.width();
        const QRect row = list->visualItemRect(list->item(0));
        EXPECT_LE(row.right(), list->viewport()->width()) << size.width() << ": the row runs past the list";
        EXPECT_TRUE(list->item(0)->toolTip().contains(name)) << size.width();
    }
}

}  // namespace
}  // namespace qor::ui::testing
