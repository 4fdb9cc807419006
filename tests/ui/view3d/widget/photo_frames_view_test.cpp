// The photo frames the room as the 3D view shows it to the user, and its draft is clean: one window
// for every case, at 1440 × 900 and at 2560 × 1080, with the property panel floating over the view's
// right side or closed, the template bathroom after a fit, after an orbit and from lower down, F12's
// photo of 16:9, 4:3 and 1:1 with the camera frame on and off and upright verticals on and off. The
// photo holds the whole part of the view the user sees (or the frame), centred on it: the room's wall
// corners, projected through the view's camera and through the photo's, and the room found in the
// window's picture and in the photo's preview, stand where that part held whole puts them. The camera
// frame lies in the part beside the floating panels at 1440 × 900 and at 960 × 540, and the photo
// takes what it holds. The view
// and each photo are saved side by side under $QOR_SHOT_DIR (or the test's folder) for a person to
// look at. The draft of the template bathroom, traced on this machine's processor (a processor
// OpenGL is no graphics card) on a smaller picture in as much time per pixel, shows no grain on the
// room's faces. The offer's frame of the 3D view, taken from the offer page after a photo, shows the
// room as the view does.

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QTest>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "geom/screen_projection.h"
#include "pathtrace/photo_records.h"
#include "photo_lens.h"
#include "temp_folder.h"
#include "ui/event_wait.h"
#include "ui/kit/context_bar.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/theme.h"
#include "ui/photo/frame_panel.h"
#include "ui/photo/photo_camera.h"
#include "ui/photo/photo_quality.h"
#include "ui/photo/photo_quality_panel.h"
#include "ui/photo/photo_view.h"
#include "ui/photo/photo_window.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/viewport_widget.h"
#include "ui/view3d/widget/gpu_window_fixture.h"
#include "viewport/frame_pace.h"
#include "scene/build/scene_options.h"

#include <gtest/gtest.h>
#include "test_data.h"

using namespace qor;
using ui::testing::waitUntil;

namespace {

struct FrameCase {
    bool frame;
    bool verticals;
    const char* name;
};

// The floor and ceiling corners of every room of the project, in scene metres.
std::vector<viewport::Vec3> wallCorners(const model::Project& project, const scene::SceneOptions& options)
{
    std::vector<viewport::Vec3> corners;
    for (std::size_t r = 0; r < project.rooms.size(); ++r) {
        const std::vector<double> outline = ui::roomOutlineForShot(project, options, static_cast<int>(r));
        for (std::size_t k = 0; k + 1 < outline.size(); k += 2)
            for (const double y : {0.0, project.rooms[r].height / 1000.0}) corners.push_back({outline[k], y, outline[k + 1]});
    }
    return corners;
}

// Where the photo's camera puts a scene point, in photo pixels; false behind the camera.
bool inPhoto(const pathtrace::PhotoCamera& camera, QSize size, viewport::Vec3 p, QPointF& out)
{
    const pathtrace::detail::CameraFrame lens = pathtrace::detail::makeCameraFrame(camera, size.width(), size.height());
    const qor::testing::LensPoint at = qor::testing::throughLens(lens, p.x, p.y, p.z);
    out = QPointF((at.x + 1.0) / 2.0 * size.width(), (1.0 - at.y) / 2.0 * size.height());
    return at.depth > 0.05;
}

// The grain of the room in the picture: the median, over the pixels of the room's warm inside and
// away from the sky and the slate-blue cut walls, of the luma's distance (0 … 255) from the mean of
// the eight pixels around. Edges take a small share of those pixels, so the median reads the faces.
double grainOf(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const auto inside = [&rgb](int x, int y) {
        const QRgb c = rgb.pixel(x, y);
        return qBlue(c) <= qRed(c) + 8;
    };
    std::vector<double> d;
    for (int y = 1; y + 1 < rgb.height(); ++y)
        for (int x = 1; x + 1 < rgb.width(); ++x) {
            if (!inside(x, y)) continue;
            double around = 0.0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0) around += qGray(rgb.pixel(x + dx, y + dy));
            d.push_back(std::fabs(qGray(rgb.pixel(x, y)) - around / 8.0));
        }
    if (d.size() < 1000) return 255.0;
    std::nth_element(d.begin(), d.begin() + d.size() / 2, d.end());
    return d[d.size() / 2];
}


// The room in a picture, as shares of the area's width and height from its top left corner.
struct RoomBox {
    double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
    bool found = false;
    double middleX() const { return (left + right) / 2.0; }
    double middleY() const { return (top + bottom) / 2.0; }
    double width() const { return right - left; }
};

