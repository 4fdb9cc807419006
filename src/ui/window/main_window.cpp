// The main window's construction in its fixed order, the action factory, the one-second tick and
// the teardown.

#include "ui/window/main_window.h"
#include "ui/kit/notice_bar.h"
#include "ui/workspace/context_actions.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include "desktop/session/session.h"
#include "room/asset_outline.h"
#include "scene/model/outline_source.h"
#include "ui/kit/command_palette.h"
#include "ui/kit/context_bar.h"
#include "ui/kit/icons.h"
#include "ui/kit/screen_fit.h"
#include "ui/kit/toast.h"
#include "ui/kit/typed_text.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport.h"
#include "ui/welcome/welcome.h"
#include "ui/window/brush_chip.h"
#include "ui/window/project_tray.h"
#include "ui/workspace/assistant.h"
#include "ui/workspace/work_progress.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The non-native file dialogs of the project commands, opened in the proposed folder or file.
QString askFile(QWidget* parent, bool save, const QString& caption, const QString& proposed, const QString& filter)
{
    const auto options = QFileDialog::DontUseNativeDialog;
    return save ? QFileDialog::getSaveFileName(parent, caption, proposed, filter, nullptr, options)
                : QFileDialog::getOpenFileName(parent, caption, proposed, filter, nullptr, options);
}

}  // namespace

MainWindow::MainWindow(desktop::Session& session_, QWidget* parent) : QMainWindow(parent), session(session_)
{
    workspace = new Workspace(session, this);
    session.setSheetTileColors(QSettings().value(QStringLiteral("sheets/tileColors"), false).toBool());
    // The outline provider may report from its worker: the call is posted and lands on a
    // workspace that still exists, or nowhere.
    const QPointer<Workspace> alive = workspace;
    scene::installOutlineSource([this] { return session.contentRoots(); },
                                [alive] {
                                    QMetaObject::invokeMethod(qApp, [alive] {
                                        if (alive) Q_EMIT alive->drawingsChanged();
                                    }, Qt::QueuedConnection);
                                });
    setWindowTitle(QStringLiteral("QORVANE 3D"));
    setDockOptions(AnimatedDocks | AllowTabbedDocks);
    setDocumentMode(true);
    setMinimumSize(960, 540);
    chooseFile = [this](bool save, const QString& caption, const QString& proposed, const QString& filter) {
        return askFile(this, save, caption, proposed, filter);
    };
    palette = new CommandPalette(this);
    connect(palette, &CommandPalette::executed, this, [](const QString& id) { rememberPaletteEntry(id); });

    buildActions();
    buildSalonActions();
    buildTopBar();
    buildCentral();
    buildPanels();
    // The checked tile mode runs its handler once more, now that the canvases exist.
    for (QAction* mode : tileModeAction->menu()->actions())
        if (mode->isChecked()) mode->trigger();
    buildStatus();
    connectWorkspaceSignals();

    tickTimer = new QTimer(this);
    tickTimer->setInterval(1000);
    connect(tickTimer, &QTimer::timeout, this, &MainWindow::tick);
    tickTimer->start();
    restoreWindowGeometry(this, QSettings().value(QStringLiteral("window/geometry")).toByteArray());
    QSettings settings;
    for (const char* old : {"mode", "layout/salon", "layout/project"}) settings.remove(QLatin1String(old));
    applyTabLayout();
    welcome->setRecentProjects(settings.value(QStringLiteral("recent")).toStringList());
    refreshRecent();
    updateTitle();
    buildCanvasOverlays();
    buildAssistant();
    // The undo toast at the bottom right climbs above the bars and chips that reach under it.
    for (QWidget* overlay : std::initializer_list<QWidget*>{assistant, projectTray, brushChip, contextBar})
        toast->keepClearOf(overlay);
    updateToolStrip();
}

MainWindow::~MainWindow()
{
    // Nothing may call back into the window or its workspace any more; a build in flight ends first.
    if (scene3DPool) scene3DPool->waitForDone(-1);
    model::setOutlineSource({}, {});
    toolActions.clear();
    viewport.reset();
}

QAction* MainWindow::makeAction(const QString& text, const QString& iconName, const QKeySequence& shortcut,
                                const QString& group, std::function<void()> slot)
{
    auto* action = new QAction(text, this);
    if (!iconName.isEmpty()) setActionIcon(action, iconName);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setToolTip(text + QStringLiteral("  (") + shortcut.toString(QKeySequence::NativeText) + ')');
    }
    action->setShortcutContext(Qt::WindowShortcut);
    // A command finds a text typed and not yet confirmed taken or refused, whichever handler of the
    // action reads the project (this one runs before those connected later).
    connect(action, &QAction::triggered, this, [slot = std::move(slot)] {
        finishTypedText();
        if (slot) slot();
    });
    addAction(action);
    registeredActions.push_back({action, group});
    return action;
}

void MainWindow::tick()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    session.flushRecovery(now);
    std::string error;
    if (session.takeSaveResult(error, false)) {
        if (!error.empty()) {
            showFileFailure(QString::fromStdString(desktop::saveFailureText(session.savingPath, error)), true);
        } else if (saveFailureShown) {
            // The file now holds the project: the failure before is over.
            fileNotice->showText(QString());
            saveFailureShown = false;
        }
        updateTitle();
    }
    const bool due = session.projectOpen && session.dirty && !session.filePath.empty() && !session.saveTask.valid()
                     && now - lastEditMs > 2000 && !session.history->inTransaction()
                     && QApplication::mouseButtons() == Qt::NoButton;
    if (due && !session.startSaveToFile(error))
        showFileFailure(QString::fromStdString(desktop::saveFailureText(session.filePath, error)), true);
}

void MainWindow::onCatalogChanged()
{
    model::dropMissingOutlines();
    scene3DDirty = true;
    Q_EMIT workspace->catalogChanged();
    if (currentTab() == 2) refresh3D(false);
}

bool MainWindow::workBusy() const { return workSlot && workSlot->busy(); }

}  // namespace qor::ui
