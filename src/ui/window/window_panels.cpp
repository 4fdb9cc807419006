// The downloads window and the settings window, each made once at its first request, with the
// settings window's requests answered by the main window; and the own-pattern editor, one at a time.

#include <QSettings>

#include "desktop/session/session.h"
#include "ui/view3d/viewport.h"
#include "ui/cloud/update_settings.h"
#include "ui/editors/pattern_editor.h"
#include "ui/offer/offer_view.h"
#include "ui/panels/downloads_window.h"
#include "ui/panels/settings_window.h"
#include "ui/views/sheets_view.h"
#include "ui/window/main_window.h"
#include "ui/workspace/assistant.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Opens the auxiliary windows as children of the main window. The downloads and settings windows
// are kept and shown again on later requests, while the pattern editor is made anew each time. The
// settings window reports choices by signals, and the handlers connected in showSettings store
// them or pass them to the assistant, the 3D view, the session or another window.
void MainWindow::openDownloads(const QString& tab)
{
    if (!downloadsWindow) downloadsWindow = new DownloadsWindow(workspace, this);
    downloadsWindow->showTab(tab);
}

void MainWindow::showSettings(int page)
{
    // The connections belong inside this branch: made on every opening, they would run each
    // handler several times for one signal.
    if (!settingsWindow) {
        settingsWindow = new SettingsWindow(workspace, this);
        SettingsWindow* w = settingsWindow;
        connect(w, &SettingsWindow::themeChosen, this, &MainWindow::applyTheme);
        // The choice is stored even when there is no assistant bar to switch.
        connect(w, &SettingsWindow::assistantToggled, this, [this](bool on) {
            if (assistant) assistant->setEnabled(on);
            QSettings().setValue(QStringLiteral("assistant/enabled"), on);
        });
        connect(w, &SettingsWindow::simplifyInMotionToggled, this, [this](bool on) {
            if (viewport) viewport->setMotionDraft(on);
        });
        // The session takes the new value before drawingsChanged goes out, so listeners that
        // redraw on the signal find it already set.
        connect(w, &SettingsWindow::sheetTileColorsToggled, this, [this](bool on) {
            QSettings().setValue(QStringLiteral("sheets/tileColors"), on);
            session.setSheetTileColors(on);
            Q_EMIT workspace->drawingsChanged();
        });
        connect(w, &SettingsWindow::updatesRequested, this, [this] { requestUpdateCheck(this); });
        connect(w, &SettingsWindow::installPackageRequested, this, &MainWindow::installPackages);
        connect(w, &SettingsWindow::downloadsRequested, this, [this] { openDownloads({}); });
        connect(w, &SettingsWindow::restartRequested, this, &MainWindow::restartProgram);
        connect(w, &SettingsWindow::salonRequested, this, [this, w] {
            sheetsView->offerView()->salonSettings();
            // Read again after the salon dialog call returns, so that the settings window can show
            // what was changed there.
            w->refresh();
        });
    }
    // A negative page leaves the window on the page it has.
    if (page >= 0) settingsWindow->showPage(page);
    // Done on every opening, since the kept window may have been hidden while settings changed
    // elsewhere, for example the theme from the menu.
    settingsWindow->refresh();
    settingsWindow->show();
    settingsWindow->raise();
    settingsWindow->activateWindow();
}

void MainWindow::openPatternEditor(const std::string& patternId)
{
    if (!session.projectOpen) return;
    // The previous editor is asked to close before another is made. With WA_DeleteOnClose Qt
    // deletes it once the close is accepted, so no code here frees it.
    if (patternEditor) patternEditor->close();
    patternEditor = new PatternEditor(*workspace, patternId, this);
    patternEditor->setAttribute(Qt::WA_DeleteOnClose);
    patternEditor->show();
    patternEditor->raise();
}

}  // namespace qor::ui
