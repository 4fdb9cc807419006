// The 3D view widget on the real OpenGL backend: the reference bathroom shown, and snapshots of it
// that are repeatable to the pixel.

#include <QImage>

#include "../../../../bench/bath_view_scene.h"
#include "ui/event_wait.h"
#include "ui/view3d/viewport_widget.h"

#include <gtest/gtest.h>
#include "test_data.h"

using namespace qor;
using namespace qor::viewport;
using ui::testing::waitUntil;

// Starts a ViewportWidget on the real backend, loads the bathroom scene to its end, and compares
// two snapshots of one unchanged view pixel by pixel. It then lays a composition frame, a gizmo
// and a labelled outline over the same scene and saves that picture. The order matters: nothing is
// drawn before the backend reports ready, and both snapshots are taken before the overlays are
// set.
TEST(ViewportGl, ShowsTheBathroomAndTakesRepeatableSnapshots)
{
    ViewportWidget widget;
    widget.resize(800, 500);
    widget.show();
    // An error ends the wait as well, so a failed start-up shows its text on the next line instead
    // of using up the whole wait.
    ASSERT_TRUE(waitUntil([&] { return widget.glReady() || !widget.glError().isEmpty(); }));
    ASSERT_TRUE(widget.glReady()) << widget.glError().toStdString();
    EXPECT_FALSE(widget.rendererText().isEmpty());
    widget.setScene(bathViewScene(true));
    widget.completeLoading();
    ASSERT_FALSE(widget.scenePending());
    widget.setViewPreset(0, false);
    const QImage first = widget.snapshot(QSize(800, 500));
    const QImage second = widget.snapshot(QSize(800, 500));
    ASSERT_EQ(first.size(), QSize(800, 500));
    EXPECT_EQ(first, second);
    first.save(QString::fromStdString(shotFile("view3d-bathroom-snapshot.png")));
    second.save(QString::fromStdString(shotFile("view3d-bathroom-snapshot-2.png")));
    // The picture is no flat fill.
    EXPECT_NE(first.pixel(100, 250), first.pixel(400, 250));
    FrameSettings frame;
    frame.enabled = true;
    frame.thirds = true;
    widget.setFrame(frame, 1.6);
    // A gizmo and a selection outline over the middle of the floor.
    const Box3 b = widget.sceneBounds();
    const Vec3 c{b.centre().x, b.min.y, b.centre().z};
    Gizmo gizmo;
    gizmo.valid = true;
    gizmo.label = "Тумба";
    // Corners 0 to 3 are the bottom and 4 to 7 the top, in the same order round. For k = 6, x is
    // +0.3, y is 0.8, and 6 % 4 = 2 gives z = -0.25.
    for (int k = 0; k < 8; ++k)
        gizmo.corners[k] = c + Vec3{(k == 1 || k == 2 || k == 5 || k == 6) ? 0.3 : -0.3, k >= 4 ? 0.8 : 0.0,
                                    (k % 4 < 2) ? 0.25 : -0.25};
    gizmo.base = c;
    gizmo.centre = c + Vec3{0, 0.4, 0};
    gizmo.ringRadius = 0.45;
    widget.setGizmo(gizmo);
    // Lifted 0.01 above the lowest level of the scene, so the outline does not lie in the floor's
    // own plane.
    widget.setSelectionOutline({{c + Vec3{-0.5, 0.01, 0.5}, c + Vec3{0.5, 0.01, 0.5}, c + Vec3{0.5, 0.01, -0.5},
                                 c + Vec3{-0.5, 0.01, -0.5}}},
                               QStringLiteral("Пол"));
    widget.grabFramebuffer().save(QString::fromStdString(shotFile("view3d-bathroom-widget.png")));
}
