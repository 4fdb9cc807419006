/*
 * Moves a first-person eye through the room, and separately flies an orbit camera with the same
 * input. look() and adjustSpeed() change the angles and pace that the next step() reads; step()
 * carries velocity over from call to call and lets collideWalls correct the move, and toOrbit()
 * turns the result into a camera to draw with. flyCamera() keeps no velocity and tests no walls.
 */
#include "viewport/walk_camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "viewport/walk_walls.h"

namespace qor::viewport {

WalkCamera::WalkCamera(const OrbitCamera& camera)
    : eye(camera.eye()), yaw(camera.yaw), pitch(camera.pitch), fov(camera.fov)
{
}

Vec3 WalkCamera::forward() const
{
    // Yaw 0 looks along -z and yaw 90 along -x; a positive pitch looks down.
    const double y = radians(yaw), p = radians(pitch);
    return {-std::sin(y) * std::cos(p), -std::sin(p), -std::cos(y) * std::cos(p)};
}

Vec3 WalkCamera::groundForward() const { return {-std::sin(radians(yaw)), 0.0, -std::cos(radians(yaw))}; }

Vec3 WalkCamera::groundRight() const { return {std::cos(radians(yaw)), 0.0, -std::sin(radians(yaw))}; }

void WalkCamera::look(double dx, double dy, double degreesPerPixel)
{
    // fmod keeps the sign, so yaw stays between -360 and 360, either sign. The pitch stops short
    // of the vertical.
    yaw = std::fmod(yaw - dx * degreesPerPixel, 360.0);
    pitch = std::clamp(pitch + dy * degreesPerPixel, -89.0, 89.0);
}

void WalkCamera::adjustSpeed(double power) { speed = std::clamp(speed * std::pow(1.25, power), 0.25, 4.0); }

void WalkCamera::step(double dt, const WalkInput& input, const WalkWalls& walls)
{
    // A stalled frame counts as a quarter second at most, which bounds how far one step can jump.
    dt = std::clamp(dt, 0.0, 0.25);
    double f = input.forward, r = input.right;
    const double amount = std::hypot(f, r);
    // Forward and right together (1, 1) would be 1.41 times as fast; they become 0.71 each.
    // Amounts below 1 keep their size.
    if (amount > 1.0) {
        f /= amount;
        r /= amount;
    }
    // Target velocity: walking 1.4 m/s, running three times that, rising and sinking 0.9 m/s.
    const Vec3 goal = (groundRight() * r + groundForward() * f) * (1.4 * speed * (input.run ? 3.0 : 1.0)) +
                      Vec3{0.0, input.up * 0.9 * speed * (input.run ? 2.0 : 1.0), 0.0};
    const bool held = input.forward != 0.0 || input.right != 0.0 || input.up != 0.0;
    // Starting and stopping are exponential, stopping faster than starting.
    const double a = 1.0 - std::exp(-dt / (held ? 0.15 : 0.09));
    // The share of the gap closed follows from dt, so the frame rate hardly matters: 0.15 s with a
    // key held closes 63% of it.
    velocity = velocity + (goal - velocity) * a;
    // The decay alone would never reach zero.
    if (!held && length(velocity) < 0.001) velocity = {};

    const double wantX = eye.x + dt * velocity.x, wantZ = eye.z + dt * velocity.z;
    double x = wantX, z = wantZ;
    // Changes x and z in place; a difference from the wanted point is how a wall contact shows
    // below.
    collideWalls(eye.x, eye.z, x, z, walls);
    // Sliding along a wall keeps only the speed along it.
    if (std::abs(x - wantX) > 1e-9 || std::abs(z - wantZ) > 1e-9) {
        // Taken from the distance really covered: when a wall stops x, its speed drops to 0 while
        // z keeps its own.
        velocity.x = (x - eye.x) / std::max(dt, 1e-9);
        velocity.z = (z - eye.z) / std::max(dt, 1e-9);
    }
    eye = {x, std::clamp(eye.y + dt * velocity.y, minHeight, maxHeight), z};
}

OrbitCamera WalkCamera::toOrbit() const
{
    OrbitCamera camera;
    camera.yaw = yaw;
    camera.pitch = pitch;
    camera.fov = fov;
    camera.distance = 1.0;
    // The target lies one unit ahead, matching the distance of 1, so the orbit camera's eye falls
    // on this eye.
    camera.target = eye + forward();
    return camera;
}

int walkKey(unsigned key)
{
    // Upper and lower case of the Latin letters and of the Cyrillic ones on the same keys.
    static constexpr std::array<std::array<unsigned, 4>, 6> keys{{{87, 119, 1062, 1094},
                                                                  {83, 115, 1067, 1099},
                                                                  {65, 97, 1060, 1092},
                                                                  {68, 100, 1042, 1074},
                                                                  {81, 113, 1049, 1081},
                                                                  {69, 101, 1059, 1091}}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The result is the row counted from 1: 87 or 119 gives 1, 69 gives 6.
        if (std::find(keys[i].begin(), keys[i].end(), key) != keys[i].end()) return static_cast<int>(i) + 1;
    }
    return 0;
}

OrbitCamera flyCamera(const OrbitCamera& camera, const WalkInput& input, double dt)
{
    if ((input.forward == 0.0 && input.right == 0.0 && input.up == 0.0) || dt <= 0.0) return camera;
    Vec3 f = camera.forward();
    f.y = 0.0;
    if (length(f) < 0.1) {
        // Looking nearly straight down or up: forward follows the top of the screen.
        const Vec3 up = camera.upRaw();
        f = {up.x, 0.0, up.z};
    }
    f = geom::normalise(f);
    Vec3 r = camera.right();
    r.y = 0.0;
    r = geom::normalise(r);
    const Vec3 m = f * input.forward + r * input.right + Vec3{0.0, input.up, 0.0};
    const double len = length(m);
    OrbitCamera out = camera;
    if (len > 1e-9) {
        // Dividing by len makes the pace independent of the input's size. It grows with the
        // distance: 5 away gives 4.5 units per second, 13.5 running.
        const double k = (input.run ? 3.0 : 1.0) * std::min(20.0, std::max(0.6, 0.9 * camera.distance)) * dt / len;
        out.target = camera.target + m * k;
    }
    return out;
}

}  // namespace qor::viewport