// The bounding box of what is not backdrop in the area of the picture: a pixel is backdrop when it
// is within a few levels of its row's pixel near the area's left edge, where no room stands (the
// view's backdrop and the photo's sky change little along a row); a column or row counts when at
// least 2 % of its pixels are the room's, so a label or a stray sample does not widen the box.
RoomBox roomIn(const QImage& picture, const QRect& area)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32).copy(area);
    const int w = rgb.width(), h = rgb.height();
    std::vector<int> columns(static_cast<std::size_t>(w), 0), rows(static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        const QRgb backdrop = rgb.pixel(std::min(6, w - 1), y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = rgb.pixel(x, y);
            const int d = std::max({std::abs(qRed(c) - qRed(backdrop)), std::abs(qGreen(c) - qGreen(backdrop)),
                                    std::abs(qBlue(c) - qBlue(backdrop))});
            if (d <= 18) continue;
            ++columns[static_cast<std::size_t>(x)];
            ++rows[static_cast<std::size_t>(y)];
        }
    }
    RoomBox box;
    const auto span = [](const std::vector<int>& counts, int least, double& first, double& last) {
        const auto hit = [least](int n) { return n >= least; };
        const auto a = std::find_if(counts.begin(), counts.end(), hit);
        const auto b = std::find_if(counts.rbegin(), counts.rend(), hit);
        if (a == counts.end()) return false;
        first = double(a - counts.begin()) / counts.size();
        last = double(counts.rend() - b) / counts.size();
        return true;
    };
    box.found = span(columns, std::max(2, h / 50), box.left, box.right) && span(rows, std::max(2, w / 50), box.top, box.bottom);
    return box;
}

// A quick photo of the window's shot at the size: where the room stands is compared, the picture is
// for the eye, one sample a pixel showing the room's edges.
::testing::AssertionResult quickPhoto(ui::PhotoWindow& photo, QSize size = {480, 270})
{
    ui::PhotoQuality quality = ui::photoPresetSettings(ui::PhotoPreset::Draft, true);
    quality.width = size.width();
    quality.height = size.height();
    quality.samples = 1;
    quality.bounces = 1;
    quality.supersample = false;
    quality.denoise = ui::PhotoDevice::Off;
    photo.startRender(quality);
    if (!waitUntil([&] { return !photo.pollTimer.isActive(); }, 180000)) return ::testing::AssertionFailure() << "the photo did not finish";
    if (photo.picture.isNull()) return ::testing::AssertionFailure() << photo.status->text().toStdString();
    return ::testing::AssertionSuccess();
}

// The box a part of the shape takes in a picture of the aspect when the picture holds it whole and
// centred: as wide where the picture is relatively narrower, as high otherwise; the room's box in
// the part, as shares of it, mapped there as shares of the picture.
RoomBox heldWhole(const RoomBox& box, double partAspect, double pictureAspect)
{
    const double kx = std::min(1.0, partAspect / pictureAspect), ky = std::min(1.0, pictureAspect / partAspect);
    RoomBox held = box;
    held.left = 0.5 + (box.left - 0.5) * kx, held.right = 0.5 + (box.right - 0.5) * kx;
    held.top = 0.5 + (box.top - 0.5) * ky, held.bottom = 0.5 + (box.bottom - 0.5) * ky;
    return held;
}

// The template bathroom in the window with its OpenGL 3D view, opened once for all the suite's cases.
struct OpenBath {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    std::unique_ptr<ui::MainWindow> window;
    desktop::GpuViewport* gpu = nullptr;
    std::string failure;  ///< why the window could not show the scene; empty once it does
};

class PhotoFramesView : public ::testing::Test {
protected:
    PhotoFramesView() { ui::setGpuProbe({false, {}, QStringLiteral("нет")}); }

    static void TearDownTestSuite() { bath.reset(); }

    /// The window at 1440 × 900 on the template bathroom, its 3D view showing the scene and the
    /// property panel floating over the view's right side; opened by the first case.
    void SetUp() override
    {
        if (!bath) {
            bath = std::make_unique<OpenBath>();
            bath->failure = open(*bath);
        }
        ASSERT_TRUE(bath->failure.empty()) << bath->failure;
        window = bath->window.get();
        gpu = bath->gpu;
        window->resize(1440, 900);
        window->framePanel->frameSwitch->setChecked(false);
        window->holst->setOpen(ui::HolstFrame::Side::Right, true);
        ASSERT_TRUE(waitUntil([&] { return window->holst->occlusion().right() > 200; }, 5000))
            << "the property panel does not float over the 3D view";
    }

    QString shotPath(const QString& name) const
    {
        return qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(bath->folder.path())) + '/' + name;
    }

    /// Saves a picture for the eye at zlib's fastest level (Qt's PNG quality 80): the suite's forty
    /// pictures of the view beside its photo, up to 4,000 pixels wide, take three quarters of a
    /// second each at the default level and a fifth at this one, for a quarter more bytes.
    static bool saveShot(const QImage& picture, const QString& path) { return picture.save(path, "PNG", 80); }

    /// The view's picture once it has settled and two pictures a moment apart are the same; when it
    /// changes it must differ from before. The navigation hint of a fresh view fades after seven
    /// seconds: it would read as room.
    QImage settled(const std::function<QImage()>& grab, const QImage& before, bool changes, int everyMs = 100) const
    {
        QImage shown;
        for (int tries = 0; tries < 30000 / everyMs; ++tries) {
            QTest::qWait(everyMs);
            if (gpu->view->cameraAnimating() || !gpu->view->frameSettled() || gpu->view->orbitHintActive()) continue;
            const QImage again = grab();
            if (again == shown && (!changes || again != before)) break;
            shown = again;
        }
        return shown;
    }

    /// What the window shows of the view: the camera's eye and direction and, framed, the frame's
    /// lens, shape and levelling (the view draws the framed lens whatever its own camera holds),
    /// else its field of view; the window's size and whether the panel is open.
    std::vector<double> shownState(bool open) const
    {
        const viewport::OrbitCamera camera = gpu->view->camera();
        const viewport::Vec3 eye = camera.eye(), ahead = camera.forward();
        const viewport::FrameSettings f = window->framePanel->settings();
        std::vector<double> state{eye.x, eye.y, eye.z, ahead.x, ahead.y, ahead.z, double(window->width()),
                                  double(window->height()), double(open), double(f.enabled)};
        if (f.enabled) {
            const viewport::FrameRect fr = gpu->view->shownFrame();
            state.insert(state.end(), {f.focalMm, f.shiftPct, double(f.level && std::abs(camera.pitch) < 35.0), fr.x, fr.y,
                                       fr.width, fr.height});
        } else {
            state.push_back(camera.fov);
        }
        return state;
    }

    static std::unique_ptr<OpenBath> bath;
    ui::MainWindow* window = nullptr;
    desktop::GpuViewport* gpu = nullptr;

