/*
 * Answers which boxes touch a given box, either through a uniform cell table or by trying the
 * boxes one after another. makeBoxGrid fills the table, while boxScan only stores the boxes and
 * narrowScan can then prepare a shorter candidate list for one area. boxesNear and anyBoxNear pick
 * the path from the scan flag and confirm each candidate with boxesTouch. Items are known by their
 * position in the input vector, so the boxes must not be reordered or changed once an index is
 * built over them.
 */
#include "room/plan_room_index.h"

#include <algorithm>
#include <cmath>

namespace qor::model {
namespace {

// A box spanning more cells than this is tried for every query instead of being copied into each.
constexpr long long kMaxCellsPerBox = 64;
// Grid sides are capped so that the cell table stays in proportion to the item count.
constexpr int kMaxSide = 4096;

bool isEmpty(const geom::Box& b)
{
    // Negated as a whole so that a NaN side counts as empty; a single point, with min equal to
    // max, does not.
    return !(b.minX <= b.maxX && b.minY <= b.maxY);
}

// Whether box b lies within the area, edges included.
bool inside(const geom::Box& b, const geom::Box& area)
{
    return b.minX >= area.minX && b.minY >= area.minY && b.maxX <= area.maxX && b.maxY <= area.maxY;
}

// Cell of a coordinate, clamped into the grid; NaN and far values land on the border cells.
int cellOf(double v, double origin, double size, int count)
{
    const double k = std::floor((v - origin) / size);
    // Both limits are tested on the double, because casting NaN or a value beyond int is
    // undefined. With 10 cells, 1e300 gives 9.
    if (!(k > 0.0)) return 0;
    return k >= count - 1 ? count - 1 : static_cast<int>(k);
}

struct CellRange {
    // The default range is reversed: its count is 0 and forEachCell visits nothing, which
    // makeBoxGrid relies on for empty and wide boxes.
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    long long count() const { return static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1); }
};

CellRange cellRange(const BoxGrid& g, const geom::Box& b)
{
    return {cellOf(b.minX, g.extent.minX, g.cellW, g.columns), cellOf(b.minY, g.extent.minY, g.cellH, g.rows),
            cellOf(b.maxX, g.extent.minX, g.cellW, g.columns), cellOf(b.maxY, g.extent.minY, g.cellH, g.rows)};
}

// Calls f with the row-major index of every cell of the range.
template <class F>
void forEachCell(const BoxGrid& g, const CellRange& r, F f)
{
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) f(static_cast<std::size_t>(y) * g.columns + x);
}

// Grid sides giving about one cell per item with square-ish cells over the extent.
void sizeGrid(BoxGrid& g, std::size_t items)
{
    const double w = g.extent.maxX - g.extent.minX;
    const double h = g.extent.maxY - g.extent.minY;
    const double n = static_cast<double>(std::max<std::size_t>(items, 1));
    // For 100 items over 1000 by 250 this gives sqrt(2500) = 50, hence 20 columns and 5 rows.
    double cell = std::sqrt(w * h / n);
    // Boxes all on one horizontal or vertical line have no area, so the longer side is divided
    // instead; a lone point falls through to 1.0.
    if (!(cell > 0.0) || !std::isfinite(cell)) cell = std::max(w, h) / n;
    if (!(cell > 0.0) || !std::isfinite(cell)) cell = 1.0;
    const auto side = [&](double extent) {
        const double k = std::ceil(extent / cell);
        // No side gets more cells than there are items, which bounds a long, thin extent.
        const double cap = std::min<double>(kMaxSide, n);
        return static_cast<int>(std::clamp(std::isfinite(k) ? k : cap, 1.0, std::max(cap, 1.0)));
    };
    g.columns = side(w);
    g.rows = side(h);
    // Recomputed from the rounded-up count so that the cells span the extent exactly; a flat side
    // keeps 1.0, as cellOf divides by it.
    g.cellW = w > 0.0 && std::isfinite(w) ? w / g.columns : 1.0;
    g.cellH = h > 0.0 && std::isfinite(h) ? h / g.rows : 1.0;
}

}  // namespace

