#pragma once
// Hidden-line outlines of a model: the edges a viewer along one axis sees of a triangle soup
// (borders, creases, silhouettes), with the stretches behind other surfaces removed. Keeps no state;
// any thread may call it.

#include <array>
#include <cstdint>
#include <vector>

#include "geom/geometry.h"

namespace qor::scene {

using EdgePoints = std::vector<std::array<double, 3>>;

/// Visible edge segments of the triangles (three points each) seen along the axis: 0 plan from
/// above, 1 front, 2 side. Every polyline has two points in the view's 2D coordinates; at most 6000.
std::vector<std::vector<geom::Vec2>> visibleEdges(const EdgePoints& points, int axis);

namespace detail {

/// A point seen in a view: its 2D position and its depth, larger nearer to the viewer.
struct ViewPoint {
    geom::Vec2 p;
    double depth = 0.0;
};

/// The point in the view's coordinates; any axis but 0, 1 and 2 gives (0, 0) at depth 0.
ViewPoint projectToView(const std::array<double, 3>& point, int axis);
/// The unit direction towards the viewer of the axis; zero for an unknown axis.
std::array<double, 3> viewDirection(int axis);

/// The nearest depth drawn per cell of a square raster over the view.
struct DepthGrid {
    double originX = 0.0;
    double originY = 0.0;
    double cell = 1.0;
    int columns = 0;
    int rows = 0;
    std::vector<float> depth;  ///< row by row; −infinity where nothing is drawn

    /// Draws one triangle, keeping the nearer depth per cell centre it covers.
    void rasterize(const ViewPoint& a, const ViewPoint& b, const ViewPoint& c);
    /// The depth of the cell holding the point; −infinity outside the grid.
    float at(geom::Vec2 p) const;
    /// Whether surface at the edge's own depth continues on both sides of it (a join of parts
    /// modelled apart, not drawn); length is the projected length, tolerance the depth tolerance.
    bool isSeam(const ViewPoint& a, const ViewPoint& b, double length, double tolerance) const;
};

/// One welded edge with the normals of its first two triangles and how many triangles use it.
struct MeshEdge {
    std::int32_t a = 0;  ///< the smaller vertex number
    std::int32_t b = 0;
    std::array<double, 3> normal1{};
    std::array<double, 3> normal2{};
    int count = 0;
};

/// The edges of the triangles with corners welded on a 0.01 mm grid; welded receives the first point
/// seen at each welded position, in order of first appearance.
std::vector<MeshEdge> meshEdges(const EdgePoints& points, EdgePoints& welded);

}  // namespace detail
}  // namespace qor::scene
