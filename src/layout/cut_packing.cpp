#include "layout/cut_packing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::layout {
namespace {

// A free part of an opened tile, in the order it was made.
struct FreeRect {
    std::int32_t tile = 0;
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

// A piece's extent as cut: larger than the tile counts as the whole tile, a negative extent (a
// piece with unknown bounds) as nothing, so it cannot widen the offcuts, and NaN as the whole tile.
double cutExtent(double v, double tileSide)
{
    if (std::isnan(v)) return tileSide;
    return std::min(std::max(v, 0.0), tileSide);
}

// The area pieces are sorted by; NaN counts as the largest so that the order stays strict and weak.
double sortArea(const model::PackItem& p)
{
    const double a = p.length * p.width;
    return std::isnan(a) ? std::numeric_limits<double>::infinity() : a;
}

// Index of the smallest free rectangle that holds c × d; the earliest wins a tie. -1 when none.
int bestFit(const std::vector<FreeRect>& offcuts, double c, double d)
{
    int best = -1;
    double bestArea = 1e300;
    for (std::size_t i = 0; i < offcuts.size(); ++i) {
        const FreeRect& r = offcuts[i];
        if (c <= r.w + 1e-6 && d <= r.h + 1e-6 && r.w * r.h < bestArea) {
            best = static_cast<int>(i);
            bestArea = r.w * r.h;
        }
    }
    return best;
}

// Splits what is left of r beside and above a c × d piece in its lower-left corner with one
// guillotine cut, keeping the larger strip whole, and appends the offcuts worth keeping.
void splitRest(std::vector<FreeRect>& offcuts, const FreeRect& r, double c, double d,
               const PackOptions& options)
{
    const double k = options.kerf;
    const double a = r.w - c - k;  // width left beside the piece
    const double b = r.h - d - k;  // height left above it
    FreeRect first;
    FreeRect second;
    if (a * r.h >= b * r.w) {
        first = {r.tile, r.x + c + k, r.y, a, r.h};
        second = {r.tile, r.x, r.y + d + k, c, b};
    } else {
        first = {r.tile, r.x, r.y + d + k, r.w, b};
        second = {r.tile, r.x + c + k, r.y, a, d};
    }
    for (const FreeRect& part : {first, second})
        if (part.w >= options.minFree && part.h >= options.minFree) offcuts.push_back(part);
}

}  // namespace

PackResult packCutPieces(std::vector<model::PackItem> pieces, double tileWidth, double tileHeight,
                         const PackOptions& options)
{
    // Largest area first; equal areas keep the caller's order.
    std::stable_sort(pieces.begin(), pieces.end(), [](const auto& p, const auto& q) {
        return sortArea(p) > sortArea(q);
    });

    PackResult result;
    result.placements.reserve(pieces.size());
    std::vector<FreeRect> offcuts;  // free rectangles of all opened tiles, oldest first
    std::int64_t checks = 0;
    for (const model::PackItem& piece : pieces) {
        const double c = cutExtent(piece.length, tileWidth);
        const double d = cutExtent(piece.width, tileHeight);

        // Past the budget no offcut is searched: the piece takes a tile of its own.
        const bool search = checks < kMaxPackChecks;
        if (search) checks += static_cast<std::int64_t>(offcuts.size());
        const int fit = search ? bestFit(offcuts, c, d) : -1;

        FreeRect used;
        if (fit < 0) {
            used = {result.tiles++, 0.0, 0.0, tileWidth, tileHeight};
        } else {
            used = offcuts[static_cast<std::size_t>(fit)];
            offcuts.erase(offcuts.begin() + fit);
            ++result.fromOffcuts;
        }
        result.placements.push_back({piece.index, used.tile, used.x, used.y});
        if (search) splitRest(offcuts, used, c, d, options);
    }
    return result;
}

}  // namespace qor::layout
