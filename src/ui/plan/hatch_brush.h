#pragma once
// The hatch brushes of wall substrates, drawn in screen pixels whatever the painter's transform.

#include <QBrush>
#include <QColor>
#include <QImage>

class QTransform;

namespace qor::ui {

/// The texture brush of a substrate's hatch in the colour (its alpha set to 170), laid in screen
/// pixels under the world transform, its tile drawn at the painted device's pixel ratio.
QBrush& hatchBrush(QBrush& result, int substrate, QColor& colour, const QTransform& worldTransform,
                   double ratio = 1.0);
/// The tile of that brush as a premultiplied picture in device pixels, kept once per hatch kind,
/// colour and ratio.
const QImage& hatchTileImage(int substrate, QColor colour, double ratio);

}  // namespace qor::ui
