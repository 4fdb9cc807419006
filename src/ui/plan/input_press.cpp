// The press chain of the select tool: a pending key shift is committed first, then the layout move by
// the shift mode or Alt, block handles, editable labels, room labels, the block's body, layout
// handles, regions, resize and shower zone handles, the object's rotation grip, arc and vertex
// handles of a plan wall, the start marker, and last the plain click.
#include <QMouseEvent>

#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "surface/resolve_surface.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void PlanView::pressSelectTool(QMouseEvent* event)
{
    if (previewEndTimer.isActive()) endDragPreview();
    // Alt on an arrow handle picks its 1 mm step rather than grabbing the layout under it.
    const int handle = layoutHandleAt(pressPos);
    const bool altArrow = handle >= 0 && handle < 4 && (event->modifiers() & Qt::AltModifier);
    if (layoutShiftMode || ((event->modifiers() & Qt::AltModifier) && !altArrow)) {
        desktop::Selection face = layoutShiftMode ? layoutShiftTarget() : layoutShiftTargetAt(pressPos);
        if (face.kind == 0 && overStartMarker(pressPos)) face = layoutShiftTarget();
        if (const model::Room* room = face.kind != 0 && !lineMode ? roomFor(face.roomId) : nullptr)
            for (const model::ResolvedSurface& f : surfacesFor(*room))
                if (f.surface.key == face.surface) face = desktop::withRegionAt(face, &f, pressWorld);
        layoutShiftMode = false;
        if (face.kind != 0) {
            startLayoutDrag(face);
            return;
        }
    }
    // A handle of the edited block goes before labels and regions; its body and an object's handles after them.
    const BlockTarget target = blockEditTarget();
    if (const BlockHit hit = blockHandleAt(target, pressPos);
        !target.isObject && hit.kind != BlockHandle::None && hit.kind != BlockHandle::Body && pressBlockHandle())
        return;
    if (beginRegionDrag(true)) return;
    if (labelPress(pressPos)) return;
    std::string key;
    if (labelAt(pressPos, &key)) {
        pressedLabelKey = key;
        pressSelect();
        return;
    }
    if (pressBlockHandle()) return;
    if (pressLayoutHandle(event)) return;
    // A press inside a region moves it only when it hit nothing but the face.
    if (const desktop::Selection hit = pickAt(pressPos); (hit.kind == 0 || hit.kind == 2) && beginRegionDrag(false))
        return;
    if (pressResizeHandle(pressPos) || pressZoneHandle(pressPos)) return;
    if (rotationGripAt(pressPos)) {
        dragKind = ObjectRotate;
        dragTarget = workspace->selection;
        dragAngle = workspace->selectedObject()->rot;
        hoverCaption.clear();
        setCursor(rotateCursor());
        return;
    }
    if (startArcDrag()) return;
    if (const int vertex = wall < 0 ? planVertexAt(pressPos) : -1; vertex >= 0) {
        const model::Project* project = projectInUse();
        for (const model::Wall& planWall : project->floorPlan.walls)
            if (planWall.id == workspace->selection.itemId) dragOrigin = planWall.points[vertex];
        dragKind = WallVertex;
        dragIndex = vertex;
        dragTarget = workspace->selection;
        return;
    }
    std::string surfaceKey;
    std::string roomId;
    if (overStartMarker(pressPos))
        if (const std::optional<geom::Vec2> at = startPointTarget(&surfaceKey, &roomId)) {
            dragKind = StartPoint;
            startAnchor = layoutStartAt(roomId, surfaceKey);
            dragOrigin = *at;
            dragValue = *at;
            dragTarget = {2, roomId, surfaceKey, "", -1};
            setCursor(Qt::SizeAllCursor);
            return;
        }
    pressSelect();
}

}  // namespace qor::ui
