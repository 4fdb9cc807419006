/*
 * Two spaces are at work here: hit testing projects the handles and compares them with the mouse
 * on screen, while dragging stays in scene metres and intersects the mouse ray with a line or
 * plane. The kind number that moveGizmoHandleAt returns is what beginMoveDrag uses to choose that
 * line or plane. beginMoveDrag stores it in MoveDrag with the place of the press, and
 * moveDragOffset reads nothing but that state, so re-placing the gizmo during a drag does not
 * disturb the movement. moveDragOffset needs a MoveDrag for which beginMoveDrag returned true.
 */
#include "scene/view/move_gizmo.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "geom/screen_projection.h"

namespace qor::scene {

using geom::Vec3;

namespace {

// Overlays project with the same near limit everywhere.
constexpr double kNearLimit = 0.02;
// Reach around the projected point of an extra handle, in the units of the mouse position; a
// distance of exactly 11 still hits.
constexpr double kExtraRadius = 11.0;
constexpr double kAxisRadius = 9.0;
// Rays almost parallel to the line or plane meet it very far away; this limit in metres keeps such
// a ray from throwing the object out of the scene.
constexpr double kMaxOffset = 50.0;
// Row k belongs to handle kind 4 + k and to planeShown[k], so the order of the rows must not
// change on its own.
constexpr std::array<std::array<int, 2>, 3> kPlanePairs{{{0, 1}, {0, 2}, {1, 2}}};

Vec3 toVec(const std::array<double, 3>& a) { return {a[0], a[1], a[2]}; }

// The ray with a unit direction, as the closest-parameter formula needs.
viewport::Ray unitRay(const Ray& ray) { return {toVec(ray.origin), geom::normalise(toVec(ray.direction))}; }

// The parameter along the axis line (point p, unit u) closest to the ray; none when nearly parallel.
bool closestParam(Vec3 p, Vec3 u, const viewport::Ray& ray, double& param)
{
    // Both directions must be unit vectors, as 1 − c² is then the squared sine of the angle
    // between them. For an axis along +x through the origin and a ray from (3, 0, 5) towards −z, c
    // is 0, w is (−3, 0, −5) and the parameter is 3.
    const double c = dot(ray.direction, u);
    const double denom = 1.0 - c * c;
    if (denom < 1e-6) return false;
    const Vec3 w = p - ray.origin;
    param = (dot(w, ray.direction) * c - dot(w, u)) / denom;
    return true;
}

// Where the ray meets the plane through p with normal n; false, with hit untouched, when the ray
// runs along the plane or the plane is not in front of its origin.
bool planeHit(Vec3 p, Vec3 n, const viewport::Ray& ray, Vec3& hit)
{
    const double denom = dot(n, ray.direction);
    if (std::abs(denom) < 1e-9) return false;
    const double t = dot(p - ray.origin, n) / denom;
    if (t <= 0.0) return false;
    hit = ray.origin + ray.direction * t;
    return true;
}

// Inside or on the border of a convex quadrilateral: no two edge cross products of opposite sign.
bool insideQuad(const std::array<viewport::ScreenPoint, 4>& q, double x, double y)
{
    // Either winding is accepted, because a square seen from behind projects with its corners
    // reversed. A point on an edge line gives 0 there and sets neither flag.
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& a = q[i];
        const auto& b = q[(i + 1) % 4];
        const double c = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        positive = positive || c > 0.0;
        negative = negative || c < 0.0;
    }
    return !(positive && negative);
}

}  // namespace

MoveGizmo makeMoveGizmo(const viewport::OrbitCamera& camera, Vec3 point, double angle, double viewHeight)
{
    const Vec3 eye = camera.eye();
    // Depth is measured along the viewing direction, not as the distance to the eye, because
    // perspective scale depends on it alone.
    const double depth = dot(point - eye, camera.forward());
    if (depth <= kNearLimit || viewHeight <= 0.0) return {};
    MoveGizmo g;
    g.visible = true;
    g.origin = point;
    // World height visible at this depth, divided by the pixels of the view, times 96. With a
    // field of view of 90°, depth 5 and 960 pixels, 10 m fill the view and the size is 1 m.
    g.size = std::tan(viewport::radians(camera.fov) / 2.0) * 2.0 * depth / viewHeight * 96.0;
    const double a = viewport::radians(angle);
    // An angle of 0 gives +x and −z, an angle of 90 gives −z and −x.
    g.axes = {Vec3{std::cos(a), 0.0, -std::sin(a)}, Vec3{-std::sin(a), 0.0, -std::cos(a)}, Vec3{0.0, 1.0, 0.0}};
    // Arrows seen end-on and squares seen edge-on are hidden: they could not be grabbed or dragged.
    const Vec3 v = geom::normalise(point - eye);
    // 0.96 hides an arrow within about 16° of the line of sight; 0.2 below hides a square whose
    // plane is within about 11.5° of it.
    for (std::size_t i = 0; i < 3; ++i) g.axisShown[i] = std::abs(dot(v, g.axes[i])) < 0.96;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [a0, a1] = kPlanePairs[i];
        g.planeShown[i] = std::abs(dot(v, cross(g.axes[a0], g.axes[a1]))) > 0.2;
    }
    return g;
}

