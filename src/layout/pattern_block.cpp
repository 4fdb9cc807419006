// The two patterns derived for mosaic sheets: the chips of a sheet picture, and a block of n × m
// copies of a pattern's motif.

#include <cmath>

#include "geom/polygon.h"
#include "layout/pattern_library.h"

namespace qor::layout {
namespace {

SizeExpr operator+(const SizeExpr& a, const SizeExpr& b) { return {a.l + b.l, a.w + b.w, a.mm + b.mm}; }
SizeExpr operator*(double s, const SizeExpr& e) { return {s * e.l, s * e.w, s * e.mm}; }
ExprPoint operator+(const ExprPoint& a, const ExprPoint& b) { return {a.x + b.x, a.y + b.y}; }
ExprPoint operator*(double s, const ExprPoint& p) { return {s * p.x, s * p.y}; }

}  // namespace

Pattern sheetPhotoPattern(const SheetShape& sheet, double joint)
{
    Pattern p;
    p.id = "sheet-photo";
    p.name = "Лист с фото";
    p.a = constantPoint(sheet.latticeA);
    p.b = constantPoint(sheet.latticeB);
    for (const geom::Polygon& chip : sheet.chips) {
        if (chip.size() < 3) continue;
        // Grown by half a joint the chips become module outlines, which laying shrinks back.
        const geom::Polygon module = geom::offsetPolygon(geom::ccw(chip), -joint / 2.0);
        if (module.size() <= 2) continue;
        MotifTile tile;
        for (const geom::Vec2& v : module) tile.polygon.push_back(constantPoint(v));
        p.motif.push_back(std::move(tile));
    }
    return p;
}

Pattern patternBlock(const Pattern& pattern, int n, int m, double L, double W, bool flip)
{
    const geom::Vec2 a = evalPoint(pattern.a, L, W);
    const geom::Vec2 b = evalPoint(pattern.b, L, W);
    const double aa = geom::dot(a, a);
    const double c = aa == 0.0 ? 0.0 : geom::dot(a, b) / aa;
    const double d = flip ? 0.0 : 0.5;

    Pattern out = pattern;
    out.a = static_cast<double>(n) * pattern.a;
    out.b = static_cast<double>(m) * pattern.b + -std::floor(m * c + d) * pattern.a;
    out.motif.clear();
    // Each row is shifted back along a by its offset, so blocks of offset patterns stay compact.
    for (int i = 0; i < m; ++i) {
        const double s = std::floor(i * c + d);
        for (int k = 0; k < n; ++k) {
            const ExprPoint shift = (k - s) * pattern.a + static_cast<double>(i) * pattern.b;
            for (const MotifTile& tile : pattern.motif) {
                MotifTile moved{tile.slot, {}};
                for (const ExprPoint& v : tile.polygon) moved.polygon.push_back(v + shift);
                out.motif.push_back(std::move(moved));
            }
        }
    }
    return out;
}

}  // namespace qor::layout
