// Leaving a project: the question before unsaved work is left, closing the window with its
// geometry and layout stored, and the restart with the same project.

#include <QApplication>
#include <QCloseEvent>
#include <QSettings>
#include <QStackedWidget>

#include "desktop/present/tile_draft.h"
#include "desktop/session/session.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/typed_text.h"
#include "ui/panels/settings_window.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/window/restart_request.h"

namespace qor::ui {

bool MainWindow::confirmLeaveProject(const QString& action)
{
    // A text typed and not yet confirmed is unsaved work too; one refused stays with its refusal at
    // its field, and the project is not left under it.
    if (!finishTypedText()) return false;
    if (!session.projectOpen || !session.dirty) return true;
    const bool tour = qApp->property("qorTour").toBool();
    const bool ask = !tour || qApp->property("qorTourAsk").toBool();
    if (ask) {
        const int answer = ChromeDialog::askSaveChanges(this, QString::fromStdString(session.project.name), action,
                                                        !session.filePath.empty());
        if (answer == 1) return saveProject(false);
        if (answer != 2) return false;
    }
    session.closeDiscarding();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A long operation on this thread is still on the stack: the window waits for it to end.
    if (workBusy()) return event->ignore();
    // A text typed and not yet confirmed is part of the work the window closes on: one refused stops
    // the close with its refusal at its field, and so does an own tile not saved that the user keeps
    // or whose save is refused. A tile the user leaves stays the draft until the close is certain: a
    // later question may still keep the program open, and the user with it.
    if (!finishTypedText()) return event->ignore();
    if (inspector && !inspector->leaveTileDraft()) {
        showInspector();
        return event->ignore();
    }
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), saveGeometry());
    if (rootStack->currentWidget() == holst) {
        setDocumentLayout(false);
        settings.setValue(QStringLiteral("layout/holst"), saveState(0));
    }
    // A save that fails is told in the banner, and the question below lets the user decide: try
    // again, leave the changes, or stay.
    if (session.projectOpen && session.dirty && !session.filePath.empty()) {
        std::string error;
        if (!session.saveToCurrentFile(error))
            showFileFailure(QString::fromStdString(desktop::saveFailureText(session.filePath, error)), true);
    }
    if (!confirmLeaveProject(trq("Закрыть программу"))) return event->ignore();
    if (inspector) inspector->replaceTileDraft(desktop::TileDraft());
    cancelTransfers();
    session.closeProject();
    event->accept();
}

void MainWindow::restartProgram()
{
    const QString file = QString::fromStdString(session.filePath);
    const QStringList arguments = restartArgumentsFor(QCoreApplication::arguments(), file);
    // The settings window asked for the restart; the question about the project comes without it.
    if (settingsWindow) settingsWindow->hide();
    if (!close()) return;
    requestRestart(arguments);
}

}  // namespace qor::ui
