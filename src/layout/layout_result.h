#pragma once
// The result of laying a pattern on a face: every laid piece with its outline, area and cut parts,
// and the counts the estimate and the searches read.

#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"

namespace qor::layout {

/// One laid piece: a whole tile or a cut of one.
struct LaidTile {
    std::int32_t slot = 0;         ///< the motif slot (which article of the finish)
    geom::Polygon outline;         ///< the whole tile, face coordinates, counter-clockwise
    double fullArea = 0.0;         ///< area of the whole tile, mm²
    double area = 0.0;             ///< laid area of this piece, mm²
    bool whole = false;
    double minWidth = 0.0;         ///< shorter side (whole) or narrowest width of the cut parts, mm
    bool narrow = false;           ///< a cut narrower than the minimal cut
    geom::Box bounds;              ///< box of the laid part, face coordinates
    double longExtent = 0.0;       ///< extent along the tile box's longer side, mm
    double shortExtent = 0.0;      ///< extent along the tile box's shorter side, mm
    std::vector<geom::Shape> parts;  ///< laid parts of a cut, face coordinates; empty when whole
    std::int32_t variant = 0;      ///< index of the tile face image shown on the piece
    std::int32_t sheet = -1;       ///< mosaic sheet of the piece, -1 for ordinary patterns
};

/// What a lay measured of its cut pieces.
enum class CutMeasure {
    Widths,       ///< every cut's narrowest width
    NarrowFlags,  ///< only whether each cut is narrow; a cut's minWidth is NaN
};

/// The laid pieces of one face with their counts; `error` is empty on success.
struct LayoutResult {
    std::vector<LaidTile> pieces;
    std::int32_t whole = 0;
    std::int32_t cut = 0;
    std::int32_t narrow = 0;
    double tiledArea = 0.0;  ///< sum of the pieces' laid areas, mm²
    double minCut = 0.0;     ///< minimal cut the layout was judged with, mm
    CutMeasure measured = CutMeasure::Widths;
    std::string error;
    std::int32_t sheets = 0;                   ///< mosaic sheets used
    std::vector<geom::Polygon> sheetOutlines;  ///< outline of every used sheet, face coordinates
};

}  // namespace qor::layout
