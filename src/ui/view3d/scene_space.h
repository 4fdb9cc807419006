#pragma once
// Plan geometry of rooms in scene space for the 3D view's highlights and framing: plan points, points
// on and behind a wall, the outline and box of a strip of wall, the box of a room, and theme colours
// as the widget takes them.

#include <array>
#include <cstddef>
#include <vector>

#include "geom/geometry.h"
#include "geom/view_matrix.h"
#include "room/wall_fit.h"

class QColor;

namespace qor::model {
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

using viewport::Box3;
using viewport::Vec3;

/// The scene point of a plan point (mm) of a room at the scene origin (mm), at a height (mm).
inline Vec3 scenePoint(geom::Vec2 plan, geom::Vec2 roomOrigin, double height)
{
    return viewport::toScene(plan, height, roomOrigin);
}
/// The point `along` mm (clamped to the wall) from the wall's origin at the height.
Vec3 wallPoint(const model::WallFrame& wall, geom::Vec2 roomOrigin, double along, double height);
/// start + a · direction − c · normal at height b: a point `c` mm behind the wall face, unclamped.
Vec3 wallDepthPoint(geom::Vec2 start, geom::Vec2 direction, geom::Vec2 normal, geom::Vec2 roomOrigin, double a,
                    double b, double c);
/// Appends the four corners of the strip of wall i between the heights and the distances along it.
void wallStripOutline(const geom::Polygon& contour, geom::Vec2 roomOrigin, int wall, double low, double high,
                      double start, double end, std::vector<std::vector<Vec3>>& outlines);
/// The same strip of a room's wall i, round a curved wall too: on the first side of a curve the
/// distances run along the whole curve and the outline is one ring, its lower edge through every
/// corner between the curve's sides from `start` to `end` and its upper edge back.
void wallStripOutline(const model::Room& room, geom::Vec2 roomOrigin, int wall, double low, double high,
                      double start, double end, std::vector<std::vector<Vec3>>& outlines);
/// Grows the box by the corners of the same strip of a room's wall, round a curved wall too.
void wallStripBounds(const model::Room& room, geom::Vec2 roomOrigin, Box3& box, int wall, double low, double high,
                     double start, double end);
/// The box of room n's contour points at the two heights; empty past the last room.
Box3 roomPrismBounds(const model::Project& project, std::size_t n, double low, double high);
/// Red, green and blue of the colour as floats, unconverted.
std::array<float, 3> colorTriple(const QColor& color);

}  // namespace qor::desktop
