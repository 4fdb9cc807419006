#include "geom/rectilinear_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geom/polygon.h"

namespace qor::geom {

namespace {

constexpr double kScale = 10000.0;  // the polygon library's grid: 0.0001 mm

using Int = std::int64_t;

struct IntPoint {
    Int x = 0;
    Int y = 0;
};

// std::llround(v · kScale), as the library's bridge rounds, without the library call: half away
// from zero, decided on the exact fraction the truncation leaves.
Int toGrid(double v)
{
    const double scaled = v * kScale;
    const auto whole = static_cast<Int>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    return whole + (fraction >= 0.5 ? 1 : fraction <= -0.5 ? -1 : 0);
}

// Whether every vertex is finite and near enough for exact grid integers; the library refuses the rest.
bool onGrid(const Polygon& poly)
{
    constexpr double kFar = 1e9;  // mm
    return std::all_of(poly.begin(), poly.end(), [](Vec2 v) { return std::abs(v.x) < kFar && std::abs(v.y) < kFar; });
}

bool axisEdgesOnGrid(const Polygon& poly)
{
    const std::size_t n = poly.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 a = poly[k];
        const Vec2 b = poly[k + 1 == n ? 0 : k + 1];
        if (toGrid(a.x) != toGrid(b.x) && toGrid(a.y) != toGrid(b.y)) return false;
    }
    return true;
}

// Winding of the contour (made counter-clockwise, or clockwise for a hole) around a point given in
// doubled grid units, so that cell centres are exact; counted along the ray towards +x. A slanted
// edge never comes near the box (axisNearBox), so where it meets the ray's line is far from the point.
int winding(const std::vector<IntPoint>& contour, Int px2, Int py2)
{
    int w = 0;
    const std::size_t n = contour.size();
    for (std::size_t k = 0; k < n; ++k) {
        const IntPoint a = contour[k];
        const IntPoint b = contour[k + 1 == n ? 0 : k + 1];
        if (!(2 * std::min(a.y, b.y) < py2 && py2 < 2 * std::max(a.y, b.y))) continue;
        const double x = a.x == b.x ? static_cast<double>(a.x)
                                    : static_cast<double>(a.x) + (static_cast<double>(py2) / 2 - static_cast<double>(a.y)) *
                                                                     static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
        if (2 * x > static_cast<double>(px2)) w += b.y > a.y ? 1 : -1;
    }
    return w;
}

// Whether every edge that reaches the closed box runs along an axis.
bool axisNearBox(const Polygon& poly, Int x0, Int y0, Int x1, Int y1)
{
    if (poly.empty()) return true;
    IntPoint a{toGrid(poly.back().x), toGrid(poly.back().y)};
    for (const Vec2 v : poly) {
        const IntPoint b{toGrid(v.x), toGrid(v.y)};
        const bool slanted = a.x != b.x && a.y != b.y;
        if (slanted && std::max(a.x, b.x) >= x0 && std::min(a.x, b.x) <= x1 && std::max(a.y, b.y) >= y0 &&
            std::min(a.y, b.y) <= y1)
            return false;
        a = b;
    }
    return true;
}

// The contour on the grid, counter-clockwise, or clockwise when `clockwise`, as the library takes it.
std::vector<IntPoint> gridContour(const Polygon& poly, bool clockwise)
{
    std::vector<IntPoint> out;
    out.reserve(poly.size());
    for (const Vec2 v : poly) out.push_back({toGrid(v.x), toGrid(v.y)});
    Int twice = 0;
    for (std::size_t k = 0, j = out.size() - 1; k < out.size(); j = k++)
        twice += (out[j].x - out[k].x) * (out[j].y + out[k].y);
    if ((twice < 0) != clockwise) std::reverse(out.begin(), out.end());  // twice < 0: clockwise
    return out;
}

// Grid lines: the box's two and every vertex coordinate strictly between them.
std::vector<Int> gridLines(Int lo, Int hi, const std::vector<std::vector<IntPoint>>& contours, bool alongX)
{
    std::vector<Int> lines{lo, hi};
    for (const auto& c : contours)
        for (const IntPoint p : c) {
            const Int v = alongX ? p.x : p.y;
            if (lo < v && v < hi) lines.push_back(v);
        }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// The cells of the box that the shape fills (non-zero winding), row by row.
struct Cells {
    std::vector<Int> xs;
    std::vector<Int> ys;
    std::vector<char> filled;

    bool at(std::ptrdiff_t i, std::ptrdiff_t j) const
    {
        const auto nx = static_cast<std::ptrdiff_t>(xs.size()) - 1;
        const auto ny = static_cast<std::ptrdiff_t>(ys.size()) - 1;
        return i >= 0 && j >= 0 && i < nx && j < ny && filled[static_cast<std::size_t>(j * nx + i)];
    }
};

bool fillCells(const std::vector<std::vector<IntPoint>>& contours, Int x0, Int y0, Int x1, Int y1, Cells& c)
{
    c.xs = gridLines(x0, x1, contours, true);
    c.ys = gridLines(y0, y1, contours, false);
    const std::size_t nx = c.xs.size() - 1;
    const std::size_t ny = c.ys.size() - 1;
    c.filled.assign(nx * ny, 0);
    for (std::size_t j = 0; j < ny; ++j)
        for (std::size_t i = 0; i < nx; ++i) {
            int w = 0;
            for (const auto& contour : contours) w += winding(contour, c.xs[i] + c.xs[i + 1], c.ys[j] + c.ys[j + 1]);
            if (w < 0 || w > 1) return false;  // overlapping holes or a hole over the edge
            c.filled[j * nx + i] = w != 0;
        }
    return true;
}

// Grid nodes are numbered j·(nx + 1) + i; next[node] is the node the boundary leaves it for, walking
// every filled cell counter-clockwise. False when a node has two ways out (cells touching at a corner).
bool boundaryLinks(const Cells& c, std::vector<std::ptrdiff_t>& next)
{
    const auto nx = static_cast<std::ptrdiff_t>(c.xs.size()) - 1;
    const auto ny = static_cast<std::ptrdiff_t>(c.ys.size()) - 1;
    next.assign(static_cast<std::size_t>((nx + 1) * (ny + 1)), -1);
    const auto node = [&](std::ptrdiff_t i, std::ptrdiff_t j) { return j * (nx + 1) + i; };
    const auto link = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
        std::ptrdiff_t& slot = next[static_cast<std::size_t>(from)];
        if (slot >= 0) return false;
        slot = to;
        return true;
    };
    for (std::ptrdiff_t j = 0; j < ny; ++j)
        for (std::ptrdiff_t i = 0; i < nx; ++i) {
            if (!c.at(i, j)) continue;
            if (!c.at(i, j - 1) && !link(node(i, j), node(i + 1, j))) return false;
            if (!c.at(i + 1, j) && !link(node(i + 1, j), node(i + 1, j + 1))) return false;
            if (!c.at(i, j + 1) && !link(node(i + 1, j + 1), node(i, j + 1))) return false;
            if (!c.at(i - 1, j) && !link(node(i, j + 1), node(i, j))) return false;
        }
    return true;
}

// Turns a loop to start where the polygon library mostly starts it: after its lowest vertex (the
// rightmost of several). Where a cut runs along the face's own edge the library may start one vertex
// earlier; the parts are the same.
void startAsLibrary(Polygon& loop)
{
    const auto last = std::min_element(loop.begin(), loop.end(), [](Vec2 a, Vec2 b) {
        return a.y < b.y || (a.y == b.y && a.x > b.x);
    });
    std::rotate(loop.begin(), last + 1 == loop.end() ? loop.begin() : last + 1, loop.end());
}

// The loops of the boundary as polygons in millimetres, without the nodes where they run straight on.
std::vector<Polygon> boundaryLoops(const Cells& c, std::vector<std::ptrdiff_t>& next)
{
    const auto nx1 = static_cast<std::ptrdiff_t>(c.xs.size());
    const auto pointOf = [&](std::ptrdiff_t n) { return IntPoint{c.xs[static_cast<std::size_t>(n % nx1)], c.ys[static_cast<std::size_t>(n / nx1)]}; };
    std::vector<Polygon> loops;
    for (std::size_t start = 0; start < next.size(); ++start) {
        if (next[start] < 0) continue;
        std::vector<IntPoint> nodes;
        for (std::ptrdiff_t n = static_cast<std::ptrdiff_t>(start); next[static_cast<std::size_t>(n)] >= 0;) {
            nodes.push_back(pointOf(n));
            const std::ptrdiff_t to = next[static_cast<std::size_t>(n)];
            next[static_cast<std::size_t>(n)] = -1;
            n = to;
        }
        Polygon loop;
        const std::size_t m = nodes.size();
        for (std::size_t k = 0; k < m; ++k) {
            const IntPoint p = nodes[(k + m - 1) % m];
            const IntPoint q = nodes[k];
            const IntPoint r = nodes[(k + 1) % m];
            if ((p.x == q.x && q.x == r.x) || (p.y == q.y && q.y == r.y)) continue;
            loop.push_back({static_cast<double>(q.x) / kScale, static_cast<double>(q.y) / kScale});
        }
        startAsLibrary(loop);
        loops.push_back(std::move(loop));
    }
    return loops;
}

double loopArea(const Polygon& poly)
{
    double sum = 0.0;
    for (std::size_t k = 0, j = poly.size() - 1; k < poly.size(); j = k++)
        sum += (poly[j].x - poly[k].x) * (poly[j].y + poly[k].y);
    return 0.5 * sum;
}

}  // namespace

