#include <gtest/gtest.h>

#include <cmath>

#include "geom/screen_projection.h"
#include "scene/view/move_gizmo.h"
#include "vec3_expect.h"

using namespace qor::scene;
using qor::geom::Vec3;
using qor::viewport::OrbitCamera;
using qor::viewport::project;
using qor::viewport::ScreenPoint;

namespace {

constexpr double kWidth = 1200;
constexpr double kHeight = 960;

OrbitCamera camera(double yaw, double pitch, double distance = 2.0, Vec3 target = {})
{
    OrbitCamera c;
    c.yaw = yaw;
    c.pitch = pitch;
    c.distance = distance;
    c.target = target;
    return c;
}

ScreenPoint pixel(const OrbitCamera& c, Vec3 p) { return project(c, p, kWidth, kHeight, 0.02); }

Ray ray(Vec3 origin, Vec3 through)
{
    const Vec3 d = through - origin;
    return {{origin.x, origin.y, origin.z}, {d.x, d.y, d.z}};
}

using qor::testing::expectNear;

}  // namespace

TEST(MoveGizmo, VisibilityAndSize)
{
    const Vec3 point{1, 0.5, -2};
    EXPECT_FALSE(makeMoveGizmo(camera(20, 30, 0.01, point), point, 0, kHeight).visible);
    EXPECT_FALSE(makeMoveGizmo(camera(20, 30, 2, point), point, 0, 0).visible);
    const OrbitCamera c = camera(20, 30, 2, point);
    EXPECT_FALSE(makeMoveGizmo(c, c.eye() - c.forward(), 0, kHeight).visible);  // behind the eye

    const MoveGizmo g = makeMoveGizmo(c, point, 0, kHeight);
    ASSERT_TRUE(g.visible);
    EXPECT_EQ(g.origin, point);
    EXPECT_NEAR(g.size, std::tan(25 * std::acos(-1.0) / 180) * 4 / 960 * 96, 1e-12);
    EXPECT_NEAR(g.size, 0.1865, 1e-4);
    // The size is 96 pixels on the screen whatever the distance.
    const MoveGizmo far = makeMoveGizmo(camera(20, 30, 9, point), point, 0, kHeight);
    EXPECT_NEAR(far.size / g.size, 4.5, 1e-12);
}

TEST(MoveGizmo, AxesTurnWithTheObject)
{
    const OrbitCamera c = camera(20, 30);
    const MoveGizmo g = makeMoveGizmo(c, {}, 90, kHeight);
    expectNear(g.axes[0], {0, 0, -1});
    expectNear(g.axes[1], {-1, 0, 0});
    expectNear(g.axes[2], {0, 1, 0});
    const auto corners = moveGizmoPlaneCorners(g, 2);
    const double s = g.size;
    expectNear(corners[0], {-0.24 * s, 0.24 * s, 0});
    expectNear(corners[1], {-0.46 * s, 0.24 * s, 0});
    expectNear(corners[2], {-0.46 * s, 0.46 * s, 0});
    expectNear(corners[3], {-0.24 * s, 0.46 * s, 0});
}

TEST(MoveGizmo, ArrowsAndSquaresShownByViewDirection)
{
    struct Case {
        const char* view;
        double yaw;
        double pitch;
        double angle;
        std::array<bool, 3> axes;
        std::array<bool, 3> planes;
    };
    const Case cases[] = {
        // Straight down the vertical: the vertical arrow and both vertical squares are hidden.
        {"from above", 0, 89, 0, {true, true, false}, {true, false, false}},
        // Along axis 0 (eye on +x): its arrow hides, only the square across the view is shown.
        {"along axis 0", 90, 0, 0, {false, true, true}, {false, false, true}},
        // The same with the object turned a quarter: now axis 1 points at the eye.
        {"along axis 1", 90, 0, 90, {true, false, true}, {false, true, false}},
        {"oblique", 30, 30, 0, {true, true, true}, {true, true, true}},
    };
    for (const Case& k : cases) {
        const MoveGizmo g = makeMoveGizmo(camera(k.yaw, k.pitch), {}, k.angle, kHeight);
        EXPECT_EQ(g.axisShown, k.axes) << k.view;
        EXPECT_EQ(g.planeShown, k.planes) << k.view;
    }
}

