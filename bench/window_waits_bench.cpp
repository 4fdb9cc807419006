// How long the main window's thread is held by the designer's bigger steps, in the real window with
// its OpenGL 3D view over the reference bathroom: the first visit of the 3D tab and a revisit after a
// plan edit or none, the theme switched there, a dialog opened just after the first visit, the theme
// switch on the plan, a new project, the reopening of the saved bathroom from the start page's
// recent list, the unrolled walls' tab, a wall chosen in the wall selector, a tile dropped on a wall
// of the strip, the floor's pattern turned diagonal and the first photo start. For each step it
// prints the time from the step to the end of the first paint after it, the longest stretch the
// thread did not come back to its event loop (a 2 ms heartbeat) and the time until the step's result
// is shown, and, after the 3D steps and the photo start, the time blocked in stretches over 50 ms
// during a few more seconds, as medians over the runs. Given the program's data folder, the demo
// project and its catalogue with tile pictures stand in for the reference bathroom. The program's
// first start on a machine (an empty shader cache) and a later start (the cache the first left)
// are measured apart, each in a process of its own, up to the 3D view's first picture, over the
// reference bathroom and over the demo project of the source tree's data folder. Runs under a
// display (scripts/run-with-display). With QOR_WAITS_TRACE set it prints, for each step and its tail, every
// event that held the thread over 2 ms and when the first paint came.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStackedWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "shader_cache_folder.h"
#include "temp_folder.h"
#include "base/ids.h"
#include "desktop/interact/selection.h"
#include "ui/photo/photo_window.h"
#include "ui/plan/plan_view.h"
#include "ui/view3d/viewport.h"
#include "ui/welcome/welcome.h"
#include "ui/view3d/viewport_widget.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"
#include "viewport/gl_format.h"

namespace {

using namespace qor;
using WaitsClock = std::chrono::steady_clock;

double waitsMs(WaitsClock::time_point from, WaitsClock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The application that notes when each paint event has been handled.
class WaitsApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool paint = event->type() == QEvent::Paint;
        const int kind = event->type();
        // The receiver's names are taken first: the event may delete it (a deferred delete).
        const char* className = trace ? receiver->metaObject()->className() : "";
        const QString objectName = trace ? receiver->objectName() : QString();
        const WaitsClock::time_point t0 = WaitsClock::now();
        ++depth;
        const bool handled = QApplication::notify(receiver, event);
        --depth;
        const double took = waitsMs(t0, WaitsClock::now());
        if (trace && depth == 0 && took > 2)
            std::fprintf(stderr, "  [%7.1f] %6.1f ms ev %d %s %s\n", waitsMs(traceStart, t0), took, kind, className,
                         qPrintable(objectName));
        if (paint && (!watched || receiver == watched)) lastPaintEnd = WaitsClock::now();
        return handled;
    }
    WaitsClock::time_point lastPaintEnd;
    QObject* watched = nullptr;  ///< only its paints count when set
    int depth = 0;
    bool trace = false;
    WaitsClock::time_point traceStart;
};

struct WaitsFigures {
    double firstPaint = 0;
    double longestHold = 0;
    double settled = 0;
    double blocked = 0;  ///< the sum of the stretches over 50 ms, up to the end of the tail
    int holds = 0;       ///< how many such stretches
};

