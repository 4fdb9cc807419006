/*
 * Draws a card with its shadow into a pixmap and copies from it on each paint. A text key of size,
 * pixel ratio, colours and radius decides whether the pixmap still holds; a new input to the
 * drawing must also join currentKey, or the old picture stays.
 */
#include "ui/kit/float_panel.h"

#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/kit/pixel_lines.h"
#include "ui/kit/theme.h"

namespace qor::ui {

FloatPanel::FloatPanel(QWidget* content, const QMargins& margins, QWidget* parent)
    : QWidget(parent), content_(content), margins_(margins)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margins + QMargins(3, 3, 3, 3));
    layout->setSpacing(0);
    content->setParent(this);
    layout->addWidget(content);
}

QString FloatPanel::currentKey() const
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& p = theme.palette();
    return QStringLiteral("%1x%2@%3|%4|%5|%6|%7")
        .arg(width())
        .arg(height())
        .arg(devicePixelRatioF(), 0, 'g', -1)
        .arg(p.shadow.rgba())
        .arg(p.shell.rgba())
        .arg(p.border.rgba())
        .arg(static_cast<double>(theme.metrics().radiusL), 0, 'g', -1);
}

void FloatPanel::paintCache()
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& p = theme.palette();
    const double d = devicePixelRatioF();
    const double r = theme.metrics().radiusL;
    // Sized in device pixels; the ratio set next lets the painter work in widget coordinates.
    cache_ = QPixmap(static_cast<int>(std::round(width() * d)), static_cast<int>(std::round(height() * d)));
    cache_.setDevicePixelRatio(d);
    cache_.fill(Qt::transparent);
    // A panel without width or height gives a null pixmap, which cannot be painted on; paintEvent
    // skips it too.
    if (cache_.isNull()) return;
    QPainter painter(&cache_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF card = pixelRect(painter, QRectF(rect().marginsRemoved(margins_)), 1.0);
    // Six layers, the outermost faintest, all shifted 3 px down so the shadow is deeper below.
    for (int s = 6; s >= 1; --s) {
        QColor layer = p.shadow;
        // The layers add up towards the card: the outermost has 0.12 * 1 / 6 = 0.02 of the
        // shadow's alpha, the innermost 0.12. The outermost reaches 6 px sideways, 3 up and 9
        // down, and margins smaller than that cut it off.
        layer.setAlphaF(p.shadow.alphaF() * 0.12 * (7 - s) / 6.0);
        painter.setBrush(layer);
        painter.drawRoundedRect(card.adjusted(-s, 3 - s, s, s + 3), s + r, s + r);
    }
    painter.setBrush(p.shell);
    painter.setPen(pixelPen(painter, p.border, 1.0));
    painter.drawRoundedRect(card, r, r);
}

void FloatPanel::paintEvent(QPaintEvent* event)
{
    if (const QString key = currentKey(); key != cacheKey_) {
        paintCache();
        cacheKey_ = key;
    }
    if (cache_.isNull()) return;
    const double d = devicePixelRatioF();
    const QRect target = event->rect();
    // The source is in device pixels: at a ratio of 1.5, x = 10 in the widget is x = 15 in the
    // pixmap.
    const QRectF source(target.topLeft() * d, target.size() * d);
    QPainter(this).drawPixmap(target, cache_, source.toRect());
}

}  // namespace qor::ui
