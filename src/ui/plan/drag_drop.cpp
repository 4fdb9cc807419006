// Tiles and products dragged in from the catalogue: the four drag events only decide which of the
// two takes the drag (a tile first, when the drag carries both) and whether it is accepted.
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "ui/drag_formats.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void PlanView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(kSkuMime) || data->hasFormat(kAssetMime)) event->acceptProposedAction();
}

void PlanView::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(kSkuMime))
        skuDragMove(event);
    else if (data->hasFormat(kAssetMime))
        dragMoveAsset(event);
}

void PlanView::dragLeaveEvent(QDragLeaveEvent*)
{
    workspace->setBrushHover({});
    placeGhost.reset();
    update();
}

void PlanView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(kSkuMime)) {
        if (skuDrop(event)) event->acceptProposedAction();
    } else if (data->hasFormat(kAssetMime)) {
        dropAsset(event);
    }
}

}  // namespace qor::ui
