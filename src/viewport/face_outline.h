#pragma once
// Outlines of room faces and of regions on them as closed scene polylines, and their projection to
// widget pixels with the part behind the eye cut away, for the painted hover and selection marks.

#include <cstddef>
#include <vector>

#include "geom/geometry.h"
#include "geom/screen_projection.h"

namespace qor::model {
struct Project;
struct Surface;
}  // namespace qor::model

namespace qor::viewport {

/// Face points (mm, face coordinates) of a face with the frame origin, axisU and axisV (plan mm, z
/// the height) as scene points of a room at the scene origin (mm), in input order.
std::vector<Vec3> faceToScene(Vec3 origin, Vec3 axisU, Vec3 axisV, geom::Vec2 roomOrigin,
                              const std::vector<geom::Vec2>& points);
/// The face's outer ring and then its holes, or with a non-empty ring that ring alone, as scene
/// polylines of room n; empty for a room index past the end.
std::vector<std::vector<Vec3>> surfaceOutline(const model::Project& project, std::size_t n, const model::Surface& face,
                                              const std::vector<geom::Vec2>& ring);
/// The closed polyline clipped to `nearDistance` in front of the eye and projected, visible points only.
std::vector<ScreenPoint> projectPolyline(const OrbitCamera& camera, const std::vector<Vec3>& polyline, double width,
                                         double height, double nearDistance);

}  // namespace qor::viewport
