#pragma once
// The OpenGL 3D view over the fake backend, tied to a real workspace on a test session whose project
// is the reference bathroom with a cabinet, a ceiling spot and a second niche-free room beside it.
// Its handlers are driven by emitting the widget's signals.

#include <memory>

#include <gtest/gtest.h>

#include "../../../../bench/bath_scene.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "model/project.h"
#include "scene/build/scene_entry.h"
#include "ui/kit/theme.h"
#include "ui/event_wait.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/widget/fake_backend.h"
#include "ui/workspace/workspace.h"

namespace qor::viewport::test {

/// The scene of a project as the main window builds it.
inline scene::Scene sceneOf(const model::Project& project, const model::Catalog& catalog)
{
    scene::SceneOptions options = bathSceneOptions(project.rooms.at(0), catalog);
    return scene::buildScene(project, &catalog, options);
}

struct GpuFixture : ::testing::Test {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    std::shared_ptr<FakeScript> script = std::make_shared<FakeScript>();
    std::unique_ptr<desktop::GpuViewport> gpu;
    ViewportWidget* view = nullptr;

    GpuFixture()
    {
        // The program applies the theme at its start; the view takes its colours from it.
        if (!ui::Theme::instance().palette().brand.isValid()) ui::Theme::instance().apply(1);
        session.newProject("Проверка", 2700);
        session.baseCatalog = fixtures::bathroom::bathCatalogWithCabinet();
        session.catalog = session.baseCatalog;
        session.project.rooms = {fixtures::bathroom::bathRoomWithCabinet(session.catalog)};
        ws.roomId = session.project.rooms[0].id;
    }
    ~GpuFixture() override
    {
        QWidget* container = gpu ? gpu->container : nullptr;
        gpu.reset();
        delete container;
    }
    const std::string& roomId() const { return session.project.rooms[0].id; }

    /// Makes the view, shown at 320 × 200 until the backend started, and hands it the workspace.
    void make(bool wire = true)
    {
        gpu = std::make_unique<desktop::GpuViewport>(nullptr, fakeFactory(script));
        view = gpu->view;
        gpu->widget()->resize(320, 200);
        gpu->widget()->show();
        ASSERT_TRUE(ui::testing::waitUntil([&] { return script->count("initialize") > 0; }));
        if (wire) gpu->setWorkspace(&ws);
    }

    /// Makes the view on the OpenGL backend, shown at the size, and hands it the workspace; on a
    /// software renderer the first view of a process starts the shader warm-up.
    void makeOnGl(QSize size)
    {
        gpu = std::make_unique<desktop::GpuViewport>(nullptr);
        view = gpu->view;
        gpu->widget()->resize(size);
        gpu->widget()->show();
        gpu->setWorkspace(&ws);
    }

    /// Hands the project and its scene over and waits until the scene is shown.
    void showProject()
    {
        gpu->setProject(session.project);
        gpu->setScene(sceneOf(session.project, session.catalog));
        ASSERT_TRUE(ui::testing::waitUntil([&] { return !view->scenePending() && view->shownScene() != nullptr; }));
    }

    std::size_t undoSteps() const { return session.history->undoCount(); }
};

}  // namespace qor::viewport::test