private:
    static std::string open(OpenBath& b)
    {
        if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
        b.window = ui::testing::windowWithGpuView(b.session);
        b.gpu = dynamic_cast<desktop::GpuViewport*>(b.window->viewport.get());
        if (b.gpu == nullptr) return "no OpenGL view";
        b.window->resize(1440, 900);
        b.window->show();
        ui::testing::openTemplateBath(*b.window, b.session, QStringLiteral("Кадр"));
        if (::testing::Test::HasFatalFailure()) return "the template bathroom did not open";
        b.window->setTab(2);
        b.window->refresh3D(true);
        desktop::GpuViewport* gpu = b.gpu;
        if (!waitUntil([&] { return gpu->view->glReady() || !gpu->isReady(); }, 60000) || !gpu->isReady())
            return "the 3D view did not start: " + gpu->view->glError().toStdString();
        if (!waitUntil([&] { return gpu->view->shownScene() != nullptr && !gpu->view->scenePending(); }, 60000))
            return "the 3D view showed no scene";
        gpu->view->completeLoading();
        return {};
    }
};

std::unique_ptr<OpenBath> PhotoFramesView::bath;

// The draft on a picture a quarter of its own, in a quarter of its time: as many samples a pixel as
// the whole draft reaches in its time on this machine.
TEST_F(PhotoFramesView, TheDraftOnTheProcessorHasNoVisibleGrain)
{
    gpu->view->setViewPreset(2, false);
    // The machine's own answer: Mesa's processor OpenGL, as the tests run on, is no graphics card,
    // and the draft is traced by the processor tracer.
    ui::setGpuProbe(ui::probeGpu());
    if (viewport::isSoftwareRenderer(gpu->view->rendererText().toStdString())) {
        EXPECT_FALSE(ui::gpuProbe().available) << ui::gpuProbe().name.toStdString();
    }
    ui::PhotoWindow* photo = window->openPhoto();
    ASSERT_NE(photo, nullptr);
    photo->quality->setPreset(ui::PhotoPreset::Draft);
    ui::PhotoQuality draft = photo->quality->settings();
    draft.width /= 2;
    draft.height /= 2;
    draft.seconds /= 4.0;
    photo->startRender(draft);
    ASSERT_TRUE(waitUntil([&] { return !photo->pollTimer.isActive(); }, 300000)) << "the draft did not finish";
    const QImage picture = photo->picture;
    ASSERT_FALSE(picture.isNull()) << photo->status->text().toStdString();
    const QString status = photo->status->text();
    const double grain = grainOf(picture);
    const QString path = shotPath(QStringLiteral("photo-draft.png"));
    EXPECT_TRUE(saveShot(picture, path));
    std::printf("%s: %d × %d, %s samples per pixel, grain %.2f; «%s»\n", path.toStdString().c_str(), picture.width(),
                picture.height(), picture.text(QStringLiteral("spp")).toStdString().c_str(), grain,
                status.toStdString().c_str());
    EXPECT_LE(grain, 1.25) << "the draft is grainy";
}

