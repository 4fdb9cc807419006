// Catalogue items dragged onto the 3D view: an asset follows the cursor for the placing tool, a tile
// SKU hovers the surface under the cursor and lands on it. The widget only reports.

#include <cmath>

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include "ui/drag_formats.h"
#include "ui/view3d/viewport_widget.h"

namespace qor::viewport {

void ViewportWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the format is checked here; whether a surface lies under the cursor is decided on each
    // move.
    if (event->mimeData()->hasFormat(ui::kSkuMime) || event->mimeData()->hasFormat(ui::kAssetMime))
        event->acceptProposedAction();
}

void ViewportWidget::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QPoint p = event->position().toPoint();
    if (data->hasFormat(ui::kAssetMime)) {
        hoverPos_ = p;
        Q_EMIT assetDragged(QString::fromUtf8(data->data(ui::kAssetMime)), p, event->modifiers(), false);
        event->acceptProposedAction();
        update();
    } else if (data->hasFormat(ui::kSkuMime)) {
        hoverSurfaceAt(p);
        // A SKU is taken only while the hover names a surface, so the cursor refuses a drop on
        // empty space.
        if (hoveredKey_.isEmpty()) event->ignore();
        else event->acceptProposedAction();
    }
}

void ViewportWidget::dragLeaveEvent(QDragLeaveEvent*)
{
    // No drop follows a leave, so the hover is cleared here, and the empty names and the point
    // (-1, -1) tell listeners that nothing is under the cursor.
    hoveredRoom_.clear();
    hoveredKey_.clear();
    hoverPos_ = QPoint(-1, -1);
    Q_EMIT surfaceHovered(QString(), QString());
    Q_EMIT placeHover(QPoint(-1, -1), Qt::NoModifier);
}

void ViewportWidget::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QPoint p = event->position().toPoint();
    // The asset format is tested first, as in dragMoveEvent, so data carrying both formats is
    // treated as an asset throughout the drag.
    if (data->hasFormat(ui::kAssetMime)) {
        hoverPos_ = QPoint(-1, -1);
        Q_EMIT assetDragged(QString::fromUtf8(data->data(ui::kAssetMime)), p, event->modifiers(), true);
        event->acceptProposedAction();
        return;
    }
    const QString sku = QString::fromUtf8(data->data(ui::kSkuMime));
    QString room;
    QString key;
    // The surface is picked afresh at the drop point into locals, so clearing the hover below does
    // not lose the room and key that skuDropped reports.
    const bool found = dropSurfaceAt(p, room, key);
    hoveredRoom_.clear();
    hoveredKey_.clear();
    Q_EMIT surfaceHovered(QString(), QString());
    if (!found || sku.isEmpty()) {
        event->ignore();
        return;
    }
    Q_EMIT skuDropped(room, key, sku, event->modifiers());
    event->acceptProposedAction();
}

bool ViewportWidget::dropSurfaceAt(QPoint point, QString& roomId, QString& key) const
{
    // Both outputs stay untouched unless the entry under the point is a surface.
    const PickEntry& entry = pickIndex_.entry(cpuPickId(point));
    if (entry.kind != PickKind::Surface) return false;
    roomId = QString::fromStdString(entry.roomId);
    key = QString::fromStdString(entry.key);
    return true;
}

}  // namespace qor::viewport
