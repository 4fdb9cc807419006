#pragma once
// A 3D view widget on a fake backend, shown in a window of its own so that Qt gives it an OpenGL
// context, and small scenes whose bounds a test knows.

#include <memory>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "geom/screen_projection.h"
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

inline void addQuad(scene::Mesh& mesh, float x0, float x1, float y0, float y1, float z)
{
    const auto base = static_cast<std::uint32_t>(mesh.positions.size() / 3);
    for (const float v : {x0, y0, z, x1, y0, z, x1, y1, z, x0, y1, z}) mesh.positions.push_back(v);
    for (int i = 0; i < 4; ++i) mesh.normals.insert(mesh.normals.end(), {0, 0, 1});
    mesh.uvs.insert(mesh.uvs.end(), {0, 0, 1, 0, 1, 1, 0, 1});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A wall of two faces at z = 0 (the left one inside a solid block) and a box front at z = 0.5.
inline std::shared_ptr<const scene::Scene> wallScene()
{
    auto s = std::make_shared<scene::Scene>();
    s->materials.resize(1);
    scene::Mesh wall;
    wall.name = "wall";
    addQuad(wall, 0, 2, 0, 2.7F, 0);
    addQuad(wall, 2, 4, 0, 2.7F, 0);
    scene::Mesh box;
    box.name = "cabinet";
    addQuad(box, 3, 3.6F, 0.4F, 1.0F, 0.5F);
    s->meshes = {wall, box};
    s->faceParts = {{"r1", "wall:0", 0, 0, 6}, {"r1", "wall:1", 0, 6, 6}};
    s->hostParts = {{"r1", "solid", "b1", 0, 0, 6}};
    s->objectParts = {{"r1", "o1", 1, 0, 6}};
    return s;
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

    /// Shows the wall scene and looks straight at the wall from 6 m.
    void lookAtWall()
    {
        widget->setScene(wallScene());
        OrbitCamera camera;
        camera.target = Vec3{2.0, 1.35, 0.0};
        camera.yaw = 0.0;
        camera.pitch = 0.0;
        camera.distance = 6.0;
        widget->setCamera(camera);
    }

    /// The widget pixel of a scene point.
    QPoint at(double x, double y, double z) const
    {
        const ScreenPoint p = project(widget->camera(), Vec3{x, y, z}, widget->width(), widget->height(), 0.02);
        return {int(p.x), int(p.y)};
    }

    /// Waits until the widget has drawn n more frames.
    bool framesDrawn(int n)
    {
        const int target = script->count("render") + n;
        return ui::testing::waitUntil([&] { return script->count("render") >= target; }, 3000);
    }
};

}  // namespace qor::viewport::test
