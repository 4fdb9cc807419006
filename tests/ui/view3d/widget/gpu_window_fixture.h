#pragma once
// The main window as the program makes it, with the OpenGL 3D view from the factory, and the
// template bathroom opened in it as a new project.

#include <memory>

#include <QString>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

/// A main window over the session whose 3D view comes from the program's factory.
inline std::unique_ptr<MainWindow> windowWithGpuView(desktop::Session& session)
{
    desktop::viewportFactory() = desktop::makeViewport;
    auto window = std::make_unique<MainWindow>(session);
    desktop::viewportFactory() = nullptr;
    return window;
}

/// The work page as after "new project" with the rooms of the combined bathroom template.
inline void openTemplateBath(MainWindow& window, desktop::Session& session, const QString& name)
{
    std::string error;
    ASSERT_TRUE(session.newProjectFromTemplate("bath_combined", {}, "", error, nullptr)) << error;
    const std::vector<model::Room> rooms = session.project.rooms;
    window.newProject(name);
    session.project.rooms = rooms;
    window.workspace->reset();
}

}  // namespace qor::ui::testing
