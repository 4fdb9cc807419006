/*
 * Shows the mark and the word as fixed-size widgets in the theme's colours. The mark's timer only
 * requests repaints, and painting derives the frame from the elapsed time, so late ticks skip
 * frames instead of slowing the loop. The word's widget rounds its font's cap height once and uses
 * that for both measuring and drawing.
 */
#include "ui/kit/brand.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QTimer>

#include "ui/kit/theme.h"

namespace qor::ui::brand {

MarkView::MarkView(int side, QWidget* parent) : QWidget(parent), side_(side), frameTimer_(new QTimer(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    frameTimer_->setInterval(16);
    connect(frameTimer_, &QTimer::timeout, this, [this] { update(); });
}

QSize MarkView::sizeHint() const { return {side_, side_}; }

void MarkView::start()
{
    clock_.restart();
    if (Theme::instance().motion()) frameTimer_->start();
    update();
}

void MarkView::stop()
{
    frameTimer_->stop();
    update();
}

void MarkView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const MarkValues rest{1, 1, 1, 1, 1, 1, 1};
    // The running timer is the sole sign that the loop is on, so starting with motion off still
    // paints the mark at rest.
    const MarkValues values = frameTimer_->isActive() ? loopState(static_cast<double>(clock_.elapsed())) : rest;
    drawMark(painter, rect(), values, 0);
}

WordView::WordView(const QFont& font, const QString& text, QWidget* parent)
    : QWidget(parent), font_(font), text_(text),
      capHeight_(static_cast<int>(std::lround(QFontMetricsF(font).capHeight())))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize WordView::sizeHint() const
{
    const QFontMetricsF metrics(font_);
    // The gap of 0.55 cap heights must match the one in paintEvent, or the text gets clipped; a
    // cap height of 20 gives a gap of 11.
    const double width = wordWidth(capHeight_) + 0.55 * capHeight_ + metrics.horizontalAdvance(text_);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height()))};
}

void WordView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Theme::Palette& palette = Theme::instance().palette();
    // The capitals sit centred in the widget; the drawn word takes the whole-pixel cap height.
    const double baseline = std::round((QFontMetricsF(font_).capHeight() + height()) * 0.5);
    drawWord(painter, QPointF(0, baseline), capHeight_, palette.text);
    painter.setFont(font_);
    painter.setPen(palette.muted);
    painter.drawText(QPointF(wordWidth(capHeight_) + 0.55 * capHeight_, baseline), text_);
}

}  // namespace qor::ui::brand
