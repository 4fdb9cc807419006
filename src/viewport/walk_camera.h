#pragma once
// Walking through the rooms at eye height: the walker's eye, look angles, speed factor and smoothed
// velocity, stopped by walls and let through doors; the movement keys on the Latin and the Russian
// layout, and the same keys moving the orbit camera's target outside walk mode.

#include "geom/orbit_camera.h"

namespace qor::viewport {

struct WalkWalls;

/// The held movement keys: each axis -1, 0 or 1, and Shift for running.
struct WalkInput {
    double forward = 0.0;
    double right = 0.0;
    double up = 0.0;
    bool run = false;
};

/// The walker of walk mode; scene metres, degrees.
struct WalkCamera {
    Vec3 eye{0.0, 1.6, 0.0};
    double yaw = 0.0;
    double pitch = 0.0;  ///< kept within -89..89
    double fov = 60.0;
    double minHeight = 0.3;
    double maxHeight = 2.6;
    double speed = 1.0;  ///< kept within 0.25..4
    Vec3 velocity;       ///< metres per second

    /// Stands at the camera's eye looking its way.
    explicit WalkCamera(const OrbitCamera& camera);

    Vec3 forward() const;
    Vec3 groundForward() const;
    Vec3 groundRight() const;
    /// Turns by a mouse movement in pixels at the given degrees per pixel.
    void look(double dx, double dy, double degreesPerPixel);
    /// Multiplies the speed by 1.25 to the power.
    void adjustSpeed(double power);
    /// One movement tick of dt seconds with the held keys against the walls.
    void step(double dt, const WalkInput& input, const WalkWalls& walls);
    /// The orbit camera that sees what the walker sees, its eye exactly the walker's.
    OrbitCamera toOrbit() const;
};

/// The movement of a Qt key code: 1 forward, 2 back, 3 left, 4 right, 5 down, 6 up, 0 none.
int walkKey(unsigned key);
/// The orbit camera with its target moved by the held keys for dt seconds.
OrbitCamera flyCamera(const OrbitCamera& camera, const WalkInput& input, double dt);

}  // namespace qor::viewport
