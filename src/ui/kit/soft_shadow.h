#pragma once

class QPainter;
class QRectF;

namespace qor::ui {

/// The soft drop shadow of a floating card: eight filled rounded layers around `card`, outermost
/// and faintest first, each `spread`·(9 − i)/8 wide for layer i, set `drop` pixels low, with the
/// corner radius of the card plus the layer's spread and the theme's `shadow` colour at
/// `alphaScale`·i/8 of its alpha. Draws with the painter's brush and no pen.
void paintSoftShadow(QPainter& painter, const QRectF& card, double spread, double drop, double cardRadius,
                     double alphaScale);

}  // namespace qor::ui
