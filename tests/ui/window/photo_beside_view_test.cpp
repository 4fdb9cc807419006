// The photo beside the 3D view of the same camera: the demo bathroom from the isometric view, whose
// near walls are cut away, drawn by the OpenGL view and by the processor's path tracer at a few
// samples; the cut wall tops must show the same colour in both, and the sawn wall ends (the inside of
// a wall body, seen where the cut opens it) the flat section colour in the photo too. The pictures go to $QOR_SHOT_DIR (or
// the test's folder) for a person to look at. Needs OpenGL: runs under scripts/run-with-display.

#include <algorithm>
#include <array>

#include <QGuiApplication>
#include <QPainter>

#include "geom/screen_projection.h"
#include "pathtrace/photo_records.h"
#include "pathtrace/trace_prepare.h"
#include "pathtrace/trace_scene.h"
#include "scene/view/cutaway.h"
#include "ui/event_wait.h"
#include "ui/photo/photo_quality.h"
#include "ui/photo/photo_window.h"
#include "demo_window_fixture.h"
#include "photo_lens.h"

namespace qor::ui::testing {
namespace {

/// Where a scene point lands in a picture; false when it lies behind the camera.
using Projector = std::function<bool(viewport::Vec3, QPointF&)>;

/// The pixels inside the wall tops' triangles that the cutaway leaves, `clear` pixels off their edges,
/// so that the mean reads the tops and not what borders them.
QImage capMask(const scene::Scene& shown, viewport::Vec3 eye, QSize size, int clear, const Projector& project)
{
    scene::Scene cut = shown;
    scene::applyCutaway(cut, eye.x, eye.y, eye.z, false);
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const scene::Mesh& mesh : cut.meshes) {
        if (mesh.material < 0 || cut.materials[static_cast<std::size_t>(mesh.material)].name != "Срез стен") continue;
        for (std::size_t at = 0; at + 2 < mesh.indices.size(); at += 3) {
            QPointF corners[3];
            bool seen = true;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t v = 3 * static_cast<std::size_t>(mesh.indices[at + k]);
                seen = project({mesh.positions[v], mesh.positions[v + 1], mesh.positions[v + 2]}, corners[k]) && seen;
            }
            if (seen) painter.drawPolygon(corners, 3);
        }
    }
    painter.end();
    QImage inner = mask;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            bool all = true;
            for (int dy = -clear; dy <= clear && all; ++dy)
                for (int dx = -clear; dx <= clear && all; ++dx)
                    all = mask.rect().contains(x + dx, y + dy) && qGray(mask.pixel(x + dx, y + dy)) > 0;
            inner.setPixel(x, y, all ? 0xffffffff : 0xff000000);
        }
    return inner;
}

/// Whether the photo's camera ray meets the inside of a wall body first, past the cut's hidden faces;
/// the trace scene's materials are the scene's, in its order.
bool meetsSawnEnd(const scene::Scene& cut, const pathtrace::TraceScene& trace, const pathtrace::Ray& ray)
{
    pathtrace::Hit hit;
    bool any = trace.bvh.intersect(ray.o, ray.d, 0.0F, hit);
    auto attr = [&]() -> const pathtrace::TriAttr& { return trace.triAttr[static_cast<std::size_t>(hit.prim)]; };
    auto material = [&]() -> const scene::Material& { return cut.materials[static_cast<std::size_t>(attr().material)]; };
    while (any && material().cut) {
        const float passed = hit.t;
        hit = pathtrace::Hit{};
        any = trace.bvh.intersect(ray.o, ray.d, passed, hit);
    }
    return any && material().wallShell && dot(attr().geoNormal, ray.d) > 0.0F;
}

/// The photo's pixels whose ray, and those of the pixels around, meet the inside of a wall body.
QImage sawnEndMask(const scene::Scene& shown, const pathtrace::PhotoCamera& camera, QSize size)
{
    scene::Scene cut = shown;
    scene::applyCutaway(cut, camera.eye[0], camera.eye[1], camera.eye[2], true);
    pathtrace::TraceScene trace;
    std::string warning;
    pathtrace::prepareTraceScene(cut, {}, {}, trace, warning);
    const pathtrace::detail::CameraFrame lens = pathtrace::detail::makeCameraFrame(camera, size.width(), size.height());
    QImage hits(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const float px = 2.0F * (float(x) + 0.5F) / float(size.width()) - 1.0F;
            const float py = 1.0F - 2.0F * (float(y) + 0.5F) / float(size.height());
            hits.setPixel(x, y, meetsSawnEnd(cut, trace, pathtrace::cameraRay(lens, px, py, 0.5F, 0.5F)) ? 0xffffffffU : 0xff000000U);
        }
    QImage inner(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = hits.rect().contains(x + dx, y + dy) && qGray(hits.pixel(x + dx, y + dy)) > 0;
            inner.setPixel(x, y, all ? 0xffffffffU : 0xff000000U);
        }
    return inner;
}

/// The mean colour of the picture's pixels under the mask, with their count.
QColor meanUnder(const QImage& image, const QImage& mask, int& count)
{
    double sum[3] = {};
    count = 0;
    for (int y = 0; y < mask.height() && y < image.height(); ++y)
        for (int x = 0; x < mask.width() && x < image.width(); ++x) {
            if (qGray(mask.pixel(x, y)) == 0) continue;
            const QColor c = image.pixelColor(x, y);
            sum[0] += c.redF(), sum[1] += c.greenF(), sum[2] += c.blueF();
            ++count;
        }
    if (count == 0) return Qt::black;
    return QColor::fromRgbF(float(sum[0] / count), float(sum[1] / count), float(sum[2] / count));
}

double luma(const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }

