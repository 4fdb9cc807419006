// The preview keeps no page images: the visible pages are painted from the offer's item lists on
// every repaint, and the widget's height follows its width so the scroll range stays right.
#include "ui/offer/offer_pages.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

#include "offer/offer_document.h"
#include "ui/kit/theme.h"
#include "ui/offer/offer_render.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {
// Stacks pages of 210:297 proportion in one column whose geometry all derives from `pageWidth`.
// This gap stands at both sides, above the first page, between pages and below the last.
constexpr int kGap = 28;
constexpr int kMinPageWidth = 360;
// A page fitted into a short window stays large enough to read its headings.
constexpr int kMinFittedPageWidth = 120;
}

// Qt no longer clears the background, so `paintEvent` has to fill the whole widget itself.
OfferPages::OfferPages(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void OfferPages::setOffer(const offer::Offer* offer)
{
    // Only the pointer is kept: the offer must outlive its use here, and a changed page count
    // needs another call to renew the height.
    offer_ = offer;
    setMinimumHeight(sizeHint().height());
    update();
}

int OfferPages::pageCount() const { return offer_ ? static_cast<int>(offer_->pages.size()) : 0; }

int OfferPages::pageWidth() const
{
    const int across = std::clamp(width() - 2 * kGap, kMinPageWidth, 900);
    if (heightLimit_ <= 0) return across;
    // A limit of 650 leaves 594 for the page, hence a width of 420; multiplying before dividing
    // keeps the integer result exact.
    return std::min(across, std::max((heightLimit_ - 2 * kGap) * 210 / 297, kMinFittedPageWidth));
}

void OfferPages::setHeightLimit(int height)
{
    heightLimit_ = std::max(height, 0);
    setMinimumHeight(sizeHint().height());
    update();
}

int OfferPages::pitch() const { return pageWidth() * 297 / 210 + kGap; }

int OfferPages::pageTop(int i) const { return kGap + i * pitch(); }

QSize OfferPages::sizeHint() const { return {pageWidth() + 2 * kGap, pageCount() * pitch() + kGap}; }

// The zero height yields to the explicit minimum height set elsewhere in this class.
QSize OfferPages::minimumSizeHint() const { return {kMinPageWidth + 2 * kGap, 0}; }

int OfferPages::pageAt(int y) const
{
    const int n = pageCount();
    // With pages 420 wide the pitch is 622, so page 1 starts counting at y = 636. The empty case
    // returns early because the clamp's upper bound would be -1.
    return n == 0 ? 0 : std::clamp((y - kGap / 2) / pitch(), 0, n - 1);
}

void OfferPages::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // This settles, since page width depends on the widget's width and the limit, not on its
    // height.
    setMinimumHeight(sizeHint().height());
}

void OfferPages::paintEvent(QPaintEvent* event)
{
    const Theme& theme = Theme::instance();
    QPainter painter(this);
    painter.fillRect(rect(), theme.palette().canvas);
    if (pageCount() == 0) {
        painter.setPen(theme.palette().muted);
        painter.drawText(rect(), Qt::AlignCenter, trq("Положите плитку — предложение соберётся само"));
        return;
    }
    // The height must match the one within `pitch`, or pages drift from their slots.
    const int pw = pageWidth(), ph = pw * 297 / 210, left = (width() - pw) / 2;
    for (int i = 0; i < pageCount(); ++i) {
        const QRect page(left, pageTop(i), pw, ph);
        if (!page.intersects(event->rect())) continue;
        painter.fillRect(page.translated(0, 2), theme.palette().shadow);
        paintOfferPage(painter, offer_->pages[static_cast<std::size_t>(i)], QRectF(page));
        painter.setPen(QPen(theme.palette().border, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel outwards puts the one-pixel line just outside the page, covering none of
        // its content.
        painter.drawRect(QRectF(page).adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

}  // namespace qor::ui
