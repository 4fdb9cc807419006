// Random but valid use of the main window over the demo project: clicks, drags and double clicks on
// whatever the window shows, clicks, orbits, pans and wheel turns in the OpenGL 3D view, keys, undo
// and redo, tool and tab switches. After every step the project reads back from its JSON; at the end
// undo goes back to the first project exactly. A step whose GUI thread works for over 2 seconds of
// processor time, or that has not ended after 30 seconds, ends the program with the seed and the step
// printed. The run has a fixed seed and is bounded by time: 30 seconds, five
// minutes under QOR_TEST_LONG=1 (set by `make sanitize`). It needs a display with OpenGL and runs as
// the random_use test under scripts/run-with-display.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <execinfo.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QTimer>
#include <QWheelEvent>

#include "base/json_io.h"
#include "model/project.h"
#include "time_scale.h"
#include "ui/event_wait.h"
#include "ui/plan/plan_view.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/viewport_widget.h"
#include "demo_window_fixture.h"

namespace qor::ui::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t kSeed = 20261219;
constexpr std::chrono::seconds kShortRun{30};
constexpr std::chrono::seconds kLongRun{300};
constexpr std::chrono::milliseconds kHang{2000 * kTestTimeScale};
constexpr std::chrono::milliseconds kStuck{30000 * kTestTimeScale};

std::string projectText(const desktop::Session& session)
{
    return model::compactJsonText(model::writeProjectJson(session.project));
}

/// The time the 3D view spends drawing, from its paint event to the swap of the frame: under Mesa's
/// software renderer a frame of a loaded machine can take seconds, which is the driver's pace and not
/// a hang of the program. Read by the hang watch's thread.
class DrawClock : public QObject {
public:
    explicit DrawClock(viewport::ViewportWidget* view) : view_(view)
    {
        view->installEventFilter(this);
        QObject::connect(view, &QOpenGLWidget::frameSwapped, this, [this] { finish(); });
    }
    /// The drawing time so far, with a frame being drawn counted up to now, and the slices the view
    /// draws between its paints counted as drawing too.
    Clock::duration spent() const
    {
        const Clock::rep since = since_.load();
        const std::int64_t slice = view_->sliceSince();
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return Clock::duration(spent_.load()) +
               (since ? Clock::now().time_since_epoch() - Clock::duration(since) : Clock::duration::zero()) +
               std::chrono::duration_cast<Clock::duration>(
                   std::chrono::nanoseconds(view_->sliceNanos() + (slice ? now - slice : 0)));
    }
    /// How long the frame being drawn has taken so far; zero when none is being drawn.
    Clock::duration open() const
    {
        const Clock::rep since = since_.load();
        return since ? Clock::now().time_since_epoch() - Clock::duration(since) : Clock::duration::zero();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            finish();
            since_ = Clock::now().time_since_epoch().count();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish()
    {
        if (const Clock::rep since = since_.exchange(0))
            spent_ += (Clock::now().time_since_epoch() - Clock::duration(since)).count();
    }
    const viewport::ViewportWidget* view_;
    std::atomic<Clock::rep> spent_{0};
    std::atomic<Clock::rep> since_{0};  ///< start of the frame being drawn, 0 when none is
};

/// Writes the calling thread's stack to stderr: sent to the GUI thread when a step hangs, so the log
/// tells where it stood (a driver's frame, a wait on a worker, the program's own loop).
void printStack(int)
{
    void* frames[64];
    const int n = backtrace(frames, 64);
    static constexpr char kHead[] = "stack of the GUI thread:\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kHead, sizeof kHead - 1);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
}

/// Where a debugger is installed, the stacks of every thread of this program, the software
/// renderer's included: a hang in a frame waits on threads the GUI thread's own stack does not show.
/// Then the instructions around each thread's position, since a renderer thread looping in compiled
/// shader code has no stack to read, only its loop.
void printEveryStack()
{
    if (access("/usr/bin/gdb", X_OK) != 0) return;
    const std::string command = "/usr/bin/gdb -p " + std::to_string(getpid()) +
                                " -batch -nx -ex 'thread apply all bt' -ex 'thread apply all x/64i $pc-96' 1>&2 2>/dev/null";
    [[maybe_unused]] const int ran = std::system(command.c_str());
}

/// Ends the program with the seed and step when a step's own work, its 3D drawing left out, takes more
/// than kHang of the GUI thread's processor time, or the whole step longer than kStuck: a hang never
/// returns to the test to fail it. The work is counted in processor time because on a loaded machine
/// (ctest -j on two cores) a thread waits for a core for seconds while doing nothing wrong; a loop that
/// never ends still spends processor time, and a wait that never ends meets kStuck. Before it ends the
/// program it has the GUI thread print its stack, then every thread's where a debugger is installed.
class HangWatch {
public:
    explicit HangWatch(const DrawClock& draw)
        : draw_(draw)
        , gui_(pthread_self())
        , thread_([this] { watch(); })
    {
        if (pthread_getcpuclockid(gui_, &guiClock_) != 0) guiClock_ = CLOCK_MONOTONIC;
        // backtrace loads its unwinder on first use, which a signal handler must not be the one to do.
        void* warm[1];
        backtrace(warm, 1);
        std::signal(SIGUSR2, printStack);
    }
    ~HangWatch()
    {
        done_ = true;
        thread_.join();
    }
    void step(int n)
    {
        step_ = -1;
        began_ = Clock::now().time_since_epoch().count();
        workedBefore_ = guiTime().count();
        drawnBefore_ = draw_.spent().count();
        step_ = n;
    }

private:
    /// The processor time the GUI thread has used so far.
    Clock::duration guiTime() const
    {
        timespec t{};
        clock_gettime(guiClock_, &t);
        return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(t.tv_sec) +
                                                           std::chrono::nanoseconds(t.tv_nsec));
    }
    void watch()
    {
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (step_ < 0) continue;
            const Clock::duration busy = Clock::now().time_since_epoch() - Clock::duration(began_.load());
            const Clock::duration worked = guiTime() - Clock::duration(workedBefore_.load());
            const Clock::duration drawing = draw_.spent() - Clock::duration(drawnBefore_.load());
            if (worked - drawing > kHang || busy > kStuck) {
                const auto ms = [](Clock::duration d) {
                    return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
                };
                // A frame begun but never swapped counts as drawing: say how much of it is that one.
                std::fprintf(stderr,
                             "random use hangs: seed %u, step %d (%lld ms, %lld ms of processor time on the GUI "
                             "thread, %lld ms drawing 3D, %lld ms of those in a frame not yet swapped)\n",
                             kSeed, step_.load(), ms(busy), ms(worked), ms(drawing), ms(draw_.open()));
                pthread_kill(gui_, SIGUSR2);
                std::this_thread::sleep_for(std::chrono::seconds(1));
                printEveryStack();
                std::abort();
            }
        }
    }
    const DrawClock& draw_;
    const pthread_t gui_;
    clockid_t guiClock_ = CLOCK_MONOTONIC;
    std::atomic<bool> done_{false};
    std::atomic<int> step_{-1};
    std::atomic<Clock::rep> began_{0};
    std::atomic<Clock::rep> workedBefore_{0};
    std::atomic<Clock::rep> drawnBefore_{0};
    std::thread thread_;
};

