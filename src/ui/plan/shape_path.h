#pragma once
// Painter paths of the geometry's polygons and shapes.

#include <QPainterPath>

#include "geom/geometry.h"

namespace qor::ui {

/// Path through the points, closed; empty for an empty polygon.
QPainterPath polygonPath(const geom::Polygon& polygon);
/// The outer polygon with its holes cut out (odd-even).
QPainterPath shapePath(const geom::Shape& shape);

}  // namespace qor::ui
