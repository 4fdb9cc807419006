#include "ui/photo/photo_camera.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "geom/view_matrix.h"
#include "model/project.h"
#include "pathtrace/photo_records.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene_options.h"
#include "ui/kit/convex_hull.h"

namespace qor::ui {

namespace {

constexpr double kClearMm = 100.0;
constexpr double kShotFovMin = 20.0, kShotFovMax = 100.0;  // degrees, vertical
constexpr double kRoomMargin = 0.02;  // the most a levelled room keeps clear of the photo's edges, in sides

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

// A point of the view's image plane, in tangents of the view's axes (x right, y up).
struct PlanePoint {
    double x = 0.0, y = 0.0;
};

// The view's camera axes and the tangents of its uncovered part's edges.
struct ViewPlane {
    geom::Vec3 fwd, right, up;
    double leftEdge = 0.0, rightEdge = 0.0, topEdge = 0.0, bottomEdge = 0.0;

    double width() const { return rightEdge - leftEdge; }
    double height() const { return topEdge - bottomEdge; }
    geom::Vec3 ray(PlanePoint p) const { return fwd + right * p.x + up * p.y; }
};

ViewPlane viewPlane(geom::Vec3 eye, geom::Vec3 target, const ViewLens& view)
{
    ViewPlane plane;
    plane.fwd = geom::normalise(target - eye);
    plane.right = geom::normalise(geom::cross(plane.fwd, {0.0, 1.0, 0.0}));
    plane.up = geom::cross(plane.right, plane.fwd);
    const double t = std::tan(viewport::radians(view.fovDeg) / 2.0);
    plane.leftEdge = (2.0 * view.left - 1.0) * t * view.aspect;
    plane.rightEdge = (2.0 * view.right - 1.0) * t * view.aspect;
    plane.topEdge = (1.0 - 2.0 * view.top) * t;
    plane.bottomEdge = (1.0 - 2.0 * view.bottom) * t;
    return plane;
}

// The photo's half height in tangents that holds a picture of the part's shape whole: the part's
// vertical angle, widened where the photo is relatively narrower than the part, never narrower.
double holdingHalfHeight(const ViewPlane& plane, double photoAspect)
{
    const double partFov = viewport::degrees(2.0 * std::atan(plane.height() / 2.0));
    return std::tan(viewport::radians(photoFieldOfView(partFov, plane.width() / plane.height(), photoAspect)) / 2.0);
}

// The convex hull of the points, counter-clockwise.
std::vector<PlanePoint> hullOf(const std::vector<PlanePoint>& points)
{
    std::vector<QPointF> onPlane;
    for (const PlanePoint p : points) onPlane.emplace_back(p.x, p.y);
    std::vector<PlanePoint> hull;
    for (const QPointF p : convexHull(std::move(onPlane))) hull.push_back({p.x(), p.y()});
    return hull;
}

// The convex polygon cut to the part's rectangle, one side after the other.
std::vector<PlanePoint> clipToPart(std::vector<PlanePoint> polygon, const ViewPlane& plane)
{
    const auto cut = [&polygon](auto inside, auto crossing) {
        std::vector<PlanePoint> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PlanePoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            if (inside(a)) kept.push_back(a);
            if (inside(a) != inside(b)) kept.push_back(crossing(a, b));
        }
        polygon = std::move(kept);
    };
    const auto atX = [](double x) {
        return [x](PlanePoint a, PlanePoint b) { return PlanePoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    const auto atY = [](double y) {
        return [y](PlanePoint a, PlanePoint b) { return PlanePoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    cut([&plane](PlanePoint p) { return p.x >= plane.leftEdge; }, atX(plane.leftEdge));
    cut([&plane](PlanePoint p) { return p.x <= plane.rightEdge; }, atX(plane.rightEdge));
    cut([&plane](PlanePoint p) { return p.y <= plane.topEdge; }, atY(plane.topEdge));
    cut([&plane](PlanePoint p) { return p.y >= plane.bottomEdge; }, atY(plane.bottomEdge));
    return polygon;
}

// What the part shows of the room, as a polygon of the view's image plane: the room's corners'
// outline cut to the part; the whole part when no corners are given, one lies behind the view's
// camera (it stands inside the room, which then fills the part) or the room lies outside the part.
std::vector<PlanePoint> roomInPart(const std::vector<geom::Vec3>& corners, geom::Vec3 eye, const ViewPlane& plane)
{
    std::vector<PlanePoint> points;
    for (const geom::Vec3 c : corners) {
        const geom::Vec3 d = c - eye;
        const double depth = geom::dot(d, plane.fwd);
        if (!(depth > 1e-6)) {
            points.clear();
            break;
        }
        points.push_back({geom::dot(d, plane.right) / depth, geom::dot(d, plane.up) / depth});
    }
    std::vector<PlanePoint> shown = points.size() >= 3 ? clipToPart(hullOf(points), plane) : std::vector<PlanePoint>{};
    if (shown.size() < 3)
        shown = {{plane.leftEdge, plane.bottomEdge}, {plane.rightEdge, plane.bottomEdge}, {plane.rightEdge, plane.topEdge}, {plane.leftEdge, plane.topEdge}};
    return shown;
}

// The lens of the view's own tilt that holds the whole part, centred on its middle: its width where
// the photo is relatively narrower than the part, its full height otherwise.
ShotLens holdingPart(const ViewPlane& plane, double photoAspect)
{
    const double half = holdingHalfHeight(plane, photoAspect);
    ShotLens lens;
    lens.fovDeg = std::clamp(viewport::degrees(2.0 * std::atan(half)), kShotFovMin, kShotFovMax);
    const double t = std::tan(viewport::radians(lens.fovDeg) / 2.0);
    lens.shiftX = (plane.leftEdge + plane.rightEdge) / 2.0 / (t * photoAspect);
    lens.shift = (plane.topEdge + plane.bottomEdge) / 2.0 / t;
    return lens;
}

// The levelled lens that shows the room as the part does. Levelling turns the image plane: rows of
// the view stay rows, but the part's rectangle becomes a trapezoid and its height is stretched
// unevenly, so the part itself cannot be held whole about its middle; the room it shows can. The
// room's box takes the place in the photo that the part, held whole and centred, gives it: its
// middle there, as wide where the photo is relatively narrower than the part, as high otherwise,
// widened where it would then come nearer the photo's edges than the view's margin (at most 2 %).
// False when the room's outline runs behind the levelled camera or no lens of the range holds it.
bool levelledHoldingRoom(const std::vector<PlanePoint>& shown, const ViewPlane& plane, geom::Vec3 eye, geom::Vec3 target,
                         double photoAspect, ShotLens& lens)
{
    const pathtrace::detail::CameraFrame axes = rendererAxes(eye, target, true);
    const geom::Vec3 fwd = toVec(axes.fwd), right = toVec(axes.right), up = toVec(axes.up);
    // The room's box in the view's part, as shares of its width and height from its top left corner,
    // and in the levelled camera's plane (x right, y up).
    double p0 = 1e300, p1 = -1e300, q0 = 1e300, q1 = -1e300, a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
    for (const PlanePoint s : shown) {
        p0 = std::min(p0, (s.x - plane.leftEdge) / plane.width()), p1 = std::max(p1, (s.x - plane.leftEdge) / plane.width());
        q0 = std::min(q0, (plane.topEdge - s.y) / plane.height()), q1 = std::max(q1, (plane.topEdge - s.y) / plane.height());
        const geom::Vec3 d = plane.ray(s);
        const double depth = geom::dot(d, fwd);
        if (!(depth > 1e-6)) return false;
        const double a = geom::dot(d, right) / depth, b = geom::dot(d, up) / depth;
        a0 = std::min(a0, a), a1 = std::max(a1, a), b0 = std::min(b0, b), b1 = std::max(b1, b);
    }
    // Where the whole part, held and centred, puts the room's box in the photo.
    const double partAspect = plane.width() / plane.height();
    const bool byWidth = partAspect >= photoAspect;
    const double kx = byWidth ? 1.0 : partAspect / photoAspect, ky = byWidth ? photoAspect / partAspect : 1.0;
    const double x0 = 0.5 + (p0 - 0.5) * kx, x1 = 0.5 + (p1 - 0.5) * kx;
    const double y0 = 0.5 + (q0 - 0.5) * ky, y1 = 0.5 + (q1 - 0.5) * ky;
    const double xm = (x0 + x1) / 2.0, ym = (y0 + y1) / 2.0;
    if (!(x1 - x0 > 1e-6) || !(y1 - y0 > 1e-6) || !(a1 - a0 > 1e-9) || !(b1 - b0 > 1e-9)) return false;
    // The photo's half height in the plane: the box as wide or as high as that place, and about its
    // middle clear of the photo's edges by the view's margin, at most a fiftieth of the side.
    const auto room = [](double middle, double first, double last) {
        return std::max(std::min(middle, 1.0 - middle) - std::clamp(std::min(first, 1.0 - last), 0.0, kRoomMargin), 1e-6);
    };
    double half = byWidth ? (a1 - a0) / (2.0 * (x1 - x0) * photoAspect) : (b1 - b0) / (2.0 * (y1 - y0));
    half = std::max({half, (b1 - b0) / (4.0 * room(ym, y0, y1)), (a1 - a0) / (4.0 * photoAspect * room(xm, x0, x1))});
    const double fov = viewport::degrees(2.0 * std::atan(half));
    if (fov > kShotFovMax) return false;
    lens.fovDeg = std::max(fov, kShotFovMin);
    const double t = std::tan(viewport::radians(lens.fovDeg) / 2.0);
    // The photo's middle in the plane, which puts the box's middle at its place.
    const double cx = (a0 + a1) / 2.0 - (xm - 0.5) * 2.0 * t * photoAspect;
    const double cy = (b0 + b1) / 2.0 + (ym - 0.5) * 2.0 * t;
    lens.shiftX = cx / (t * photoAspect);
    lens.shift = (cy - axes.shift) / t;
    lens.level = true;
    return true;
}

}  // namespace

ShotLens shotLens(geom::Vec3 eye, geom::Vec3 target, const ViewLens& view, double photoAspect, bool level,
                  const std::vector<geom::Vec3>& roomCorners)
{
    const ViewPlane plane = viewPlane(eye, target, view);
    const double aspect = std::max(photoAspect, 1e-6);
    if (!(plane.width() > 1e-9) || !(plane.height() > 1e-9)) {
        ShotLens lens;
        lens.fovDeg = view.fovDeg;
        return lens;
    }
    ShotLens lens;
    if (level && levelledHoldingRoom(roomInPart(roomCorners, eye, plane), plane, eye, target, aspect, lens)) return lens;
    return holdingPart(plane, aspect);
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
