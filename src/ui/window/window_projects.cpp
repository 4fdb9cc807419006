// The project commands: a new empty project, opening a file, the demo project, save and save-as,
// the recent list, closing, and the switch between the start page and the work area.

#include <QFileInfo>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

#include "desktop/session/session.h"
#include "ui/file_names.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/notice_bar.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/welcome/recent_info.h"
#include "ui/welcome/welcome.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

QString projectFilter() { return trq("Проекты QORVANE 3D (*.qor)"); }

QStringList recentList() { return QSettings().value(QStringLiteral("recent")).toStringList(); }

}  // namespace

void MainWindow::newProject(const QString& name)
{
    session.newProject((name.isEmpty() ? trq("Новый проект") : name).toStdString(), 2700);
    workspace->reset();
    showWorkArea();
    setTab(0);
    // The user draws the room's outline at once, the plan taking the keys.
    startTool(1);
}

void MainWindow::openProjectDialog()
{
    if (!confirmLeaveProject(trq("Открыть другой проект"))) return;
    const QString path = chooseFile(false, trq("Открыть проект"), documentsFolder(), projectFilter());
    if (!path.isEmpty()) openProjectFile(path);
}

bool MainWindow::openProjectFile(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    if (!confirmLeaveProject(trq1("Открыть «%1»", fileName))) return false;
    std::vector<std::string> warnings;
    std::string error;
    if (!session.openFile(path.toStdString(), warnings, error)) {
        showFileFailure(trq2("Не открылся «%1»: %2", fileName, QString::fromStdString(error)));
        return false;
    }
    addRecent(path);
    workspace->reset();
    showWorkArea();
    if (warnings.empty())
        showStatus(trq1("Открыт %1", fileName), 0);
    else
        showStatus(QString::fromStdString(warnings.front()), 1);
    return true;
}

void MainWindow::openDemoProject()
{
    if (!confirmLeaveProject(trq("Открыть демо-проект"))) return;
    session.openDemoProject();
    workspace->reset();
    showWorkArea();
    showStatus(trq("Демо-проект: санузел с отделкой, сантехникой и душем, холл с паркетной плиткой"), 0);
}

bool MainWindow::saveProject(bool saveAs)
{
    if (!session.projectOpen) return false;
    QString path = QString::fromStdString(session.filePath);
    if (saveAs || path.isEmpty()) {
        const QString proposed = documentsFolder() + '/' + sanitizeFileName(QString::fromStdString(session.project.name))
                                 + QStringLiteral(".qor");
        path = chooseFile(true, trq("Сохранить проект"), proposed, projectFilter());
        if (path.isEmpty()) return false;
        if (!path.endsWith(QStringLiteral(".qor"), Qt::CaseInsensitive)) path += QStringLiteral(".qor");
    }
    std::string error;
    if (!session.save(path.toStdString(), error)) {
        showFileFailure(QString::fromStdString(desktop::saveFailureText(path.toStdString(), error)), true);
        return false;
    }
    fileNotice->showText(QString());
    saveFailureShown = false;
    addRecent(path);
    updateTitle();
    showStatus(trq1("Сохранено в %1", QFileInfo(path).fileName()), 0);
    return true;
}

void MainWindow::showFileFailure(const QString& text, bool ofSave)
{
    saveFailureShown = ofSave;
    // The start page says it on its own line, as it says every message of the status line.
    if (!onStartPage()) fileNotice->showText(text);
    showStatus(text, 2);
}

void MainWindow::addRecent(const QString& path)
{
    QStringList recent = recentList();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > 10) recent.removeLast();
    QSettings().setValue(QStringLiteral("recent"), recent);
    writeRecentInfo(path, session);
}

void MainWindow::refreshRecent()
{
    welcome->closeSheet();
    const QStringList recent = recentList();
    welcome->setRecentProjects(recent);
    // The projects listed are the likeliest to be opened next: their rooms are laid in the
    // background meanwhile, the first listed first, so that opening one does not search their start
    // points on this thread.
    std::vector<std::string> listed;
    listed.reserve(static_cast<std::size_t>(recent.size()));
    for (const QString& path : recent) listed.push_back(path.toStdString());
    session.warmLayouts(std::move(listed));
    welcome->refreshRecovery();
    rootStack->setCurrentWidget(welcome);
    for (QWidget* part : {static_cast<QWidget*>(tabs), static_cast<QWidget*>(statusBar())})
        if (part) part->hide();
    updateTitle();
}

void MainWindow::showWorkArea()
{
    // Every way here brings another project (new, opened, demo, made on the start page, restored):
    // a failure of the one before says nothing about it.
    fileNotice->showText(QString());
    saveFailureShown = false;
    rootStack->setCurrentWidget(holst);
    for (QWidget* part : {static_cast<QWidget*>(tabs), static_cast<QWidget*>(statusBar())})
        if (part) part->show();
    applyTabLayout();
    // The plan of the project now open fits the view once the window has laid out the tabs and the
    // status bar shown just now, at the size they leave it: the next turn of the event loop, after
    // the layouts' posted requests.
    if (planView)
        QTimer::singleShot(0, planView, [view = planView] {
            if (view->isVisible()) view->fitView();
        });
    updateTitle();
}

void MainWindow::closeProjectCommand()
{
    if (workBusy() || !confirmLeaveProject(trq("Закрыть проект"))) return;
    // What the status line said was about the project that goes; what the closing itself says (a
    // cloud save cut short) is said on the start page, which hides the status bar.
    clearStatus();
    cancelProjectTransfers();
    session.closeProject();
    workspace->reset();
    refreshRecent();
    if (statusLevel >= 0) welcome->showMessage(statusLabel->fullText(), statusLabel->property("role").toString());
}

void rememberPaletteEntry(const QString& id)
{
    if (id.startsWith(QStringLiteral("ctx:"))) return;
    QSettings settings;
    QStringList recent = settings.value(QStringLiteral("palette/recent")).toStringList();
    recent.removeAll(id);
    recent.prepend(id);
    while (recent.size() > 5) recent.removeLast();
    settings.setValue(QStringLiteral("palette/recent"), recent);
}

}  // namespace qor::ui
