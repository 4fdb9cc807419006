#include "ui/kit/lazy_rows.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qor::ui {
namespace {

constexpr int kRows = 1000;
constexpr int kEager = 5;
constexpr int kHeight = 20;
constexpr int kSpacing = 4;

// A scroll area 400 px tall over a list of 1,000 rows 20 px high, 4 px apart, the first five built.
struct RowList {
    QScrollArea area;
    QWidget* page = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(page);
    std::vector<int> made;

    RowList()
    {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(kSpacing);
        for (int i = 0; i < kEager; ++i) layout->addWidget(make(i));
        new LazyRows(layout, kEager, kRows, kHeight + kSpacing, [this](int i, QWidget*) { return make(i); });
        layout->addStretch(1);
        area.setWidgetResizable(true);
        area.setWidget(page);
        area.resize(300, 400);
    }
    QWidget* make(int index)
    {
        made.push_back(index);
        auto* row = new QLabel(QString::number(index), page);
        row->setFixedHeight(kHeight);
        return row;
    }
    QLabel* row(int index) const
    {
        QLayoutItem* item = layout->itemAt(index);
        return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    }
    std::vector<int> wanted(int from, int to) const
    {
        std::vector<int> out;
        for (int i = from; i < to; ++i) out.push_back(i);
        return out;
    }
};

// Shown, the list builds the rows of the view and a screen below it, keeps the height of all its
// rows, and scrolled to its end builds the rest in order, placed and shown before the next paint.
TEST(LazyRows, BuildsWhatTheViewReachesAndKeepsTheListHeight)
{
    RowList list;
    list.area.show();
    QApplication::processEvents();
    const int built = int(list.made.size());
    EXPECT_GE(built, 800 / (kHeight + kSpacing));  // the view and a screen below it
    EXPECT_LT(built, 1000 / (kHeight + kSpacing));
    EXPECT_EQ(list.made, list.wanted(0, built));
    const int full = kRows * kHeight + (kRows - 1) * kSpacing;
    EXPECT_EQ(list.page->height(), full);
    const int end = list.area.verticalScrollBar()->maximum();
    EXPECT_EQ(end, full - list.area.viewport()->height());

    list.area.verticalScrollBar()->setValue(end);
    ASSERT_EQ(list.made.size(), std::size_t(kRows)) << built;
    ASSERT_EQ(list.made, list.wanted(0, kRows));
    for (const int i : {kEager, built, kRows - 1}) {
        QLabel* row = list.row(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->text(), QString::number(i));
        EXPECT_TRUE(row->isVisible()) << i;
        EXPECT_EQ(row->geometry().top(), i * (kHeight + kSpacing)) << i;
    }
    QApplication::processEvents();
    LazyRows* rest = list.page->findChild<LazyRows*>();
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(rest->isHidden());
    EXPECT_EQ(rest->next(), kRows);
    EXPECT_EQ(list.page->height(), full);
    EXPECT_EQ(list.area.verticalScrollBar()->value(), end);
}

// A list out of sight builds nothing when scrolled; asked, it builds every row once, in order.
TEST(LazyRows, HiddenListWaitsAndBuildsAllWhenAsked)
{
    RowList list;
    list.area.show();
    QApplication::processEvents();
    const std::size_t built = list.made.size();
    LazyRows* rest = list.page->findChild<LazyRows*>();
    ASSERT_NE(rest, nullptr);
    rest->hide();
    list.area.verticalScrollBar()->setValue(list.area.verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    EXPECT_EQ(list.made.size(), built);
    EXPECT_EQ(rest->next(), int(built));

    ViewFill::buildAllIn(list.page);
    EXPECT_EQ(list.made, list.wanted(0, kRows));
    ViewFill::buildAllIn(list.page);
    EXPECT_EQ(list.made.size(), std::size_t(kRows));
    EXPECT_EQ(list.row(kRows - 1)->text(), QString::number(kRows - 1));
}


// A scroll area 400 px tall over 1,000 rows 20 px high, 4 px apart, that the stand-in lays out.
struct RowWindowList {
    QScrollArea area;
    QWidget* page = new QWidget;
    QLabel* head = new QLabel(QStringLiteral("head"), page);
    RowWindow* window = nullptr;
    QLabel* tail = nullptr;
    std::vector<int> made;

    RowWindowList()
    {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(head);
        head->setFocusPolicy(Qt::TabFocus);
        window = new RowWindow(layout, 0, kRows, kHeight, kSpacing, [this](int i, QWidget* parent) {
            made.push_back(i);
            auto* row = new QLabel(QString::number(i), parent);
            row->setFocusPolicy(Qt::TabFocus);
            return row;
        });
        tail = new QLabel(QStringLiteral("tail"), page);  // made after the window, as a page's rows are
        layout->addWidget(tail);
        tail->setFocusPolicy(Qt::TabFocus);
        area.setWidgetResizable(true);
        area.setWidget(page);
        area.resize(300, 400);
        area.show();
        QApplication::processEvents();
    }
    /// The row is built, shows its index, sits at its place across the window, and is shown.
    void expectPlaced(int i) const
    {
        auto* row = qobject_cast<QLabel*>(window->row(i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->text(), QString::number(i));
        EXPECT_EQ(row->geometry(), QRect(0, i * (kHeight + kSpacing), window->width(), kHeight)) << i;
        EXPECT_TRUE(row->isVisible()) << i;
    }
};

// Only the rows within a screen of the view are built, wherever it is scrolled, each once; the
// window keeps the height of all rows, and builds them all when asked.
TEST(RowWindows, BuildsTheRowsAboutTheViewWhereverItIsScrolled)
{
    RowWindowList list;
    const int pitch = kHeight + kSpacing;
    EXPECT_EQ(list.window->height(), kRows * pitch - kSpacing);
    EXPECT_EQ(list.window->built(), (800 - list.window->y()) / pitch + 1);  // the view and a screen below it
    list.expectPlaced(0);
    list.expectPlaced(16);
    QScrollBar* bar = list.area.verticalScrollBar();
    bar->setValue(list.window->y() + 500 * pitch);
    EXPECT_EQ(list.window->row(200), nullptr);
    for (const int i : {484, 500, 516, 532}) list.expectPlaced(i);
    EXPECT_LT(list.window->built(), 150);
    bar->setValue(bar->maximum());
    list.expectPlaced(kRows - 1);
    EXPECT_EQ(list.window->row(700), nullptr);
    bar->setValue(500 * pitch + 5);  // back over rows built before: none is made twice
    std::vector<int> sorted = list.made;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(int(list.made.size()), list.window->built());
    // Made out of order, the rows built are in the tab order by index, between the widgets around.
    std::vector<QWidget*> order{list.head};
    for (int i = 0; i < kRows; ++i)
        if (QWidget* row = list.window->row(i)) order.push_back(row);
    order.push_back(list.tail);
    auto nextStop = [](QWidget* w) {
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    for (std::size_t i = 1; i < order.size(); ++i) ASSERT_EQ(nextStop(order[i - 1]), order[i]) << i;

    ViewFill::buildAllIn(list.page);
    EXPECT_EQ(list.window->built(), kRows);
    EXPECT_EQ(list.made.size(), std::size_t(kRows));
    list.expectPlaced(700);
    // A row taken into another widget is no longer the window's.
    QWidget other;
    list.window->row(3)->setParent(&other);
    EXPECT_EQ(list.window->row(3), nullptr);
    list.area.resize(250, 400);
    QApplication::processEvents();
    list.expectPlaced(4);
    EXPECT_EQ(list.window->width(), list.area.viewport()->width());
}

}  // namespace
}  // namespace qor::ui
