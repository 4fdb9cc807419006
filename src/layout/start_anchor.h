#pragma once
// Start points and lattice origins: turns a user's start point (a face point and which part of the
// first tile sits on it) into the lattice origin of the layout and back, and gives the plan view the
// start points offered on a face, the snapping of the cursor to them, their labels and the
// cross-hair marker through a start point. All functions are pure apart from the pattern lookup.

#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "model/surface_finish.h"

namespace qor::layout {

/// One start point or guide line offered on a face.
struct AnchorPoint {
    std::int32_t kind = 1;   ///< 0 a guide line, 1 a point
    bool vertical = true;    ///< lines: true for x = value, false for y = value; points carry true
    double value = 0.0;      ///< the line's coordinate, mm
    geom::Vec2 point;        ///< the point, mm; zero for lines
    std::string label;       ///< translated label
    std::int32_t weight = 1;  ///< 1 to 3: the higher wins when the cursor is equally near to two
};

/// Where a snapped cursor lies and which offered points or lines fixed its coordinates.
struct SnappedAnchor {
    geom::Vec2 point;
    const AnchorPoint* xSource = nullptr;  ///< points into the list given to anchorSnap
    const AnchorPoint* ySource = nullptr;
};

/// Where one ray from a start point first meets the face outline.
struct RayHit {
    bool hit = false;
    geom::Vec2 point;
    double distance = 0.0;  ///< along the ray, mm
};

/// The cross-hair through a start point: its four rays to the face outline.
struct StartMarker {
    RayHit left;   ///< towards −x
    RayHit right;  ///< towards +x
    RayHit down;   ///< towards −y
    RayHit up;     ///< towards +y
};

/// The cell box (tile plus half a joint around it) and the tile box of the first motif tile, in
/// lattice coordinates before rotation; false for an unknown pattern, no motif or bad tile sizes.
bool firstTileBounds(const LayoutParams& params, geom::Box& cell, geom::Box& tile);
/// The lattice origin that puts the anchored part of the first tile on the start point.
geom::Vec2 originForAnchor(const LayoutParams& params, const model::StartPoint& start);
/// The start point, anchored joint on both axes, that reproduces the params' layout nearest to nearTo.
geom::Vec2 canonicalOrigin(const LayoutParams& params, geom::Vec2 nearTo);

/// Corners, centre, side middles, edge and centre lines, and the edges and axis of every hole.
std::vector<AnchorPoint> anchorPoints(const geom::Shape& face);
/// Snaps the cursor to an offered point, else per axis to a line, else to the grid (when above 0).
SnappedAnchor anchorSnap(geom::Vec2 cursor, const std::vector<AnchorPoint>& anchors, double tolerance,
                         double grid);
/// The text shown next to a snapped cursor: the labels of what fixed x and y, each shown once.
std::string anchorLabel(const SnappedAnchor& snapped);
/// Where the four axis rays from the point meet the outline or its holes within maxLength.
StartMarker anchorMarker(const geom::Shape& face, geom::Vec2 point, double maxLength);

}  // namespace qor::layout
