// The start page's recent projects with long names: each row is cut with «…» inside the list, which
// never scrolls sideways, and its tooltip holds the whole name, at the default and at the smallest
// window.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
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

// The new-project sheet's templates wrap into as many rows as the width asks for; every row is whole
// inside the list, the list inside its sheet, and the sheet clear of the drawing area under it.
TEST_F(WindowTest, TheTemplateRowsAreWholeInTheirSheetAtEverySizeOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    MainWindow& w = make();
    QListWidget* list = w.welcome->templateList();
    for (QPushButton* button : w.welcome->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Комната по шаблону")) button->click();
    ASSERT_TRUE(w.welcome->sheetOpen());
    for (const QSize size : {QSize(1440, 900), QSize(1200, 720), QSize(960, 540)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        // The list lays its rows out again a moment after its width changed.
        spin(150);
        QWidget* sheet = list->parentWidget();
        const int last = list->count() - 1;
        EXPECT_GT(list->visualItemRect(list->item(last)).top(), list->visualItemRect(list->item(0)).top())
            << "the names wrap";
        for (int row = 0; row <= last; ++row)
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(row))))
                << list->item(row)->text().toStdString() << " is cut";
        EXPECT_TRUE(sheet->contentsRect().contains(list->geometry())) << "the list is inside its sheet";
        const QRect box(sheet->mapTo(w.welcome, QPoint()), sheet->size());
        const QRect draw(w.welcome->drawArea()->mapTo(w.welcome, QPoint()), w.welcome->drawArea()->size());
        EXPECT_LT(box.bottom(), draw.top()) << "the sheet runs under the drawing area";
    }
}

}  // namespace
}  // namespace qor::ui::testing
