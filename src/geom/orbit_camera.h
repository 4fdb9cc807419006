#pragma once
// The camera of the 3D view and of everything projected over it: it orbits a target, turns mouse
// gestures into motion, builds the matrices the renderer loads and frames or blends views.
// Angles are in degrees, lengths in scene metres.

#include "geom/view_matrix.h"

namespace qor::viewport {

/// An orbiting camera, copied by value wherever a view is kept.
struct OrbitCamera {
    Vec3 target;
    double yaw = 30.0;       ///< about +y; 0 puts the eye on the +z side of the target
    double pitch = 30.0;     ///< positive puts the eye above the target; kept within -89..89
    double distance = 5.0;   ///< eye to target
    double fov = 50.0;       ///< vertical field of view
    double shift = 0.0;      ///< vertical lens shift in half view heights
    bool level = false;      ///< keep verticals upright while nearly horizontal

    /// Unit view direction.
    Vec3 forward() const;
    Vec3 right() const;
    /// cross(right, forward).
    Vec3 upRaw() const;
    Vec3 eye() const;
    /// Level mode is on: `level` set and |pitch| < 35.
    bool isLevel() const;
    /// The view direction used for drawing and picking: horizontal in level mode.
    Vec3 levelForward() const;
    /// The up direction used for drawing and picking.
    Vec3 up() const;
    /// The total vertical lens shift, with the level mode's compensation of the pitch.
    double lensShift() const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(double aspect, double zNear, double zFar) const;
    /// Near and far planes that hold the bounds (the target with radius 10 when they are empty).
    void clipPlanes(const Box3& bounds, double& zNear, double& zFar) const;
    /// The ray through a point of the picture, in normalised coordinates with +y up.
    Ray rayAt(double ndcX, double ndcY, double aspect) const;

    /// Turns about the target: dx and dy in pixels, speed in degrees per pixel.
    void orbit(double dx, double dy, double speed);
    /// Turns so that the pivot keeps its place in the picture.
    void orbitAround(Vec3 pivot, double dx, double dy, double speed);
    /// Moves sideways so that a point at the depth follows the cursor.
    void pan(double dx, double dy, double viewHeight, double depth);
    void panAtTarget(double dx, double dy, double viewHeight);
    /// Places the eye and the target; nothing changes when they coincide.
    void lookAt(Vec3 eye, Vec3 target);
    /// Wheel zoom towards a point, keeping the eye's distance to it within minimum..maximum.
    void zoomAt(double power, Vec3 point, double minimum, double maximum);
    /// Wheel zoom about the target plane's point under the cursor, distance within minimum..maximum.
    void zoomAtPlane(double power, double ndcX, double ndcY, double aspect, double minimum, double maximum);
};

/// The vertical field of view that gives a horizontal one at an aspect, within 30..90 degrees.
double verticalFov(double horizontalFov, double aspect);
/// The camera moved back along its view so that the box fills the picture; unchanged for an empty box.
OrbitCamera fitCamera(const OrbitCamera& camera, const Box3& bounds, double aspect);
/// A step of an animation between two cameras, eased, the shorter way round and evenly in distance.
OrbitCamera blendCamera(const OrbitCamera& from, const OrbitCamera& to, double t);

}  // namespace qor::viewport
