// The live preview of a drag: its script runs on a copy of the project, which the canvas draws
// instead of the real one; layout drags also get their cut statistics and the estimate total.
#include <utility>

#include <QElapsedTimer>

#include "desktop/session/session.h"
#include "estimate/estimate.h"
#include "surface/face_counts.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

bool defersLayout(PlanView::DragKind kind)
{
    return kind == PlanView::ObjectMove || kind == PlanView::ObjectRotate || kind == PlanView::ElevationObjectMove ||
           kind == PlanView::ObjectResize;
}

bool laysOutEveryRoom(PlanView::DragKind kind)
{
    return kind == PlanView::PlanOpeningMove || kind == PlanView::WallVertex || kind == PlanView::WallSegment ||
           kind == PlanView::WallArc;
}

using Surfaces = std::shared_ptr<const std::vector<model::ResolvedSurface>>;

Surfaces resolved(const model::Room& room, const model::Catalog& catalog)
{
    return std::make_shared<const std::vector<model::ResolvedSurface>>(model::resolvedSurfacesOf(room, catalog));
}

}  // namespace

void PlanView::previewDrag(const cmd::api::Script& script, const std::string& roomId)
{
    desktop::Session& session = workspace->session;
    dragScript = script;
    cmd::api::Error error;
    std::optional<model::Project> result = session.simulate(script, error);
    previewSurfaces.clear();
    cutStatsText.clear();
    if (!result) {
        previewError = QString::fromStdString(error.message);
        previewProject.reset();
        rebuildGeometry();
        return;
    }
    previewError.clear();
    previewProject = std::move(result);
    if (defersLayout(dragKind)) {
        previewRefreshTimer.start();
    } else if (dragKind == StartPoint || dragKind == LayoutMove || dragKind == LayoutRotate) {
        // Laid as the release will lay it, so that the counts and the total are what it commits.
        if (const model::Room* room = std::as_const(*previewProject).findRoom(roomId))
            previewSurfaces[room->id] = session.surfacesIfCommitted(*room);
    } else if (dragKind != Light) {
        for (const model::Room& room : std::as_const(previewProject->rooms))
            if (room.id == roomId || laysOutEveryRoom(dragKind)) previewSurfaces[room.id] = resolved(room, session.catalog);
    }
    if (dragKind == StartPoint || dragKind == LayoutMove || dragKind == LayoutRotate) previewCutStats(roomId);
    rebuildGeometry();
}

void PlanView::previewCutStats(const std::string& roomId)
{
    auto it = previewSurfaces.find(roomId);
    if (it == previewSurfaces.end() || !it->second) return;
    for (const model::ResolvedSurface& face : *it->second)
        if (face.surface.key == dragTarget.surface)
            cutStatsText = trq3("целых %1 · подрезок %2 · узких %3", QString::number(model::wholeCount(face)),
                                QString::number(model::cutCount(face)), QString::number(model::narrowCutCount(face)));
    desktop::Session& session = workspace->session;
    // A total too slow to follow the pointer is left out rather than shown for an earlier position.
    estimateTotalText.clear();
    if (estimateMs < 250.0) {
        QElapsedTimer clock;
        clock.start();
        // The session's own estimate path: the previewed room as the release lays it, the others as laid.
        const model::SurfacesProvider laidFaces =
            [this, &session](const model::Room& room) -> const std::vector<model::ResolvedSurface>& {
            const auto previewed = previewSurfaces.find(room.id);
            return previewed != previewSurfaces.end() && previewed->second ? *previewed->second : session.surfaces(room);
        };
        const model::ProjectEstimate estimate =
            model::computeEstimate(*previewProject, session.catalog, session.salonRules, laidFaces);
        estimateMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        estimateTotalText = QString::fromStdString(session.formatMoney(estimate.total));
    }
    if (!estimateTotalText.isEmpty()) cutStatsText += trq1(" · итого %1", estimateTotalText);
}

void PlanView::refreshDragPreview()
{
    if (!previewProject || !isObjectDrag()) return;
    if (const model::Room* room = std::as_const(*previewProject).findRoom(dragTarget.roomId))
        previewSurfaces[room->id] = resolved(*room, workspace->session.catalog);
    rebuildGeometry();
}

void PlanView::dropPreview()
{
    previewRefreshTimer.stop();
    previewProject.reset();
    previewSurfaces.clear();
    previewError.clear();
    cutStatsText.clear();
    estimateTotalText.clear();
}

void PlanView::cancelToolMode()
{
    dragKind = None;
    dropPreview();
    estimateMs = 0.0;
    rebuildGeometry();
}

void PlanView::cancelDrag()
{
    cancelToolMode();
    dragScript = {};
    dragLabel.clear();
    pressedLabelKey.clear();
    cycleNext.reset();
    previewPending = false;
    setCursor(spacePan ? Qt::OpenHandCursor : Qt::ArrowCursor);
    update();
}

}  // namespace qor::ui
