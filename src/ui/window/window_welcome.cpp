// The start page's requests: a project from the new-project sheet, an empty plan, drawing at
// once where the user clicked, opening a file, restoring the draft and the lesson.

#include <QApplication>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>

#include "desktop/session/session.h"
#include "ui/tr_qt.h"
#include "ui/welcome/welcome.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void MainWindow::connectWelcome()
{
    connect(welcome, &Welcome::created, this, [this] {
        workspace->reset();
        showWorkArea();
        Q_EMIT workspace->message(trq("Проект создан — выберите плитку для пола в панели «Свойства»"), 0);
    });
    connect(welcome, &Welcome::emptyPlanRequested, this, &MainWindow::newProject);
    connect(welcome, &Welcome::drawRequested, this, &MainWindow::drawRightAway);
    connect(welcome, &Welcome::openRequested, this, [this](const QString& path) {
        if (path.isEmpty())
            openProjectDialog();
        else
            openProjectFile(path);
    });
    connect(welcome, &Welcome::recoverRequested, this, &MainWindow::restoreDraft);
    connect(welcome, &Welcome::lessonRequested, this, &MainWindow::startLesson);
}

void MainWindow::drawRightAway(QPoint globalPos)
{
    newProject(QString());
    // On the next turn the work area has its final geometry; the click reaches the plan canvas
    // only when wall drawing is still on and the canvas lies under the point.
    QTimer::singleShot(0, this, [this, globalPos] {
        if (workspace->tool != 1) return;
        QWidget* canvas = viewStack->widget(0);
        if (QApplication::widgetAt(globalPos) != canvas) return;
        const QPointF local = canvas->mapFromGlobal(QPointF(globalPos));
        const QPointF global(globalPos);
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        for (QMouseEvent* event : {&move, &press, &release}) QApplication::sendEvent(canvas, event);
    });
}

void MainWindow::restoreDraft()
{
    std::vector<std::string> messages;
    std::string error;
    if (!session.restoreRecovery(messages, error)) {
        // Asked for on the start page, which hides the status bar: the failure stays there.
        showFileFailure(trq1("Не удалось восстановить: %1", QString::fromStdString(error)));
        return;
    }
    workspace->reset();
    showWorkArea();
    showStatus(messages.empty() ? trq("Проект восстановлен") : QString::fromStdString(messages.front()), 0);
}

}  // namespace qor::ui
