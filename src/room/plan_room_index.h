#pragma once
// A uniform grid over boxes, so that finding the plan items near a room edge or a room takes time in
// proportion to what lies nearby rather than to the size of the whole plan.

#include <vector>

#include "geom/geometry.h"

namespace qor::model {

/// Boxes of items sorted into grid cells; boxes spanning many cells are kept aside and always tried.
struct BoxGrid {
    std::vector<geom::Box> boxes;      ///< by item index; empty boxes are never found
    geom::Box extent;                  ///< union of the boxes
    double cellW = 1.0;
    double cellH = 1.0;
    int columns = 0;
    int rows = 0;
    std::vector<int> cellStart;  ///< row-major, per cell: where its items start in `cellItems`, then the end
    std::vector<int> cellItems;  ///< the items of every cell, cell after cell, ascending within each
    std::vector<int> wide;       ///< items too large for the cells
    bool scan = false;           ///< made without cells: every box is tried
    geom::Box scanArea;          ///< with `scan`: a lookup inside it tries only `scanItems`
    std::vector<int> scanItems;  ///< ascending: the items whose boxes touch `scanArea`
};

/// The grid over the boxes, sized to about one cell per box.
BoxGrid makeBoxGrid(std::vector<geom::Box> boxes);
/// The boxes without cells, every one tried by each lookup: cheaper than the cells for a few lookups.
BoxGrid boxScan(std::vector<geom::Box> boxes);
/// Narrows a grid without cells for lookups inside the area: they try only the boxes that touch it,
/// which are all that can touch such a lookup. Lookups elsewhere still try every box.
void narrowScan(BoxGrid& grid, const geom::Box& area);
/// Ascending indices of the items whose boxes overlap the query box, touching included.
std::vector<int> boxesNear(const BoxGrid& grid, const geom::Box& query);
/// Whether any item's box overlaps the query box, touching included: boxesNear not empty.
bool anyBoxNear(const BoxGrid& grid, const geom::Box& query);
/// Whether the boxes overlap, touching included.
bool boxesTouch(const geom::Box& a, const geom::Box& b);
/// The box grown by the margin on every side.
geom::Box grownBox(geom::Box box, double margin);
/// The box of a single point.
geom::Box pointBox(geom::Vec2 p);

}  // namespace qor::model
