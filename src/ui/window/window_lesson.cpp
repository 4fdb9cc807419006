// "Обучение: первый проект": a fresh project, the coach told where each step's target stands and
// what the user has done, re-checks after every change that can finish a step, and the outcome.

#include <QSettings>
#include <QStackedWidget>

#include "desktop/session/session.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/welcome/coach.h"
#include "ui/window/main_window.h"
#include "ui/workspace/assistant.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The widget's rectangle in the window; empty when it is missing or hidden.
QRect rectIn(QWidget* window, const QWidget* widget)
{
    // isVisible is also false when a parent is hidden, so a widget on a stack page that is not in
    // front gives an empty rectangle.
    if (!widget || !widget->isVisible()) return {};
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

}  // namespace

// Answers in the main window's coordinates. An empty rectangle means the target cannot be pointed
// at now: its widget is not made, is hidden, or sits in a closed panel.
QRect MainWindow::lessonTargetRect(desktop::LessonTarget target) const
{
    using desktop::LessonTarget;
    // rectIn takes a non-const window, while this method is const; the pointer serves for mapping
    // coordinates and for nothing else.
    auto* self = const_cast<MainWindow*>(this);
    switch (target) {
    case LessonTarget::WallTool:
    case LessonTarget::DoorTool: {
        // The wall tool is number 1 here and in currentLessonFacts; the two must agree, or the
        // coach would point at one tool and check another.
        QAction* action = toolAction(target == LessonTarget::WallTool ? 1 : 2);
        return action && toolStrip ? rectIn(self, toolStrip->widgetForAction(action)) : QRect();
    }
    case LessonTarget::Plan: return rectIn(self, planView);
    case LessonTarget::CatalogTab:
        return holst->rail(HolstFrame::Side::Left) ? rectIn(self, holst->rail(HolstFrame::Side::Left)->button(QStringLiteral("catalog")))
                                                   : QRect();
    case LessonTarget::CatalogPanel:
        return holst->isOpen(HolstFrame::Side::Left) ? rectIn(self, leftStack) : QRect();
    case LessonTarget::Tab3D:
    case LessonTarget::EstimateTab:
    case LessonTarget::SheetsTab: {
        if (!tabs || !tabs->isVisible()) return {};
        // These positions follow the tab order that onTabChanged also relies on: 2 for 3D, 3 for
        // the sheets, 4 for the estimate.
        const int index = target == LessonTarget::Tab3D ? 2 : target == LessonTarget::EstimateTab ? 4 : 3;
        // tabRect counts from the tab bar's own corner. A tab at x 200 in a bar that starts at x
        // 300 of the window comes out at x 500.
        return tabs->tabRect(index).translated(tabs->mapTo(self, QPoint(0, 0)));
    }
    case LessonTarget::LogoButton:
        return topBar ? rectIn(self, topBar->findChild<BrandButton*>()) : QRect();
    default: return {};
    }
}

desktop::LessonFacts MainWindow::currentLessonFacts() const
{
    desktop::LessonFacts facts;
    // With no project open the project's facts keep their defaults, while the tab, tool and panel
    // below are still filled in.
    if (session.projectOpen) facts = desktop::lessonFacts(session.project);
    facts.tab = currentTab();
    facts.wallTool = workspace->tool == 1;
    // The left stack keeps its page while the panel is closed, so page 1 alone does not mean that
    // the catalogue is in view.
    facts.catalogOpen = holst->isOpen(HolstFrame::Side::Left) && leftStack && leftStack->currentIndex() == 1;
    return facts;
}

// The coach holds no copy of the window's state: it asks through these callbacks whenever it needs
// a rectangle or the facts.
void MainWindow::makeCoach()
{
    coach = new Coach(this);
    coach->targetRect = [this](desktop::LessonTarget target) { return lessonTargetRect(target); };
    coach->facts = [this] { return currentLessonFacts(); };
    coach->canvasArea = [this] {
        const int step = Theme::instance().metrics().lessonStep;
        const QRect area = rectIn(this, viewStack);
        // A hidden view stack passes its empty rectangle on as it is. Otherwise one step is cut
        // from the top and the bottom: with a step of 20, a height of 600 becomes 560.
        return area.isEmpty() ? area : area.adjusted(0, step, 0, -step);
    };
    // Queued, so a check runs after the code that emitted the signal has returned to the event
    // loop, and reads the facts once the change is complete.
    const auto queued = Qt::QueuedConnection;
    connect(workspace, &Workspace::documentChanged, coach, &Coach::checkStep, queued);
    connect(workspace, &Workspace::toolChanged, coach, &Coach::checkStep, queued);
    if (tabs) connect(tabs, &QTabBar::currentChanged, coach, &Coach::checkStep, queued);
    connect(holst, &HolstFrame::openChanged, coach, &Coach::checkStep, queued);
    if (panelSwitch) connect(panelSwitch, &Segmented::changed, coach, &Coach::checkStep, queued);
    connect(coach, &Coach::finished, this, [this](bool completed) {
        QSettings().setValue(QStringLiteral("lesson/firstProject"), completed ? "done" : "skipped");
        updateAssistantHold();
    });
}

void MainWindow::startLesson()
{
    // Comes first because newProject replaces the session's project without asking; a refusal
    // leaves everything as it was.
    if (!confirmLeaveProject(trq("Начать урок"))) return;
    newProject(trq("Мой первый проект"));
    // newProject ends by starting tool 1, the wall tool. Tool 0 has to follow it, or the lesson
    // would begin with that tool already taken.
    startTool(0);
    showPanel(false);
    // One coach serves every later lesson too; making it again would connect the signals a second
    // time.
    if (!coach) makeCoach();
    if (assistant) assistant->setSuppressed(true);
    coach->start();
}

}  // namespace qor::ui