/// Each channel's share of the sum of the three: the colour's hue and saturation without its lightness.
std::array<double, 3> shares(const QColor& c)
{
    const double sum = std::max(1e-6, double(c.redF()) + c.greenF() + c.blueF());
    return {c.redF() / sum, c.greenF() / sum, c.blueF() / sum};
}

class PhotoBesideView : public DemoWindowTest {
protected:
    PhotoBesideView() { setGpuProbe({false, {}, QStringLiteral("нет")}); }

    QString shotPath(const QString& name) const
    {
        return qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path())) + '/' + name;
    }
    /// A processor photo of the view's camera at a few samples, as "Снять" starts it.
    QImage takePhoto(PhotoWindow& photo)
    {
        PhotoQuality quality;
        quality.width = 640;
        quality.height = 360;
        quality.samples = 16;
        photo.startRender(quality);
        EXPECT_TRUE(waitUntil([&] { return !photo.pollTimer.isActive(); }, 120000)) << "the photo did not finish";
        return photo.picture;
    }
};

TEST_F(PhotoBesideView, TheCutWallTopsShowTheirColourInBothRenderers)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs OpenGL: runs as the photo_beside_view test under scripts/run-with-display";
    MainWindow& w = makeOnDemo();
    ASSERT_NE(gpu, nullptr);
    ASSERT_TRUE(showScene(w));
    gpu->view->completeLoading();
    gpu->setViewPreset(0);  // isometric: the near walls are cut away
    ASSERT_TRUE(waitUntil([&] { return !gpu->view->cameraAnimating(); }, 5000));
    ASSERT_TRUE(waitUntil([&] { return !gpu->view->scenePending() && gpu->view->frameSettled(); }, 60000));
    spin(200);
    const QImage view = gpu->view->grabFramebuffer();
    const viewport::OrbitCamera orbit = gpu->view->camera();
    PhotoWindow* photoWindow = w.openPhoto();
    ASSERT_NE(photoWindow, nullptr);
    const QImage photo = takePhoto(*photoWindow);
    ASSERT_FALSE(photo.isNull()) << photoWindow->status->text().toStdString();
    ASSERT_TRUE(photoWindow->cutaway);

    // The same wall tops in both pictures, each through its own camera.
    const std::shared_ptr<const scene::Scene> shown = gpu->view->shownScene();
    const double ratio = view.devicePixelRatio();
    const QImage viewMask = capMask(*shown, orbit.eye(), view.size(), 2, [&](viewport::Vec3 p, QPointF& out) {
        const viewport::ScreenPoint s = viewport::project(orbit, p, gpu->view->width(), gpu->view->height(), 0.01);
        out = QPointF(s.x * ratio, s.y * ratio);
        return s.visible;
    });
    const pathtrace::detail::CameraFrame lens =
        pathtrace::detail::makeCameraFrame(photoWindow->lastCamera, photo.width(), photo.height());
    const QImage photoMask = capMask(*shown, orbit.eye(), photo.size(), 1, [&](viewport::Vec3 p, QPointF& out) {
        const qor::testing::LensPoint at = qor::testing::throughLens(lens, p.x, p.y, p.z);
        out = QPointF((at.x + 1.0) / 2.0 * photo.width(), (1.0 - at.y) / 2.0 * photo.height());
        return at.depth > 0.01;
    });
    int viewCount = 0, photoCount = 0;
    const QColor viewCaps = meanUnder(view, viewMask, viewCount);
    const QColor photoCaps = meanUnder(photo, photoMask, photoCount);

    QImage beside(view.width() + photo.width() * view.height() / photo.height(), view.height(), QImage::Format_RGB32);
    QPainter painter(&beside);
    painter.drawImage(0, 0, view);
    painter.drawImage(QRect(view.width(), 0, beside.width() - view.width(), view.height()), photo);
    painter.end();
    const QString path = shotPath(QStringLiteral("photo-beside-3d.png"));
    EXPECT_TRUE(beside.save(path));
    std::printf("%s: caps %s (%d px) in the view, %s (%d px) in the photo\n", path.toStdString().c_str(),
                viewCaps.name().toStdString().c_str(), viewCount, photoCaps.name().toStdString().c_str(), photoCount);

    ASSERT_GT(viewCount, 200) << "the view shows no wall tops";
    ASSERT_GT(photoCount, photo.width() * photo.height() * viewCount / (view.width() * view.height()) / 3)
        << "the photo shows fewer wall tops than the view";
    // The tops as the view shows them. The two renderers meter their exposure each on its own, which
    // leaves the photo up to about half a stop off the view (0.15 of the luma scale about mid-grey);
    // the hue must hold tighter: each channel's share of the colour within 0.02 of the view's, which a
    // top lit by the sky alone (blue, a share of 0.23 red against the view's 0.34) does not meet.
    EXPECT_NEAR(luma(photoCaps), luma(viewCaps), 0.15);
    const std::array<double, 3> photoShare = shares(photoCaps), viewShare = shares(viewCaps);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(photoShare[k], viewShare[k], 0.02) << "channel " << k;

    // The sawn wall ends: the section colour, as the view draws them, a fifth darker than a lit top
    // and of the tops' hue; not the black of a wall body's unlit inside.
    int endCount = 0;
    const QColor photoEnds = meanUnder(photo, sawnEndMask(*shown, photoWindow->lastCamera, photo.size()), endCount);
    std::printf("sawn wall ends %s (%d px) in the photo\n", photoEnds.name().toStdString().c_str(), endCount);
    ASSERT_GT(endCount, 200) << "the photo shows no sawn wall ends";
    EXPECT_GT(luma(photoEnds), 0.5 * luma(photoCaps));
    const std::array<double, 3> endShare = shares(photoEnds);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(endShare[k], photoShare[k], 0.03) << "channel " << k;
}

}  // namespace
}  // namespace qor::ui::testing
