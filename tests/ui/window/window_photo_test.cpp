// The main window's photo entry: nothing without a project, one window while it stays open, a new
// one after it was closed, and the 3D tab in front.

#include <QApplication>

#include "ui/photo/photo_quality.h"
#include "ui/photo/frame_panel.h"
#include "ui/photo/photo_window.h"
#include "ui/window/window_fixture.h"

namespace qor::ui::testing {
namespace {

class WindowPhoto : public WindowTest {
protected:
    WindowPhoto() { setGpuProbe({false, {}, QStringLiteral("нет")}); }
};

TEST_F(WindowPhoto, NothingWithoutAProject)
{
    MainWindow& w = make();
    EXPECT_EQ(w.openPhoto(), nullptr);
    EXPECT_TRUE(w.photoWindow.isNull());
}

TEST_F(WindowPhoto, OneWindowWhileItStaysOpen)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(0);
    PhotoWindow* first = w.openPhoto();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(w.currentTab(), 2);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    EXPECT_EQ(first->parentWidget(), &w);
    EXPECT_TRUE(first->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(w.openPhoto(), first);
    // Without a 3D view the camera hook answers no camera.
    double eye[3], target[3], fov = 0, aspect = 0;
    EXPECT_FALSE(first->cameraSource(eye, target, fov, aspect));
    // The frame hook follows the frame panel: off, then on.
    ASSERT_TRUE(first->frameSource);
    viewport::FrameSettings frame;
    ASSERT_NE(w.framePanel, nullptr);
    viewport::FrameSettings on = w.framePanel->settings();
    on.enabled = false;
    w.framePanel->syncControls(on);
    EXPECT_EQ(first->frameSource(frame), w.framePanel->settings().enabled);
    EXPECT_EQ(frame.focalMm, w.framePanel->settings().focalMm);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.photoWindow.isNull());
    PhotoWindow* second = w.openPhoto();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(w.photoWindow.data(), second);
    // With the project closed the command does nothing, also while a window is open.
    w.session.closeProject();
    EXPECT_EQ(w.openPhoto(), nullptr);
}

}  // namespace
}  // namespace qor::ui::testing
