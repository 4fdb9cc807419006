// The estimate sheet's painting rules: the bar's segment widths, the stamp's sizes in both forms, the
// rule above a group title and the selected row's colour in a grab of the table.
#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTableView>

#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"
#include "views_fixture.h"

namespace qor::ui::testing {
namespace {

TEST(BarWidthsTest, ProportionalWithAMinimumThatTheWiderSegmentsPayFor)
{
    const std::int64_t chain[4] = {40, 6, 3, 1};
    const std::array<double, 4> w = barWidths(chain, 300);
    // The plain shares of 300 are 240, 36, 18 and 6. Lifting the last two to the minimum of 28
    // costs 10 + 22 = 32, which the wider two pay in proportion to what they have above 28: 212
    // and 8 of 220. The widths come to about 209.2 + 34.8 + 28 + 28, so the bar still fills its
    // 300.
    EXPECT_NEAR(w[0], 240 - 212 * 32.0 / 220, 1e-9);
    EXPECT_NEAR(w[1], 36 - 8 * 32.0 / 220, 1e-9);
    EXPECT_DOUBLE_EQ(w[2], 28);
    EXPECT_DOUBLE_EQ(w[3], 28);
    // A zero segment stays at 0 and is not lifted to the minimum, so a single part takes the whole
    // bar.
    const std::int64_t whole[4] = {50, 0, 0, 0};
    EXPECT_EQ(barWidths(whole, 300), (std::array<double, 4>{300, 0, 0, 0}));
    // With a sum of 0 there is nothing to share out, and with no width nothing to fill: both give
    // four zeros.
    const std::int64_t none[4] = {0, 0, 0, 0};
    EXPECT_EQ(barWidths(none, 300), (std::array<double, 4>{}));
    EXPECT_EQ(barWidths(chain, 0), (std::array<double, 4>{}));
}

TEST(EstimateStampTest, CellsAndPayableBlockHaveTheirFloors)
{
    Theme::instance().apply(1);
    EstimateStamp stamp(nullptr);
    stamp.setContent({{"Плитка", "1,00 ₽"}, {"Материалы", "—"}, {"Сантехника", "—"}}, "К оплате", "1,00 ₽", QString());
    EXPECT_EQ(stamp.payWidth(), 184);
    EXPECT_EQ(stamp.fullWidth(), 184 + 3 * 104);
    EXPECT_EQ(stamp.sizeHint().width(), stamp.fullWidth());
    const int fullHeight = stamp.sizeHint().height();
    stamp.setContent({{"Плитка", "1,00 ₽"}}, "К оплате", "123 456 789 012,00 ₽", QString());
    EXPECT_GT(stamp.payWidth(), 184) << "a long amount widens the block";
    stamp.setCompact(true);
    EXPECT_EQ(stamp.sizeHint().width(), stamp.payWidth());
    EXPECT_LT(stamp.sizeHint().height(), fullHeight + 1);
    const int bare = stamp.sizeHint().height();
    stamp.setContent({}, "К оплате", "1,00 ₽", "в том числе НДС 0,00 ₽");
    EXPECT_GT(stamp.sizeHint().height(), bare) << "the note adds its strip";
    EXPECT_EQ(stamp.minimumSizeHint(), stamp.sizeHint());
}

class EstimateSheetPaintTest : public ViewsFixture {};

TEST_F(EstimateSheetPaintTest, GroupRuleAndSelectedRow)
{
    openRooms(1);
    EstimateView view(ws, nullptr);
    view.resize(1300, 800);
    view.show();
    QCoreApplication::processEvents();
    view.table->selectRow(1);
    // The viewport is grabbed, not the table, so that the image has the same origin as
    // rowViewportPosition and the header does not shift the rows.
    const QImage shot = view.table->viewport()->grab().toImage();
    const int groupTop = view.table->rowViewportPosition(0);
    // Row 0 is a group title: the rule is sought 16 under its top, and 8 above the rule the canvas
    // is bare.
    EXPECT_EQ(shot.pixelColor(400, groupTop + 16).rgb(), Theme::instance().palette().text.rgb()) << "the heavy rule";
    EXPECT_EQ(shot.pixelColor(400, groupTop + 8).rgb(), Theme::instance().palette().canvas.rgb());
    const int selected = view.table->rowViewportPosition(1);
    EXPECT_EQ(shot.pixelColor(5, selected + 3).rgb(), Theme::instance().palette().secondary.rgb());
    // The outside scroll bar shows only while the table has something to scroll.
    auto* scroll = view.findChild<SheetScroll*>();
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->isVisible());
    view.resize(1300, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(scroll->isVisible());
    // The table still overflows at this height, so the bar goes because the table is hidden, and
    // at once, without a turn of the event loop.
    view.table->hide();
    EXPECT_FALSE(scroll->isVisible());
}

}  // namespace
}  // namespace qor::ui::testing