// Runs the event loop for ms milliseconds.
void runEventsFor(double ms)
{
    const WaitsClock::time_point from = WaitsClock::now();
    while (waitsMs(from, WaitsClock::now()) < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the step, then the event loop with a 2 ms heartbeat until done() holds (at most 60 s) and
// for tailMs more, in which the longest stretch is no longer looked at but the blocked time is.
WaitsFigures measureWaitsStep(const std::function<void()>& step, const std::function<bool()>& done,
                              double tailMs = 0)
{
    auto* app = static_cast<WaitsApplication*>(QCoreApplication::instance());
    WaitsFigures figures;
    const WaitsClock::time_point start = WaitsClock::now();
    app->lastPaintEnd = start;
    WaitsClock::time_point beat = start;
    double longest = 0;
    bool tail = false;
    QTimer heart;
    heart.setTimerType(Qt::PreciseTimer);
    heart.setInterval(2);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        const WaitsClock::time_point now = WaitsClock::now();
        const double gap = waitsMs(beat, now);
        if (!tail) longest = std::max(longest, gap);
        if (gap > 50) {
            figures.blocked += gap;
            ++figures.holds;
        }
        beat = now;
    });
    heart.start();
    app->trace = qEnvironmentVariableIsSet("QOR_WAITS_TRACE");
    app->traceStart = start;
    step();
    if (app->trace) std::fprintf(stderr, "  step returned at %.1f ms\n", waitsMs(start, WaitsClock::now()));
    WaitsClock::time_point painted{};
    while (waitsMs(start, WaitsClock::now()) < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (painted == WaitsClock::time_point{} && app->lastPaintEnd > start) painted = app->lastPaintEnd;
        if (painted != WaitsClock::time_point{} && done()) break;
    }
    const WaitsClock::time_point end = WaitsClock::now();
    longest = std::max(longest, waitsMs(beat, end));
    figures.firstPaint = waitsMs(start, painted);
    if (app->trace) std::fprintf(stderr, "  -- first paint %.1f settled %.1f\n", figures.firstPaint, waitsMs(start, end));
    figures.longestHold = longest;
    figures.settled = waitsMs(start, end);
    tail = true;
    runEventsFor(tailMs);
    app->trace = false;
    // Let the view's trailing frames and timers run out before the next step.
    runEventsFor(300);
    return figures;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void printWaits(const char* name, const std::vector<WaitsFigures>& runs)
{
    std::vector<double> paint, hold, settled, blocked, holds;
    for (const WaitsFigures& f : runs) {
        paint.push_back(f.firstPaint);
        hold.push_back(f.longestHold);
        settled.push_back(f.settled);
        blocked.push_back(f.blocked);
        holds.push_back(f.holds);
    }
    std::printf("%-30s first paint %7.1f ms  longest hold %7.1f ms  settled %7.1f ms  (max hold %.1f)  "
                "blocked %7.1f ms in %.0f\n",
                name, medianOf(paint), medianOf(hold), medianOf(settled), *std::max_element(hold.begin(), hold.end()),
                medianOf(blocked), medianOf(holds));
    std::fflush(stdout);
}

// The longest hold and the first paint of each run in order, the first of a window's steps being
// the one a designer meets first.
void printEachHold(const std::vector<WaitsFigures>& runs)
{
    std::printf("%-30s", "  each run's longest hold");
    for (const WaitsFigures& f : runs) std::printf(" %.0f", f.longestHold);
    std::printf(" ms\n");
    std::printf("%-30s", "  each run's first paint");
    for (const WaitsFigures& f : runs) std::printf(" %.0f", f.firstPaint);
    std::printf(" ms\n");
    std::fflush(stdout);
}

// The program's data folder when the bench is given one: its demo catalogue, tile pictures and
// demo project then stand in for the reference bathroom.
std::string waitsDataDir;

desktop::SessionConfig waitsConfig(const TempFolder& folder)
{
    desktop::SessionConfig config = desktop::testSessionConfig(folder);
    if (!waitsDataDir.empty()) config.dataDir = waitsDataDir;
    return config;
}

struct WaitsWindow {
    TempFolder folder;
    desktop::Session session{waitsConfig(folder)};
    std::unique_ptr<ui::MainWindow> window;

    WaitsWindow()
    {
        using namespace fixtures::bathroom;
        window = std::make_unique<ui::MainWindow>(session);
        openBathroom();
        window->resize(1600, 1000);
        window->show();
        measureWaitsStep([] {}, [] { return true; });
    }
    void openBathroom()
    {
        using namespace fixtures::bathroom;
        if (!waitsDataDir.empty()) {
            window->openDemoProject();
            return;
        }
        window->newProject("Ванная");
        session.catalog = bathCatalog();
        session.project.rooms = {bathRoom(session.catalog)};
        window->workspace->reset();
    }
    viewport::ViewportWidget* view() const { return window->findChild<viewport::ViewportWidget*>(); }
    bool sceneShown() const
    {
        viewport::ViewportWidget* v = view();
        return v && v->shownScene() && !v->scenePending() && !window->scene3DRunning && !window->scene3DDirty;
    }
    void rename(int i)
    {
        const std::string room = session.project.rooms.front().id;
        window->workspace->run(cmd::api::Call{"room.edit", {{"room", room}, {"name", "Ванная " + std::to_string(i)}}},
                               {}, false);
    }
};

void measureTab3D(int runs)
{
    std::vector<WaitsFigures> first, revisit, back, theme;
    std::vector<double> firstPicture;
    for (int r = 0; r < runs; ++r) {
        WaitsWindow w;
        // The first visit lasts until the view shows its first picture of the scene.
        first.push_back(measureWaitsStep([&] { w.window->setTab(2); },
                                         [&] { return w.sceneShown() && w.view()->pictureShown(); }, 6000));
        firstPicture.push_back(first.back().settled);
        for (int i = 0; i < 2; ++i) {
            measureWaitsStep([&] { w.window->setTab(0); }, [] { return true; });
            w.rename(r * 10 + i);
            revisit.push_back(measureWaitsStep([&] { w.window->setTab(2); }, [&] { return w.sceneShown(); }, 6000));
        }
        measureWaitsStep([&] { w.window->setTab(0); }, [] { return true; });
        back.push_back(measureWaitsStep([&] { w.window->setTab(2); }, [&] { return w.sceneShown(); }));
        // A while on the tab with nothing changed, which paints nothing: the view's refinement runs out.
        runEventsFor(3000);
        for (const int choice : {2, 1})
            theme.push_back(measureWaitsStep([&] { w.window->applyTheme(choice); }, [] { return true; }, 2000));
    }
    printWaits("3D tab, first visit", first);
    printEachHold(first);
    std::printf("%-30s %7.1f ms\n", "  first picture", medianOf(firstPicture));
    printWaits("3D tab, revisit after an edit", revisit);
    printWaits("3D tab, revisit with no change", back);
    printWaits("theme switch on the 3D tab", theme);
}

// The first visit of the 3D tab in a process of its own, as a designer's start of the program: the
// time from the click to the view's first picture of the room, and from then to its full frame,
// with the longest hold in each.
void measureFirstStart()
{
    WaitsWindow w;
    // The warm-up's picture counts as the view's while the view waits for the warm-up's backend.
    const WaitsFigures first = measureWaitsStep([&] { w.window->setTab(2); }, [&] {
        viewport::ViewportWidget* v = w.view();
        const bool warming = v && v->shaderWarmup() != nullptr;
        return v && v->pictureShown() && (w.sceneShown() || (warming && !w.window->scene3DRunning && !w.window->scene3DDirty));
    });
    std::printf("  first picture %7.1f ms  longest hold %7.1f ms  first paint %7.1f ms\n", first.settled,
                first.longestHold, first.firstPaint);
    // Then up to the full frame, which the view draws on its own backend: a designer's first session
    // lasts that long at least, and the driver's cache keeps what it compiled.
    const WaitsFigures full = measureWaitsStep([] {}, [&] {
        viewport::ViewportWidget* v = w.view();
        return v && v->shaderWarmup() == nullptr && v->frameSettled();
    });
    std::printf("  full frame %7.1f ms later  longest hold %7.1f ms\n", full.settled, full.longestHold);
    std::fflush(stdout);
}

// The program's first start on a machine and a later one, apart: each run starts this program
// again twice over a shader cache folder of its own, empty for the first start (a cold cache) and
// as the first left it for the second (a warm one), over the data folder given (none: the reference
// bathroom).
void measureStarts(int runs, const char* program, const std::string& dataDir)
{
    std::printf("first starts over %s\n", dataDir.empty() ? "the reference bathroom" : ("the demo project of " + dataDir).c_str());
    for (int r = 0; r < runs; ++r) {
        QTemporaryDir cache;
        for (const char* start : {"cold", "warm"}) {
            std::printf("3D tab, first start, %s cache\n", start);
            std::fflush(stdout);
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QOR_WAITS_SHADER_CACHE"), cache.path());
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            QStringList arguments{QStringLiteral("1"), QStringLiteral("first")};
            if (!dataDir.empty()) arguments << QString::fromStdString(dataDir);
            child.start(QString::fromLocal8Bit(program), arguments);
            if (!child.waitForFinished(600000)) std::printf("  the start did not finish\n");
        }
    }
}

// A 3 s orbit drag over the 3D view once it shows its full frame: the longest hold while the camera
// turns (a move every 16 ms, as a mouse sends them) and until the full frame after the release, and
// the time from the release to that frame.
void measureOrbit(int runs)
{
    std::vector<WaitsFigures> orbits;
    std::vector<double> after;
    for (int r = 0; r < runs; ++r) {
        WaitsWindow w;
        w.window->setTab(2);
        measureWaitsStep([] {}, [&] { return w.sceneShown() && w.view()->frameSettled(); });
        viewport::ViewportWidget* view = w.view();
        const QPoint centre = view->rect().center();
        const auto send = [&](QEvent::Type type, QPoint at) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };
        QTimer moves;
        moves.setInterval(16);
        QElapsedTimer clock;
        WaitsClock::time_point released{};
        WaitsClock::time_point settledAt{};
        QObject::connect(&moves, &QTimer::timeout, [&] {
            const qint64 t = clock.elapsed();
            const QPoint at = centre + QPoint(int(std::lround(200.0 * std::sin(double(t) / 500.0))), 0);
            if (t < 3000) {
                send(QEvent::MouseMove, at);
                return;
            }
            send(QEvent::MouseButtonRelease, at);
            released = WaitsClock::now();
            moves.stop();
        });
        orbits.push_back(measureWaitsStep(
            [&] {
                send(QEvent::MouseButtonPress, centre);
                clock.start();
                moves.start();
            },
            [&] {
                if (released == WaitsClock::time_point{} || !view->frameSettled()) return false;
                settledAt = WaitsClock::now();
                return true;
            }));
        after.push_back(waitsMs(released, settledAt));
    }
    printWaits("3 s orbit drag on the 3D view", orbits);
    std::printf("%-30s %7.1f ms\n", "  full frame after the release", medianOf(after));
}

