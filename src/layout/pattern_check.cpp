#include <charconv>
#include <cmath>
#include <utility>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "layout/pattern_file.h"

namespace qor::layout {
namespace {

// The module sizes a pattern is tested at: one pair for patterns fixed to a shape, two differing
// ratios for patterns meant for any size.
std::vector<std::pair<double, double>> testSizes(const Pattern& p)
{
    if (p.custom) return {{0.0, 0.0}};
    if (p.squareOnly) return {{300.0, 300.0}};
    if (p.ratio < 1) return {{900.0, 300.0}, {750.0, 300.0}};
    return {{p.ratio * 300.0, 300.0}};
}

// A number as a stream writes a double by default (six significant digits), but independent of
// the process locale.
std::string shortNumber(double v)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6).ptr;
    return std::string(buf, end);
}

geom::Polygon translated(const geom::Polygon& poly, geom::Vec2 by)
{
    geom::Polygon out;
    out.reserve(poly.size());
    for (const geom::Vec2& p : poly) out.push_back(p + by);
    return out;
}

std::string checkAt(const Pattern& p, double L, double W, const std::string& prefix)
{
    const geom::Vec2 a = evalPoint(p.a, L, W);
    const geom::Vec2 b = evalPoint(p.b, L, W);
    const double cell = std::abs(a.x * b.y - b.x * a.y);
    if (!(cell >= 1e-6)) return trArgs("%1вырожденная решётка (векторы a и b параллельны)", prefix);

    std::vector<geom::Polygon> tiles;
    double sum = 0.0;
    for (const MotifTile& tile : p.motif) {
        geom::Polygon poly = evalPolygon(tile.polygon, L, W);
        if (!geom::isConvex(poly)) return trArgs("%1модуль мотива должен быть выпуклым многоугольником", prefix);
        sum += geom::absArea(poly);
        tiles.push_back(geom::ccw(std::move(poly)));
    }
    const double tolerance = cell * 1e-6 + 0.001;
    if (!(std::abs(sum - cell) <= tolerance))
        return prefix + tr("площадь мотива ") + shortNumber(sum / cell * 100.0) +
               tr(" % от периода решётки — есть пропуски или наложения");

    // The motif with its eight neighbours covers nine cells exactly when no two tiles overlap.
    std::vector<geom::Shape> copies;
    copies.reserve(9 * tiles.size());
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            for (const geom::Polygon& poly : tiles) copies.push_back({translated(poly, a * i + b * j), {}});
    const double united = geom::area(geom::unite(copies, {}));
    if (!(std::abs(united - 9.0 * sum) <= 9.0 * tolerance))
        return trArgs("%1модули мотива накладываются друг на друга", prefix);
    return {};
}

}  // namespace

std::string checkPattern(const Pattern& pattern)
{
    if (pattern.id.empty()) return tr("у схемы нет id");
    const std::string prefix = trArgs("схема «%1»: ", pattern.id);
    for (const auto& [L, W] : testSizes(pattern)) {
        std::string problem = checkAt(pattern, L, W, prefix);
        if (!problem.empty()) return problem;
    }
    return {};
}

}  // namespace qor::layout
