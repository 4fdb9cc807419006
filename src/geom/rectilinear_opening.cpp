#include "geom/rectilinear_opening.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"

namespace qor::geom {
namespace {

// Distinct coordinates per axis beyond which the rectangle count makes the library the cheaper way.
constexpr std::size_t kMaxCoordinates = 12;
// Sides this close (mm) to a step and losses this close (mm²) to the tolerance are left to the
// polygon library: its integer rounding decides them.
constexpr double kUnsureSide = 0.01;
constexpr double kUnsureLoss = 1.0;

bool axisEdges(const Polygon& poly)
{
    for (std::size_t k = 0, j = poly.size() - 1; k < poly.size(); j = k++)
        if (poly[j].x != poly[k].x && poly[j].y != poly[k].y) return false;
    return true;
}

std::vector<double> distinct(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The cells between the piece's distinct coordinates, each wholly inside or outside it, with
// counts of inside cells below and left of every grid point so that a block of cells is tested at once.
class CellGrid {
public:
    bool build(const Shape& shape)
    {
        std::vector<double> x;
        std::vector<double> y;
        for (const Polygon* poly = &shape.outer; poly; poly = nextPolygon(shape, poly)) {
            if (poly->size() < 3 || !axisEdges(*poly)) return false;
            for (const Vec2 v : *poly) {
                if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
                x.push_back(v.x);
                y.push_back(v.y);
            }
        }
        xs = distinct(std::move(x));
        ys = distinct(std::move(y));
        if (xs.size() < 2 || ys.size() < 2 || xs.size() > kMaxCoordinates || ys.size() > kMaxCoordinates)
            return false;
        cols = static_cast<int>(xs.size()) - 1;
        rows = static_cast<int>(ys.size()) - 1;
        inside.assign(static_cast<std::size_t>(cols * rows), 0);
        below.assign(static_cast<std::size_t>((cols + 1) * (rows + 1)), 0);
        for (int i = 0; i < cols; ++i)
            for (int j = 0; j < rows; ++j) {
                const int in = insideAt(shape, {(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2});
                if (in < 0) return false;
                inside[cell(i, j)] = static_cast<char>(in);
                below[point(i + 1, j + 1)] = in + below[point(i, j + 1)] + below[point(i + 1, j)] - below[point(i, j)];
            }
        return true;
    }

    // Whether every cell of columns [a, b) and rows [c, d) is inside.
    bool filled(int a, int b, int c, int d) const
    {
        return below[point(b, d)] - below[point(a, d)] - below[point(b, c)] + below[point(a, c)] == (b - a) * (d - c);
    }

    double cellArea(int i, int j) const { return (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]); }
    std::size_t cell(int i, int j) const { return static_cast<std::size_t>(i * rows + j); }

    std::vector<double> xs;
    std::vector<double> ys;
    int cols = 0;
    int rows = 0;
    std::vector<char> inside;

private:
    std::size_t point(int i, int j) const { return static_cast<std::size_t>(i * (rows + 1) + j); }

    static const Polygon* nextPolygon(const Shape& shape, const Polygon* poly)
    {
        if (poly == &shape.outer) return shape.holes.empty() ? nullptr : &shape.holes.front();
        const Polygon* next = poly + 1;
        return next == shape.holes.data() + shape.holes.size() ? nullptr : next;
    }

    // 1 inside, 0 outside, −1 where holes overlap or leave the outline: the library's fill rule
    // decides those.
    static int insideAt(const Shape& shape, Vec2 p)
    {
        const bool inOuter = contains(shape.outer, p);
        int inHoles = 0;
        for (const Polygon& hole : shape.holes) inHoles += contains(hole, p) ? 1 : 0;
        if (inHoles > 1 || (inHoles == 1 && !inOuter)) return -1;
        return inOuter && inHoles == 0 ? 1 : 0;
    }

    std::vector<int> below;
};

// A block of cells inside the piece that no neighbouring column or row of cells extends.
struct Block {
    double shorter = 0.0;  ///< its shorter side, mm
    int a = 0, b = 0, c = 0, d = 0;
};

std::vector<Block> largestBlocks(const CellGrid& grid)
{
    std::vector<Block> blocks;
    for (int a = 0; a < grid.cols; ++a)
        for (int b = a + 1; b <= grid.cols; ++b)
            for (int c = 0; c < grid.rows; ++c)
                for (int d = c + 1; d <= grid.rows; ++d) {
                    if (!grid.filled(a, b, c, d)) break;  // taller blocks of these columns are not filled either
                    const bool largest = (a == 0 || !grid.filled(a - 1, a, c, d)) &&
                                         (b == grid.cols || !grid.filled(b, b + 1, c, d)) &&
                                         (c == 0 || !grid.filled(a, b, c - 1, c)) &&
                                         (d == grid.rows || !grid.filled(a, b, d, d + 1));
                    if (largest)
                        blocks.push_back({std::min(grid.xs[b] - grid.xs[a], grid.ys[d] - grid.ys[c]), a, b, c, d});
                }
    std::sort(blocks.begin(), blocks.end(), [](const Block& l, const Block& r) { return l.shorter > r.shorter; });
    return blocks;
}

}  // namespace

RectilinearOpening rectilinearOpening(const Shape& shape)
{
    RectilinearOpening opening;
    CellGrid grid;
    if (!grid.build(shape)) return opening;

    // Uncover the cells block by block, from the widest block down; a step ends with each width.
    std::vector<char> covered(grid.inside.size(), 0);
    for (int i = 0; i < grid.cols; ++i)
        for (int j = 0; j < grid.rows; ++j)
            if (grid.inside[grid.cell(i, j)]) opening.area += grid.cellArea(i, j);
    const std::vector<Block> blocks = largestBlocks(grid);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const Block& block = blocks[k];
        for (int i = block.a; i < block.b; ++i)
            for (int j = block.c; j < block.d; ++j) covered[grid.cell(i, j)] = 1;
        if (k + 1 < blocks.size() && blocks[k + 1].shorter == block.shorter) continue;
        double lost = 0.0;
        for (int i = 0; i < grid.cols; ++i)
            for (int j = 0; j < grid.rows; ++j)
                if (grid.inside[grid.cell(i, j)] && !covered[grid.cell(i, j)]) lost += grid.cellArea(i, j);
        opening.steps.push_back({block.shorter, lost});
    }
    return opening;
}

std::optional<bool> RectilinearOpening::losesMore(double side, double tolerance) const
{
    if (steps.empty()) return std::nullopt;
    double loss = area;
    for (const Step& step : steps) {
        if (std::abs(side - step.side) <= kUnsureSide) return std::nullopt;
        if (side < step.side) loss = step.lost;
    }
    if (std::abs(loss - tolerance) <= kUnsureLoss) return std::nullopt;
    return loss > tolerance;
}

}  // namespace qor::geom
