/*
 * Test doubles and a test base that run a photo window without a real renderer, file dialog or
 * Blender. The base replaces the window's static hooks and the two renderer factories when a test
 * begins and puts them back at its end. A factory call makes a fake that the fixture keeps and
 * hands the window only a thin handle to it. Tests therefore set answers on the fake, drive the
 * window, and read back what reached the fake, the dialogs and the program start.
 */
#pragma once
// A photo window over a test session with one lit room, its renderers scripted by the test, its
// dialogs and Blender start answered by the test, and its settings emptied first.

#include <memory>
#include <string>
#include <vector>

#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/catalog.h"
#include "model/project.h"
#include "pathtrace/photo_records.h"
#include "scene/build/scene.h"
#include "temp_folder.h"
#include "ui/photo/photo_quality.h"
#include "ui/photo/photo_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

/// A renderer whose answers the test sets; it remembers what it was given.
struct FakeRenderer : pathtrace::IPhotoRenderer {
    std::string label = "CPU";
    bool startOk = true;
    std::string startError;
    pathtrace::PhotoStatus st;
    std::vector<pathtrace::PhotoImage> previews;  ///< answered one after the other; the last one stays
    std::vector<float> frame, display, depth;
    // One size serves the frame, display and depth pictures alike, so a test that fills several of
    // them gives them the same dimensions.
    int width = 0, height = 0;
    pathtrace::PhotoCamera camera;
    pathtrace::PhotoSettings settings;
    int starts = 0, cancels = 0, aborts = 0, waits = 0;
    int cutMeshes = 0;  ///< meshes of the started scene kept as cut away

    std::string name() const override { return label; }
    bool start(const scene::Scene& scene, const pathtrace::PhotoCamera& c, const pathtrace::PhotoSettings& s,
               std::string& error) override
    {
        // Counted before the answer is known, so a refused start counts too. The cut meshes add up
        // over repeated starts of the same fake.
        ++starts;
        for (const scene::Mesh& mesh : scene.meshes) cutMeshes += mesh.key.ends_with("@cut") ? 1 : 0;
        camera = c;
        settings = s;
        error = startError;
        if (startOk) st.running = true;
        return startOk;
    }
    void cancel() override { ++cancels; }
    void abort() override { ++aborts; }
    void wait() override { ++waits; }
    pathtrace::PhotoStatus status() const override { return st; }
    bool takePreview(pathtrace::PhotoImage& out) override
    {
        // With previews a and b queued, successive calls give a, b, b and so on; an empty queue
        // gives false and leaves the output untouched.
        if (previews.empty()) return false;
        out = previews.front();
        if (previews.size() > 1) previews.erase(previews.begin());
        return true;
    }
    bool frameBuffer(std::vector<float>& out, int& w, int& h) override { return give(frame, out, w, h); }
    bool displayBuffer(std::vector<float>& out, int& w, int& h) override { return give(display, out, w, h); }
    bool depthBuffer(std::vector<float>& out, int& w, int& h) override { return give(depth, out, w, h); }
    // Changes only what status() reports; the window learns of it when it next asks, for instance
    // through pollRender().
    void finish(int passes, double ev = 8.0)
    {
        st.passes = passes;
        st.ev = ev;
        st.running = false;
        st.finished = true;
    }

private:
    bool give(const std::vector<float>& what, std::vector<float>& out, int& w, int& h) const
    {
        // An empty picture stands for one the renderer does not have: the call fails and leaves
        // buffer and size as they were.
        if (what.empty()) return false;
        out = what;
        w = width;
        h = height;
        return true;
    }
};

/// What a window holds of a fake renderer: every call goes to the fake, which the fixture keeps, so a
/// test can still read what the renderer was given after the window has dropped it.
struct FakeHandle : pathtrace::IPhotoRenderer {
    // Not owned: the fixture's list of fakes must outlive every handle, while destroying a handle
    // leaves its fake readable.
    FakeRenderer* fake;
    explicit FakeHandle(FakeRenderer* f) : fake(f) {}
    std::string name() const override { return fake->name(); }
    bool start(const scene::Scene& scene, const pathtrace::PhotoCamera& c, const pathtrace::PhotoSettings& s,
               std::string& error) override
    {
        return fake->start(scene, c, s, error);
    }
    void cancel() override { fake->cancel(); }
    void abort() override { fake->abort(); }
    void wait() override { fake->wait(); }
    pathtrace::PhotoStatus status() const override { return fake->status(); }
    bool takePreview(pathtrace::PhotoImage& out) override { return fake->takePreview(out); }
    bool frameBuffer(std::vector<float>& out, int& w, int& h) override { return fake->frameBuffer(out, w, h); }
    bool displayBuffer(std::vector<float>& out, int& w, int& h) override { return fake->displayBuffer(out, w, h); }
    bool depthBuffer(std::vector<float>& out, int& w, int& h) override { return fake->depthBuffer(out, w, h); }
    // The fake has no coverage answer of its own, so this reaches the default of the renderer
    // interface.
    bool coverageBuffer(std::vector<float>& out, int& w, int& h) override { return fake->coverageBuffer(out, w, h); }
};

/// A plain picture of one colour.
inline pathtrace::PhotoImage flatPreview(int w, int h, std::uint8_t grey)
{
    // The grey fills all four channels first, then every fourth byte becomes opaque alpha: a 2 × 1
    // picture has 8 bytes, with alpha at 3 and 7. Widening before the multiplication keeps the
    // byte count out of int range limits.
    pathtrace::PhotoImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, grey)};
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

