// The main window's photo entry: nothing without a project, one window while it stays open, a new
// one after it was closed, the 3D tab in front, and the 3D view's refinement held while a photo
// renders.

#include <QApplication>

#include "ui/photo/photo_quality.h"
#include "ui/photo/frame_panel.h"
#include "ui/photo/photo_renderers.h"
#include "ui/photo/photo_window.h"
#include "ui/view3d/viewport.h"
#include "ui/window/window_fixture.h"

namespace qor::ui::testing {
namespace {

class WindowPhoto : public WindowTest {
protected:
    WindowPhoto() { setGpuProbe({false, {}, QStringLiteral("нет")}); }
};

// A 3D view with a camera inside room A that notes each hold and release of its refinement.
class HoldingViewport : public desktop::IViewport {
public:
    QWidget* widget() override { return &widget_; }
    void setScene(scene::Scene&&) override {}
    void resetView() override {}
    void holdRefinement(bool on) override { holds += on ? '1' : '0'; }
    bool camera(desktop::ViewPoint& eye, desktop::ViewPoint& target, double& fov, double& aspect) const override
    {
        eye = {1.0, 1.6, -0.4};
        target = {1.0, 1.2, -1.4};
        fov = 50;
        aspect = 16.0 / 9.0;
        return true;
    }
    std::string holds;

private:
    QWidget widget_;
};

// A processor renderer that runs until the test ends it.
struct EndedRenderer : pathtrace::IPhotoRenderer {
    pathtrace::PhotoStatus st;
    std::string name() const override { return "CPU"; }
    bool start(const scene::Scene&, const pathtrace::PhotoCamera&, const pathtrace::PhotoSettings&,
               std::string&) override
    {
        st.running = true;
        return true;
    }
    void cancel() override {}
    void wait() override {}
    pathtrace::PhotoStatus status() const override { return st; }
    bool takePreview(pathtrace::PhotoImage&) override { return false; }
    bool frameBuffer(std::vector<float>&, int&, int&) override { return false; }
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

// The photo's render and the 3D view's refinement would share the processor or the graphics device:
// the view holds its refinement from the start of a run to its end, and after a closed window's.
TEST_F(WindowPhoto, The3DViewHoldsItsRefinementWhileAPhotoRenders)
{
    MainWindow& w = make();
    auto view = std::make_unique<HoldingViewport>();
    HoldingViewport& v = *view;
    w.viewport = std::move(view);
    openRoom();
    // A window lights the room, which a photo needs.
    model::Opening daylight;
    daylight.id = "w1";
    daylight.kind = model::OpeningKind::Window;
    daylight.w = 600;
    daylight.h = 600;
    daylight.y = 900;
    daylight.x = 700;
    session.project.rooms[0].openings.push_back(daylight);
    w.workspace->reset();
    const RendererFactory saved = cpuRendererFactory();
    EndedRenderer* running = nullptr;
    cpuRendererFactory() = [&running] {
        auto made = std::make_unique<EndedRenderer>();
        running = made.get();
        return made;
    };
    PhotoWindow* photo = w.openPhoto();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(v.holds, "");
    photo->shoot();
    ASSERT_NE(running, nullptr) << photo->status->text().toStdString();
    EXPECT_EQ(v.holds, "1");
    running->st.running = false;
    running->st.finished = true;
    photo->pollRender();
    EXPECT_EQ(v.holds, "10");
    photo->shoot();
    photo->close();
    EXPECT_EQ(v.holds, "1010");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cpuRendererFactory() = saved;
}

}  // namespace
}  // namespace qor::ui::testing
