/*
 * Paints the brand button, the total pill and the bare tool strip from the theme's metrics and
 * palette, and tells layouts how much room the first two need. The size hints repeat the offsets
 * that paintEvent draws with, so both must change together. In the pill, setTotal and setUnpriced
 * store the state, ask for a new layout when the width may change and repaint; paintEvent drops
 * the caption when room is short.
 */
#include "ui/kit/top_bar_chrome.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/kit/brand.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// The font of the total: tabular figures, 13 px, weight 500.
QFont totalFont() { return Theme::instance().numberFont(13, 500); }

// The word's cap height on the brand button for a mark of side m.
double brandCapHeight(double m) { return std::round(m < 40 ? m / 2 : m / 2.2); }

// The mark starts at x 8, so the gap after it is 1.15 cap heights: a mark of 28 has a cap of 14,
// ends at 36 and puts the word at 16 + 28 + 8 = 52.
double brandWordX(double m, double cap) { return std::round(1.15 * cap) + m + 8; }

}  // namespace

int tabularWidth(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    double digit = 0;
    for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    double width = 0;
    // With a widest digit of 7.4 and a space of 3.1, both "1 250" and "9 999" measure 32.7, which
    // becomes 33 + 1 = 34.
    for (const QChar c : text) width += c.isDigit() ? digit : metrics.horizontalAdvance(c);
    return static_cast<int>(std::ceil(width)) + 1;
}

BrandButton::BrandButton(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    // Qt repaints a widget with this attribute as the pointer enters and leaves, which the
    // underMouse test in paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    setToolTip(trq("Меню: файл, правка, вид, черчение, каталог, справка"));
}

QSize BrandButton::sizeHint() const
{
    const double m = Theme::instance().metrics().brandMarkSize;
    const double cap = brandCapHeight(m);
    // The chevron's centre lies 9 px after the word, so 18 leaves as much on its other side.
    return {static_cast<int>(std::ceil(brand::wordWidth(cap) + brandWordX(m, cap) + 18)), 32};
}

void BrandButton::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& p = theme.palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool highlighted = underMouse() || isDown();
    if (highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? p.pressed : p.hover);
        painter.drawRoundedRect(QRectF(rect()), theme.metrics().radiusS, theme.metrics().radiusS);
    }
    const double mid = height() * 0.5;
    const double m = theme.metrics().brandMarkSize;
    const double cap = brandCapHeight(m);
    const double wordX = brandWordX(m, cap);
    brand::MarkValues rest;
    rest.fill(1.0);
    brand::drawMark(painter, QRectF(8, mid - m / 2, m, m), rest, 0);
    brand::drawWord(painter, QPointF(wordX, std::round(cap * 0.5 + mid)), cap, p.text);
    const double x0 = wordX + brand::wordWidth(cap) + 9;
    painter.setPen(QPen(highlighted ? p.text : p.muted, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF chevron[] = {{x0 - 3.5, mid - 1.5}, {x0, mid + 2}, {x0 + 3.5, mid - 1.5}};
    painter.drawPolyline(chevron, 3);
}

TotalPill::TotalPill(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setToolTip(trq("Открыть смету (5)"));
    // Maximum lets a tight layout shrink the pill from sizeHint down to minimumSizeHint, but not
    // stretch it past sizeHint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void TotalPill::setTotal(const QString& text)
{
    if (text == total_) return;
    // Also true for a narrower total; going from "12 500" to "12 900" keeps the width and needs
    // only a repaint.
    const bool wider = tabularWidth(totalFont(), text) != tabularWidth(totalFont(), total_);
    total_ = text;
    if (wider) updateGeometry();
    update();
}

void TotalPill::setUnpriced(int count)
{
    if (count == unpriced_) return;
    unpriced_ = count;
    updateGeometry();
    update();
}

QString TotalPill::caption() const
{
    return unpriced_ <= 0 ? trq("Итого") : trQ("Без цены: %1", unpriced_);
}

QSize TotalPill::sizeHint() const
{
    const QFontMetrics caption(Theme::instance().font(12, 400));
    const int height = Theme::instance().metrics().pillHeight - 4;
    // 42 is the 14 px margin on both sides plus 14 between caption and total; minimumSizeHint
    // drops the caption and that gap.
    return {tabularWidth(totalFont(), total_) + caption.horizontalAdvance(this->caption()) + 42, height};
}

QSize TotalPill::minimumSizeHint() const
{
    return {tabularWidth(totalFont(), total_) + 28, Theme::instance().metrics().pillHeight - 4};
}

void TotalPill::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void TotalPill::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& p = theme.palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (underMouse()) {
        painter.setBrush(p.hover);
        painter.drawRoundedRect(QRectF(rect()), theme.metrics().radiusS, theme.metrics().radiusS);
    }
    const QRect content = rect().adjusted(14, 0, -14, 0);
    // With a total of 60 and a caption of 35 the hint is 137; at 136 only the total is drawn.
    if (width() >= sizeHint().width()) {
        painter.setFont(theme.font(12, 400));
        painter.setPen(unpriced_ > 0 ? p.warning : p.muted);
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, caption());
    }
    painter.setFont(totalFont());
    painter.setPen(p.text);
    painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter, total_);
}

// Left empty to skip the toolbar's own background; the buttons are child widgets and paint
// themselves.
void ToolStrip::paintEvent(QPaintEvent*) {}

}  // namespace qor::ui
