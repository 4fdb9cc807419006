#pragma once

#include "geom/geometry.h"

namespace qor::layout {

/// The chip layout of one mosaic sheet, shared as constant by the layout parameters that point to it.
struct SheetShape {
    std::vector<geom::Polygon> chips;  ///< chip outlines within one repeat cell, mm
    geom::Vec2 latticeA;               ///< first repeat vector of the chips, mm
    geom::Vec2 latticeB;               ///< second repeat vector of the chips, mm
    double sheetL = 0.0;               ///< sheet length (the SKU's size), mm
    double sheetW = 0.0;               ///< sheet width, mm
};

}  // namespace qor::layout
