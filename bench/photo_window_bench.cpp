// The photo window's GUI-thread costs: one poll of a 1920 × 1080 run (status, preview copy, texts),
// the start of a processor render of the reference bathroom (scene build, cutaway, renderer start)
// and the abort-and-wait of a restart, and the quality panel's construction, the first one with its
// graphics-card probe (run under xvfb-run for the OpenGL context).
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "pathtrace/cpu_renderer.h"
#include "temp_folder.h"
#include "ui/photo/photo_quality_panel.h"
#include "ui/photo/photo_window.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

/// A renderer that has a new full-HD picture at every poll.
struct PollRenderer : pathtrace::IPhotoRenderer {
    pathtrace::PhotoStatus st;
    // 1920 × 1080 × 4 = 8,294,400 bytes, all 128.
    pathtrace::PhotoImage picture{1920, 1080, std::vector<std::uint8_t>(1920 * 1080 * 4, 128)};
    std::string name() const override { return "CPU"; }
    // No thread is started: the status says running from here on and nothing clears it, so the
    // polls never meet a finished render. The fixed times and fraction give the status texts
    // something to show.
    bool start(const scene::Scene&, const pathtrace::PhotoCamera&, const pathtrace::PhotoSettings&,
               std::string&) override
    {
        st.running = true;
        st.text = "Трассировка";
        st.elapsed = 12;
        st.remaining = 80;
        st.activeFraction = 0.4F;
        return true;
    }
    void cancel() override {}
    void wait() override {}
    pathtrace::PhotoStatus status() const override { return st; }
    bool takePreview(pathtrace::PhotoImage& out) override
    {
        // The pass count grows with every preview taken, and the full copy of the picture below
        // belongs to the measured cost of a poll.
        ++st.passes;
        out = picture;
        return true;
    }
    bool frameBuffer(std::vector<float>&, int&, int&) override { return false; }
};

// The members depend on each other in this order: the session is set up on the folder and the
// workspace refers to the session, so destruction in reverse keeps each one alive for its user.
struct Bath {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    Bath()
    {
        session.newProject("Ванная", 2700);
        session.catalog = fixtures::bathroom::bathCatalog();
        session.project.rooms = {fixtures::bathroom::bathRoom(session.catalog)};
        // Comes last because the catalogue and the rooms were written straight into the session;
        // the room itself is built from the catalogue, so that has to be set first.
        ws.reset();
    }
};

void BM_PhotoPoll1080(benchmark::State& state)
{
    Bath bath;
    ui::cpuRendererFactory() = [] { return std::make_unique<PollRenderer>(); };
    ui::gpuRendererFactory() = ui::cpuRendererFactory();
    ui::PhotoWindow window(&bath.ws, {}, nullptr);
    window.startRender(ui::PhotoQuality{});
    // Without a renderer there is nothing to poll; after SkipWithError the loop body does not run.
    if (!window.renderer) state.SkipWithError("the render did not start");
    for (auto _ : state) window.pollRender();
    // Read back from the text stored with the window's picture; a text that is no number counts as
    // 0.
    state.counters["spp"] = window.picture.text(QStringLiteral("spp")).toDouble();
}
BENCHMARK(BM_PhotoPoll1080)->Unit(benchmark::kMillisecond);

// main has already built one panel, so the first-time cost of the probe is not in this figure.
void BM_QualityPanelConstruct(benchmark::State& state)
{
    for (auto _ : state) ui::PhotoQualityPanel panel(nullptr);
}
BENCHMARK(BM_QualityPanelConstruct)->Unit(benchmark::kMillisecond);

// The GUI thread's share of "Снять" on the reference bathroom, and of the restart that aborts it.
void reportStart()
{
    Bath bath;
    ui::cpuRendererFactory() = [] { return pathtrace::makeCpuRenderer(ui::decodePhotoImage, {}); };
    // Stored before the window exists, so that its render goes to the processor factory set above.
    QSettings().setValue(QStringLiteral("photo/device"), QStringLiteral("cpu"));
    ui::PhotoWindow window(&bath.ws, {}, nullptr);
    ui::PhotoQuality quality;
    quality.width = 1280;
    quality.height = 720;
    auto start = Clock::now();
    window.startRender(quality);
    std::printf("startRender on the reference bathroom (GUI thread): %.1f ms\n", msSince(start));
    // Gives the render two seconds to get going, so that the abort meets passes in progress.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    start = Clock::now();
    window.renderer->abort();
    window.renderer->wait();
    std::printf("abort and wait of a running render: %.1f ms\n", msSince(start));
    start = Clock::now();
    // The old renderer has already stopped, so this time holds the restart without the wait for
    // it.
    window.restartRender();
    std::printf("restartRender after it (GUI thread): %.1f ms\n", msSince(start));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to happen before QApplication, which picks its platform on construction. A value set
    // from outside wins, as a run under xvfb-run needs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    // Redirects both formats to a temporary folder before any settings are read or written, so the
    // device stored by reportStart does not reach the user's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    {
        const auto start = Clock::now();
        // Must stay the first panel of the process, or the printed time would miss the probe.
        ui::PhotoQualityPanel first(nullptr);
        std::printf("first PhotoQualityPanel with the probe: %.1f ms (graphics card: %s)\n", msSince(start),
                    ui::gpuProbe().available ? ui::gpuProbe().name.toStdString().c_str() : "none");
    }
    reportStart();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
