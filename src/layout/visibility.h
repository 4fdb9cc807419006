#pragma once
// How much each part of one face is seen: hidden and dimmed areas, a viewpoint, the weight of the
// whole face, and the lines where a layout should put its joints. The layout scoring weighs every
// cut piece by it, and the automatic searches rank their candidates with it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_result.h"

namespace qor::model {
struct Catalog;
struct ResolvedSurface;
struct Room;
struct Surface;
}  // namespace qor::model

namespace qor::layout {

/// A segment that a tile should not straddle, with its unit normal pointing into the face.
struct VisibilityEdge {
    geom::Vec2 from;
    geom::Vec2 to;
    geom::Vec2 normal;
};

/// An axis-parallel line where joints should fall: x = at (vertical) or y = at, from `from` to `to`.
struct JointLine {
    bool vertical = false;
    double at = 0.0;
    double from = 0.0;
    double to = 0.0;
};

/// How much each part of one face is seen, in the face's own coordinates (mm).
struct Visibility {
    std::vector<geom::Shape> hidden;
    double hiddenWeight = 0.02;
    std::vector<geom::Shape> dimmed;
    double dimmedWeight = 0.5;
    std::optional<geom::Vec2> eye;
    double nearWeight = 1.3;
    double farWeight = 0.7;
    double farDistance = 3000.0;
    double faceWeight = 1.0;
    std::vector<VisibilityEdge> edges;
    std::optional<double> axisX;
    std::optional<double> axisY;
    std::optional<double> baseLine;
    std::vector<JointLine> jointLines;
};

/// The weight of a point of the face: hidden, dimmed and distance from the viewpoint applied.
double visibilityWeight(const Visibility& visibility, geom::Vec2 point);
/// Narrow pieces of a layout whose weight at the centre of their laid bounds is at least 0.2.
int visibleNarrowCutsOf(const LayoutResult& result, const Visibility& visibility);

/// One wall of a counter-clockwise contour: origin at its left end seen from inside, unit direction
/// along it and unit normal into the room (both zero for a wall without length).
struct ContourWall {
    geom::Vec2 origin;
    geom::Vec2 direction;
    geom::Vec2 normal;
    double length = 0.0;
};

/// Wall i of the contour, running from point i + 1 to point i.
ContourWall contourWall(const geom::Polygon& contour, int i);
/// The wall indices of the room's doors, in opening order.
std::vector<int> doorWalls(const model::Room& room);
/// The wall index named by a key "wall:N" (0 when no digit follows); -1 for any other key.
int wallIndexOfKey(const std::string& key);

}  // namespace qor::layout

namespace qor::model {

/// The visibility of one face of the room, from its contour, doors, windows, niches, solids and objects.
layout::Visibility visibilityOf(const Room& room, const Catalog& catalog, const Surface& surface);
/// The narrow pieces of a laid face (main area and regions) that lie where they are seen.
int visibleNarrowCuts(const Room& room, const Catalog& catalog, const ResolvedSurface& resolved);

}  // namespace qor::model
