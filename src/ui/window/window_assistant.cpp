// The assistant bar in the window: made over the view stack, told of projects, tabs, the offer and
// the overlays below it, and the window operations its buttons ask for.

#include <QAction>
#include <QStackedWidget>

#include "desktop/session/session.h"
#include "ui/kit/holst_frame.h"
#include "ui/plan/plan_view.h"
#include "ui/views/sheets_view.h"
#include "ui/welcome/coach.h"
#include "ui/window/brush_chip.h"
#include "ui/window/main_window.h"
#include "ui/window/project_tray.h"
#include "ui/workspace/assistant.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Creates the assistant over the view stack and keeps its place and visibility in step with the
// window. Changes of the overlays lead to placeAssistant, tab changes to updateAssistantHold, and
// the assistant's own requests come back as command strings to runAssistantAction. It must run
// after buildCentral, which makes the view stack and the canvas frame used here.
void MainWindow::buildAssistant()
{
    assistant = new Assistant(workspace, viewStack);
    connect(assistant, &Assistant::uiAction, this, &MainWindow::runAssistantAction);
    connect(workspace, &Workspace::projectChanged, assistant, &Assistant::refresh);
    if (assistantCheck) {
        // The check is set before toggled is connected, so showing the stored state does not call
        // setEnabled.
        assistantCheck->setChecked(assistant->suggestionsEnabled());
        connect(assistantCheck, &QAction::toggled, assistant, &Assistant::setEnabled);
    }
    if (sheetsView) {
        connect(sheetsView, &SheetsView::offerOpened, assistant,
                [this] { assistant->onEvent(static_cast<int>(session.offerShots.size())); });
    }
    connect(viewStack, &QStackedWidget::currentChanged, this, &MainWindow::updateAssistantHold);
    connect(holst, &HolstFrame::occlusionChanged, this, &MainWindow::placeAssistant);
    if (projectTray) connect(projectTray, &ProjectTray::changed, this, &MainWindow::placeAssistant);
    connect(workspace, &Workspace::brushChanged, this, &MainWindow::placeAssistant);
    // The signals report later changes only, so the first placement and hold are worked out here.
    placeAssistant();
    updateAssistantHold();
}

void MainWindow::placeAssistant()
{
    if (!assistant) return;
    const int tray = projectTray ? projectTray->occupiedHeight() : 0;
    // Above the tray, the brush chip and a plan's scale bar when that stands over them.
    const PlanView* canvas = canvasOfTab();
    const int scale = canvas ? canvas->scaleBarRise() : 0;
    // The heights add up because the overlays stand on one another: a tray of 40, a chip of 30 and
    // a scale bar rise of 20 give an inset of 90.
    assistant->setBottomInset(tray + (brushChip ? brushChip->occupiedHeight() : 0) + scale);
    assistant->setSideInsets(0, holst->occlusion().right());
}

void MainWindow::updateAssistantHold()
{
    if (!assistant) return;
    const int tab = viewStack->currentIndex();
    // Tabs 3 and 4 are the sheets and the estimate, in the order buildCentral fills the stack.
    assistant->setSuppressed(tab == 3 || tab == 4 || (coach && coach->running()));
}

void MainWindow::runAssistantAction(const QString& command)
{
    static const std::pair<const char*, int> kTools[] = {{"wall", 1}, {"niche", 6}, {"box", 4}, {"shower", 7}};
    if (command.startsWith(QLatin1String("tool:"))) {
        // Five characters are the length of the prefix: "tool:niche" leaves "niche", which starts
        // tool 6. A word not in the table starts nothing.
        const QString word = command.mid(5);
        for (const auto& [name, id] : kTools)
            if (word == QLatin1String(name)) startTool(id);
    } else if (command == QLatin1String("photo")) {
        setTab(2);
        // Triggering the action takes the same path as its shortcut, and a disabled action stays
        // without effect.
        if (photoAction) photoAction->trigger();
    } else if (command == QLatin1String("shot3d")) {
        setTab(3);
        grab3DFrame();
    } else if (command == QLatin1String("wizard:template")) {
        refreshRecent();
    }
}

}  // namespace qor::ui
