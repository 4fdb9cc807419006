#pragma once
// A progressive renderer whose passes, read-backs, frame allocation and preview spacing a test
// controls: every pass adds a fixed colour to the active pixels and moves a fake clock on.

#include <atomic>
#include <functional>
#include <mutex>

#include "pathtrace/photo_scene_fixture.h"
#include "pathtrace/progressive_renderer.h"

namespace qor::pathtrace::test {

class ScriptedRenderer final : public detail::ProgressiveRenderer {
public:
    ScriptedRenderer() : ProgressiveRenderer({}, {})
    {
        freeMemory = [] { return std::uint64_t{0}; };
        clock = [this] { return now.load(); };
    }
    ~ScriptedRenderer() override { stopAndJoin(); }
    std::string name() const override { return "scripted"; }

    std::atomic<std::int64_t> now{1};
    double passCost = 0.01;  ///< seconds each pass takes on the fake clock
    double interval = 0.0;
    bool frameOk = true;
    bool callerOk = true;
    bool deviceOk = true;
    int allocations = 0;
    /// Runs in each pass after the samples were added; returns the rows finished (−1: all).
    std::function<int(int pass, const detail::PassInfo&, detail::Accum&)> onPass;
    std::vector<int> passWidths;
    std::vector<bool> passMasked;
    std::vector<int> publishedBefore;  ///< the published pass count at the start of each pass
    std::vector<double> remaining;

    using ProgressiveRenderer::stopAndJoin;

protected:
    bool prepareOnCaller(std::string& error) override
    {
        if (!callerOk) error = "hook refused";
        return callerOk;
    }
    bool initDevice(std::string& error) override
    {
        if (!deviceOk) error = "no device";
        return deviceOk;
    }
    bool allocateFrame(int, int, std::string& error) override
    {
        ++allocations;
        if (!frameOk) error = "2× frame refused";
        return frameOk;
    }
    double passSeconds() override { return interval; }
    int tracePass(const detail::PassInfo& info, detail::Accum& a) override
    {
        const PhotoStatus s = status();
        publishedBefore.push_back(s.passes);
        remaining.push_back(s.remaining);
        passWidths.push_back(a.width);
        passMasked.push_back(info.mask != nullptr);
        for (std::size_t p = 0; p < a.samples.size(); ++p) {
            if (info.mask != nullptr && (*info.mask)[p] == 0) continue;
            for (int c = 0; c < 3; ++c) {
                a.color[3 * p + c] += 1.0F;
                a.albedo[3 * p + c] += 0.5F;
            }
            a.normal[3 * p + 2] += 1.0F;
            a.lumaSq[p] += 1.0F;
            a.depth[p] += 2.0F;
        }
        now += static_cast<std::int64_t>(passCost * 1e9);
        const int rows = onPass ? onPass(static_cast<int>(passWidths.size()) - 1, info, a) : -1;
        return rows < 0 ? a.height : rows;
    }
};

/// One quad, enough for a render to start.
inline scene::Scene quadScene()
{
    scene::Scene sc;
    sc.materials.push_back({});
    addSceneQuad(sc, {0, 0, -2}, {1, 0, 0}, {0, 1, 0}, 0);
    return sc;
}

/// Small, quick settings without denoising, always at 1×.
inline PhotoSettings quickSettings(int samples = 4)
{
    PhotoSettings s;
    s.supersample = 1;
    s.width = 16;
    s.height = 8;
    s.samples = samples;
    s.denoise = false;
    s.threads = 1;
    return s;
}

}  // namespace qor::pathtrace::test
