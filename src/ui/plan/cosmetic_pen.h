#pragma once
// Pens whose width stays in device pixels whatever the painter's transform.

#include <QColor>
#include <QPen>

namespace qor::ui {

/// A pen of the width in device pixels whatever the transform, square caps and miter joins.
QPen cosmeticPen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine);

}  // namespace qor::ui