TEST_F(PhotoFramesView, ThePhotoHoldsTheRoomWhereTheViewShowsIt)
{
    ui::PhotoWindow* photo = window->openPhoto();
    ASSERT_NE(photo, nullptr);
    const std::vector<viewport::Vec3> corners = wallCorners(bath->session.project, scene::SceneOptions{});
    ASSERT_GE(corners.size(), 8U);
    const FrameCase cases[] = {{false, false, "frame-off-verticals-off"},
                               {false, true, "frame-off-verticals-on"},
                               {true, false, "frame-on-verticals-off"},
                               {true, true, "frame-on-verticals-on"}};
    for (const char* camera : {"fit", "orbit", "low"}) {
        gpu->view->setViewPreset(2, false);  // the isometric view, fitted to the room
        if (camera != std::string("fit")) {
            // 40° round the room, from outside; the low one 10° lower, where verticals are levelled.
            viewport::OrbitCamera turned = gpu->view->camera();
            turned.orbit(-160.0, camera == std::string("low") ? -40.0 : 0.0, 0.25);
            gpu->view->setCamera(turned);
        }
        for (const FrameCase& c : cases) {
            SCOPED_TRACE(std::string(camera) + " " + c.name);
            window->framePanel->verticals->setChecked(c.verticals);
            window->framePanel->frameSwitch->setChecked(c.frame);
            photo->verticals->setChecked(c.verticals);
            ASSERT_TRUE(waitUntil([&] { return !gpu->view->cameraAnimating() && gpu->view->frameSettled(); }, 60000));
            const QImage view = gpu->view->grabFramebuffer();
            const viewport::OrbitCamera orbit = gpu->view->camera();
            const int w = gpu->view->width(), h = gpu->view->height();

            ASSERT_TRUE(quickPhoto(*photo, {320, 180}));
            const QImage picture = photo->picture;
            const pathtrace::PhotoCamera shot = photo->lastCamera;

            // Where the user sees the room: the frame, or the part of the view beside the panel.
            QRectF seen;
            if (c.frame) {
                const viewport::FrameRect fr = gpu->view->shownFrame();
                seen = QRectF(fr.x, fr.y, fr.width, fr.height);
            } else {
                const QRectF part = photo->viewPart();
                seen = QRectF(part.x() * w, part.y() * h, part.width() * w, part.height() * h);
                EXPECT_LT(seen.right(), w - 200) << "the panel's side is not left out";
            }
            // The seen part held whole by the photo, centred on it.
            const double k = std::min(picture.width() / seen.width(), picture.height() / seen.height());
            // Upright verticals the view does not show (the frame off, the view pitched below 35°)
            // straighten the photo's perspective: its corners no longer fall exactly where the view's do.
            const bool straightened = !c.frame && shot.keepVerticals && std::abs(orbit.pitch) < 35.0;
            int compared = 0;
            double worst = 0.0;
            for (const viewport::Vec3 p : corners) {
                const viewport::ScreenPoint s = viewport::project(orbit, p, w, h, 0.05);
                if (!s.visible || !seen.contains(QPointF(s.x, s.y))) continue;
                const QPointF expected(picture.width() / 2.0 + (s.x - seen.center().x()) * k,
                                       picture.height() / 2.0 + (s.y - seen.center().y()) * k);
                QPointF got;
                ASSERT_TRUE(inPhoto(shot, picture.size(), p, got));
                worst = std::max(worst, std::hypot(got.x() - expected.x(), got.y() - expected.y()) / picture.width());
                ++compared;
            }
            EXPECT_GE(compared, 4) << "the view shows too few of the room's corners";
            if (!straightened) {
                EXPECT_LE(worst, 0.03) << "a corner lies " << worst * 100 << " % of the photo's width off the view's";
            }

            QImage beside(view.width() + picture.width() * view.height() / picture.height(), view.height(), QImage::Format_RGB32);
            QPainter painter(&beside);
            painter.drawImage(0, 0, view);
            const double ratio = view.devicePixelRatio();
            painter.setPen(QPen(Qt::red, 2));
            painter.drawRect(QRectF(seen.x() * ratio, seen.y() * ratio, seen.width() * ratio, seen.height() * ratio));
            painter.drawImage(QRect(view.width(), 0, beside.width() - view.width(), view.height()), picture);
            painter.end();
            const QString path = shotPath(QStringLiteral("photo-frames-view-%1-%2.png").arg(camera, c.name));
            EXPECT_TRUE(saveShot(beside, path));
            std::printf("%s: %d corners, worst %.2f %% of the width\n", path.toStdString().c_str(), compared, worst * 100);
        }
    }
}

