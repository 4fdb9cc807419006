#pragma once
// Between scene points and widget pixels of the 3D view, with exactly the camera model the renderer
// draws with: overlays are painted over the picture and mouse positions are turned back into the scene.

#include <vector>

#include "geom/orbit_camera.h"

namespace qor::viewport {

/// A widget pixel position (origin top left, y down); a point that is not visible is (0, 0).
struct ScreenPoint {
    double x = 0.0;
    double y = 0.0;
    bool visible = false;
};

/// The pixel position of a scene point in a view of width × height; not visible when the point lies
/// no farther than the near limit in front of the eye or the view is empty.
ScreenPoint project(const OrbitCamera& camera, Vec3 p, double width, double height, double nearLimit);
/// The plan angle in degrees of the horizontal direction from a to b, counter-clockwise from plan +x.
double planAngle(Vec3 a, Vec3 b);
/// The ray's hit on the horizontal plane at the height; false for a level ray or a plane behind it.
bool rayPlaneY(const Ray& ray, double height, Vec3& out);
/// count + 1 points of a horizontal circle, counter-clockwise in the plan, the last equal to the first.
std::vector<Vec3> circlePoints(Vec3 centre, double radius, int count);
/// The pixel distance from (px, py) to the projected polyline; segments not wholly visible are
/// skipped, and 1e300 stands for no visible segment.
double screenDistance(const OrbitCamera& camera, const std::vector<Vec3>& points, double width, double height,
                      double px, double py);

}  // namespace qor::viewport