// A dialog opened 200 ms after the 3D tab, while the view still loads and refines: the time to
// the dialog's own first paint.
void measureDialogOver3D(int runs)
{
    auto* app = static_cast<WaitsApplication*>(QCoreApplication::instance());
    std::vector<WaitsFigures> dialogs;
    for (int r = 0; r < runs; ++r) {
        WaitsWindow w;
        w.window->setTab(2);
        runEventsFor(200);
        QDialog dialog(w.window.get());
        dialog.resize(480, 300);
        app->watched = &dialog;
        dialogs.push_back(measureWaitsStep([&] { dialog.show(); }, [] { return true; }));
        app->watched = nullptr;
        dialog.hide();
        measureWaitsStep([] {}, [&] { return w.sceneShown() && !w.view()->scenePending(); });
    }
    printWaits("dialog right after the 3D tab", dialogs);
}

void measureWindowSteps(int runs)
{
    WaitsWindow w;
    std::vector<WaitsFigures> theme, fresh, sheets;
    for (int r = 0; r < runs; ++r) {
        theme.push_back(measureWaitsStep([&] { w.window->applyTheme(r % 2 == 0 ? 2 : 1); }, [] { return true; }));
        sheets.push_back(measureWaitsStep([&] { w.window->setTab(1); }, [] { return true; }));
        measureWaitsStep([&] { w.window->setTab(0); }, [] { return true; });
        fresh.push_back(measureWaitsStep([&] { w.window->newProject("Новый"); }, [] { return true; }));
        w.openBathroom();
        measureWaitsStep([] {}, [] { return true; });
    }
    printWaits("theme switch", theme);
    printWaits("unrolled walls' tab", sheets);
    printWaits("new project", fresh);
}