// Where the view draws the camera frame, found in its framebuffer: the columns of the left and right
// border along the middle row, then the rows of the top and bottom border along the column amid
// them, in the picture's pixels. The border is the frame's light ink, above any picture; the bands
// outside it are dimmed below half of that, so the first pixel that bright from an edge of the view
// is the border. Empty when no border is found.
QRect drawnFrame(const QImage& framebuffer)
{
    const QImage rgb = framebuffer.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    const auto ink = [&rgb](int x, int y) { return QColor(rgb.pixel(x, y)).lightness() >= 190; };
    int left = 0, right = w - 1, top = 0, bottom = h - 1;
    while (left < w && !ink(left, h / 2)) ++left;
    while (right >= 0 && !ink(right, h / 2)) --right;
    if (right <= left) return {};
    const int middle = (left + right) / 2;
    while (top < h && !ink(middle, top)) ++top;
    while (bottom >= 0 && !ink(middle, bottom)) --bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The camera frame lies wholly in the part of the 3D view the floating panels leave, centred there,
// at 1440 × 900 and at 960 × 540 with the property panel open and closed; the photo (and the
// renderer hand-off, which takes the photo's camera) takes what the frame holds: the view's rays
// through the corners and the middle of the frame the view draws run through the corners and the
// middle of the photo. Geometry only: the frame is found in the view's own picture, the photo's
// camera is chosen without a render.
TEST_F(PhotoFramesView, TheFrameLiesBesideThePanelsAndThePhotoTakesWhatItHolds)
{
    ui::PhotoWindow* photo = window->openPhoto();
    ASSERT_NE(photo, nullptr);
    const QWidget* view = gpu->view;
    window->framePanel->frameSwitch->setChecked(true);
    struct Case {
        QSize window;
        bool open;
    };
    const Case cases[] = {{{1440, 900}, true}, {{1440, 900}, false}, {{960, 540}, true}, {{960, 540}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width()) + " × " + std::to_string(c.window.height()) +
                     (c.open ? ", the panel open" : ", the panel closed"));
        window->resize(c.window);
        window->holst->setOpen(ui::HolstFrame::Side::Right, c.open);
        ASSERT_TRUE(waitUntil([&] { return window->size() == c.window && window->holst->isOpen(ui::HolstFrame::Side::Right) == c.open; }, 5000));
        gpu->view->setViewPreset(2, false);
        ASSERT_TRUE(waitUntil([&] { return !gpu->view->cameraAnimating() && gpu->view->frameSettled(); }, 60000));
        // The part of the view no panel covers, from where the panels stand in the window.
        QRect seen(view->mapTo(window, QPoint()), view->size());
        for (const char* name : {"holstLeft", "holstInspector"}) {
            const QWidget* panel = window->findChild<QWidget*>(QString::fromLatin1(name));
            if (!panel || !panel->isVisible()) continue;
            const QRect covers(panel->mapTo(window, QPoint()), panel->size());
            if (!covers.intersects(seen)) continue;
            if (covers.center().x() > seen.center().x()) seen.setRight(std::min(seen.right(), covers.left() - 1));
            else seen.setLeft(std::max(seen.left(), covers.right() + 1));
        }
        if (c.open) {
            EXPECT_LT(seen.right(), view->mapTo(window, QPoint(view->width() - 200, 0)).x()) << "no panel floats over the view";
        }
        const QImage framebuffer = gpu->view->grabFramebuffer();
        const double ratio = double(framebuffer.width()) / view->width();
        const QRect drawn = drawnFrame(framebuffer);
        ASSERT_TRUE(drawn.isValid()) << "no frame is drawn";
        // The frame's outer edges in the window's logical pixels.
        const QPointF at(view->mapTo(window, QPoint()));
        const QRectF box(at.x() + drawn.left() / ratio, at.y() + drawn.top() / ratio, (drawn.width()) / ratio,
                         (drawn.height()) / ratio);
        std::printf("%d × %d %s: the frame %.0f-%.0f × %.0f-%.0f, the part seen %d-%d × %d-%d\n", c.window.width(),
                    c.window.height(), c.open ? "open" : "closed", box.left(), box.right(), box.top(), box.bottom(),
                    seen.left(), seen.right() + 1, seen.top(), seen.bottom() + 1);
        EXPECT_GE(box.left(), seen.left()) << "the frame's left lies under a panel";
        EXPECT_LE(box.right(), seen.right() + 1) << "the frame's right lies under a panel";
        EXPECT_GE(box.top(), seen.top());
        EXPECT_LE(box.bottom(), seen.bottom() + 1);
        EXPECT_NEAR(box.center().x(), QRectF(seen).adjusted(0, 0, 1, 1).center().x(), 1.5) << "the frame is not centred in the part seen";
        EXPECT_NEAR(box.center().y(), QRectF(seen).adjusted(0, 0, 1, 1).center().y(), 1.5);

        // The photo's camera, as a render or the hand-off chooses it, and the view's rays through the
        // frame: its corners and middle are the photo's, within a pixel and a half of the frame.
        const ui::PhotoQuality framed = photo->framedQuality(photo->quality->settings());
        pathtrace::PhotoCamera shot;
        QString caption;
        ASSERT_TRUE(photo->chooseCamera(bath->session.project, scene::SceneOptions{}, framed.width, framed.height, shot, caption));
        const pathtrace::detail::CameraFrame lens = pathtrace::detail::makeCameraFrame(shot, framed.width, framed.height);
        const viewport::OrbitCamera orbit = gpu->view->camera();
        const double w = framebuffer.width(), h = framebuffer.height();
        const double tolerance = 2.0 * 1.5 / std::min(drawn.width(), drawn.height());
        for (const auto& [sx, sy] : {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{1.0, 1.0},
                                     std::pair{0.5, 0.5}}) {
            const double px = drawn.left() + sx * drawn.width(), py = drawn.top() + sy * drawn.height();
            const viewport::Ray ray = orbit.rayAt(2.0 * px / w - 1.0, 1.0 - 2.0 * py / h, w / h);
            const viewport::Vec3 p = ray.origin + ray.direction * 3.0;
            const qor::testing::LensPoint got = qor::testing::throughLens(lens, p.x, p.y, p.z);
            EXPECT_NEAR(got.x, 2.0 * sx - 1.0, tolerance) << "the photo's side is not the frame's at " << sx << ", " << sy;
            EXPECT_NEAR(got.y, 1.0 - 2.0 * sy, tolerance) << "the photo's top or bottom is not the frame's at " << sx << ", " << sy;
        }
    }
    window->framePanel->frameSwitch->setChecked(false);
}

