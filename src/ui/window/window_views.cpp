// The sheets and estimate pages in the window: the file commands that act on them, the sheet
// canvas's zoom and fit, and the faces the estimate asks to see.

#include <QAction>

#include "desktop/interact/selection_helpers.h"
#include "desktop/session/face_ref.h"
#include "desktop/session/session.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_view.h"
#include "ui/views/sheets_view.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Connects the export actions and the requests of the sheets and estimate pages to the window, and
// brings faces on screen when the estimate asks for them. A list of faces goes through goToFace
// for its first entry, and then all of them are flagged in the workspace. Exports run only while a
// project is open.
void MainWindow::connectViewPages()
{
    // projectOpen is read when the action fires, not when it is connected, so the connections
    // outlast the opening and closing of projects.
    const auto whenOpen = [this](auto call) {
        return [this, call] {
            if (session.projectOpen) call();
        };
    };
    connect(pdfAction, &QAction::triggered, this, whenOpen([this] { sheetsView->exportPdfDialog(); }));
    connect(svgAction, &QAction::triggered, this, whenOpen([this] { sheetsView->exportSvgDialog(); }));
    connect(xlsxAction, &QAction::triggered, this, whenOpen([this] { estimateView->exportXlsxDialog(); }));
    connect(estimateView, &EstimateView::showFaces, this, &MainWindow::showEstimateFaces);
    connect(sheetsView, &SheetsView::grab3D, this, &MainWindow::grab3DFrame);
}

void MainWindow::goToFace(const QString& roomId, const QString& surfaceKey)
{
    const std::string room = roomId.toStdString();
    const std::string key = surfaceKey.toStdString();
    if (workspace->roomId != room) workspace->setRoom(room);
    // A negative index means the key names no wall, so the face is picked on tab 0 instead of
    // through the wall selection.
    const int wall = desktop::wallIndexOfKey(key);
    if (wall >= 0) {
        selectWallByIndex(wall);
    } else {
        setTab(0);
        desktop::Selection pick;
        pick.kind = 2;
        pick.roomId = room;
        pick.surface = key;
        workspace->select(pick);
    }
    fitView(false);
}

void MainWindow::showEstimateFaces(const std::vector<desktop::FaceRef>& faces)
{
    if (faces.empty()) return;
    // Only the first face is travelled to; the others may lie in other rooms and keep their own
    // roomId in the flags.
    goToFace(QString::fromStdString(faces.front().roomId), QString::fromStdString(faces.front().surfaceKey));
    std::vector<desktop::Selection> flags;
    for (const desktop::FaceRef& face : faces) {
        desktop::Selection pick;
        pick.kind = 2;
        pick.roomId = face.roomId;
        pick.surface = face.surfaceKey;
        flags.push_back(pick);
    }
    workspace->setFlagged(std::move(flags));
    showStatus(trQ("Грани с этой плиткой: %1 — отмечены на плане", static_cast<int>(faces.size())), 1);
}

}  // namespace qor::ui
