#pragma once
// A 3D view widget on a fake backend, shown in a window of its own so that Qt gives it an OpenGL
// context, and small scenes whose bounds a test knows.

#include <memory>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "scene/build/scene.h"
#include "ui/event_wait.h"
#include "ui/view3d/viewport_widget.h"
#include "ui/view3d/widget/fake_backend.h"

namespace qor::viewport::test {

/// A scene of one box mesh from (0, 0, 0) to (size, height, size) metres.
inline std::shared_ptr<const scene::Scene> boxScene(double height, double size = 2.0, const char* name = "box")
{
    auto built = std::make_shared<scene::Scene>();
    scene::Mesh mesh;
    mesh.name = name;
    mesh.material = 0;
    const float h = static_cast<float>(height);
    const float s = static_cast<float>(size);
    mesh.positions = {0, 0, 0, s, 0, 0, s, h, s, 0, h, s};
    mesh.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    mesh.uvs = {0, 0, 1, 0, 1, 1, 0, 1};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    built->materials.resize(1);
    built->meshes.push_back(mesh);
    return built;
}

struct WidgetFixture : ::testing::Test {
    std::shared_ptr<FakeScript> script = std::make_shared<FakeScript>();
    std::unique_ptr<ViewportWidget> widget;

    /// Makes the widget; shown, it waits until the backend was initialised.
    void make(bool show = true)
    {
        widget = std::make_unique<ViewportWidget>(nullptr, fakeFactory(script));
        widget->resize(320, 200);
        if (!show) return;
        widget->show();
        ASSERT_TRUE(ui::testing::waitUntil([&] { return script->count("initialize") > 0; }));
    }

    /// Waits until the widget has drawn n more frames.
    bool framesDrawn(int n)
    {
        const int target = script->count("render") + n;
        return ui::testing::waitUntil([&] { return script->count("render") >= target; }, 3000);
    }
};

}  // namespace qor::viewport::test