// The corners run round the square, as insideQuad needs. At 0.24 to 0.46 of the size, a square
// facing the viewer spans about 23 to 44 pixels from the origin along both axes.
std::array<Vec3, 4> moveGizmoPlaneCorners(const MoveGizmo& gizmo, int plane)
{
    const auto [i, j] = kPlanePairs[static_cast<std::size_t>(std::clamp(plane, 0, 2))];
    const Vec3 a = gizmo.axes[i] * gizmo.size;
    const Vec3 b = gizmo.axes[j] * gizmo.size;
    const Vec3 o = gizmo.origin;
    return {o + a * 0.24 + b * 0.24, o + a * 0.46 + b * 0.24, o + a * 0.46 + b * 0.46, o + a * 0.24 + b * 0.46};
}

int moveGizmoHandleAt(const viewport::OrbitCamera& camera, const MoveGizmo& gizmo,
                      const std::vector<MoveHandle>& extras, double width, double height, double mouseX,
                      double mouseY)
{
    const auto project = [&](Vec3 p) { return viewport::project(camera, p, width, height, kNearLimit); };
    // Extra handles can be hit even while the gizmo is hidden, and the first one within reach
    // wins, not the nearest.
    for (const MoveHandle& h : extras) {
        const viewport::ScreenPoint s = project(h.position);
        if (s.visible && std::hypot(s.x - mouseX, s.y - mouseY) <= kExtraRadius) return h.atStart ? 7 : 8;
    }
    if (!gizmo.visible) return kMoveHandleNone;
    for (int i = 0; i < 3; ++i) {
        if (!gizmo.planeShown[static_cast<std::size_t>(i)]) continue;
        const auto corners = moveGizmoPlaneCorners(gizmo, i);
        std::array<viewport::ScreenPoint, 4> q;
        std::transform(corners.begin(), corners.end(), q.begin(), project);
        // One corner that cannot be projected rules out the whole square, since the inside test
        // needs four valid screen points.
        const bool all = std::all_of(q.begin(), q.end(), [](const auto& s) { return s.visible; });
        if (all && insideQuad(q, mouseX, mouseY)) return 4 + i;
    }
    if (!project(gizmo.origin).visible) return kMoveHandleNone;
    // The nearest arrow within reach; on a tie the later axis wins.
    int kind = kMoveHandleNone;
    double best = kAxisRadius;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!gizmo.axisShown[i]) continue;
        const Vec3 axis = gizmo.axes[i] * gizmo.size;
        const viewport::ScreenPoint a = project(gizmo.origin + axis * 0.15);
        const viewport::ScreenPoint b = project(gizmo.origin + axis * 1.12);
        if (!a.visible || !b.visible) continue;
        const double d = geom::segmentDistance({mouseX, mouseY}, {a.x, a.y}, {b.x, b.y});
        if (d <= best) {
            best = d;
            kind = static_cast<int>(i) + 1;
        }
    }
    return kind;
}

// A false return still leaves the new kind in drag, so the result and not the kind tells whether a
// drag has begun.
bool beginMoveDrag(const MoveGizmo& gizmo, int kind, const std::vector<MoveHandle>& extras, const Ray& ray,
                   MoveDrag& drag)
{
    drag = MoveDrag{};
    drag.kind = kind;
    const viewport::Ray r = unitRay(ray);
    if (kind == 7 || kind == 8) {
        const bool atStart = kind == 7;
        // The kind carries only the atStart flag, so the first extra handle with that flag
        // supplies the point and the line.
        const auto h = std::find_if(extras.begin(), extras.end(),
                                    [&](const MoveHandle& e) { return e.atStart == atStart; });
        if (h == extras.end()) return false;
        drag.origin = h->position;
        drag.axis = geom::normalise(h->direction);
        return closestParam(drag.origin, drag.axis, r, drag.startParam);
    }
    if (!gizmo.visible) return false;
    drag.origin = gizmo.origin;
    if (kind >= 1 && kind <= 3) {
        drag.axis = gizmo.axes[static_cast<std::size_t>(kind - 1)];
        return closestParam(drag.origin, drag.axis, r, drag.startParam);
    }
    if (kind >= 4 && kind <= 6) {
        const auto [a, b] = kPlanePairs[static_cast<std::size_t>(kind - 4)];
        drag.normal = geom::normalise(cross(gizmo.axes[a], gizmo.axes[b]));
        return planeHit(drag.origin, drag.normal, r, drag.startPoint);
    }
    return false;
}

// The offset is the total since the press, not a step since the last call, so it must be applied
// to the position at the press.
bool moveDragOffset(const MoveDrag& drag, const Ray& ray, Vec3& offset)
{
    const viewport::Ray r = unitRay(ray);
    if (drag.kind >= 4 && drag.kind <= 6) {
        Vec3 hit;
        if (!planeHit(drag.origin, drag.normal, r, hit)) return false;
        const Vec3 d = hit - drag.startPoint;
        const double len = length(d);
        // Scaling the whole vector keeps its direction: a movement of 200 m is multiplied by 0.25.
        offset = len > kMaxOffset ? d * (kMaxOffset / len) : d;
        return true;
    }
    if ((drag.kind >= 1 && drag.kind <= 3) || drag.kind == 7 || drag.kind == 8) {
        double param = 0.0;
        if (!closestParam(drag.origin, drag.axis, r, param)) return false;
        // Subtracting the parameter of the press keeps the handle from jumping to the mouse:
        // pressed at 0.8 and now at 1.3, the object moves 0.5 m along the axis.
        offset = drag.axis * std::clamp(param - drag.startParam, -kMaxOffset, kMaxOffset);
        return true;
    }
    return false;
}

}  // namespace qor::scene
