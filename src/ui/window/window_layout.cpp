// What arranges the window rather than the project: the colour theme, the work tabs, the left
// panel per tab, the document layout of the sheets and estimate, and the compact forms below
// 1900 px.

#include <QAction>
#include <QLabel>
#include <QResizeEvent>
#include <QSettings>
#include <QStackedWidget>

#include "desktop/session/session.h"
#include "ui/editors/variants.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/properties/property_panel.h"
#include "ui/view3d/viewport.h"
#include "ui/views/sheets_view.h"
#include "ui/window/main_window.h"
#include "ui/window/project_tray.h"
#include "ui/workspace/assistant.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Turning a tab goes through onTabChanged: it stores whether the left panel was open on the page
// being left, turns the view stack, then sets the document layout for tabs 3 and 4 and refreshes
// the tool strip and status line. Tab 2 goes on to refresh the 3D scene and bring the current room
// into view. A theme choice reaches the Theme instance, the settings and the menu's check mark
// together. Resizing refits the bars and switches their compact forms.
void MainWindow::applyTabLayout()
{
    if (rootStack->currentWidget() != holst) return;
    holst->setDocumentMode(currentTab() == 3 || currentTab() == 4);
}

void MainWindow::applyTheme(int choice)
{
    Theme::instance().apply(choice);
    // A choice other than 1 or 2 counts as the system theme, here and for the menu action checked
    // below.
    const char* stored = choice == 2 ? "dark" : choice == 1 ? "light" : "system";
    QSettings().setValue(QStringLiteral("theme"), QLatin1String(stored));
    (choice == 2 ? themeDarkAction : choice == 1 ? themeLightAction : themeSystemAction)->setChecked(true);
    updateTitle();
}

void MainWindow::setTab(int tab)
{
    // On the start page the request is dropped. Asking for the tab already in front emits no
    // currentChanged.
    if (tabs && rootStack->currentWidget() == holst) tabs->setCurrentIndex(tab);
}

int MainWindow::currentTab() const { return tabs ? tabs->currentIndex() : 0; }

void MainWindow::restoreLeftPanel(int left, int entered)
{
    // Read before setOpen below changes it. An empty stack reports -1 and has no state to keep. A
    // tab with no entry yet is entered with the panel closed: leaving 0 with the panel open stores
    // true for 0, and a first visit to 3 closes it.
    if (left >= 0) leftPanelOpenByTab[left] = holst->isOpen(HolstFrame::Side::Left);
    const auto stored = leftPanelOpenByTab.find(entered);
    holst->setOpen(HolstFrame::Side::Left, stored != leftPanelOpenByTab.end() && stored->second);
}

void MainWindow::setDocumentLayout(bool on)
{
    holst->setDocumentMode(on);
    if (projectTray) projectTray->setAllowed(!on);
}

void MainWindow::onTabChanged(int tab)
{
    // Must come before the stack turns: its current index still names the tab being left. After
    // the turn both arguments would be the same tab.
    restoreLeftPanel(viewStack->currentIndex(), tab);
    viewStack->setCurrentIndex(tab);
    if (inspector) inspector->setView3d(tab == 2);
    setDocumentLayout(tab == 3 || tab == 4);
    updateToolStrip();
    hideContextBar();
    clearStatus();
    if (snapBar) {
        updateTitle();
        updateStatusPills();
    }
    if (tab == 3 && sheetsView && sheetsView->isOfferShown()) Q_EMIT sheetsView->offerOpened();
    if (tab != 2) return;
    // The 3D view's first paint and its scene's upload hold the event loop.
    tabs->settle();
    if (!viewport) return;
    refresh3D(false);
    viewport->widget()->setFocus(Qt::OtherFocusReason);
    // A single room needs no focusing, and coming back with the same room as last time does not
    // call focusRoom again.
    if (session.projectOpen && session.project.rooms.size() > 1 && !workspace->roomId.empty()
        && workspace->roomId != last3DRoom) {
        last3DRoom = workspace->roomId;
        viewport->focusRoom(last3DRoom);
    }
    if (!shown3D) {
        // The view's own navigation hints come first on the first visit.
        if (assistant && assistant->isShowing()) {
            assistant->setSuppressed(true);
            assistant->setSuppressed(false);
        }
        shown3D = true;
        viewport->pokeNavigation();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitStatusBar();
    fitToolStrip();
    // 1899 px is compact, 1900 px is not.
    const bool compact = width() < 1900;
    if (hintLabel) hintLabel->setVisible(!compact);
    if (variantBar) variantBar->setCompact(compact);
    fitTopBar();
    // The title is redone here just when the width crosses the limit. An old size that is not
    // valid has width -1 and counts as compact, so a first resize to 1900 px or more updates the
    // title too.
    if (compact != (event->oldSize().width() < 1900) && titleLabel) updateTitle();
}

}  // namespace qor::ui
