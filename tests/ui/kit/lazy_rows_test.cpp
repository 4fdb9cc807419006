#include "ui/kit/lazy_rows.h"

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
        new LazyRows(layout, kEager, kRows, kHeight + kSpacing, [this](int i) { return make(i); });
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
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.page->findChildren<LazyRows*>().isEmpty());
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

    LazyRows::buildAllIn(list.page);
    EXPECT_EQ(list.made, list.wanted(0, kRows));
    LazyRows::buildAllIn(list.page);
    EXPECT_EQ(list.made.size(), std::size_t(kRows));
    EXPECT_EQ(list.row(kRows - 1)->text(), QString::number(kRows - 1));
}

}  // namespace
}  // namespace qor::ui
