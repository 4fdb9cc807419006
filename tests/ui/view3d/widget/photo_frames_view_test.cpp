// The photo frames the room as the 3D view shows it to the user, and its draft is clean: the window at 1440 × 900 with the
// property panel floating over the view's right side, the template bathroom after a fit and after an
// orbit, F12's photo at 1280 × 720 with the camera frame on and off and upright verticals on and off.
// The room's wall corners, projected through the view's camera into the part of the view the user
// sees (or into the frame) and through the photo's camera into the photo, lie within 3 % of the
// photo's width of each other; where only the photo straightens the verticals, it holds them all. The view and each photo are saved side by side under $QOR_SHOT_DIR
// (or the test's folder) for a person to look at. The draft of the template bathroom, traced on this
// machine's processor (a processor OpenGL is no graphics card), shows no grain on the room's faces.
// The offer's frame of the 3D view, taken from the offer page after a photo, shows the room as the
// view does.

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
// least 2 % of its pixels are the room's, so a label or a stray sample does not widen the box. Only
// the area's left share is looked at (the part of a camera frame a panel leaves uncovered), the box
// still given in shares of the whole area.
RoomBox roomIn(const QImage& picture, const QRect& area, double share = 1.0)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32)
                           .copy(QRect(area.topLeft(), QSize(int(std::lround(area.width() * share)), area.height())));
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
    box.left *= share, box.right *= share;
    return box;
}

// A quick photo of the window's shot: where the room stands is compared, the picture is for the eye.
::testing::AssertionResult quickPhoto(ui::PhotoWindow& photo)
{
    ui::PhotoQuality quality = ui::photoPresetSettings(ui::PhotoPreset::Draft, true);
    quality.samples = 1;
    quality.bounces = 1;
    quality.supersample = false;
    quality.denoise = ui::PhotoDevice::Off;
    photo.startRender(quality);
    if (!waitUntil([&] { return !photo.pollTimer.isActive(); }, 180000)) return ::testing::AssertionFailure() << "the photo did not finish";
    if (photo.picture.isNull()) return ::testing::AssertionFailure() << photo.status->text().toStdString();
    return ::testing::AssertionSuccess();
}

class PhotoFramesView : public ::testing::Test {
protected:
    PhotoFramesView() { ui::setGpuProbe({false, {}, QStringLiteral("нет")}); }

    QString shotPath(const QString& name) const
    {
        return qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path())) + '/' + name;
    }

    /// The window at 1440 × 900 on the template bathroom, its 3D view showing the scene and the
    /// property panel floating over the view's right side.
    ::testing::AssertionResult openBath(std::unique_ptr<ui::MainWindow>& window, desktop::GpuViewport*& gpu)
    {
        if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
        window = ui::testing::windowWithGpuView(session);
        gpu = dynamic_cast<desktop::GpuViewport*>(window->viewport.get());
        if (gpu == nullptr) return ::testing::AssertionFailure() << "no OpenGL view";
        window->resize(1440, 900);
        window->show();
        ui::testing::openTemplateBath(*window, session, QStringLiteral("Кадр"));
        window->setTab(2);
        window->refresh3D(true);
        if (!waitUntil([&] { return gpu->view->glReady() || !gpu->isReady(); }, 60000) || !gpu->isReady())
            return ::testing::AssertionFailure() << "the 3D view did not start: " << gpu->view->glError().toStdString();
        if (!waitUntil([&] { return gpu->view->shownScene() != nullptr && !gpu->view->scenePending(); }, 60000))
            return ::testing::AssertionFailure() << "the 3D view showed no scene";
        gpu->view->completeLoading();
        window->holst->setOpen(ui::HolstFrame::Side::Right, true);
        if (!waitUntil([&] { return window->holst->occlusion().right() > 200; }, 5000))
            return ::testing::AssertionFailure() << "the property panel does not float over the 3D view";
        return ::testing::AssertionSuccess();
    }

    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
};