TEST(MoveGizmo, HandlePickingOrder)
{
    const OrbitCamera c = camera(30, 30);
    const MoveGizmo g = makeMoveGizmo(c, {}, 0, kHeight);
    // Each square at its middle, each arrow near its tip.
    for (int i = 0; i < 3; ++i) {
        const auto q = moveGizmoPlaneCorners(g, i);
        const ScreenPoint m = pixel(c, (q[0] + q[2]) * 0.5);
        EXPECT_EQ(moveGizmoHandleAt(c, g, {}, kWidth, kHeight, m.x, m.y), 4 + i);
        const ScreenPoint tip = pixel(c, g.axes[static_cast<std::size_t>(i)] * g.size);
        EXPECT_EQ(moveGizmoHandleAt(c, g, {}, kWidth, kHeight, tip.x, tip.y), i + 1);
    }
    const ScreenPoint o = pixel(c, g.origin);
    EXPECT_EQ(moveGizmoHandleAt(c, g, {}, kWidth, kHeight, o.x + 300, o.y), 0);
    // An extra handle comes before the square it lies on, one at a strip's start is kind 7.
    const auto q = moveGizmoPlaneCorners(g, 0);
    const Vec3 mid = (q[0] + q[2]) * 0.5;
    const ScreenPoint m = pixel(c, mid);
    const std::vector<MoveHandle> extras{{{5, 5, 5}, {1, 0, 0}, true}, {mid, {0, 1, 0}, false}, {mid, {1, 0, 0}, true}};
    EXPECT_EQ(moveGizmoHandleAt(c, g, extras, kWidth, kHeight, m.x, m.y), 8);
    // A hidden gizmo still offers the extra handles, and nothing else.
    const MoveGizmo hidden;
    EXPECT_EQ(moveGizmoHandleAt(c, hidden, extras, kWidth, kHeight, m.x, m.y), 8);
    EXPECT_EQ(moveGizmoHandleAt(c, hidden, {}, kWidth, kHeight, m.x, m.y), 0);
}

TEST(MoveGizmo, ExtraHandleRadiusIsElevenPixels)
{
    const OrbitCamera c = camera(30, 30);
    const std::vector<MoveHandle> extras{{{0.2, 0.1, -0.3}, {0, 1, 0}, true}};
    const ScreenPoint h = pixel(c, extras[0].position);
    const MoveGizmo hidden;
    EXPECT_EQ(moveGizmoHandleAt(c, hidden, extras, kWidth, kHeight, h.x + 11, h.y), 7);
    EXPECT_EQ(moveGizmoHandleAt(c, hidden, extras, kWidth, kHeight, h.x, h.y - 11), 7);
    EXPECT_EQ(moveGizmoHandleAt(c, hidden, extras, kWidth, kHeight, h.x + 11.01, h.y), 0);
    EXPECT_EQ(moveGizmoHandleAt(c, hidden, extras, kWidth, kHeight, h.x + 6, h.y + 9), 7);  // Euclidean: 10.8 pixels
    EXPECT_EQ(moveGizmoHandleAt(c, hidden, extras, kWidth, kHeight, h.x + 8, h.y + 8), 0);  // 11.3 pixels
}

TEST(MoveGizmo, ArrowsWithinNinePixelsAndTheLaterAxisWinsATie)
{
    // Looking along -z at a gizmo whose arrow 1 points at the eye: arrow 0 runs right, arrow 2 up.
    const OrbitCamera c = camera(0, 0, 2);
    MoveGizmo g = makeMoveGizmo(c, {}, 0, kHeight);
    ASSERT_EQ(g.axisShown, (std::array<bool, 3>{true, false, true}));
    g.planeShown = {false, false, false};
    const ScreenPoint o = pixel(c, g.origin);
    EXPECT_EQ(moveGizmoHandleAt(c, g, {}, kWidth, kHeight, o.x + 60, o.y + 9), 1);
    EXPECT_EQ(moveGizmoHandleAt(c, g, {}, kWidth, kHeight, o.x + 60, o.y + 9.01), 0);
    EXPECT_EQ(moveGizmoHandleAt(c, g, {}, kWidth, kHeight, o.x - 8.5, o.y - 60), 3);
    // Equally near both arrows (both start 0.15 of the size from the origin): axis 2 wins.
    EXPECT_EQ(moveGizmoHandleAt(c, g, {}, kWidth, kHeight, o.x + 20, o.y - 20), 0);
    g.size *= 0.1;
    EXPECT_EQ(moveGizmoHandleAt(c, g, {}, kWidth, kHeight, o.x + 5, o.y - 5), 3);
    EXPECT_EQ(moveGizmoHandleAt(c, g, {}, kWidth, kHeight, o.x + 5, o.y - 4), 1);
    // Nothing is picked when the gizmo's centre is behind the eye.
    g.origin = {0, 0, 9};
    EXPECT_EQ(moveGizmoHandleAt(c, g, {}, kWidth, kHeight, o.x + 5, o.y - 5), 0);
}

