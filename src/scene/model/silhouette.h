#pragma once
// Silhouettes of a triangle soup in one 2D view: the triangles rasterised into an occupancy grid,
// the covered cells united into rings, and each ring thinned by Douglas–Peucker. Keeps no state;
// any thread may call it.

#include <cstdint>
#include <vector>

#include "geom/geometry.h"

namespace qor::scene {

/// The raster of one silhouette: cell (i, j) covers x from originX + i·cell and y from
/// originY + j·cell, one cell wide and high; 1 covered, 0 empty.
struct OccupancyGrid {
    double originX = 0.0;
    double originY = 0.0;
    double cell = 1.0;
    std::int32_t width = 0;   ///< cells
    std::int32_t height = 0;  ///< cells
    std::vector<std::uint8_t> cells;  ///< row by row

    /// Covers the cells whose centres the triangle spans on their row's centre line; thin
    /// triangles (under 1.5 cells thick) also cover the cells their edges pass through.
    void fillTriangle(geom::Vec2 a, geom::Vec2 b, geom::Vec2 c);
};

/// The rings of the silhouette of the triangles (every three points one triangle; a trailing one
/// or two points ignored): each outer contour followed by its holes, in the order the union gives
/// them, specks and narrow holes dropped, all simplified to 1.1 cells.
std::vector<geom::Polygon> silhouetteRings(const std::vector<geom::Vec2>& points);

/// The closed ring thinned by Douglas–Peucker to the tolerance (mm), split at the point farthest
/// from the first one; rings of fewer than four points come back unchanged.
geom::Polygon simplifyRing(const geom::Polygon& ring, double tolerance);

}  // namespace qor::scene
