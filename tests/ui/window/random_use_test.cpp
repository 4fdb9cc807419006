// Random but valid use of the main window over the demo project: clicks, drags and double clicks on
// whatever the window shows, keys, undo and redo, tool and tab switches. After every step the
// project reads back from its JSON; at the end undo goes back to the first project exactly. A step
// stuck for over 2 seconds ends the program with the seed and the step printed. The run is bounded
// by a step count with a fixed seed (a few seconds); QOR_TEST_LONG=1 (set by `make sanitize`) runs
// five minutes.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "base/json_io.h"
#include "model/project.h"
#include "time_scale.h"
#include "ui/plan/plan_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t kSeed = 20261219;
constexpr int kShortSteps = 1500;
constexpr std::chrono::seconds kLongRun{300};
constexpr std::chrono::milliseconds kHang{2000 * kTestTimeScale};

std::string projectText(const desktop::Session& session)
{
    return model::compactJsonText(model::writeProjectJson(session.project));
}

/// Ends the program with the seed and step when a step runs longer than kHang: a hang never returns
/// to the test to fail it.
class HangWatch {
public:
    HangWatch()
        : thread_([this] { watch(); })
    {
    }
    ~HangWatch()
    {
        done_ = true;
        thread_.join();
    }
    void step(int n) { step_ = n, began_ = Clock::now().time_since_epoch().count(); }

private:
    void watch()
    {
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const Clock::duration busy = Clock::now().time_since_epoch() - Clock::duration(began_.load());
            if (step_ >= 0 && busy > kHang) {
                std::fprintf(stderr, "random use hangs: seed %u, step %d\n", kSeed, step_.load());
                std::abort();
            }
        }
    }
    std::atomic<bool> done_{false};
    std::atomic<int> step_{-1};
    std::atomic<Clock::rep> began_{0};
    std::thread thread_;
};

/// Sends a mouse event of the left button to the widget at its local point.
void mouse(QWidget* target, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void key(QWidget* target, Qt::Key k)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, k, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

/// One random input to the window: what it was, for the failure message.
std::string randomStep(MainWindow& window, std::mt19937& random)
{
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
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
    default: window.setTab(pick(4)); return "tab";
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

class RandomUse : public WindowTest {};

TEST_F(RandomUse, TheWindowSurvivesRandomInputAndUndoesToTheStart)
{
    MainWindow& w = make();
    session.openDemoProject();
    w.workspace->reset();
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
    HangWatch watch;
    for (int step = 0; longRun ? Clock::now() - began < kLongRun : step < kShortSteps; ++step) {
        // The history keeps a bounded number of steps: go back to the start before undo could no
        // longer reach it, and go on from there.
        if (session.history->undoCount() + 1 >= desktop::Session::kUndoSteps) undoToStart(step);
        watch.step(step);
        const std::string what = randomStep(w, random);
        QApplication::processEvents();
        const std::string text = projectText(session);
        ASSERT_TRUE(readsBack(text)) << "seed " << kSeed << ", step " << step << " (" << what << ")";
        // A closed, new or opened project starts a new history: undo reaches back to its start.
        if (!session.projectOpen) {
            session.openDemoProject();
            w.workspace->reset();
        }
        if (!session.projectOpen || session.project.id != projectId) {
            start = projectText(session);
            projectId = session.project.id;
            ++baselines;
        }
    }
    watch.step(-1);
    undoToStart(-1);
}

}  // namespace
}  // namespace qor::ui::testing