bool boxesTouch(const geom::Box& a, const geom::Box& b)
{
    // Does not detect empty boxes: one with minX 5 and maxX 3 still passes against 0 to 10, so
    // callers test isEmpty first.
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

geom::Box grownBox(geom::Box box, double margin)
{
    return {box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};
}

geom::Box pointBox(geom::Vec2 p)
{
    geom::Box box;
    box.expand(p);
    return box;
}

BoxGrid makeBoxGrid(std::vector<geom::Box> boxes)
{
    BoxGrid g;
    g.boxes = std::move(boxes);
    for (const geom::Box& b : g.boxes) {
        if (isEmpty(b)) continue;
        g.extent.expand({b.minX, b.minY});
        g.extent.expand({b.maxX, b.maxY});
    }
    // cellStart stays empty here, which lookups take to mean that nothing can be found.
    if (isEmpty(g.extent)) return g;
    sizeGrid(g, g.boxes.size());
    // Two passes over the boxes: count the items of each cell, then place them in index order.
    const std::size_t cellCount = static_cast<std::size_t>(g.columns) * g.rows;
    std::vector<CellRange> ranges(g.boxes.size());
    // Counts sit one place late so that the running sum turns them into starts: cells holding 2, 0
    // and 1 items give 0, 2, 0, 1 and then 0, 2, 2, 3.
    std::vector<int> count(cellCount + 1, 0);
    for (std::size_t i = 0; i < g.boxes.size(); ++i) {
        if (isEmpty(g.boxes[i])) continue;
        ranges[i] = cellRange(g, g.boxes[i]);
        if (ranges[i].count() > kMaxCellsPerBox) {
            g.wide.push_back(static_cast<int>(i));
            // Keeps the second pass from placing the wide item in cells as well.
            ranges[i] = {};
            continue;
        }
        forEachCell(g, ranges[i], [&](std::size_t c) { ++count[c + 1]; });
    }
    for (std::size_t c = 0; c < cellCount; ++c) count[c + 1] += count[c];
    // Copied before placing, since that pass advances count[c] past each item it writes.
    g.cellStart = count;
    g.cellItems.resize(static_cast<std::size_t>(count[cellCount]));
    for (std::size_t i = 0; i < g.boxes.size(); ++i)
        forEachCell(g, ranges[i], [&](std::size_t c) {
            g.cellItems[static_cast<std::size_t>(count[c]++)] = static_cast<int>(i);
        });
    return g;
}

BoxGrid boxScan(std::vector<geom::Box> boxes)
{
    BoxGrid g;
    g.boxes = std::move(boxes);
    g.scan = true;
    return g;
}

void narrowScan(BoxGrid& grid, const geom::Box& area)
{
    grid.scanArea = area;
    grid.scanItems.clear();
    // A non-empty query never lies inside an empty area, so lookups then fall back to trying every
    // box.
    if (isEmpty(area)) return;
    for (std::size_t i = 0; i < grid.boxes.size(); ++i)
        if (!isEmpty(grid.boxes[i]) && boxesTouch(grid.boxes[i], area)) grid.scanItems.push_back(static_cast<int>(i));
}

std::vector<int> boxesNear(const BoxGrid& grid, const geom::Box& query)
{
    std::vector<int> found;
    if (grid.scan) {
        if (isEmpty(query)) return found;
        if (inside(query, grid.scanArea)) {
            for (const int i : grid.scanItems)
                if (boxesTouch(grid.boxes[static_cast<std::size_t>(i)], query)) found.push_back(i);
            return found;
        }
        for (std::size_t i = 0; i < grid.boxes.size(); ++i)
            if (!isEmpty(grid.boxes[i]) && boxesTouch(grid.boxes[i], query)) found.push_back(static_cast<int>(i));
        return found;
    }
    if (grid.cellStart.empty() || isEmpty(query) || !boxesTouch(query, grid.extent)) return found;
    forEachCell(grid, cellRange(grid, query), [&](std::size_t c) {
        for (int k = grid.cellStart[c]; k < grid.cellStart[c + 1]; ++k) {
            const int i = grid.cellItems[static_cast<std::size_t>(k)];
            // Sharing a cell does not mean touching, so the boxes themselves are still compared.
            if (boxesTouch(grid.boxes[i], query)) found.push_back(i);
        }
    });
    for (const int i : grid.wide)
        if (boxesTouch(grid.boxes[i], query)) found.push_back(i);
    // A box is found once per visited cell it covers, and wide items come last; sorting removes
    // the repeats and restores ascending order.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool anyBoxNear(const BoxGrid& grid, const geom::Box& query)
{
    if (grid.scan) {
        if (isEmpty(query)) return false;
        if (inside(query, grid.scanArea))
            return std::any_of(grid.scanItems.begin(), grid.scanItems.end(), [&](int i) {
                return boxesTouch(grid.boxes[static_cast<std::size_t>(i)], query);
            });
        return std::any_of(grid.boxes.begin(), grid.boxes.end(), [&](const geom::Box& b) {
            return !isEmpty(b) && boxesTouch(b, query);
        });
    }
    if (grid.cellStart.empty() || isEmpty(query) || !boxesTouch(query, grid.extent)) return false;
    const auto touches = [&](int i) { return boxesTouch(grid.boxes[static_cast<std::size_t>(i)], query); };
    const CellRange r = cellRange(grid, query);
    // Written out instead of using forEachCell, which could not stop at the first hit.
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) {
            const std::size_t c = static_cast<std::size_t>(y) * grid.columns + x;
            for (int k = grid.cellStart[c]; k < grid.cellStart[c + 1]; ++k)
                if (touches(grid.cellItems[static_cast<std::size_t>(k)])) return true;
        }
    return std::any_of(grid.wide.begin(), grid.wide.end(), touches);
}

}  // namespace qor::model