/// Sends a mouse event of the button (the left one unless given) to the widget at its local point.
void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton which = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(which);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : which;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

/// A press, moves in a few steps and a release of the button from a to b.
void drag(QWidget* target, QPoint a, QPoint b, Qt::MouseButton which)
{
    mouse(target, QEvent::MouseButtonPress, a, which);
    for (int i = 1; i <= 3; ++i) mouse(target, QEvent::MouseMove, a + (b - a) * i / 3, which);
    mouse(target, QEvent::MouseButtonRelease, b, which);
}

/// One random input to the 3D view: a click that picks, an orbit, a pan or a wheel turn.
std::string random3DStep(QWidget* view, std::mt19937& random)
{
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const QPoint a(pick(view->width()), pick(view->height()));
    const QPoint b(pick(view->width()), pick(view->height()));
    switch (pick(5)) {
    case 0:
        mouse(view, QEvent::MouseButtonPress, a);
        mouse(view, QEvent::MouseButtonRelease, a);
        return "3D click";
    case 1: drag(view, a, b, Qt::LeftButton); return "3D drag";
    case 2: drag(view, a, b, Qt::RightButton); return "3D pan";
    case 3: drag(view, a, b, Qt::MiddleButton); return "3D middle drag";
    default: {
        QWheelEvent wheel(QPointF(a), QPointF(view->mapToGlobal(a)), QPoint(), QPoint(0, pick(2) ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        return "3D wheel";
    }
    }
}

void key(QWidget* target, Qt::Key k)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, k, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

/// Cancels with Escape, as a user can, a drag that a list or the catalogue started from the run's
/// input: Qt runs it in a loop of its own that only the system's mouse would end, and synthetic
/// input sent before that loop cannot reach it.
void cancelDragsSoon()
{
    QTimer::singleShot(200, qApp, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->findChildren<QDrag*>().isEmpty()) continue;
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(top, &escape);
            return;
        }
    });
}