// Home frames the room in the part of the 3D view the floating panels leave, and in the camera frame
// laid there: at 1440 × 900 and at 960 × 540, the property panel open and closed, the frame on and
// off, the room found in the view's own picture stands across the middle of the part (or of the
// frame) within 5 % of its width, clear of the part's sides and of the frame's every edge, so that
// the photo, which takes that part or the frame, holds it whole and centred. Nothing is selected:
// the selection's button and caption would read as room.
TEST_F(PhotoFramesView, HomeHoldsTheRoomInTheMiddleOfThePartAndOfTheFrame)
{
    const ui::HolstFrame::Side right = ui::HolstFrame::Side::Right;
    window->workspace->select({});
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)})
        for (const bool open : {true, false})
            for (const bool framed : {false, true}) {
                const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                                         (open ? "-panel-open" : "-panel-closed") + (framed ? "-frame-on" : "-frame-off");
                SCOPED_TRACE(name);
                window->resize(size);
                window->holst->setOpen(right, open);
                window->framePanel->frameSwitch->setChecked(framed);
                ASSERT_TRUE(waitUntil([&] {
                    return window->size() == size && (window->holst->occlusion().right() > 200) == open;
                }, 5000));
                gpu->homeView();
                ASSERT_TRUE(waitUntil([&] { return !gpu->view->cameraAnimating() && gpu->view->frameSettled(); }, 60000));
                const QImage shown = settled([&] { return gpu->view->grabFramebuffer(); }, {}, false);
                const double ratio = double(shown.width()) / gpu->view->width();
                // Inside the frame's one-pixel border, or the view left of the panel's card.
                QRectF area(QPointF(), QSizeF(gpu->view->size()));
                if (framed) {
                    const viewport::FrameRect fr = gpu->view->shownFrame();
                    area = QRectF(std::lround(fr.x) + 2, std::lround(fr.y) + 2, std::lround(fr.x + fr.width) - std::lround(fr.x) - 4,
                                  std::lround(fr.y + fr.height) - std::lround(fr.y) - 4);
                } else if (open) {
                    area.setRight(area.right() - window->holst->occlusion().right());
                }
                const QRect pixels(int(std::lround(area.x() * ratio)), int(std::lround(area.y() * ratio)),
                                   int(std::lround(area.width() * ratio)), int(std::lround(area.height() * ratio)));
                const RoomBox room = roomIn(shown, pixels);
                QImage marked = shown.convertToFormat(QImage::Format_RGB32);
                QPainter painter(&marked);
                painter.setPen(QPen(Qt::red, 2));
                painter.drawRect(QRectF(pixels.x() + room.left * pixels.width(), pixels.y() + room.top * pixels.height(),
                                        room.width() * pixels.width(), (room.bottom - room.top) * pixels.height()));
                painter.end();
                const QString path = shotPath(QStringLiteral("home-%1.png").arg(QString::fromStdString(name)));
                EXPECT_TRUE(saveShot(marked, path));
                std::printf("%s: the room %.3f-%.3f × %.3f-%.3f\n", path.toStdString().c_str(), room.left, room.right,
                            room.top, room.bottom);
                ASSERT_TRUE(room.found) << "no room found";
                EXPECT_NEAR(room.middleX(), 0.5, 0.05) << "the room's middle off the middle of what the user sees";
                EXPECT_GT(room.left, 0.01) << "the room's left is cut";
                EXPECT_LT(room.right, 0.99) << "the room's right is cut";
                // Without the frame the isometric view fills the view's height as it always has.
                if (framed) {
                    EXPECT_GT(room.top, 0.01) << "the room's top is cut";
                    EXPECT_LT(room.bottom, 0.99) << "the room's bottom is cut";
                }
            }
    window->framePanel->frameSwitch->setChecked(false);
}

// One case of the real pictures: the view's camera, the camera frame, the property panel, upright
// verticals, the photo's size and the window's.
struct PreviewCase {
    const char* camera;
    bool frame;
    bool open;
    bool verticals;
    QSize photo{480, 270};
    QSize window{1440, 900};
};

// The table: every camera, frame, panel and verticals case for a photo of 16:9 in a window of
// 1440 × 900, then photos of 4:3 and 1:1, then a window much wider than tall.
std::vector<PreviewCase> previewCases()
{
    std::vector<PreviewCase> cases;
    for (const char* camera : {"fit", "orbit", "low"})
        for (const bool frame : {false, true})
            for (const bool open : {true, false})
                for (const bool verticals : {false, true}) cases.push_back({camera, frame, open, verticals});
    for (const char* camera : {"fit", "low"})
        for (const QSize photo : {QSize(480, 360), QSize(360, 360)})
            for (const bool verticals : {false, true}) cases.push_back({camera, false, true, verticals, photo});
    for (const char* camera : {"fit", "low"})
        for (const bool open : {true, false})
            for (const bool verticals : {false, true}) cases.push_back({camera, false, open, verticals, {480, 270}, {2560, 1080}});
    return cases;
}