class PhotoTest : public ::testing::Test {
protected:
    PhotoTest()
    {
        QSettings().clear();
        // Reports no usable GPU whatever the machine has, so a test gets the same choice of
        // renderer everywhere.
        setGpuProbe({false, {}, QStringLiteral("нет OpenGL 4.3")});
        session.newProject("Ванная", 2700);
        model::Room room = model::rectRoom("A", 2000, 1500, 2700);
        model::Opening window;
        window.id = "w1";
        window.kind = model::OpeningKind::Window;
        // Sizes are in millimetres: the opening spans 700 to 1300 along its wall and 900 to 1500
        // in height, inside the room's 2700.
        window.w = 600;
        window.h = 600;
        window.y = 900;
        window.x = 700;
        room.openings.push_back(window);
        session.project.rooms.push_back(room);
        ws.setRoom(session.project.rooms[0].id);
        // The factories and hooks capture this fixture, so they must not stay installed after it
        // is gone; the destructor sees to that.
        gpuRendererFactory() = [this] { return made(gpuFakes, "GPU · тест"); };
        cpuRendererFactory() = [this] { return made(cpuFakes, "CPU"); };
        PhotoWindow::askSaveFile = [this](QWidget*, const QString& title, const QString& proposed,
                                          const QString& filters, QString* selected) {
            // The filter is recorded as the window preselected it, before the test's choice
            // overwrites it. An empty answer plays a cancelled dialog, and an empty answerFilter
            // keeps the preselection.
            asked.push_back({title, proposed, filters, selected ? *selected : QString()});
            if (selected && !answerFilter.isEmpty()) *selected = answerFilter;
            return answer;
        };
        PhotoWindow::askOpenFile = [this](QWidget*, const QString& title, const QString& folder, const QString&) {
            asked.push_back({title, folder, {}, {}});
            return answer;
        };
        PhotoWindow::startDetached = [this](const QString& program, const QStringList& args) {
            started.push_back(program + ' ' + args.join(' '));
            return true;
        };
    }
    ~PhotoTest() override
    {
        // The window goes first, while its renderers' fakes, the workspace and the hooks it may
        // still use are all in place.
        window.reset();
        gpuRendererFactory() = saved.gpu;
        cpuRendererFactory() = saved.cpu;
        PhotoWindow::askSaveFile = saved.save;
        PhotoWindow::askOpenFile = saved.open;
        PhotoWindow::startDetached = saved.start;
    }

    /// The window with the view's camera inside room A looking across it.
    PhotoWindow& make()
    {
        // The camera is read from the fixture at each call, so a test can move it or switch it off
        // after the window is made. A second make() builds the new window before the old one is
        // destroyed.
        window = std::make_unique<PhotoWindow>(&ws, [this](double* e, double* t, double& fov, double& aspect) {
            if (!viewCamera) return false;
            std::copy(eye, eye + 3, e);
            std::copy(target, target + 3, t);
            fov = viewFov;
            aspect = viewAspect;
            return true;
        }, nullptr);
        return *window;
    }
    // Null until the window has asked for a renderer of this kind; afterwards the newest one.
    FakeRenderer* lastCpu() { return cpuFakes.empty() ? nullptr : cpuFakes.back(); }
    FakeRenderer* lastGpu() { return gpuFakes.empty() ? nullptr : gpuFakes.back(); }
    /// What the next made renderer of the list is set to before the window starts it.
    std::function<void(FakeRenderer&)> prepareGpu, prepareCpu;

    struct Asked {
        QString title, proposed, filters, selected;
    };
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace ws{session, nullptr};
    std::vector<std::unique_ptr<FakeRenderer>> fakes;  ///< every fake made, outliving the windows that use them
    std::unique_ptr<PhotoWindow> window;
    std::vector<FakeRenderer*> gpuFakes, cpuFakes;
    std::vector<Asked> asked;
    std::vector<QString> started;
    QString answer, answerFilter;
    bool viewCamera = true;
    double eye[3] = {1.0, 1.6, -0.4};
    double target[3] = {1.0, 1.2, -1.4};
    double viewFov = 50.0;
    double viewAspect = 16.0 / 9.0;

private:
    // The default initialisers run before the constructor's body, which is why they still see the
    // hooks as they were before this fixture replaced them.
    struct Seams {
        RendererFactory gpu = gpuRendererFactory(), cpu = cpuRendererFactory();
        PhotoWindow::SaveChooser save = PhotoWindow::askSaveFile;
        PhotoWindow::OpenChooser open = PhotoWindow::askOpenFile;
        PhotoWindow::Starter start = PhotoWindow::startDetached;
    } saved;

    std::unique_ptr<pathtrace::IPhotoRenderer> made(std::vector<FakeRenderer*>& list, const char* label)
    {
        // Each fake sits behind its own pointer, so this address stays valid when the list grows.
        FakeRenderer* r = fakes.emplace_back(std::make_unique<FakeRenderer>()).get();
        r->label = label;
        // The address of the list tells the two kinds apart. The hook runs before the window
        // receives the renderer, so even a refused first start can be arranged.
        const auto& prepare = &list == &gpuFakes ? prepareGpu : prepareCpu;
        if (prepare) prepare(*r);
        list.push_back(r);
        return std::make_unique<FakeHandle>(r);
    }
};

}  // namespace qor::ui::testing
