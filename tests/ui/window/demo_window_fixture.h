#pragma once
// The main window with the real OpenGL 3D view over the demo bathroom, its session reading the data
// folder the sources ship, as `make run` starts: the demo catalogue with its face pictures, so the
// demo's walls and floors are laid and its WC, vanity and mirror stand in it. Needs OpenGL: tests on
// it run under scripts/run-with-display.

#include <QString>

#include <gtest/gtest.h>

#include "platform/build_info.h"
#include "ui/event_wait.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/viewport_widget.h"
#include "window_fixture.h"

namespace qor::ui::testing {

class DemoWindowTest : public WindowTest {
protected:
    /// Builds the window with the OpenGL viewport and opens the demo project in its work area; `gpu`
    /// is that viewport (null only if the factory made another kind).
    MainWindow& makeOnDemo()
    {
        session.config.dataDir = platform::buildDataDir();
        session.loadLibraries(false);
        desktop::viewportFactory() = desktop::makeViewport;
        MainWindow& w = make();
        desktop::viewportFactory() = nullptr;
        gpu = dynamic_cast<desktop::GpuViewport*>(w.viewport.get());
        w.openDemoProject();
        return w;
    }

    /// Shows the 3D tab and waits until the view is ready and draws the current scene: the first
    /// showing of a process on a software renderer waits for the shader warm-up, which compiles the
    /// view's programs into the test's own empty cache: tens of seconds on two busy cores.
    ::testing::AssertionResult showScene(MainWindow& w)
    {
        w.setTab(2);
        w.refresh3D(true);
        if (!waitUntil([&] { return gpu->view->glReady() || !gpu->isReady(); }, 90000))
            return ::testing::AssertionFailure() << "the 3D view did not get ready in 90 s";
        if (!gpu->isReady()) return ::testing::AssertionFailure() << gpu->view->glError().toStdString();
        if (!waitUntil([&] { return gpu->view->shownScene() != nullptr && !gpu->view->scenePending(); }, 90000))
            return ::testing::AssertionFailure() << "the 3D view showed no scene in 90 s";
        return ::testing::AssertionSuccess();
    }

    desktop::GpuViewport* gpu = nullptr;
};

}  // namespace qor::ui::testing
