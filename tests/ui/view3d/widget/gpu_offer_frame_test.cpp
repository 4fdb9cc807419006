// Frames of the 3D view for the offer on a real OpenGL driver: the program's view, taken from the
// sheets tab, stored as a JPEG of quality 90 at most 1920 px wide (read back by ImageMagick), and a
// view whose OpenGL widget sits inside a container, which still gives its framebuffer.

#include <QDir>
#include <QFile>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QProcess>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"
#include "ui/event_wait.h"
#include "ui/kit/theme.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/widget/gpu_window_fixture.h"
#include "ui/window/main_window.h"

#include <gtest/gtest.h>
#include "test_data.h"

using namespace qor;
using ui::testing::waitUntil;

namespace {

// An OpenGL widget that clears to one colour.
class GreenGl : public QOpenGLWidget {
protected:
    // Qt calls this with the widget's context current, both for a repaint and when the framebuffer
    // is grabbed, so the colour needs no set-up beforehand.
    void paintGL() override
    {
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0.0f, 0.8f, 0.2f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
};

// A 3D view whose OpenGL widget is a child of a plain container.
class WrappedViewport : public desktop::IViewport {
public:
    // The layout gives the OpenGL widget to the container as its child, which then deletes it; no
    // pointer to it is kept. widget() thus returns a plain QWidget, and the framebuffer can be
    // reached only through its children.
    WrappedViewport() { (new QVBoxLayout(&container_))->addWidget(new GreenGl); }
    QWidget* widget() override { return &container_; }
    void setScene(scene::Scene&&) override {}
    void resetView() override {}

private:
    // Held by value, so no Qt parent may delete it: the viewport has to be destroyed before any
    // widget that adopts the container.
    QWidget container_;
};

// Decodes the bytes kept in the session, so the tests judge what was stored and not what the
// screen showed. An index out of range throws, and bytes that are no JPEG give a null image, so
// callers check the count first and isNull() before they read pixels.
QImage storedShot(const desktop::Session& session, std::size_t i)
{
    return QImage::fromData(QByteArray::fromStdString(session.offerShots.at(i).jpeg), "JPG");
}

}  // namespace

TEST(GpuOfferFrame, TheProgramsViewGoesIntoTheOfferAsAJpegOfQuality90)
{
    // The theme is shared by the whole process; an invalid brand colour tells that no earlier test
    // has applied one. It has to be there before the window is built.
    if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    const std::unique_ptr<ui::MainWindow> window = ui::testing::windowWithGpuView(session);
    auto* gpu = dynamic_cast<desktop::GpuViewport*>(window->viewport.get());
    ASSERT_NE(gpu, nullptr);
    // Wider than the 1920 px limit, so the scaling down really takes place; the fixed size keeps
    // the layout from fitting the view to the window.
    gpu->widget()->setFixedSize(2100, 700);
    window->resize(2400, 1000);
    window->show();
    ui::testing::openTemplateBath(*window, session, QStringLiteral("Кадр"));
    window->setTab(2);
    window->refresh3D(true);
    // Ends on either outcome, so a failed start reaches the next check with the driver's own text
    // instead of using up the 60 seconds.
    ASSERT_TRUE(waitUntil([&] { return gpu->view->glReady() || !gpu->isReady(); }, 60000));
    ASSERT_TRUE(gpu->isReady()) << gpu->view->glError().toStdString();
    window->setTab(3);

    window->grab3DFrame();
    EXPECT_EQ(window->currentTab(), 3);
    ASSERT_EQ(session.offerShots.size(), 1u);
    EXPECT_EQ(session.offerShots[0].caption, "Вид 3D");
    const QImage shot = storedShot(session, 0);
    ASSERT_FALSE(shot.isNull());
    EXPECT_NE(shot.pixel(shot.width() / 2, shot.height() / 2), shot.pixel(2, 2)) << "the room, not a backdrop";
    const QString file = QString::fromStdString(folder.file("shot.jpg"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(session.offerShots[0].jpeg));
    // Closing flushes the buffered bytes; identify, a process of its own, could otherwise read a
    // cut file.
    out.close();
    QProcess identify;
    identify.start("identify", {"-format", "%w %h %Q", file});
    ASSERT_TRUE(identify.waitForFinished(30000));
    const QStringList read = QString::fromUtf8(identify.readAllStandardOutput()).split(' ');
    // Empty output still splits into one empty string, so the count is checked before the fields
    // are taken by index.
    ASSERT_EQ(read.size(), 3) << "identify is missing (run scripts/install-deps)";
    EXPECT_EQ(read[0].toInt(), 1920);  // scaled down from the wider view
    EXPECT_EQ(read[2], "90");
    QFile::copy(file, QString::fromStdString(shotFile("gpu-offer-frame.jpg")));
}

TEST(GpuOfferFrame, TheOfferPageStaysInFrontWhileTheFrameIsRendered)
{
    // The 3D tab is never shown: the frame is rendered off screen at the size the tab would show.
    if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    const std::unique_ptr<ui::MainWindow> window = ui::testing::windowWithGpuView(session);
    auto* gpu = dynamic_cast<desktop::GpuViewport*>(window->viewport.get());
    ASSERT_NE(gpu, nullptr);
    window->resize(1440, 900);
    window->show();
    ui::testing::openTemplateBath(*window, session, QStringLiteral("Кадр"));
    window->setTab(3);
    ASSERT_TRUE(waitUntil([&] { return window->viewStack->currentIndex() == 3; }, 5000));
    std::vector<int> shown;
    // Connected only after tab 3 is in front, so the list holds just the turns made during the
    // grab. A brief turn to the 3D tab and back would show here, while currentTab() read
    // afterwards would miss it.
    QObject::connect(window->viewStack, &QStackedWidget::currentChanged, [&shown](int tab) { shown.push_back(tab); });
    window->grab3DFrame();
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(shown.empty()) << "the window turned to tab " << shown.front();
    EXPECT_EQ(window->currentTab(), 3);
    EXPECT_FALSE(gpu->widget()->isVisible());
    ASSERT_EQ(session.offerShots.size(), 1u);
    const QImage shot = storedShot(session, 0);
    ASSERT_FALSE(shot.isNull());
    const double ratio = window->viewStack->devicePixelRatioF();
    // The expected width comes from the stack, as the view's own page was not shown. A stack 1200
    // wide gives 1200 at a pixel ratio of 1, but 2400 at a ratio of 2, which the limit cuts to
    // 1920.
    EXPECT_EQ(shot.width(), std::min(1920, int(std::lround(window->viewStack->width() * ratio))));
    EXPECT_NE(shot.pixel(shot.width() / 2, shot.height() / 2), shot.pixel(2, 2)) << "the room, not a backdrop";
    shot.save(QString::fromStdString(shotFile("gpu-offer-frame-from-offer-page.png")));
}

TEST(GpuOfferFrame, AnOpenGLWidgetInsideAContainerGivesItsFramebuffer)
{
    if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::MainWindow window(session);
    window.viewport = std::make_unique<WrappedViewport>();
    window.viewport->widget()->resize(400, 300);
    window.viewport->widget()->show();
    window.resize(1200, 800);
    window.show();
    window.newProject(QStringLiteral("Кадр"));
    window.grab3DFrame();
    // The second frame is added after the first rather than replacing it, and takes the number 2
    // in its caption.
    window.grab3DFrame();
    ASSERT_EQ(session.offerShots.size(), 2u);
    EXPECT_EQ(session.offerShots[1].caption, "Вид 3D 2");
    const QImage shot = storedShot(session, 0);
    ASSERT_FALSE(shot.isNull());
    // The clear colour is about (0, 204, 51) in 8 bits; the limits leave room for what JPEG
    // changes.
    const QColor middle = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    EXPECT_LT(middle.red(), 30);
    EXPECT_GT(middle.green(), 180);
    EXPECT_LT(middle.blue(), 80);
}