// The real pictures: the window as it shows the 3D view (its part beside the floating property
// panel, whose card is found as the window lays it out, or inside the camera frame's border) and the
// photo window's preview, the room found in each as what is not backdrop. The room's box in the
// view's part, mapped to where the photo holding that part whole puts it, and the room's box in the
// photo: wholly inside the photo where the view shows it clear of the part's edges, their middles
// within 3 % of the photo's width and height, their widths within 3 % where the part is at least as
// wide as the photo's shape (the photo then spans the part's width) or the photo keeps the view's
// perspective (verticals not levelled). Where the view cuts the room at a side of its part, the
// photo's room is taken up to where that side lands: beyond it the photo shows more than the view.
TEST_F(PhotoFramesView, ThePreviewShowsTheRoomWhereTheWindowShowsIt)
{
    QWidget* panel = window->findChild<QWidget*>(QStringLiteral("holstInspector"));
    ASSERT_NE(panel, nullptr);
    ui::PhotoWindow* photo = window->openPhoto();
    ASSERT_NE(photo, nullptr);
    photo->resize(1280, 800);
    QImage shown;
    std::vector<double> lastState;
    const std::vector<PreviewCase> cases = previewCases();
    const PreviewCase* last = nullptr;
    for (const PreviewCase& c : cases) {
        const std::string name = std::string(c.camera) + (c.frame ? "-frame-on" : "-frame-off") +
                                 (c.open ? "-panel-open-" : "-panel-closed-") + (c.verticals ? "verticals-on" : "verticals-off") +
                                 "-photo-" + std::to_string(c.photo.width()) + "x" + std::to_string(c.photo.height()) +
                                 "-window-" + std::to_string(c.window.width()) + "x" + std::to_string(c.window.height());
        SCOPED_TRACE(name);
        // The window's picture of the last case: this one's is taken once it has changed.
        const QImage before = shown;
        window->resize(c.window);
        window->framePanel->frameSwitch->setChecked(c.frame);
        window->framePanel->verticals->setChecked(c.verticals);
        window->holst->setOpen(ui::HolstFrame::Side::Right, c.open);
        // A wide window docks the panel beside the view; a narrower one floats it over the view.
        const auto panelShown = [&] {
            const ui::HolstFrame::Side right = ui::HolstFrame::Side::Right;
            return window->holst->occlusion().right() > 200 || (window->holst->isOpen(right) && window->holst->isDocked(right));
        };
        ASSERT_TRUE(waitUntil([&] { return panelShown() == c.open; }, 5000));
        // The camera is placed anew for a new camera, frame or window: the panel and the verticals
        // leave it, the view only redrawing what changed.
        if (!last || last->camera != c.camera || last->frame != c.frame || last->window != c.window) {
            gpu->view->setViewPreset(2, false);
            if (c.camera != std::string("fit")) {
                viewport::OrbitCamera turned = gpu->view->camera();
                // 40° round the room; the low one 10° lower, where upright verticals level the photo.
                turned.orbit(-160.0, c.camera == std::string("low") ? -40.0 : 0.0, 0.25);
                gpu->view->setCamera(turned);
            }
        }
        last = &c;
        photo->verticals->setChecked(c.verticals);
        ASSERT_TRUE(waitUntil([&] { return !gpu->view->cameraAnimating() && gpu->view->frameSettled(); }, 60000));
        // The window's picture changes with what it shows: the view's camera as the view draws it,
        // the frame, the panel, the window's size. The context bar over the view is no room.
        const std::vector<double> state = shownState(c.open);
        shown = settled([&] {
            if (window->contextBar) window->contextBar->hide();
            return window->grab().toImage();
        }, before, before.isNull() || state != lastState);
        lastState = state;
        const double ratio = double(shown.width()) / window->width();
        // What the user sees of the view: the window's picture of it left of the panel's card.
        const QWidget* view = gpu->view;
        QRectF seen(QPointF(view->mapTo(window, QPoint())), QSizeF(view->size()));
        if (c.frame) {
            // Inside the frame's one-pixel border, as the view draws it on whole pixels.
            const viewport::FrameRect fr = gpu->view->shownFrame();
            seen = QRectF(seen.x() + std::lround(fr.x) + 2, seen.y() + std::lround(fr.y) + 2,
                          std::lround(fr.x + fr.width) - std::lround(fr.x) - 4,
                          std::lround(fr.y + fr.height) - std::lround(fr.y) - 4);
        }
        // The frame lies beside the panel, which covers the rest of the view's right side.
        if (c.open) {
            const double panelX = panel->mapTo(window, QPoint()).x();
            if (c.frame) { ASSERT_LE(seen.right(), panelX) << "the panel covers the frame"; }
            else seen.setRight(std::min(seen.right(), panelX));
        }
        const QRect seenPixels(int(std::lround(seen.x() * ratio)), int(std::lround(seen.y() * ratio)),
                               int(std::lround(seen.width() * ratio)), int(std::lround(seen.height() * ratio)));
        const RoomBox inView = roomIn(shown, seenPixels);

        ASSERT_TRUE(quickPhoto(*photo, c.photo));
        const QImage preview = settled([&] { return photo->view->grab().toImage(); }, {}, false, 50);
        const double pr = double(preview.width()) / photo->view->width();
        const QRectF at = photo->view->imageRect();
        const QRect previewPixels(int(std::lround(at.x() * pr)), int(std::lround(at.y() * pr)),
                                  int(std::lround(at.width() * pr)), int(std::lround(at.height() * pr)));
        const RoomBox inPhoto = roomIn(preview, previewPixels);

        QImage beside(seenPixels.width() + previewPixels.width() * seenPixels.height() / previewPixels.height() + 8,
                      seenPixels.height(), QImage::Format_RGB32);
        beside.fill(Qt::black);
        QPainter painter(&beside);
        painter.drawImage(0, 0, shown.copy(seenPixels));
        painter.drawImage(QRect(seenPixels.width() + 8, 0, beside.width() - seenPixels.width() - 8, beside.height()),
                          preview.copy(previewPixels));
        painter.setPen(QPen(Qt::red, 2));
        const auto mark = [&painter](const RoomBox& b, QRectF r) {
            painter.drawRect(QRectF(r.x() + b.left * r.width(), r.y() + b.top * r.height(), b.width() * r.width(),
                                    (b.bottom - b.top) * r.height()));
        };
        mark(inView, QRectF(0, 0, seenPixels.width(), seenPixels.height()));
        mark(inPhoto, QRectF(seenPixels.width() + 8, 0, beside.width() - seenPixels.width() - 8, beside.height()));
        painter.end();
        const QString path = shotPath(QStringLiteral("photo-preview-%1.png").arg(QString::fromStdString(name)));
        EXPECT_TRUE(saveShot(beside, path));
        ASSERT_TRUE(inView.found && inPhoto.found) << "no room found";

        // Where the photo holding the seen part whole puts the view's room (the frame is the photo's
        // own shape: there it is the view's box itself).
        const double partAspect = double(seenPixels.width()) / seenPixels.height();
        const double photoAspect = double(photo->picture.width()) / photo->picture.height();
        const RoomBox held = heldWhole(inView, partAspect, photoAspect);
        // A side where the view cuts the room, and the photo's room up to where that side lands.
        constexpr double kEdge = 0.01;
        const bool cutLeft = inView.left < kEdge, cutRight = inView.right > 1.0 - kEdge;
        const bool cutTop = inView.top < kEdge, cutBottom = inView.bottom > 1.0 - kEdge;
        RoomBox got = inPhoto;
        if (cutLeft) got.left = std::max(got.left, held.left);
        if (cutRight) got.right = std::min(got.right, held.right);
        if (cutTop) got.top = std::max(got.top, held.top);
        if (cutBottom) got.bottom = std::min(got.bottom, held.bottom);
        std::printf("%s: view %.3f-%.3f × %.3f-%.3f held %.3f-%.3f × %.3f-%.3f; photo %.3f-%.3f × %.3f-%.3f\n",
                    path.toStdString().c_str(), inView.left, inView.right, inView.top, inView.bottom, held.left, held.right,
                    held.top, held.bottom, inPhoto.left, inPhoto.right, inPhoto.top, inPhoto.bottom);
        // Wholly inside: clear of every edge of the photo the view's room is clear of.
        if (!cutLeft) { EXPECT_GT(inPhoto.left, kEdge / 2.0) << "the photo cuts the room's left"; }
        if (!cutRight) { EXPECT_LT(inPhoto.right, 1.0 - kEdge / 2.0) << "the photo cuts the room's right"; }
        if (!cutTop) { EXPECT_GT(inPhoto.top, kEdge / 2.0) << "the photo cuts the room's top"; }
        if (!cutBottom) { EXPECT_LT(inPhoto.bottom, 1.0 - kEdge / 2.0) << "the photo cuts the room's bottom"; }
        EXPECT_NEAR(got.middleX(), held.middleX(), 0.03) << "the room's middle across";
        EXPECT_NEAR(got.middleY(), held.middleY(), 0.03) << "the room's middle down";
        // A photo of the view's own perspective maps the whole part: the width holds whatever the
        // shapes; levelled, the room is as high as the part shows it, its width then narrower.
        const bool levelled = photo->lastCamera.keepVerticals && std::abs(gpu->view->camera().pitch) < 35.0;
        if (partAspect >= photoAspect * 0.99 || !levelled) {
            EXPECT_NEAR(got.width(), held.width(), 0.03) << "the room's width";
        }
    }
}

