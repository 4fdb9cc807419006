/*
 * Checks the sizes CatalogDelegate gives to catalogue rows and the size chip it finds under a
 * point, with a real QListView and CatalogModel behind it. A test adds rows, sets the view's
 * usable width and then asks the delegate directly, so the size checks need no shown window.
 * Expected heights are summed from the theme's own font metrics, which keeps them independent of
 * the fonts installed. The view's "listMode" property switches the same rows between grid cards
 * and list rows.
 */
#include <cmath>
#include <memory>

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include "ui/catalog/catalog_delegate.h"
#include "ui/catalog/catalog_model.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

class DelegateTest : public ::testing::Test {
protected:
    QListView view;
    CatalogModel model{nullptr};
    CatalogDelegate* delegate = new CatalogDelegate(&view);

    void SetUp() override
    {
        Theme::instance().apply(1);
        // A frame would take pixels from the viewport, and the sum in setUsableWidth leaves no
        // room for one.
        view.setFrameShape(QFrame::NoFrame);
        view.setViewMode(QListView::IconMode);
        view.setItemDelegate(delegate);
        view.setModel(&model);
    }
    // A view whose usable width W is `w` (the scroll bar's extent always taken off, and 1 more).
    void setUsableWidth(int w)
    {
        // The extent is asked for the view's own scroll bar because a style sheet can change it.
        // With w = 396 and an extent of 16 the view becomes 413 wide.
        const int extent = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.verticalScrollBar());
        view.resize(w + extent + 1, 600);
    }
    QModelIndex add(const char* kind, const QStringList& sizes = {})
    {
        CatalogRow item = makeCatalogItem(QStringLiteral("Белый"), kind);
        item.setData(sizes, VariantSizesRole);
        model.appendRow(std::move(item));
        // The row was moved into the model, so its index is found by its position at the end.
        return model.index(model.rowCount() - 1, 0);
    }
};

TEST_F(DelegateTest, ColumnsAndHeightsByKindAndMode)
{
    const QModelIndex design = add("color", {"30×60", "60×60"});
    const QModelIndex node = add("node");
    const QModelIndex header = add("header");
    const QModelIndex recent = add("recent");
    const QStyleOptionViewItem option;
    setUsableWidth(396);
    // 396 / 3 = 132 exactly, the narrowest width here that still holds three columns.
    EXPECT_EQ(delegate->sizeHint(option, design).width(), 132);  // three columns
    EXPECT_EQ(delegate->sizeHint(option, header).width(), 396);
    EXPECT_EQ(delegate->sizeHint(option, recent), QSize(66, 70));
    const int small = QFontMetrics(Theme::instance().numberFont(12, 400)).height();
    // The node sum below starts from a picture 122 wide, the 132 card less 10. 122 * 0.75 is 91.5,
    // so the ceil lifts the half pixel.
    const int name = QFontMetrics(Theme::instance().font(13, 500)).height();
    EXPECT_EQ(delegate->sizeHint(option, header).height(), small + 12);
    // A node card's picture is three quarters of the card's width.
    EXPECT_EQ(delegate->sizeHint(option, node).height(), static_cast<int>(std::ceil(122 * 0.75 + 8 + name + small + 8 + 10)));
    setUsableWidth(395);
    // One pixel short of three columns of 132, so two share 395 and the half pixel of 197.5 is
    // dropped.
    EXPECT_EQ(delegate->sizeHint(option, design).width(), 197);  // two columns
    setUsableWidth(50);
    // 50 lies under the floor, so the header is measured as if 120 were usable.
    EXPECT_EQ(delegate->sizeHint(option, header).width(), 120);
    view.setProperty("listMode", true);
    EXPECT_EQ(delegate->sizeHint(option, design), QSize(120, 66));
}

// The width every row's size is measured against is kept between rows: a wider scroll bar given
// by a style sheet, and a mode set on the view, change it all the same.
TEST_F(DelegateTest, KeptWidthFollowsTheScrollBarOfAStyleSheetAndTheMode)
{
    const QModelIndex header = add("header");
    const QStyleOptionViewItem option;
    setUsableWidth(396);
    ASSERT_EQ(delegate->sizeHint(option, header).width(), 396);
    const int before = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.verticalScrollBar());
    view.setStyleSheet(QStringLiteral("QScrollBar:vertical { width: %1px; }").arg(before + 20));
    const int after = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view.verticalScrollBar());
    // If the extent had not changed, a stale width would pass the next check unnoticed.
    ASSERT_NE(after, before);
    // The view itself keeps its size, so the wider bar comes off the rows: 20 more pixels of bar
    // leave 376.
    EXPECT_EQ(delegate->sizeHint(option, header).width(), 396 - (after - before));
    const QModelIndex design = add("color", {"30×60"});
    view.setProperty("listMode", true);
    EXPECT_EQ(delegate->sizeHint(option, design).height(), 66);
    view.setProperty("listMode", false);
    EXPECT_NE(delegate->sizeHint(option, design).height(), 66);
}

TEST_F(DelegateTest, ChipUnderThePointInGridModeOnly)
{
    setUsableWidth(396);
    const QModelIndex design = add("color", {"30×60", "60×60", "120×60"});
    const QModelIndex plain = add("color");
    view.show();
    // visualRect gives real positions only after a layout, so the view is shown, laid out and its
    // events handled first.
    view.doItemsLayout();
    QApplication::processEvents();
    const QRect card = view.visualRect(design);
    const int name = QFontMetrics(Theme::instance().font(13, 500)).height();
    // Down the card come a square picture (card width less 10), a gap of 8, the name's line and 4
    // more; the chips begin there.
    const int top = card.top() + (card.width() - 10) + 8 + name + 4;
    const int left = card.left() + 5;
    const QFontMetrics small(Theme::instance().numberFont(12, 400));
    // A chip is its text plus 12, and the next starts 4 further on. The extra 3 in the points
    // below lands just inside a chip's left edge.
    const int first = small.horizontalAdvance("30×60") + 12;
    EXPECT_EQ(delegate->chipAt(design, QPoint(left + 3, top + 10)), 0);
    EXPECT_EQ(delegate->chipAt(design, QPoint(left + first + 4 + 3, top + 10)), 1);
    EXPECT_EQ(delegate->chipAt(design, QPoint(left + 3, top + 24 + 10)), 2);  // the third wraps to a second row
    // The second row of chips starts 24 down; 60 down is below it.
    EXPECT_EQ(delegate->chipAt(design, QPoint(left + 3, top + 60)), -1);
    EXPECT_EQ(delegate->chipAt(plain, view.visualRect(plain).center()), -1);
    view.setProperty("listMode", true);
    // The very point that gave chip 0 in the grid.
    EXPECT_EQ(delegate->chipAt(design, QPoint(left + 3, top + 10)), -1);
}

}  // namespace
}  // namespace qor::ui
