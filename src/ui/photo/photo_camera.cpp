#include "ui/photo/photo_camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geom/polygon.h"
#include "geom/view_matrix.h"
#include "model/project.h"
#include "pathtrace/photo_records.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene_options.h"

namespace qor::ui {

namespace {

constexpr double kClearMm = 100.0;
constexpr double kShotFovMin = 20.0, kShotFovMax = 100.0;  // degrees, vertical

// Whether the plan point lies inside the contour and at least the clearance from every edge.
bool clearInside(const geom::Polygon& contour, geom::Vec2 p)
{
    if (contour.size() < 3 || !geom::contains(contour, p)) return false;
    for (std::size_t i = 0; i < contour.size(); ++i)
        if (geom::segmentDistance(p, contour[i], contour[(i + 1) % contour.size()]) < kClearMm) return false;
    return true;
}

geom::Vec3 toVec(pathtrace::V3 v) { return {v.x, v.y, v.z}; }

// The renderer's own camera of a 90° lens from the eye to the target: its axes and, levelled, the
// shift that levelling adds (tan(pitch) over the half-height tangent, here 1).
pathtrace::detail::CameraFrame rendererAxes(geom::Vec3 eye, geom::Vec3 target, bool level)
{
    pathtrace::PhotoCamera probe;
    for (int k = 0; k < 3; ++k) {
        probe.eye[k] = k == 0 ? eye.x : k == 1 ? eye.y : eye.z;
        probe.target[k] = k == 0 ? target.x : k == 1 ? target.y : target.z;
    }
    probe.fovDeg = 90.0;
    probe.keepVerticals = level;
    return pathtrace::detail::makeCameraFrame(probe, 1000, 1000);
}

// The lens of the photo camera from the eye to the target, levelled or not as the renderer makes it,
// whose width spans the rays side to side and whose middle lies amid them; false when a ray runs
// behind that camera or, levelled, no lens of the range spans them.
bool lensSpanning(const std::vector<geom::Vec3>& rays, geom::Vec3 eye, geom::Vec3 target, double photoAspect, bool level,
                 ShotLens& out)
{
    const pathtrace::detail::CameraFrame axes = rendererAxes(eye, target, level);
    const geom::Vec3 fwd = toVec(axes.fwd), right = toVec(axes.right), up = toVec(axes.up);
    double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
    for (const geom::Vec3 d : rays) {
        const double depth = geom::dot(d, fwd);
        if (!(depth > 1e-6)) return false;
        const double u = geom::dot(d, right) / depth, v = geom::dot(d, up) / depth;
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    const double aspect = std::max(photoAspect, 1e-6);
    const double fov = viewport::degrees(2.0 * std::atan((u1 - u0) / 2.0 / aspect));
    if (level && fov > kShotFovMax) return false;
    out.fovDeg = std::clamp(fov, kShotFovMin, kShotFovMax);
    const double t = std::tan(viewport::radians(out.fovDeg) / 2.0);
    out.shiftX = (u0 + u1) / 2.0 / (t * aspect);
    out.shift = ((v0 + v1) / 2.0 - axes.shift) / t;
    out.level = level;
    return true;
}

// The levelled lens as lensSpanning made it, its width and side shift changed so that the room's
// corners span the same share of the photo's width, about the same middle, as they do of the view's
// uncovered part. Levelling changes the perspective: the middle row keeps its width, but the rows
// the tilted view widens (the near walls' tops looking down) come out narrower, so a room spanned by
// the row alone stands narrower in the photo than in the view. Only the corners within the
// uncovered part's height count: a near wall's top above the view's edge is cut away in both
// pictures. Where the room runs past a side of the part (under a panel), that side is the part's
// edge, at the middle row's ray through it (the edge rays given, left then right). False, the lens
// unchanged, when fewer than four corners count or one lies behind the photo's camera.
bool fitRoomWidth(const std::vector<geom::Vec3>& corners, const std::array<geom::Vec3, 2>& edges, geom::Vec3 eye,
                  geom::Vec3 target, const ViewLens& view, double photoAspect, ShotLens& lens)
{
    if (corners.empty()) return false;
    const geom::Vec3 fwd = geom::normalise(target - eye);
    const geom::Vec3 right = geom::normalise(geom::cross(fwd, {0.0, 1.0, 0.0}));
    const geom::Vec3 up = geom::cross(right, fwd);
    const double t = std::tan(viewport::radians(view.fovDeg) / 2.0);
    const pathtrace::detail::CameraFrame axes = rendererAxes(eye, target, true);
    const geom::Vec3 photoFwd = toVec(axes.fwd), photoRight = toVec(axes.right);
    // p: the corners' span in shares of the uncovered part's width; a: in the levelled camera's plane.
    double p0 = 1e300, p1 = -1e300, a0 = 1e300, a1 = -1e300;
    const double partWidth = view.right - view.left, partHeight = view.bottom - view.top;
    if (!(partWidth > 1e-6) || !(partHeight > 1e-6)) return false;
    const auto inPlane = [&](geom::Vec3 d, double& a) {
        const double photoDepth = geom::dot(d, photoFwd);
        if (!(photoDepth > 1e-6)) return false;
        a = geom::dot(d, photoRight) / photoDepth;
        return true;
    };
    int counted = 0;
    bool pastLeft = false, pastRight = false;
    for (const geom::Vec3 c : corners) {
        const geom::Vec3 d = c - eye;
        const double depth = geom::dot(d, fwd);
        if (!(depth > 1e-6)) continue;
        const double sx = 0.5 + geom::dot(d, right) / depth / (2.0 * t * view.aspect);
        const double sy = 0.5 - geom::dot(d, up) / depth / (2.0 * t);
        const double px = (sx - view.left) / partWidth, py = (sy - view.top) / partHeight;
        if (py < 0.0 || py > 1.0) continue;
        pastLeft = pastLeft || px < 0.0;
        pastRight = pastRight || px > 1.0;
        double a = 0.0;
        if (px < 0.0 || px > 1.0) continue;
        if (!inPlane(d, a)) return false;
        p0 = std::min(p0, px), p1 = std::max(p1, px), a0 = std::min(a0, a), a1 = std::max(a1, a);
        ++counted;
    }
    if (pastLeft && !inPlane(edges[0], a0)) return false;
    if (pastRight && !inPlane(edges[1], a1)) return false;
    if (pastLeft) p0 = 0.0;
    if (pastRight) p1 = 1.0;
    if (counted < 4 || !(p1 - p0 > 1e-3) || !(a1 - a0 > 1e-6)) return false;
    const double aspect = std::max(photoAspect, 1e-6);
    // Half the photo's width in the plane, and its middle there.
    const double half = (a1 - a0) / 2.0 / (p1 - p0);
    const double middle = (a0 + a1) / 2.0 - 2.0 * half * ((p0 + p1) / 2.0 - 0.5);
    const double fov = viewport::degrees(2.0 * std::atan(half / aspect));
    if (fov < kShotFovMin || fov > kShotFovMax) return false;
    // The vertical shift stays the middle row's, in half heights of the new lens.
    const double oldT = std::tan(viewport::radians(lens.fovDeg) / 2.0), newT = half / aspect;
    lens.shift *= oldT / newT;
    lens.fovDeg = fov;
    lens.shiftX = middle / half;
    return true;
}

}  // namespace

ShotLens shotLens(geom::Vec3 eye, geom::Vec3 target, const ViewLens& view, double photoAspect, bool level,
                  const std::vector<geom::Vec3>& roomCorners)
{
    // The view's rays through the middles of its uncovered part's four edges.
    const geom::Vec3 fwd = geom::normalise(target - eye);
    const geom::Vec3 right = geom::normalise(geom::cross(fwd, {0.0, 1.0, 0.0}));
    const geom::Vec3 up = geom::cross(right, fwd);
    const double t = std::tan(viewport::radians(view.fovDeg) / 2.0);
    const double midX = (view.left + view.right) / 2.0, midY = (view.top + view.bottom) / 2.0;
    std::vector<geom::Vec3> rays;
    for (const auto& [sx, sy] : {std::pair{view.left, midY}, std::pair{view.right, midY}, std::pair{midX, view.top},
                                 std::pair{midX, view.bottom}})
        rays.push_back(fwd + right * ((2.0 * sx - 1.0) * t * view.aspect) + up * ((1.0 - 2.0 * sy) * t));
    // The photo spans the width the user sees, centred on it: the room stands where the view shows
    // it and as wide, in a picture of the photo's own aspect. Levelling turns about the camera's
    // right axis, which keeps the part's middle row a row of the photo, so upright verticals keep
    // that row's width too.
    ShotLens lens;
    if (level && lensSpanning(rays, eye, target, photoAspect, true, lens)) {
        fitRoomWidth(roomCorners, {rays[0], rays[1]}, eye, target, view, photoAspect, lens);
        return lens;
    }
    if (!lensSpanning(rays, eye, target, photoAspect, false, lens)) lens.fovDeg = view.fovDeg;
    return lens;
}

double photoFieldOfView(double viewFovDeg, double viewAspect, double photoAspect)
{
    const double t = std::tan(viewport::radians(viewFovDeg) / 2.0);
    return viewport::degrees(2.0 * std::atan(std::max(t * viewAspect / std::max(photoAspect, 1e-6), t)));
}

int roomAtPoint(const model::Project& project, const scene::SceneOptions& options, geom::Vec3 point)
{
    const double heightMm = point.y * 1000.0;
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        const model::Room& room = project.rooms[i];
        if (heightMm < kClearMm || heightMm > room.height - kClearMm) continue;
        const geom::Vec2 origin = scene::roomOrigin(project, i, options);
        const geom::Vec2 plan{point.x * 1000.0 - origin.x, -point.z * 1000.0 - origin.y};
        if (clearInside(room.contour, plan)) return static_cast<int>(i);
    }
    return -1;
}

bool cameraInRoom(const model::Project& project, const scene::SceneOptions& options, geom::Vec3 eye,
                  geom::Vec3 target, double viewFovDeg, double viewAspect, double photoAspect, ShotCamera& out)
{
    const geom::Vec3 d = target - eye;
    const double len = geom::length(d);
    if (len < 1e-9) return false;
    const geom::Vec3 step = d * (1.0 / len);
    for (int k = 0; k * 0.02 <= 40.0; ++k) {
        const int room = roomAtPoint(project, options, eye + step * (k * 0.02));
        if (room < 0) continue;
        out = {eye, target, photoFieldOfView(viewFovDeg, viewAspect, photoAspect), room, k > 0};
        return true;
    }
    return false;
}

std::vector<double> roomOutlineForShot(const model::Project& project, const scene::SceneOptions& options, int room)
{
    if (room < 0 || room >= static_cast<int>(project.rooms.size())) return {};
    const auto index = static_cast<std::size_t>(room);
    const geom::Vec2 origin = scene::roomOrigin(project, index, options);
    std::vector<double> flat;
    for (const geom::Vec2 p : geom::ccw(project.rooms[index].contour)) {
        flat.push_back((p.x + origin.x) / 1000.0);
        flat.push_back(-(p.y + origin.y) / 1000.0);
    }
    return flat;
}

}  // namespace qor::ui