TEST_F(PhotoFramesView, TheDraftOnTheProcessorHasNoVisibleGrain)
{
    std::unique_ptr<ui::MainWindow> window;
    desktop::GpuViewport* gpu = nullptr;
    ASSERT_TRUE(openBath(window, gpu));
    gpu->view->setViewPreset(2, false);
    // The machine's own answer: Mesa's processor OpenGL, as the tests run on, is no graphics card,
    // and the draft is traced by the processor tracer.
    ui::setGpuProbe(ui::probeGpu());
    if (viewport::isSoftwareRenderer(gpu->view->rendererText().toStdString()))
        EXPECT_FALSE(ui::gpuProbe().available) << ui::gpuProbe().name.toStdString();
    ui::PhotoWindow* photo = window->openPhoto();
    ASSERT_NE(photo, nullptr);
    photo->quality->setPreset(ui::PhotoPreset::Draft);
    photo->shoot();
    ASSERT_TRUE(waitUntil([&] { return !photo->pollTimer.isActive(); }, 300000)) << "the draft did not finish";
    const QImage picture = photo->picture;
    ASSERT_FALSE(picture.isNull()) << photo->status->text().toStdString();
    const QString status = photo->status->text();
    const double grain = grainOf(picture);
    const QString path = shotPath(QStringLiteral("photo-draft.png"));
    EXPECT_TRUE(picture.save(path));
    std::printf("%s: %d × %d, %s samples per pixel, grain %.2f; «%s»\n", path.toStdString().c_str(), picture.width(),
                picture.height(), picture.text(QStringLiteral("spp")).toStdString().c_str(), grain,
                status.toStdString().c_str());
    EXPECT_LE(grain, 1.25) << "the draft is grainy";
}

TEST_F(PhotoFramesView, ThePhotoHoldsTheRoomWhereTheViewShowsIt)
{
    std::unique_ptr<ui::MainWindow> window;
    desktop::GpuViewport* gpu = nullptr;
    ASSERT_TRUE(openBath(window, gpu));

    ui::PhotoWindow* photo = window->openPhoto();
    ASSERT_NE(photo, nullptr);
    const std::vector<viewport::Vec3> corners = wallCorners(session.project, scene::SceneOptions{});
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

            ASSERT_TRUE(quickPhoto(*photo));
            const QImage picture = photo->picture;
            const pathtrace::PhotoCamera shot = photo->lastCamera;

            // Where the user sees the room: the frame, or the part of the view beside the panel.
            QRectF seen;
            if (c.frame) {
                const viewport::FrameRect fr = viewport::frameRect(window->framePanel->settings(), w, h, 0.07);
                seen = QRectF(fr.x, fr.y, fr.width, fr.height);
            } else {
                const QRectF part = photo->viewPart();
                seen = QRectF(part.x() * w, part.y() * h, part.width() * w, part.height() * h);
                EXPECT_LT(seen.right(), w - 200) << "the panel's side is not left out";
            }
            // The seen part's width spanned by the photo, centred on it.
            const double k = picture.width() / seen.width();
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
            if (!straightened)
                EXPECT_LE(worst, 0.03) << "a corner lies " << worst * 100 << " % of the photo's width off the view's";

            QImage beside(view.width() + picture.width() * view.height() / picture.height(), view.height(), QImage::Format_RGB32);
            QPainter painter(&beside);
            painter.drawImage(0, 0, view);
            const double ratio = view.devicePixelRatio();
            painter.setPen(QPen(Qt::red, 2));
            painter.drawRect(QRectF(seen.x() * ratio, seen.y() * ratio, seen.width() * ratio, seen.height() * ratio));
            painter.drawImage(QRect(view.width(), 0, beside.width() - view.width(), view.height()), picture);
            painter.end();
            const QString path = shotPath(QStringLiteral("photo-frames-view-%1-%2.png").arg(camera, c.name));
            EXPECT_TRUE(beside.save(path));
            std::printf("%s: %d corners, worst %.2f %% of the width\n", path.toStdString().c_str(), compared, worst * 100);
        }
    }
}