TEST(MoveGizmo, ArrowDragFollowsTheAxisAndStopsAtFiftyMetres)
{
    const MoveGizmo g = makeMoveGizmo(camera(30, 30), {}, 0, kHeight);
    const Vec3 eye{0, 1, 5};
    MoveDrag drag;
    ASSERT_TRUE(beginMoveDrag(g, 1, {}, ray(eye, {0.5, 0, 0}), drag));
    EXPECT_EQ(drag.kind, 1);
    EXPECT_NEAR(drag.startParam, 0.5, 1e-12);
    Vec3 offset;
    ASSERT_TRUE(moveDragOffset(drag, ray(eye, {2, 0, 0}), offset));
    expectNear(offset, {1.5, 0, 0});
    // A ray that misses the axis line moves the handle to the line's nearest point.
    ASSERT_TRUE(moveDragOffset(drag, ray(eye, {-1, 0.3, 0}), offset));
    EXPECT_NEAR(offset.x, -1.0082385249117303 - 0.5, 1e-9);
    EXPECT_EQ(offset.y, 0.0);
    ASSERT_TRUE(moveDragOffset(drag, ray(eye, {900, 0, 0}), offset));
    expectNear(offset, {50, 0, 0});
    ASSERT_TRUE(moveDragOffset(drag, ray(eye, {-900, 0, 0}), offset));
    expectNear(offset, {-50, 0, 0});
    // A ray parallel to the arrow gives nothing and leaves the last offset.
    EXPECT_FALSE(moveDragOffset(drag, {{0, 1, 5}, {1, 0, 0}}, offset));
    expectNear(offset, {-50, 0, 0});
    EXPECT_FALSE(beginMoveDrag(g, 1, {}, {{0, 1, 5}, {-1, 0, 0}}, drag));
    // The vertical arrow, with a ray of any length.
    ASSERT_TRUE(beginMoveDrag(g, 3, {}, {{0, 0, 4}, {0, 0, -8}}, drag));
    ASSERT_TRUE(moveDragOffset(drag, {{0, 0, 4}, {0, 3, -4}}, offset));
    expectNear(offset, {0, 3, 0});
}

TEST(MoveGizmo, PlaneDragAndItsClamp)
{
    const MoveGizmo g = makeMoveGizmo(camera(30, 30), {1, 0, 1}, 0, kHeight);
    const Vec3 eye{1, 5, 1};
    MoveDrag drag;
    ASSERT_TRUE(beginMoveDrag(g, 4, {}, ray(eye, {1, 0, 1}), drag));
    expectNear(drag.normal, {0, 1, 0});
    expectNear(drag.startPoint, {1, 0, 1});
    Vec3 offset;
    ASSERT_TRUE(moveDragOffset(drag, ray(eye, {2, 0, 3}), offset));
    expectNear(offset, {1, 0, 2});
    ASSERT_TRUE(moveDragOffset(drag, ray(eye, {301, 0, 401}), offset));
    expectNear(offset, {30, 0, 40});
    // A ray along the plane, or away from it, leaves the offset.
    EXPECT_FALSE(moveDragOffset(drag, {{1, 5, 1}, {1, 0, 0}}, offset));
    EXPECT_FALSE(moveDragOffset(drag, {{1, 5, 1}, {0, 1, 0}}, offset));
    expectNear(offset, {30, 0, 40});
    // The vertical square of axes 0 and 2: the press must hit it.
    EXPECT_FALSE(beginMoveDrag(g, 5, {}, {{1, 0, 5}, {0, 0, 1}}, drag));
    ASSERT_TRUE(beginMoveDrag(g, 5, {}, ray({1, 0, 5}, {2, 1, 1}), drag));
    expectNear(drag.startPoint, {2, 1, 1});
}

TEST(MoveGizmo, ExtraHandleDragsAndKindsThatCannotStart)
{
    const std::vector<MoveHandle> extras{{{0, 2, 0}, {0, 0, 0}, false}, {{0, 2, 0}, {0, 0, 2}, true}};
    const MoveGizmo hidden;
    MoveDrag drag;
    ASSERT_TRUE(beginMoveDrag(hidden, 7, extras, ray({3, 2, 0}, {0, 2, 1}), drag));
    expectNear(drag.axis, {0, 0, 1});
    expectNear(drag.origin, {0, 2, 0});
    Vec3 offset;
    ASSERT_TRUE(moveDragOffset(drag, ray({3, 2, 0}, {0, 2, -0.5}), offset));
    expectNear(offset, {0, 0, -1.5});
    EXPECT_FALSE(beginMoveDrag(hidden, 7, {extras[0]}, ray({3, 2, 0}, {0, 2, 1}), drag));
    EXPECT_FALSE(beginMoveDrag(hidden, 1, extras, ray({3, 2, 0}, {0, 2, 1}), drag));
    EXPECT_FALSE(beginMoveDrag(hidden, 4, extras, ray({3, 2, 0}, {0, 2, 1}), drag));
    const MoveGizmo g = makeMoveGizmo(camera(30, 30), {}, 0, kHeight);
    for (const int kind : {0, 9, -1}) EXPECT_FALSE(beginMoveDrag(g, kind, extras, ray({3, 2, 0}, {0, 0, 0}), drag));
    EXPECT_FALSE(moveDragOffset(MoveDrag{}, ray({3, 2, 0}, {0, 0, 0}), offset));
}
