// The shot camera: the view's camera in its room or behind a wall, the door of the current room,
// the camera frame's size and lens, the field-of-view clamps, and the dark room with its remedies.

#include <array>
#include <cmath>
#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "ui/photo/photo_camera.h"
#include "ui/photo/photo_fixture.h"
#include "photo_lens.h"
#include "room/default_room_light.h"
#include "scene/build/scene_options.h"
#include "viewport/door_view.h"
#include "geom/screen_projection.h"
#include "viewport/frame_settings.h"

namespace qor::ui::testing {
namespace {

class ShotCamera : public PhotoTest {
protected:
    /// Room A without its window, the lamps off, and the given number of closed doors.
    void darken(int doors)
    {
        model::Room& room = session.project.rooms[0];
        room.openings.clear();
        room.lights.clear();
        for (int i = 0; i < doors; ++i) {
            model::Opening door;
            door.id = "d" + std::to_string(i + 1);
            door.kind = model::OpeningKind::Door;
            door.wall = i;
            door.x = 300;
            door.w = 700;
            door.h = 2000;
            room.openings.push_back(door);
        }
        session.project.lighting.lampsOn = false;
    }
};

TEST_F(ShotCamera, BehindAWallTheNearWallsAreCut)
{
    eye[2] = 2.0;
    target[2] = 1.0;
    target[1] = 1.6;
    PhotoWindow& w = make();
    w.shoot();
    ASSERT_EQ(cpuFakes.size(), 1U);
    EXPECT_TRUE(w.cutaway);
    EXPECT_EQ(w.shotRoom, 0U);
    EXPECT_TRUE(w.hint->text().startsWith("Камера — как во вкладке 3D, ближние стены срезаны · "));
    EXPECT_GT(lastCpu()->cutMeshes, 0);
    eye[2] = -0.4;
    target[2] = -1.4;
    w.shoot();
    EXPECT_FALSE(w.cutaway);
    EXPECT_EQ(lastCpu()->cutMeshes, 0);
}

TEST_F(ShotCamera, LookingPastEveryRoomTheShotIsTakenFromTheDoor)
{
    model::Opening door;
    door.id = "d1";
    door.kind = model::OpeningKind::Door;
    door.wall = 0;
    door.x = 600;
    door.w = 700;
    door.h = 2000;
    session.project.rooms[0].openings.push_back(door);
    eye[1] = 5.0;  // over the roof, looking at the sky
    target[1] = 9.0;
    PhotoWindow& w = make();
    w.shoot();
    ASSERT_EQ(cpuFakes.size(), 1U);
    const viewport::DoorView view = viewport::doorView(session.project, 0, 1000.0);
    ASSERT_TRUE(view.valid);
    EXPECT_NEAR(lastCpu()->camera.eye[0], view.eye.x, 1e-9);
    EXPECT_NEAR(lastCpu()->camera.target[2], view.target.z, 1e-9);
    EXPECT_NEAR(lastCpu()->camera.fovDeg, viewport::verticalFieldOfView(view.hfov, 1920.0 / 1080.0), 1e-9);
    EXPECT_TRUE(w.hint->text().startsWith("Камера 3D-вида смотрит мимо помещений — снимок изнутри, от двери · "));

    // Without a door the view's own camera stays, with the same caption.
    session.project.rooms[0].openings.pop_back();
    viewCamera = false;
    w.shoot();
    EXPECT_EQ(lastCpu()->camera.eye[1], 1.6);  // the default camera
    EXPECT_EQ(lastCpu()->camera.eye[2], 3.0);
    EXPECT_TRUE(w.hint->text().startsWith("Камера 3D-вида смотрит мимо помещений"));
}

// The view framed the room beside its middle (the panels covered its other side, or closed since):
// its line of sight through its middle runs past the room, but the room it shows is the one it looks
// into, and the photo takes the view's own camera, the near walls cut.
TEST_F(ShotCamera, ARoomTheViewShowsBesideItsMiddleIsTheOneItLooksInto)
{
    // From outside the room's +x wall, the line of sight turned 25° off the room's middle.
    eye[0] = 5.0, eye[1] = 1.5, eye[2] = -0.75;
    target[0] = 5.0 - 4.0 * std::cos(0.4363), target[1] = 1.5, target[2] = -0.75 + 4.0 * std::sin(0.4363);
    PhotoWindow& w = make();
    struct Case {
        QRectF part;
        const char* what;
    };
    const Case cases[] = {{QRectF(), "the whole view"}, {QRectF(0.4, 0.0, 0.6, 1.0), "the part right of a panel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.viewPart = [&c] { return c.part; };
        w.shoot();
        EXPECT_TRUE(w.cutaway);
        EXPECT_EQ(w.shotRoom, 0U);
        EXPECT_TRUE(w.hint->text().startsWith("Камера — как во вкладке 3D, ближние стены срезаны · ")) << w.hint->text().toStdString();
        EXPECT_NEAR(lastCpu()->camera.eye[0], 5.0, 1e-9) << "the view's own eye";
        EXPECT_NEAR(lastCpu()->camera.target[2], target[2], 1e-9) << "the view's own line of sight";
    }
}

TEST_F(ShotCamera, TheCameraFrameDecidesSizeLensAndVerticals)
{
    viewport::FrameSettings frame;
    frame.enabled = true;
    frame.format = 1;  // 4:3
    frame.focalMm = 24.4;
    frame.shiftPct = 10;
    bool on = true;
    PhotoWindow& w = make();
    w.frameSource = [&](viewport::FrameSettings& f) {
        f = frame;
        return on;
    };
    const PhotoQuality framed = w.framedQuality(photoPresetSettings(PhotoPreset::Standard, true));
    EXPECT_EQ(framed.width, 1920);
    EXPECT_EQ(framed.height, 1440);
    EXPECT_EQ(framed.samples, 512);
    w.verticals->setChecked(false);
    w.shoot();
    const FakeRenderer& r = *lastCpu();
    EXPECT_EQ(r.settings.height, 1440);
    EXPECT_TRUE(w.hint->text().contains("Камера — как во вкладке 3D · кадр 24 мм · 1920 × 1440"));
    EXPECT_FALSE(w.verticals->isEnabled());
    EXPECT_TRUE(r.camera.keepVerticals);  // the frame's level flag
    EXPECT_NEAR(r.camera.shift, 0.2, 1e-9);
    EXPECT_NEAR(r.camera.fovDeg, viewport::frameVerticalFov(24.4, 4.0 / 3.0), 1e-9);
    on = false;
    w.shoot();
    EXPECT_TRUE(w.verticals->isEnabled());
    EXPECT_FALSE(lastCpu()->camera.keepVerticals);
    EXPECT_EQ(lastCpu()->settings.height, 1080);
}

TEST_F(ShotCamera, FieldOfViewIsClamped)
{
    for (const auto& [view, photo] : {std::pair{110.0, 100.0}, {12.0, 20.0}, {50.0, 50.0}}) {
        viewFov = view;
        PhotoWindow& w = make();
        w.verticals->setChecked(false);  // upright verticals would widen the tilted view's lens
        pathtrace::PhotoCamera camera;
        QString caption;
        // The photo has the view's aspect, so only the clamp changes the angle (to the float
        // precision of the renderer's camera axes the lens is measured in).
        ASSERT_TRUE(w.chooseCamera(session.project, scene::SceneOptions{}, 1600, 900, camera, caption));
        EXPECT_NEAR(camera.fovDeg, photo, 1e-5) << view;
    }
}

TEST_F(ShotCamera, ADarkRoomIsRefusedWithBothRemedies)
{
    darken(2);
    PhotoWindow& w = make();
    w.shoot();
    EXPECT_TRUE(cpuFakes.empty());
    EXPECT_FALSE(w.darkNotice->isHidden());
    EXPECT_FALSE(w.openDoorButton->isHidden());
    EXPECT_FALSE(w.addLightButton->isHidden());
    EXPECT_EQ(w.darkLabel->text(),
              "В помещении «A» нет света: ни включённых светильников, ни окон, дверь закрыта. Кадр получится чёрным.");
    EXPECT_EQ(w.status->text(), "Съёмка не начата");
    EXPECT_TRUE(w.shootButton->isEnabled());
    EXPECT_EQ(w.darkRoomId, session.project.rooms[0].id);

    w.openDoorButton->click();
    const model::Room& room = session.project.rooms[0];
    EXPECT_GT(room.openings[0].style.openAngle, 0.0);
    EXPECT_EQ(room.openings[1].style.openAngle, 0.0);
    EXPECT_EQ(session.history->undoLabel(), "Дверь открыта для съёмки");
    ASSERT_EQ(cpuFakes.size(), 1U);  // the restart met an open door
    EXPECT_TRUE(w.darkNotice->isHidden());
}

TEST_F(ShotCamera, ARoomWithoutDoorsGetsALightAndTheLampsOn)
{
    darken(0);
    PhotoWindow& w = make();
    w.shoot();
    EXPECT_FALSE(w.darkNotice->isHidden());
    EXPECT_TRUE(w.openDoorButton->isHidden());
    w.addLightButton->click();
    const model::Room& room = session.project.rooms[0];
    ASSERT_EQ(room.lights.size(), 1U);
    const model::Light expected = model::defaultRoomLight(room);
    EXPECT_EQ(room.lights[0].kind, model::LightKind::Surface);
    EXPECT_EQ(room.lights[0].lumens, expected.lumens);
    EXPECT_EQ(room.lights[0].x, 1000.0);
    EXPECT_EQ(room.lights[0].y, 750.0);
    EXPECT_TRUE(session.project.lighting.lampsOn);
    EXPECT_EQ(session.history->undoLabel(), "Свет включён");
    ASSERT_EQ(cpuFakes.size(), 1U);
    EXPECT_TRUE(w.darkNotice->isHidden());
}

// Scene points land at the same place of the frame in the 3D view as in the photo: the view's camera
// through the frame (field of view, lens shift and upright verticals) is the photo's camera, the
// frame laid in the whole view or in the part of it beside a floating panel or below a bar, off the
// view's middle.
TEST_F(ShotCamera, PointsLandAtTheSamePlaceOfTheFrameInTheViewAndThePhoto)
{
    struct Case {
        int format;
        bool portrait;
        double focalMm, shiftPct;
        bool level;
        double pitch;
        QRectF part{0.0, 0.0, 1.0, 1.0};
    };
    const QRectF besidePanel(0.0, 0.0, 0.72, 1.0), belowBar(0.1, 0.08, 0.7, 0.9);
    const Case cases[] = {{0, false, 20, 0, true, 20},
                          {0, false, 20, 0, true, 34},
                          {1, false, 35, 15, true, 25},
                          {3, true, 50, -10, false, 25},
                          {2, false, 24, 30, true, 50},
                          {5, false, 16, -30, false, -10},
                          {0, false, 20, 0, true, 20, besidePanel},
                          {0, false, 20, 0, false, 20, besidePanel},
                          {1, false, 35, 15, true, 25, belowBar},
                          {3, true, 50, -10, false, -10, besidePanel},
                          {2, false, 24, 30, true, 50, belowBar}};
    for (const Case& c : cases) {
        viewport::FrameSettings frame;
        frame.enabled = true;
        frame.format = c.format;
        frame.portrait = c.portrait;
        frame.focalMm = c.focalMm;
        frame.shiftPct = c.shiftPct;
        frame.level = c.level;
        viewport::OrbitCamera orbit;
        orbit.target = {1.0, 1.2, -0.75};
        orbit.yaw = 30;
        orbit.pitch = c.pitch;
        orbit.distance = 0.3;
        const double viewW = 1248, viewH = 770;
        const viewport::ViewPart part{c.part.left(), c.part.top(), c.part.right(), c.part.bottom()};
        viewport::applyFrame(orbit, frame, viewW, viewH, part);
        const viewport::FrameRect rect = viewport::laidFrame(frame, viewW, viewH, part);
        // The frame lies in the part, less its margin.
        EXPECT_GE(rect.x, c.part.left() * viewW + 1.0);
        EXPECT_LE(rect.x + rect.width, c.part.right() * viewW - 1.0);
        EXPECT_GE(rect.y, c.part.top() * viewH + 1.0);
        EXPECT_LE(rect.y + rect.height, c.part.bottom() * viewH - 1.0);
        const viewport::Vec3 e = orbit.eye();
        eye[0] = e.x, eye[1] = e.y, eye[2] = e.z;
        target[0] = orbit.target.x, target[1] = orbit.target.y, target[2] = orbit.target.z;
        viewFov = orbit.fov;
        viewAspect = viewW / viewH;
        PhotoWindow& w = make();
        w.frameSource = [&frame](viewport::FrameSettings& f) {
            f = frame;
            return true;
        };
        w.viewPart = [&c] { return c.part; };
        int width = 0, height = 0;
        viewport::framePixelSize(frame, 1200, width, height);
        pathtrace::PhotoCamera camera;
        QString caption;
        ASSERT_TRUE(w.chooseCamera(session.project, scene::SceneOptions{}, width, height, camera, caption));
        const pathtrace::detail::CameraFrame lens = pathtrace::detail::makeCameraFrame(camera, width, height);
        int compared = 0;
        for (double x = -1.0; x <= 3.0; x += 0.5)
            for (double y = 0.0; y <= 2.5; y += 0.5)
                for (double z = -2.5; z <= 1.0; z += 0.5) {
                    const viewport::ScreenPoint s = viewport::project(orbit, {x, y, z}, viewW, viewH, 0.05);
                    const double u = (s.x - rect.x) / rect.width, v = (s.y - rect.y) / rect.height;
                    if (!s.visible || u < 0.0 || u > 1.0 || v < 0.0 || v > 1.0) continue;
                    const qor::testing::LensPoint at = qor::testing::throughLens(lens, x, y, z);
                    const double px = at.x, py = at.y;
                    // Within a pixel of the 1200 px photo, whose sides are rounded to even pixels.
                    EXPECT_NEAR((px + 1.0) / 2.0, u, 1e-3) << c.focalMm << " mm, pitch " << c.pitch;
                    EXPECT_NEAR((1.0 - py) / 2.0, v, 1e-3) << c.focalMm << " mm, pitch " << c.pitch;
                    ++compared;
                }
        EXPECT_GT(compared, 10) << c.focalMm << " mm, pitch " << c.pitch;
        window.reset();
    }
}

// With the frame off the photo holds the whole part of the view the user sees, centred on it: its
// width where the photo is relatively narrower than the part, its full height otherwise, for photos
// of 16:9, 4:3 and 1:1 and a view much wider than tall. With the view's tilt the part's corners land
// on that box's corners; levelled (the camera inside the room, which fills the part) the part's
// corners lie inside the photo about its middle, on or near its edges on one axis at least, and a
// vertical edge of the scene stays vertical.
TEST_F(ShotCamera, WithTheFrameOffThePhotoHoldsThePartTheViewShows)
{
    struct Case {
        double pitch;
        bool verticals;
        QRectF part;
        int photoW, photoH;
        double viewW = 1920, viewH = 1080;
    };
    const QRectF whole(0.0, 0.0, 1.0, 1.0), besidePanel(0.0, 0.0, 0.72, 1.0), belowBar(0.1, 0.08, 0.7, 0.9);
    const Case cases[] = {{-30, true, whole, 1920, 1080},        {10, true, whole, 1920, 1080},
                          {30, true, whole, 1920, 1080},         {34, true, besidePanel, 1920, 1080},
                          {30, false, besidePanel, 1920, 1080},  {20, true, belowBar, 1920, 1080},
                          {-20, false, belowBar, 1920, 1080},    {40, true, besidePanel, 1920, 1080},
                          {-25, false, besidePanel, 1440, 1080}, {-25, true, besidePanel, 1080, 1080},
                          {-25, false, whole, 1080, 1080},       {-25, false, besidePanel, 1920, 1080, 2560, 1080},
                          {-25, true, besidePanel, 1920, 1080, 2560, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + (c.verticals ? " upright " : " tilted ") + std::to_string(c.photoW) + "×" +
                     std::to_string(c.photoH) + " in a view of " + std::to_string(int(c.viewW)));
        viewport::OrbitCamera orbit;
        orbit.target = {1.0, 1.2, -0.75};
        orbit.yaw = 30;
        orbit.pitch = c.pitch;
        orbit.distance = 0.3;
        orbit.fov = 50.0;
        const viewport::Vec3 e = orbit.eye();
        eye[0] = e.x, eye[1] = e.y, eye[2] = e.z;
        target[0] = orbit.target.x, target[1] = orbit.target.y, target[2] = orbit.target.z;
        viewFov = orbit.fov;
        viewAspect = c.viewW / c.viewH;
        PhotoWindow& w = make();
        w.viewPart = [&c] { return c.part; };
        w.verticals->setChecked(c.verticals);
        pathtrace::PhotoCamera camera;
        QString caption;
        ASSERT_TRUE(w.chooseCamera(session.project, scene::SceneOptions{}, c.photoW, c.photoH, camera, caption));
        EXPECT_EQ(camera.keepVerticals, c.verticals);
        const pathtrace::detail::CameraFrame lens = pathtrace::detail::makeCameraFrame(camera, c.photoW, c.photoH);
        // The scene point 2 m out along the view's ray through a point of the view, as shares.
        const auto seenAt = [&orbit, &c](double sx, double sy) {
            const viewport::Ray ray = orbit.rayAt(2.0 * sx - 1.0, 1.0 - 2.0 * sy, c.viewW / c.viewH);
            const viewport::Vec3 p = ray.origin + ray.direction * 2.0;
            return std::array<double, 3>{p.x, p.y, p.z};
        };
        const auto inPhoto = [&lens](const std::array<double, 3>& p) { return qor::testing::throughLens(lens, p[0], p[1], p[2]); };
        // The box the part held whole takes in the photo, in half sides.
        const double partAspect = c.part.width() * c.viewW / (c.part.height() * c.viewH);
        const double photoAspect = double(c.photoW) / c.photoH;
        const double kx = std::min(1.0, partAspect / photoAspect), ky = std::min(1.0, photoAspect / partAspect);
        const bool levelled = c.verticals && std::abs(c.pitch) < 35.0;
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (const QPointF corner : {c.part.topLeft(), c.part.topRight(), c.part.bottomLeft(), c.part.bottomRight()}) {
            const qor::testing::LensPoint at = inPhoto(seenAt(corner.x(), corner.y()));
            x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
            if (!levelled) {
                EXPECT_NEAR(at.x, corner.x() < c.part.center().x() ? -kx : kx, 1e-4);
                EXPECT_NEAR(at.y, corner.y() < c.part.center().y() ? ky : -ky, 1e-4);
            }
        }
        EXPECT_NEAR((x0 + x1) / 2.0, 0.0, 1e-4);
        EXPECT_NEAR((y0 + y1) / 2.0, 0.0, 1e-4);
        EXPECT_LE(x1, 1.0 + 1e-4);
        EXPECT_LE(y1, 1.0 + 1e-4);
        // Held tight on one axis at least; levelled, a margin of up to 2 % of the side (4 % of half
        // sides) may stay where the part's keystone comes near the photo's edges.
        EXPECT_GE(std::max(x1, y1), levelled ? 0.96 - 1e-4 : 1.0 - 1e-4) << "the photo is wider than it needs to be";
        if (levelled) {
            const std::array<double, 3> low = seenAt(c.part.left() + 0.1, c.part.center().y());
            const qor::testing::LensPoint foot = inPhoto(low), head = inPhoto({low[0], low[1] + 0.3, low[2]});
            EXPECT_NEAR(foot.x, head.x, 1e-4) << "a vertical edge leans";
        }
        window.reset();
    }
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

// Levelled, the photo's perspective is not the tilted view's: the part's rectangle becomes a
// trapezoid, its height stretched unevenly. What the part shows of a room seen from above takes the
// place in the photo that the part, held whole and centred, gives it: its middle there on both axes,
// as wide where the photo is relatively narrower than the part and as high otherwise, unless the
// room would then leave the photo, which it never does; also where the room runs on under the panel
// and the part cuts it.
TEST(ShotLensFit, LevelledTheRoomStandsWhereThePartHeldWholePutsIt)
{
    // A room 3 × 2.2 m, 2.7 m high, looked at from outside and above: its corners, and points on its
    // faces every 2 cm and on its edges every centimetre.
    const geom::Vec3 size{3.0, 2.7, 2.2};
    std::vector<geom::Vec3> corners, surface;
    for (const double x : {0.0, size.x})
        for (const double z : {-size.z, 0.0})
            for (const double y : {0.0, size.y}) corners.push_back({x, y, z});
    for (int axis = 0; axis < 3; ++axis) {
        const double along[3] = {size.x, size.y, size.z};
        const int a = (axis + 1) % 3, b = (axis + 2) % 3;
        for (const double side : {0.0, 1.0})
            for (double i = 0.0; i <= along[a] + 1e-9; i += 0.02)
                for (double j = 0.0; j <= along[b] + 1e-9; j += 0.02) {
                    double p[3];
                    p[axis] = side * along[axis], p[a] = i, p[b] = j;
                    surface.push_back({p[0], p[1], -p[2]});
                }
        for (const double u : {0.0, 1.0})
            for (const double v : {0.0, 1.0})
                for (double i = 0.0; i <= along[axis] + 1e-9; i += 0.01) {
                    double p[3];
                    p[axis] = i, p[a] = u * along[a], p[b] = v * along[b];
                    surface.push_back({p[0], p[1], -p[2]});
                }
    }
    struct Case {
        double pitch;
        QRectF part;  // the uncovered part of the view, as shares of its width and height
        double photoAspect;
        double viewW = 1600, viewH = 900;
    };
    const Case cases[] = {{-30.0, {0.0, 0.0, 1.0, 1.0}, 16.0 / 9.0},
                          {-30.0, {0.0, 0.0, 0.72, 1.0}, 16.0 / 9.0},
                          {-20.0, {0.0, 0.0, 0.72, 1.0}, 4.0 / 3.0},
                          {-33.0, {0.1, 0.0, 0.7, 1.0}, 1.0},
                          {15.0, {0.0, 0.0, 1.0, 1.0}, 16.0 / 9.0},
                          {-25.0, {0.0, 0.0, 0.55, 1.0}, 16.0 / 9.0},
                          {-25.0, {0.0, 0.08, 0.8, 0.92}, 16.0 / 9.0, 2560, 1080},
                          {-30.0, {0.0, 0.0, 0.8, 1.0}, 4.0 / 3.0, 2560, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + " " + std::to_string(c.part.right()) + " " + std::to_string(c.photoAspect));
        viewport::OrbitCamera orbit;
        orbit.target = {1.5, 1.0, -1.1};
        orbit.yaw = 35;
        orbit.pitch = c.pitch;
        orbit.distance = 7.0;
        orbit.fov = 50.0;
        const viewport::Vec3 e = orbit.eye();
        ViewLens view;
        view.fovDeg = orbit.fov;
        view.aspect = c.viewW / c.viewH;
        view.left = c.part.left(), view.right = c.part.right(), view.top = c.part.top(), view.bottom = c.part.bottom();
        const ShotLens lens = shotLens({e.x, e.y, e.z}, {orbit.target.x, orbit.target.y, orbit.target.z}, view, c.photoAspect,
                                       true, corners);
        ASSERT_TRUE(lens.level);
        pathtrace::PhotoCamera camera;
        camera.eye[0] = e.x, camera.eye[1] = e.y, camera.eye[2] = e.z;
        camera.target[0] = orbit.target.x, camera.target[1] = orbit.target.y, camera.target[2] = orbit.target.z;
        camera.fovDeg = lens.fovDeg;
        camera.shift = lens.shift;
        camera.shiftX = lens.shiftX;
        camera.keepVerticals = true;
        const int photoH = 720, photoW = int(std::lround(photoH * c.photoAspect));
        const pathtrace::detail::CameraFrame photo = pathtrace::detail::makeCameraFrame(camera, photoW, photoH);
        // The room's box in the part and, of the same points, in the photo: shares from the top left.
        double v0 = 1e9, v1 = -1e9, w0 = 1e9, w1 = -1e9, p0 = 1e9, p1 = -1e9, q0 = 1e9, q1 = -1e9;
        for (const geom::Vec3 p : surface) {
            const viewport::ScreenPoint s = viewport::project(orbit, {p.x, p.y, p.z}, c.viewW, c.viewH, 0.05);
            const double sx = (s.x / c.viewW - c.part.left()) / c.part.width();
            const double sy = (s.y / c.viewH - c.part.top()) / c.part.height();
            if (!s.visible || sx < 0.0 || sx > 1.0 || sy < 0.0 || sy > 1.0) continue;
            v0 = std::min(v0, sx), v1 = std::max(v1, sx), w0 = std::min(w0, sy), w1 = std::max(w1, sy);
            const qor::testing::LensPoint at = qor::testing::throughLens(photo, p.x, p.y, p.z);
            const double px = (at.x + 1.0) / 2.0, py = (1.0 - at.y) / 2.0;
            p0 = std::min(p0, px), p1 = std::max(p1, px), q0 = std::min(q0, py), q1 = std::max(q1, py);
        }
        ASSERT_LT(v0, v1);
        const double partAspect = c.part.width() * c.viewW / (c.part.height() * c.viewH);
        const bool byWidth = partAspect >= c.photoAspect;
        const double kx = byWidth ? 1.0 : partAspect / c.photoAspect, ky = byWidth ? c.photoAspect / partAspect : 1.0;
        const double x0 = 0.5 + (v0 - 0.5) * kx, x1 = 0.5 + (v1 - 0.5) * kx;
        const double y0 = 0.5 + (w0 - 0.5) * ky, y1 = 0.5 + (w1 - 0.5) * ky;
        EXPECT_NEAR((p0 + p1) / 2.0, (x0 + x1) / 2.0, 2e-3) << "the room's middle across";
        EXPECT_NEAR((q0 + q1) / 2.0, (y0 + y1) / 2.0, 2e-3) << "the room's middle down";
        // Inside the photo, and clear of its edges as the view keeps it clear of the part's, up to 2 %.
        EXPECT_GE(p0, std::min(0.02, x0) - 2e-3) << "the room leaves the photo's left";
        EXPECT_LE(p1, 1.0 - std::min(0.02, 1.0 - x1) + 2e-3) << "the room leaves the photo's right";
        EXPECT_GE(q0, std::min(0.02, y0) - 2e-3) << "the room leaves the photo's top";
        EXPECT_LE(q1, 1.0 - std::min(0.02, 1.0 - y1) + 2e-3) << "the room leaves the photo's bottom";
        // Widened: kept clear of the photo's edges on the other axis by the view's margin, at most 2 %.
        const bool widened = byWidth ? (q0 < std::min(0.02, y0) + 2e-3 || q1 > 1.0 - std::min(0.02, 1.0 - y1) - 2e-3)
                                     : (p0 < std::min(0.02, x0) + 2e-3 || p1 > 1.0 - std::min(0.02, 1.0 - x1) - 2e-3);
        if (byWidth && !widened) { EXPECT_NEAR(p1 - p0, x1 - x0, 3e-3) << "the room's width"; }
        if (!byWidth && !widened) { EXPECT_NEAR(q1 - q0, y1 - y0, 3e-3) << "the room's height"; }
        std::printf("pitch %.0f part %.2f photo %.2f: view box %.3f-%.3f × %.3f-%.3f, photo %.3f-%.3f × %.3f-%.3f%s\n", c.pitch,
                    c.part.right(), c.photoAspect, x0, x1, y0, y1, p0, p1, q0, q1, widened ? " widened" : "");
    }
}

}  // namespace
}  // namespace qor::ui::testing