bool isAxisRectangle(const Polygon& poly) { return poly.size() == 4 && onGrid(poly) && axisEdgesOnGrid(poly); }

bool clipRectilinearToBox(const Shape& shape, const Polygon& box, std::vector<Shape>& out)
{
    if (shape.outer.size() < 3 || !onGrid(shape.outer) || !onGrid(box)) return false;
    Int x0 = toGrid(box[0].x), y0 = toGrid(box[0].y), x1 = x0, y1 = y0;
    for (const Vec2 v : box) {
        x0 = std::min(x0, toGrid(v.x));
        x1 = std::max(x1, toGrid(v.x));
        y0 = std::min(y0, toGrid(v.y));
        y1 = std::max(y1, toGrid(v.y));
    }
    if (x0 == x1 || y0 == y1 || !axisNearBox(shape.outer, x0, y0, x1, y1)) return false;
    // A hole clear of the box by more than the grid's rounding fills no cell of it and adds no edge.
    const Box b = bounds(box);
    constexpr double kClear = 1e-3;  // mm
    const auto nearBox = [&](const Polygon& hole) {
        if (hole.size() < 3) return false;
        const Box hb = bounds(hole);
        return !(hb.minX > b.maxX + kClear || hb.maxX < b.minX - kClear || hb.minY > b.maxY + kClear ||
                 hb.maxY < b.minY - kClear);
    };
    for (const Polygon& hole : shape.holes)
        if (nearBox(hole) && (!onGrid(hole) || !axisNearBox(hole, x0, y0, x1, y1))) return false;
    std::vector<std::vector<IntPoint>> contours{gridContour(shape.outer, false)};
    for (const Polygon& hole : shape.holes)
        if (nearBox(hole)) contours.push_back(gridContour(hole, true));
    Cells cells;
    if (!fillCells(contours, x0, y0, x1, y1, cells)) return false;
    std::vector<std::ptrdiff_t> next;
    if (!boundaryLinks(cells, next)) return false;

    // Counter-clockwise loops are parts, clockwise loops their holes; a hole inside one of several
    // parts is left to the library, which decides how islands and holes nest.
    std::vector<Shape> parts;
    std::vector<Polygon> holes;
    for (Polygon& loop : boundaryLoops(cells, next))
        (loopArea(loop) > 0 ? parts.emplace_back().outer : holes.emplace_back()) = std::move(loop);
    if (!holes.empty() && parts.size() != 1) return false;
    // The library lists parts by their highest point, highest first, then from left to right.
    std::stable_sort(parts.begin(), parts.end(), [](const Shape& a, const Shape& b) {
        const Box ba = bounds(a.outer);
        const Box bb = bounds(b.outer);
        return ba.maxY > bb.maxY || (ba.maxY == bb.maxY && ba.minX < bb.minX);
    });
    if (!parts.empty()) parts.front().holes = std::move(holes);
    out = std::move(parts);
    return true;
}

}  // namespace qor::geom