// The real pictures: the window as it shows the 3D view (its part beside the floating property
// panel, whose card is found as the window lays it out, or inside the camera frame's border) and the
// photo window's preview, the room found in each as what is not backdrop; its middle and width, as
// shares of the picture's width, agree within 3 %, with the camera frame on and off, the panel open
// and closed, upright verticals on and off, after a fit, after an orbit and from lower down, where
// upright verticals level the photo.
TEST_F(PhotoFramesView, ThePreviewShowsTheRoomWhereTheWindowShowsIt)
{
    std::unique_ptr<ui::MainWindow> window;
    desktop::GpuViewport* gpu = nullptr;
    ASSERT_TRUE(openBath(window, gpu));
    QWidget* panel = window->findChild<QWidget*>(QStringLiteral("holstInspector"));
    ASSERT_NE(panel, nullptr);
    ui::PhotoWindow* photo = window->openPhoto();
    ASSERT_NE(photo, nullptr);
    photo->resize(1280, 800);
    window->framePanel->frameSwitch->setChecked(false);
    QImage shown;
    for (const char* camera : {"fit", "orbit", "low"})
        for (const bool framed : {false, true})
        for (const bool open : {true, false})
            for (const bool verticals : {false, true}) {
                const FrameCase c{framed, verticals, verticals ? "verticals-on" : "verticals-off"};
                const std::string name = std::string(camera) + (framed ? "-frame-on" : "-frame-off") +
                                         (open ? "-panel-open-" : "-panel-closed-") + c.name;
                SCOPED_TRACE(name);
                // The window's picture of the last case: this one's is taken once it has changed.
                const QImage before = shown;
                window->framePanel->frameSwitch->setChecked(c.frame);
                window->framePanel->verticals->setChecked(c.verticals);
                window->holst->setOpen(ui::HolstFrame::Side::Right, open);
                ASSERT_TRUE(waitUntil([&] { return (window->holst->occlusion().right() > 200) == open; }, 5000));
                gpu->view->setViewPreset(2, false);
                if (camera != std::string("fit")) {
                    viewport::OrbitCamera turned = gpu->view->camera();
                    // 40° round the room; the low one 10° lower, where upright verticals level the photo.
                    turned.orbit(-160.0, camera == std::string("low") ? -40.0 : 0.0, 0.25);
                    gpu->view->setCamera(turned);
                }
                photo->verticals->setChecked(c.verticals);
                // The navigation hint of a fresh view fades after seven seconds; it would read as room.
                // The view draws its new picture on a later turn of the event loop: the window is taken
                // once the view has settled and two pictures a moment apart are the same.
                // Only the upright verticals of an unframed photo leave the window's picture as it was.
                const bool viewChanges = before.isNull() || c.frame || !c.verticals;
                shown = QImage();
                for (int tries = 0; tries < 100; ++tries) {
                    QTest::qWait(300);
                    if (gpu->view->cameraAnimating() || !gpu->view->frameSettled() || gpu->view->orbitHintActive()) continue;
                    const QImage again = window->grab().toImage();
                    if (again == shown && (!viewChanges || again != before)) break;
                    shown = again;
                }
                const double ratio = double(shown.width()) / window->width();
                // What the user sees of the view: the window's picture of it left of the panel's card.
                const QWidget* view = gpu->view;
                QRectF seen(QPointF(view->mapTo(window.get(), QPoint())), QSizeF(view->size()));
                if (c.frame) {
                    // Inside the frame's one-pixel border, as the view draws it on whole pixels.
                    const viewport::FrameRect fr = viewport::frameRect(window->framePanel->settings(), view->width(), view->height(), 0.07);
                    seen = QRectF(seen.x() + std::lround(fr.x) + 2, seen.y() + std::lround(fr.y) + 2,
                                  std::lround(fr.x + fr.width) - std::lround(fr.x) - 4,
                                  std::lround(fr.y + fr.height) - std::lround(fr.y) - 4);
                }
                // The panel covers the frame's right side: only the share of it left uncovered is
                // compared, in the view and in the photo.
                double uncovered = 1.0;
                if (open) {
                    const double panelX = panel->mapTo(window.get(), QPoint()).x();
                    if (c.frame) uncovered = std::clamp((panelX - seen.x()) / seen.width(), 0.0, 1.0);
                    else seen.setRight(std::min(seen.right(), panelX));
                }
                ASSERT_GT(uncovered, 0.5) << "the panel covers most of the frame";
                const QRect seenPixels(int(std::lround(seen.x() * ratio)), int(std::lround(seen.y() * ratio)),
                                       int(std::lround(seen.width() * ratio)), int(std::lround(seen.height() * ratio)));
                const RoomBox inView = roomIn(shown, seenPixels, uncovered);

                ASSERT_TRUE(quickPhoto(*photo));
                QTest::qWait(50);
                const QImage preview = photo->view->grab().toImage();
                const double pr = double(preview.width()) / photo->view->width();
                const QRectF at = photo->view->imageRect();
                const QRect previewPixels(int(std::lround(at.x() * pr)), int(std::lround(at.y() * pr)),
                                          int(std::lround(at.width() * pr)), int(std::lround(at.height() * pr)));
                const RoomBox inPhoto = roomIn(preview, previewPixels, uncovered);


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
                EXPECT_TRUE(beside.save(path));
                std::printf("%s: view middle %.3f width %.3f (middle %.3f down); photo middle %.3f width %.3f (%.3f down)\n",
                            path.toStdString().c_str(), inView.middleX(), inView.width(), inView.middleY(),
                            inPhoto.middleX(), inPhoto.width(), inPhoto.middleY());
                ASSERT_TRUE(inView.found && inPhoto.found) << "no room found";
                EXPECT_NEAR(inPhoto.middleX(), inView.middleX(), 0.03);
                EXPECT_NEAR(inPhoto.width(), inView.width(), 0.03);
            }
}

}  // namespace

