#pragma once
// Text with a halo round its glyphs, readable over tiles, paper and the canvas in either theme, and the
// text advances the labels measure, kept per font and text.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace qor::ui {

/// The text centred in the rectangle, its glyph outlines first stroked `haloWidth` wide in `halo` (by
/// default 2 px round the glyphs), so that it reads over tiles, paper and the canvas in either theme;
/// the rectangle that text and halo cover.
QRectF paintHaloText(QPainter& painter, const QRectF& rect, const QFont& font, const QString& text, const QColor& ink,
                   const QColor& halo, double haloWidth = 4.0);
/// The text's advance in the font, as `QFontMetricsF::horizontalAdvance` gives it, measured once per
/// font and text: labels measure the same few texts on every paint.
double textAdvance(const QFont& font, const QString& text);

}  // namespace qor::ui
