// The page widget of the offer preview: page geometry by width, the page at a position and the
// hint without pages.
#include <QPainter>

#include <gtest/gtest.h>

#include "offer/offer_document.h"
#include "ui/kit/theme.h"
#include "ui/offer/offer_pages.h"

namespace qor::ui::testing {
namespace {

// Blank pages are enough here, since the geometry depends on their number and not on their
// content.
offer::Offer pages(int n)
{
    offer::Offer offer;
    offer.pages.resize(static_cast<std::size_t>(n));
    return offer;
}

TEST(OfferPagesTest, PagesFollowTheWidthWithinTheirLimits)
{
    const offer::Offer three = pages(3);
    OfferPages widget;
    widget.resize(1000, 4000);
    widget.setOffer(&three);
    // 1000 less a 28 px margin on both sides is 944, capped at 900. The A4 height is 900 × 297 /
    // 210, cut to 1272, so pages repeat every 1300 px and three end at 28 + 3 × 1300 = 3928.
    EXPECT_EQ(widget.pageWidth(), 900);
    EXPECT_EQ(widget.pageTop(0), 28);
    EXPECT_EQ(widget.pageTop(1), 1328);
    EXPECT_EQ(widget.pageTop(2), 2628);
    EXPECT_EQ(widget.sizeHint(), QSize(956, 3928));
    EXPECT_EQ(widget.minimumHeight(), 3928);
    widget.resize(300, 4000);
    // 300 - 56 = 244 is raised to the lower limit of 360; 600 - 56 = 544 below lies between the
    // limits.
    EXPECT_EQ(widget.pageWidth(), 360);
    EXPECT_EQ(widget.pageTop(1), 28 + 509 + 28);
    widget.resize(600, 4000);
    EXPECT_EQ(widget.pageWidth(), 544);
}

TEST(OfferPagesTest, APositionBelongsToThePageBelowFromTheMiddleOfTheGap)
{
    const offer::Offer three = pages(3);
    OfferPages widget;
    widget.resize(1000, 4000);
    EXPECT_EQ(widget.pageAt(500), 0);  // without an offer
    widget.setOffer(&three);
    const int pitch = 1300;
    // The gap runs from 1300 to 1328, so its middle, 1314, is the first position of page 1.
    // Positions beyond either end go to the nearest page.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {14 + pitch - 1, 0}, {14 + pitch, 1}, {100000, 2}, {-500, 0}};
    for (const auto& [y, page] : cases) EXPECT_EQ(widget.pageAt(y), page) << y;
}

TEST(OfferPagesTest, PagesArePaintedFramedAndWithoutPagesTheHintShows)
{
    Theme::instance().apply(1);
    offer::Offer one = pages(1);
    one.pages[0].items.push_back(offer::RectItem{.x = 0, .y = 0, .w = 210, .h = 297, .fill = 0xFF0000, .fillOn = true});
    OfferPages widget;
    widget.resize(1000, 1400);
    widget.setOffer(&one);
    const QImage image = widget.grab().toImage();
    // The 900 px page is centred in 1000, from x = 50 to 950, so x = 500 is on it and x = 20
    // beside it.
    EXPECT_EQ(image.pixelColor(500, 600), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 600), Theme::instance().palette().canvas);
    const offer::Offer none;
    widget.setOffer(&none);
    const QImage hint = widget.grab().toImage();
    int ink = 0;
    // Counts the pixels of the middle row that differ from the background, so the hint's wording
    // does not matter.
    for (int x = 0; x < hint.width(); ++x) ink += hint.pixelColor(x, 700) != Theme::instance().palette().canvas;
    EXPECT_GT(ink, 20);
}

}  // namespace
}  // namespace qor::ui::testing