/// One random input to the window: what it was, for the failure message.
std::string randomStep(MainWindow& window, QWidget* view3d, std::mt19937& random)
{
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // On the 3D tab most input goes to the 3D view.
    if (view3d->isVisible() && pick(3) != 0) return random3DStep(view3d, random);
    // Most input goes to the plan, where it edits; the rest anywhere in the window.
    QWidget* area = window.planView && window.planView->isVisible() && pick(4) != 0
                        ? static_cast<QWidget*>(window.planView)
                        : &window;
    const QPoint a(pick(area->width()), pick(area->height()));
    const QPoint b(pick(area->width()), pick(area->height()));
    QWidget* target = area->childAt(a) ? area->childAt(a) : area;
    const QPoint local = target->mapFrom(area, a);
    switch (pick(8)) {
    case 0:
        mouse(target, QEvent::MouseButtonPress, local);
        mouse(target, QEvent::MouseButtonRelease, local);
        return "click";
    case 1:
        mouse(target, QEvent::MouseButtonPress, local);
        mouse(target, QEvent::MouseButtonRelease, local);
        mouse(target, QEvent::MouseButtonDblClick, local);
        mouse(target, QEvent::MouseButtonRelease, local);
        return "double click";
    case 2:
        cancelDragsSoon();
        mouse(target, QEvent::MouseButtonPress, local);
        mouse(target, QEvent::MouseMove, (local + target->mapFrom(area, b)) / 2);
        mouse(target, QEvent::MouseMove, target->mapFrom(area, b));
        mouse(target, QEvent::MouseButtonRelease, target->mapFrom(area, b));
        return "drag";
    case 3: {
        static const Qt::Key keys[] = {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right,
                                       Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Return, Qt::Key_Tab,
                                       Qt::Key_Plus,   Qt::Key_Minus,  Qt::Key_Space};
        key(target, keys[pick(static_cast<int>(std::size(keys)))]);
        return "key";
    }
    case 4: window.undoAction->trigger(); return "undo";
    case 5: window.redoAction->trigger(); return "redo";
    case 6: window.startTool(pick(Light + 1)); return "tool";
    default: window.setTab(pick(5)); return "tab";
    }
}

/// Whether the project read from its JSON writes the same JSON again.
bool readsBack(const std::string& text)
{
    nlohmann::json parsed;
    std::string error;
    if (!model::parseJsonText(text, parsed, error)) return false;
    const nlohmann::json once = model::writeProjectJson(model::readProjectJson(parsed));
    return model::writeProjectJson(model::readProjectJson(once)) == once;
}

class RandomUse : public DemoWindowTest {};

TEST_F(RandomUse, TheWindowSurvivesRandomInputAndUndoesToTheStart)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs OpenGL: runs as the random_use test under scripts/run-with-display";
    MainWindow& w = makeOnDemo();
    ASSERT_NE(gpu, nullptr);
    ASSERT_TRUE(w.planView->isVisible()) << "the work area shows the demo project";
    // The 3D view's first showing compiles its shaders, which takes longer than a step may: it is
    // made ready before the run.
    ASSERT_TRUE(showScene(w));
    w.setTab(0);
    QApplication::processEvents();
    std::string start = projectText(session);
    std::string projectId = session.project.id;
    int baselines = 1;
    // Questions and menus a step opens are answered "no" so that no step waits for a person.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    dismiss.start(50);
    const auto undoToStart = [&](int step) {
        while (session.undo()) {
        }
        EXPECT_TRUE(projectText(session) == start) << "undo did not reach the start; seed " << kSeed << ", step "
                                                   << step << ", " << baselines << " projects";
    };
    std::mt19937 random(kSeed);
    const bool longRun = std::getenv("QOR_TEST_LONG") != nullptr;
    const Clock::time_point began = Clock::now();
    const DrawClock draw(gpu->view);
    HangWatch watch(draw);
    const Clock::duration bound = longRun ? kLongRun : kShortRun;
    int step = 0;
    for (; Clock::now() - began < bound; ++step) {
        // The history keeps a bounded number of steps: go back to the start before undo could no
        // longer reach it, and go on from there.
        if (session.history->undoCount() + 1 >= desktop::Session::kUndoSteps) undoToStart(step);
        watch.step(step);
        const std::string what = randomStep(w, gpu->view, random);
        QApplication::processEvents();
        const std::string text = projectText(session);
        ASSERT_TRUE(readsBack(text)) << "seed " << kSeed << ", step " << step << " (" << what << ")";
        // A closed, new or opened project starts a new history: undo reaches back to its start.
        if (!session.projectOpen) w.openDemoProject();
        if (!session.projectOpen || session.project.id != projectId) {
            start = projectText(session);
            projectId = session.project.id;
            ++baselines;
        }
    }
    watch.step(-1);
    undoToStart(step);
    std::printf("random use: seed %u, %d steps, %d projects\n", kSeed, step, baselines);
}

}  // namespace
}  // namespace qor::ui::testing
