// The paint event: it owns nothing but the order of the layers. It empties the per-frame lists,
// fills the background, opens the label layer, calls the painters from the floors up to the labels
// (on the plan the lower layers come as one kept picture), flushes the labels and prunes the face
// pictures no face of this paint used.
#include <QPainter>

#include "desktop/session/session.h"
#include "ui/kit/theme.h"
#include "ui/plan/pixel_fill.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/light_paint.h"
#include "ui/workspace/object_overlays.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void fillPixels(QPainter& painter, const QRect& rect, const QColor& colour)
{
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, colour);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void PlanView::paintEvent(QPaintEvent*)
{
    ++paintSerial;
    wallRasterStarted = false;
    labelAreas.clear();
    chipAreas.clear();
    hoverTips.clear();
    actionLabels.clear();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool project = workspace->session.projectOpen;
    // The plan's lower layers cover the whole widget.
    if (!project || wall >= 0) fillPixels(painter, rect(), Theme::instance().palette().canvas);
    if (!project) return;
    beginLabels();
    if (wall < 0) {
        const std::vector<const model::Room*> rooms = visibleRooms();
        paintPlanLayer(painter, rooms);
        paintPlan(painter, rooms);
    } else {
        paintGrid(painter);
        if (const model::Room* room = roomFor(workspace->roomId)) {
            if (lineMode)
                paintStrip(painter, *room);
            else
                paintWall(painter, *room);
        }
    }
    paintBlockHandles(painter);
    reserveRegionHandles();
    flushLabels(painter);
    paintToolOverlays(painter);
    paintOverlay(painter);
    pruneFaceCache();
}

void PlanView::paintToolOverlays(QPainter& painter)
{
    // In line mode the overlays follow the wall held by the gesture, else the one under the pointer;
    // the region tool draws across walls in strip coordinates.
    const int segment = isRegionByWalls() ? -1 : heldSegment >= 0 ? heldSegment : stripSegmentAt(cursorPos.x());
    StripScope scope(this, segment);
    paintRegions(painter);
    if ((dragKind == WallVertex || dragKind == Block || dragKind == Light) && dragMoved)
        paintToolSnap(painter, snapOriginValid ? std::optional<geom::Vec2>(snapOrigin) : std::nullopt);
    paintToolPreview(painter);
    paintPlaceGhost(painter);
}

void PlanView::paintPlan(QPainter& painter, const std::vector<const model::Room*>& rooms)
{
    for (const model::Room* room : rooms) {
        paintProfiles(painter, *room);
        paintPlanWallItems(painter, *room);
    }
    for (const model::Room* room : rooms)
        if (const desktop::PlanGeometry* g = geometryFor(room->id)) {
            paintRoomLabels(painter, *room, *g);
            for (const model::Surface& face : g->drawing.faces) paintRegionNames(painter, *room, face.key);
            paintRoomLights(painter, *room, viewTransform(), workspace->selection, hoverSelection, false,
                            repaintTimer.isActive());
        }
    if (const model::Room* current = roomFor(workspace->roomId)) {
        paintCutNumbers(painter, *current, "floor");
        paintSeamCheck(painter, *current, "floor");
    }
    paintAnnotationDims(painter);
    paintStartMarker(painter);
    paintFocusDim(painter);
    paintHighlight(painter, workspace->selection, false);
    if (!(hoverSelection == workspace->selection) && workspace->brush.empty()) paintHighlight(painter, hoverSelection, true);
    paintAssistHover(painter);
    paintPlanWallHandles(painter);
    paintPlanWallHints(painter);
    paintTypedSize(painter);
    paintShowerZone(painter);
    paintSolidSizeDims(painter);
    paintArcHud(painter);
    paintBrushHover(painter);
    paintObjectOverlays(painter);
}

void PlanView::paintObjectOverlays(QPainter& painter)
{
    if (dragKind == ObjectMove && dragMoved) {
        paintSnapGuides(painter, objectSnap, viewTransform());
        if (!objectSnap.label.empty())
            paintTip(painter, cursorPos + QPointF(18, -34), QString::fromStdString(objectSnap.label), true);
    }
    if (workspace->tool != Tool::Select || (dragKind != None && dragKind != ObjectRotate)) return;
    const model::Object* object = workspace->selectedObject();
    const model::Asset* asset = object ? workspace->session.catalog.findAsset(object->asset) : nullptr;
    if (asset) paintRotationHandle(painter, *object, *asset, viewTransform(), {dragAngle, dragKind == ObjectRotate}, handleSize());
}

}  // namespace qor::ui