// The designer's edits on the unrolled walls and the plan: a wall chosen in the wall selector, a
// tile dropped on a wall of the strip of all walls and the floor's pattern turned to the diagonal
// one on the plan, each as the widget calls it; the pattern's step settles when the faces' start
// searches left to the background have been taken.
void measureEditSteps(int runs)
{
    using namespace fixtures::bathroom;
    std::vector<WaitsFigures> walls, drops, diagonal;
    {
        WaitsWindow w;
        const std::string room = w.session.project.rooms.front().id;
        measureWaitsStep([&] { w.window->setTab(1); }, [] { return true; });
        for (int r = 0; r < runs; ++r) {
            for (const char* wall : {"1", "2", "0"})
                walls.push_back(measureWaitsStep([&] { w.window->onWallSegment(QString::fromLatin1(wall)); },
                                                 [] { return true; }));
            measureWaitsStep([&] { w.window->onWallSegment(QStringLiteral("all")); }, [] { return true; });
            std::vector<std::string> skus{kMosaic, kWallTile};
            if (!waitsDataDir.empty()) skus = {w.session.catalog.skus.begin()->first, std::prev(w.session.catalog.skus.end())->first};
            for (const std::string& sku : skus) {
                const desktop::BrushTarget target{room, model::wallKey(1), {}, {}, "Стена 2"};
                drops.push_back(measureWaitsStep([&] { w.window->workspace->applyBrush(target, sku, false); },
                                                 [] { return true; }));
            }
            measureWaitsStep([&] { w.window->onWallSegment(QStringLiteral("0")); }, [] { return true; });
        }
        measureWaitsStep([&] { w.window->setTab(0); }, [] { return true; });
        const desktop::Selection floor{2, room, model::floorKey(), {}, -1};
        w.window->workspace->select(floor);
        const std::string before = w.session.project.rooms.front().finishes.at(model::floorKey()).params.patternId;
        const auto setPattern = [&](const std::string& id) {
            w.window->workspace->execute({"", 0, {desktop::surfaceCall(floor, "layout.setPattern", {{"pattern", id}})}},
                                         false);
        };
        for (int r = 0; r < runs; ++r) {
            diagonal.push_back(
                measureWaitsStep([&] { setPattern("diagonal"); }, [&] { return !w.session.isRefining(); }));
            measureWaitsStep([&] { setPattern(before); }, [&] { return !w.session.isRefining(); });
        }
    }
    printWaits("wall chosen in the selector", walls);
    printEachHold(walls);
    printWaits("tile dropped on a strip wall", drops);
    printEachHold(drops);
    printWaits("pattern to the diagonal", diagonal);
    printEachHold(diagonal);
}