namespace {

// The offer's frame of the 3D view, taken from the offer page after a photo sent to the offer, shows
// the room as the 3D view shows it: as large against the view's visible width, about the same
// middle, and the picture of the view's own aspect.
TEST_F(PhotoFramesView, TheOffersViewFrameAfterAPhotoShowsTheRoomAsTheViewDoes)
{
    std::unique_ptr<ui::MainWindow> window;
    desktop::GpuViewport* gpu = nullptr;
    ASSERT_TRUE(openBath(window, gpu));
    window->framePanel->frameSwitch->setChecked(false);
    gpu->view->setViewPreset(2, false);
    QImage shown;
    for (int tries = 0; tries < 100; ++tries) {
        QTest::qWait(300);
        if (gpu->view->cameraAnimating() || !gpu->view->frameSettled() || gpu->view->orbitHintActive()) continue;
        const QImage again = gpu->view->grabFramebuffer();
        if (again == shown) break;
        shown = again;
    }
    const RoomBox inView = roomIn(shown, shown.rect());
    ui::PhotoWindow* photo = window->openPhoto();
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(quickPhoto(*photo));
    Q_EMIT photo->toOffer(photo->picture);
    photo->close();
    window->setTab(3);
    QTest::qWait(100);
    window->grab3DFrame();
    ASSERT_EQ(session.offerShots.size(), 2U);
    EXPECT_EQ(session.offerShots[1].caption, "Вид 3D 2");
    const QImage frame = QImage::fromData(QByteArray::fromStdString(session.offerShots[1].png), "PNG");
    ASSERT_FALSE(frame.isNull());
    const RoomBox inFrame = roomIn(frame, frame.rect());
    QImage beside(shown.width() + 8 + frame.width() * shown.height() / frame.height(), shown.height(), QImage::Format_RGB32);
    beside.fill(Qt::black);
    QPainter painter(&beside);
    painter.drawImage(0, 0, shown);
    painter.drawImage(QRect(shown.width() + 8, 0, beside.width() - shown.width() - 8, beside.height()), frame);
    painter.end();
    const QString path = shotPath(QStringLiteral("offer-frame-after-photo.png"));
    EXPECT_TRUE(beside.save(path));
    std::printf("%s: view %d × %d middle %.3f width %.3f; frame %d × %d middle %.3f width %.3f\n", path.toStdString().c_str(),
                shown.width(), shown.height(), inView.middleX(), inView.width(), frame.width(), frame.height(),
                inFrame.middleX(), inFrame.width());
    ASSERT_TRUE(inView.found && inFrame.found);
    EXPECT_NEAR(double(frame.width()) / frame.height(), double(shown.width()) / shown.height(), 0.02);
    EXPECT_NEAR(inFrame.middleX(), inView.middleX(), 0.03);
    EXPECT_NEAR(inFrame.width(), inView.width(), 0.03);
}

}  // namespace
