#pragma once
// A render backend without OpenGL for the 3D view widget's tests: it records every call by name and
// answers what a test scripts (start-up, uploads, picks, refinement, background work); at most it
// clears the frame to a colour the test chose, for tests of what is painted over the picture.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "scene/build/scene.h"
#include "scene/light/lighting_environment.h"
#include "ui/view3d/viewport_widget.h"
#include "viewport/render_backend.h"

namespace qor::viewport::test {

/// What the fake backend answers and what it was asked; shared with the test so it outlives the widget.
struct FakeScript {
    bool initializeOk = true;
    std::string initializeError;
    int unreadyPumps = 0;        ///< pumpUploads answers false this many more times
    std::uint32_t pickId = 0;
    std::vector<std::uint32_t> probeIds;
    bool probesReady = false;
    bool refine = false;
    int unchangedRefines = 0;    ///< refine answers that the picture stays this many more times
    bool lastRefineChanges = false;  ///< the refine that changes the picture ends the refinement
    bool busy = false;
    bool geometryFits = true;
    bool picture = true;  ///< a frame puts a picture on the view
    ShownPicture shown;   ///< which one: the frame's own while the width is 0
    std::optional<std::array<float, 4>> clearColor;  ///< each frame is cleared to this colour
    std::vector<std::array<float, 4>> columnColors;  ///< then its columns from the left to these
    std::vector<std::string> calls;
    std::vector<FrameInput> frames;
    std::vector<std::chrono::steady_clock::time_point> renderTimes;  ///< when each frame was drawn
    std::vector<const scene::Scene*> uploaded;  ///< the scenes of setScene, in order
    std::vector<const scene::Scene*> geometry;  ///< the scenes of updateGeometry, in order
    std::vector<double> budgets;
    std::vector<scene::Environment> environments;
    std::vector<std::array<double, 3>> overlayPoints;
    std::vector<float> overlayColors;
    std::vector<float> overlayNormals;

    /// The shortest time between two frames drawn from frame `from` on, in milliseconds; a large
    /// number with fewer than two such frames.
    double shortestFrameGap(std::size_t from) const
    {
        double gap = 1e9;
        for (std::size_t i = from + 1; i < renderTimes.size(); ++i)
            gap = std::min(gap, std::chrono::duration<double, std::milli>(renderTimes[i] - renderTimes[i - 1]).count());
        return gap;
    }

    int count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& c : calls) n += c == name ? 1 : 0;
        return n;
    }
};

class FakeBackend final : public IRenderBackend {
public:
    explicit FakeBackend(std::shared_ptr<FakeScript> script) : s_(std::move(script)) {}

    bool initialize(std::string& error) override
    {
        s_->calls.push_back("initialize");
        error = s_->initializeError;
        return s_->initializeOk;
    }
    void setScene(const scene::Scene& scene) override
    {
        s_->calls.push_back("setScene");
        s_->uploaded.push_back(&scene);
    }
    void forgetPicture() override { s_->calls.push_back("forgetPicture"); }
    bool pumpUploads(const scene::Scene&, double budgetMs) override
    {
        s_->calls.push_back("pumpUploads");
        s_->budgets.push_back(budgetMs);
        if (s_->unreadyPumps <= 0) return true;
        --s_->unreadyPumps;
        return false;
    }
    bool updateGeometry(const scene::Scene& scene) override
    {
        s_->calls.push_back("updateGeometry");
        s_->geometry.push_back(&scene);
        return s_->geometryFits;
    }
    void render(const FrameInput& frame) override
    {
        s_->calls.push_back("render");
        if (s_->clearColor) {
            QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
            const std::array<float, 4>& c = *s_->clearColor;
            gl->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame.framebuffer));
            gl->glClearColor(c[0], c[1], c[2], c[3]);
            gl->glClear(GL_COLOR_BUFFER_BIT);
        }
        if (!s_->columnColors.empty()) {
            QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
            gl->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame.framebuffer));
            gl->glEnable(GL_SCISSOR_TEST);
            for (std::size_t x = 0; x < s_->columnColors.size(); ++x) {
                const std::array<float, 4>& c = s_->columnColors[x];
                gl->glScissor(static_cast<GLint>(x), 0, 1, frame.height);
                gl->glClearColor(c[0], c[1], c[2], c[3]);
                gl->glClear(GL_COLOR_BUFFER_BIT);
            }
            gl->glDisable(GL_SCISSOR_TEST);
        }
        s_->frames.push_back(frame);
        s_->renderTimes.push_back(std::chrono::steady_clock::now());
    }
    std::uint32_t pickAt(int, int) override
    {
        s_->calls.push_back("pickAt");
        return s_->pickId;
    }
    bool readPick(std::vector<std::uint32_t>& ids) override
    {
        s_->calls.push_back("readPick");
        ids = s_->probeIds;
        return s_->probesReady;
    }
    void setOverlayLines(const std::vector<std::array<double, 3>>& points, const std::vector<float>& colors,
                         const std::vector<float>& normals) override
    {
        s_->calls.push_back("setOverlayLines");
        s_->overlayPoints = points;
        s_->overlayColors = colors;
        s_->overlayNormals = normals;
    }
    void setEnvironment(const scene::Environment& environment) override
    {
        s_->calls.push_back("setEnvironment");
        s_->environments.push_back(environment);
    }
    void release() override { s_->calls.push_back("release"); }
    std::string deviceInfo() const override { return "fake · OpenGL 3.3"; }
    bool isBusy() const override { return s_->busy; }
    bool showsPicture() const override { return s_->picture; }
    ShownPicture shownPicture() const override { return s_->shown; }
    bool wantsRefine() const override { return s_->refine; }
    bool refine() override
    {
        s_->calls.push_back("refine");
        if (s_->unchangedRefines <= 0) {
            if (s_->lastRefineChanges) s_->refine = false;
            return true;
        }
        --s_->unchangedRefines;
        return false;
    }
    void waitBounceBake() override { s_->calls.push_back("waitBounceBake"); }
    void setGpuTiming(bool on) override { s_->calls.push_back(on ? "setGpuTiming:on" : "setGpuTiming:off"); }
    std::vector<StageTiming> timings() const override { return {}; }

private:
    std::shared_ptr<FakeScript> s_;
};

/// A factory for the widget that hands it a fake backend on the script.
inline BackendFactory fakeFactory(const std::shared_ptr<FakeScript>& script)
{
    return [script] { return std::make_unique<FakeBackend>(script); };
}

}  // namespace qor::viewport::test
