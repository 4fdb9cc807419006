/*
 * Checks that the loader calls back for the rows in view that still wait, once for each, and
 * clears their waiting flag. A long list in a small view is shown, scanned again without change
 * and then scrolled far down.
 */
#include <QListView>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include "ui/event_wait.h"
#include "ui/thumbs/lazy_thumbs.h"

namespace qor::ui {
namespace {

// The model role that is true while a row waits for its picture.
constexpr int kPending = Qt::UserRole + 9;

TEST(LazyThumbs, LoadsVisibleWaitingRowsOnceAsTheyComeIntoView)
{
    QStandardItemModel model;
    for (int i = 0; i < 200; ++i) {
        auto* item = new QStandardItem(QString::number(i));
        item->setData(i % 10 != 3, kPending);  // every tenth-plus-three row has its picture already
        // Rows of 20 pixels in a view 200 high show about ten at a time, hence the bound of 15
        // below.
        item->setSizeHint(QSize(100, 20));
        model.appendRow(item);
    }
    QListView view;
    view.setModel(&model);
    view.resize(200, 200);
    std::vector<int> loaded;
    LazyThumbs lazy(&view, kPending, [&loaded](const QModelIndex& index) { loaded.push_back(index.row()); });
    view.show();
    ASSERT_TRUE(testing::waitUntil([&] { return !loaded.empty(); }));
    const std::size_t first = loaded.size();
    EXPECT_LT(first, 15u);
    EXPECT_TRUE(std::find(loaded.begin(), loaded.end(), 3) == loaded.end());
    EXPECT_FALSE(model.item(0)->data(kPending).toBool());
    EXPECT_TRUE(model.item(150)->data(kPending).toBool());
    // With the same rows in view, further scans find nothing waiting.
    lazy.scheduleScan();
    lazy.scheduleScan();
    testing::spin(5);
    EXPECT_EQ(loaded.size(), first);
    view.scrollTo(model.index(150, 0));
    ASSERT_TRUE(testing::waitUntil([&] { return !model.item(150)->data(kPending).toBool(); }));
    // Row 60 was jumped over and never shown, so it still waits.
    EXPECT_TRUE(model.item(60)->data(kPending).toBool());
    // Sorting brings repeated rows side by side, where adjacent_find sees them.
    std::vector<int> sorted = loaded;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
}

}  // namespace
}  // namespace qor::ui
