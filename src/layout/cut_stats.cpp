// Cut statistics of a layout and the narrow-cut marks.
#include "layout/cut_stats.h"

#include <algorithm>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"

namespace qor::layout {

// Derives cut figures and narrow-cut marks from a layout's piece list. cutStatsOf copies the
// layout's own counters, then scans the cut pieces once for the smallest extent overall and at
// each side; narrowCutMarks relies on the narrow flag already set on each piece.
CutStats cutStatsOf(const geom::Shape& face, const LayoutParams& params, const LayoutResult* laid)
{
    LayoutResult own;
    // The local result has to live as long as the function, because laid points at it from here
    // on.
    if (!laid) {
        own = layPattern(face, params);
        laid = &own;
    }
    CutStats stats;
    stats.whole = laid->whole;
    stats.cut = laid->cut;
    stats.narrow = laid->narrow;
    stats.minCutUsed = laid->minCut;

    // Sides are those of the face's box: a piece counts where its uncut tile reaches past the box.
    const geom::Box f = geom::bounds(face.outer);
    double minCut = 1e300, left = 1e300, right = 1e300, bottom = 1e300, top = 1e300;
    for (const LaidTile& piece : laid->pieces) {
        if (piece.whole) continue;
        minCut = std::min(minCut, piece.minWidth);
        const geom::Box tile = geom::bounds(piece.outline);
        const double width = piece.bounds.maxX - piece.bounds.minX;
        const double height = piece.bounds.maxY - piece.bounds.minY;
        // The half millimetre keeps a tile flush with the box from counting: with f.minX at 0, a
        // tile starting at -0.4 is ignored and one at -100 counts. A corner piece can count at two
        // sides.
        if (f.minX - 0.5 > tile.minX) left = std::min(left, width);
        if (f.maxX + 0.5 < tile.maxX) right = std::min(right, width);
        if (f.minY - 0.5 > tile.minY) bottom = std::min(bottom, height);
        if (f.maxY + 0.5 < tile.maxY) top = std::min(top, height);
    }
    // A minimum still at 1e300 met no piece and is reported as 0.
    const auto orZero = [](double v) { return v > 1e299 ? 0.0 : v; };
    stats.minCut = orZero(minCut);
    stats.left = orZero(left);
    stats.right = orZero(right);
    stats.bottom = orZero(bottom);
    stats.top = orZero(top);
    return stats;
}

std::vector<NarrowCutMark> narrowCutMarks(const LayoutResult& result)
{
    std::vector<NarrowCutMark> marks;
    for (const LaidTile& piece : result.pieces) {
        if (!piece.narrow) continue;
        const geom::Box& b = piece.bounds;
        marks.push_back({{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2}, piece.minWidth, b});
    }
    return marks;
}

}  // namespace qor::layout