// The first photo of a fresh window, started once the 3D view shows its scene: the time to the
// photo window's first paint after "Снять" and what holds the thread until the render runs and
// for two seconds after.
void measurePhotoStart(int runs)
{
    std::vector<WaitsFigures> photo;
    for (int r = 0; r < runs; ++r) {
        WaitsWindow w;
        w.window->openPhoto();
        measureWaitsStep([] {}, [&] { return w.sceneShown(); });
        ui::PhotoWindow* window = w.window->photoWindow;
        photo.push_back(measureWaitsStep([&] { window->shoot(); }, [&] { return window->isRendering(); }, 2000));
        window->stopRender();
        if (window->renderer) window->renderer->abort(), window->renderer->wait();
    }
    printWaits("first photo start", photo);
    printEachHold(photo);
}

// The theme switched back and forth on the plan alone, for profiling the switch.
void measureThemeSwitches(int runs)
{
    WaitsWindow w;
    std::vector<WaitsFigures> theme;
    for (int r = 0; r < runs; ++r)
        theme.push_back(measureWaitsStep([&] { w.window->applyTheme(r % 2 == 0 ? 2 : 1); }, [] { return true; }));
    printWaits("theme switch alone", theme);
}

// The saved bathroom opened again by a click on its card in the start page's recent list, up to
// the work area showing its room.
void measureReopen(int runs)
{
    WaitsWindow w;
    const std::string path = w.folder.file("bath.qor");
    // A second file, listed below the first, whose floor no layout of this process has laid.
    const std::string lower = w.folder.file("bath-lower.qor");
    std::string error;
    model::SurfaceFinish& floor = w.session.project.rooms.front().finishes.at(model::floorKey());
    const model::SurfaceFinish kept = floor;
    floor.jointFromSku = false;
    floor.params.joint = 2.0417;
    const bool savedLower = w.session.save(lower, error);
    floor = kept;
    if (!savedLower || !w.session.save(path, error)) {
        std::printf("reopen: not saved: %s\n", error.c_str());
        return;
    }
    w.window->addRecent(QString::fromStdString(lower));
    w.window->addRecent(QString::fromStdString(path));
    const std::size_t rooms = w.session.project.rooms.size();
    // Back to the start page, a while on it (until its warm-up ends, when asked), and a click on the
    // card at that place in the list; nothing when the list has no such card.
    const auto openCard = [&](int at, bool untilWarm) -> std::optional<WaitsFigures> {
        w.session.closeProject();
        w.window->workspace->reset();
        w.window->refreshRecent();
        measureWaitsStep([] {}, [&] { return !untilWarm || !w.session.isWarming(); });
        QListWidget* recent = w.window->welcome->recentList();
        QListWidgetItem* card = recent->count() > at ? recent->item(at) : nullptr;
        if (!card) return std::nullopt;
        return measureWaitsStep([&] { Q_EMIT recent->itemClicked(card); }, [&] {
            return w.session.projectOpen && w.session.project.rooms.size() == rooms &&
                   w.window->rootStack->currentWidget() == w.window->holst && !w.window->workspace->roomId.empty();
        });
    };
    // The lower card first, as the session's first opening of that file.
    if (const std::optional<WaitsFigures> lowerCard = openCard(1, true))
        printWaits("the lower card, its first opening", {*lowerCard});
    std::vector<WaitsFigures> reopen;
    for (int r = 0; r < runs; ++r) {
        const std::optional<WaitsFigures> figures = openCard(0, false);
        if (!figures) {
            std::printf("reopen: no recent card\n");
            return;
        }
        reopen.push_back(*figures);
    }
    printWaits("reopen from the recent list", reopen);
    printEachHold(reopen);
}

}  // namespace

