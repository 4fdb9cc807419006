/*
 * Paints a soft shadow by stacking translucent rounded rectangles from the widest to the
 * narrowest, so that their alpha adds up toward the card.
 */
#include "ui/kit/soft_shadow.h"

#include <algorithm>

#include <QPainter>

#include "ui/kit/theme.h"

namespace qor::ui {

void paintSoftShadow(QPainter& painter, const QRectF& card, double spread, double drop, double cardRadius,
                     double alphaScale)
{
    const QColor shadow = Theme::instance().palette().shadow;
    painter.setPen(Qt::NoPen);
    for (int i = 1; i <= 8; ++i) {
        // With a spread of 18 the first layer reaches 18 px past the card and the last 2.25 px.
        const double e = spread * (9 - i) / 8;
        QColor layer = shadow;
        layer.setAlphaF(std::min(1.0, shadow.alphaF() * alphaScale * i / 8));
        painter.setBrush(layer);
        painter.drawRoundedRect(card.adjusted(-e, drop - e, e, e + drop), e + cardRadius, e + cardRadius);
    }
}

}  // namespace qor::ui