// The offer's frame of the 3D view, taken from the offer page after a photo sent to the offer, shows
// the room as the 3D view shows it: as large against the view's visible width, about the same
// middle, and the picture of the view's own aspect.
TEST_F(PhotoFramesView, TheOffersViewFrameAfterAPhotoShowsTheRoomAsTheViewDoes)
{
    gpu->view->setViewPreset(2, false);
    const QImage shown = settled([&] { return gpu->view->grabFramebuffer(); }, {}, false);
    const RoomBox inView = roomIn(shown, shown.rect());
    ui::PhotoWindow* photo = window->openPhoto();
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(quickPhoto(*photo));
    const std::size_t shots = bath->session.offerShots.size();
    Q_EMIT photo->toOffer(photo->picture);
    photo->close();
    window->setTab(3);
    QTest::qWait(100);
    window->grab3DFrame();
    ASSERT_EQ(bath->session.offerShots.size(), shots + 2);
    EXPECT_EQ(bath->session.offerShots.back().caption, "Вид 3D " + std::to_string(shots + 2));
    const QImage frame = QImage::fromData(QByteArray::fromStdString(bath->session.offerShots.back().png), "PNG");
    ASSERT_FALSE(frame.isNull());
    const RoomBox inFrame = roomIn(frame, frame.rect());
    QImage beside(shown.width() + 8 + frame.width() * shown.height() / frame.height(), shown.height(), QImage::Format_RGB32);
    beside.fill(Qt::black);
    QPainter painter(&beside);
    painter.drawImage(0, 0, shown);
    painter.drawImage(QRect(shown.width() + 8, 0, beside.width() - shown.width() - 8, beside.height()), frame);
    painter.end();
    const QString path = shotPath(QStringLiteral("offer-frame-after-photo.png"));
    EXPECT_TRUE(saveShot(beside, path));
    std::printf("%s: view %d × %d middle %.3f width %.3f; frame %d × %d middle %.3f width %.3f\n", path.toStdString().c_str(),
                shown.width(), shown.height(), inView.middleX(), inView.width(), frame.width(), frame.height(),
                inFrame.middleX(), inFrame.width());
    ASSERT_TRUE(inView.found && inFrame.found);
    EXPECT_NEAR(double(frame.width()) / frame.height(), double(shown.width()) / shown.height(), 0.02);
    EXPECT_NEAR(inFrame.middleX(), inView.middleX(), 0.03);
    EXPECT_NEAR(inFrame.width(), inView.width(), 0.03);
}

}  // namespace