int main(int argc, char** argv)
{
    // The driver's shader cache starts empty, as on a machine that never ran the program: the first
    // run of a group meets it so, the runs after it find what the first left. QOR_WAITS_SHADER_CACHE
    // names a folder to use as it is instead, for the figures of a later start on the machine.
    std::optional<qor::gltest::ShaderCacheFolder> shaderCache;
    if (qEnvironmentVariableIsSet("QOR_WAITS_SHADER_CACHE"))
        qputenv("MESA_SHADER_CACHE_DIR", qgetenv("QOR_WAITS_SHADER_CACHE"));
    else
        shaderCache.emplace();
    viewport::installDefaultGlFormat();
    WaitsApplication app(argc, argv);
    // Without a display Qt has no OpenGL widget and crashes flushing the window's first paint.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "window_waits_bench: needs a display with OpenGL: scripts/run-with-display %s\n", argv[0]);
        return 1;
    }
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    desktop::viewportFactory() = desktop::makeViewport;
    // window_waits_bench [runs] [3d|starts|orbit|dialog|window|edits|photo|reopen|theme|first] [data folder]:
    // three runs of every group but "theme" (the switch alone, for profiling) and "first" (one first
    // visit, which "starts" runs in processes of their own) over the reference bathroom unless told.
    int runs = 3;
    if (argc > 1) {
        const std::string text = argv[1];
        std::from_chars(text.data(), text.data() + text.size(), runs);
        runs = std::clamp(runs, 1, 100);
    }
    const std::string only = argc > 2 ? argv[2] : "";
    if (argc > 3) waitsDataDir = argv[3];
    if (only == "first") {
        measureFirstStart();
        return 0;
    }
    if (only.empty() || only == "starts") measureStarts(runs, argv[0], waitsDataDir);
    // The demo project's catalogue pictures make the 3D view draw textured variants of its
    // programs that the reference bathroom has none of: the default run starts over both.
    if (only.empty() && waitsDataDir.empty()) measureStarts(runs, argv[0], QOR_WAITS_DEMO_DATA);
    if (only.empty() || only == "3d") measureTab3D(runs);
    if (only.empty() || only == "orbit") measureOrbit(runs);
    if (only.empty() || only == "dialog") measureDialogOver3D(runs);
    if (only.empty() || only == "window") measureWindowSteps(runs);
    if (only.empty() || only == "edits") measureEditSteps(runs);
    if (only.empty() || only == "photo") measurePhotoStart(runs);
    if (only.empty() || only == "reopen") measureReopen(runs);
    if (only == "theme") measureThemeSwitches(runs);
    return 0;
}
