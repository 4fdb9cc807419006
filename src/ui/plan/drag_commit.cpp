// The calls of the drag in progress: built on every queued preview update and once more on release,
// which then runs the last successful script as one undo step.
#include <cmath>

#include <nlohmann/json.hpp>

#include "desktop/interact/elevation_edit.h"
#include "desktop/session/session.h"
#include "layout/layout_params.h"
#include "geom/polygon.h"
#include "room/contour_walls.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

/// The angle in (-180, 180].
double normalisedDegrees(double a)
{
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction of a
    // full turn is enough: 270 becomes -90, and -540 becomes -180 and then 180.
    a = std::fmod(a, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

}  // namespace

// Each case turns the drag's state into calls, and previewDrag gets the script at the end. A case
// that returns early either clears the earlier script and preview, or, where its target can't be
// found, leaves both as the last step set them.
void PlanView::commitDrag()
{
    // Cleared before the early return, so the flag is down even when there is no drag to build.
    previewPending = false;
    if (dragKind == None || dragKind == Pan || !dragMoved) return;
    // In line mode the calls are built on the wall the drag began on.
    StripScope scope(this, heldSegment);
    cmd::api::Script script;
    // A step that leaves nothing to commit drops the preview and the script of an earlier step, so
    // that a drag brought back to where it began commits nothing.
    auto nothingToCommit = [this] {
        dragScript = {};
        dropPreview();
        rebuildGeometry();
    };
    const std::string room = dragTarget.roomId;
    // A reference into dragTarget, unlike the copied room id, so dragTarget must stay unchanged
    // while the cases use it.
    const std::string& item = dragTarget.itemId;
    switch (dragKind) {
    case ObjectMove: {
        nlohmann::json args{{"room", room}, {"object", item}, {"x", dragValue.x}, {"y", dragValue.y}};
        const bool moved = std::abs(dragValue.x - dragOrigin.x) > 1e-9 || std::abs(dragValue.y - dragOrigin.y) > 1e-9;
        // Only a real move that snapped to a wall carries the wall's index, through
        // object.transform; otherwise object.move sends the position alone.
        if (objectSnap.wall >= 0 && moved) {
            args["wall"] = objectSnap.wall;
            script.calls.push_back({"object.transform", args});
        } else {
            script.calls.push_back({"object.move", args});
        }
        break;
    }
    case StartPoint: {
        // A start point set by hand keeps its own alignment on both axes; an automatic or invalid
        // one is placed by "joint".
        const bool manual = startAnchor.valid && !startAnchor.autoStart;
        script.calls.push_back(desktop::surfaceCall(
            dragTarget, "layout.setStartPoint",
            {{"x", desktop::roundTenth(dragValue.x)},
             {"y", desktop::roundTenth(dragValue.y)},
             {"alignX", manual ? layout::anchorModeName(startAnchor.start.x) : "joint"},
             {"alignY", manual ? layout::anchorModeName(startAnchor.start.y) : "joint"}}));
        break;
    }
    case LayoutMove:
        script.calls.push_back(
            layoutShiftCall(dragTarget, desktop::roundTenth(dragValue.x), desktop::roundTenth(dragValue.y)));
        break;
    case LayoutRotate:
        script.calls.push_back(layoutAngleCall(dragTarget, dragAngle));
        break;
    case WallSegment:
        // A shift shorter than 0.5 counts as none: (0.3, 0.3) is about 0.42 long and is dropped,
        // while (0.4, 0.4) is about 0.57 and moves the segment.
        if (geom::length(dragValue) < 0.5) {
            dragScript = {};
            dropPreview();
            rebuildGeometry();
            return;
        }
        script.calls.push_back({"wall.moveSegment", {{"wall", item}, {"segment", dragIndex}, {"by", {dragValue.x, dragValue.y}}}});
        break;
    case RegionEdit: {
        cmd::api::Call call;
        if (!commitRegionEdit(regionDragId, regionDragStart, regionDragRect, call)) {
            dragScript = {};
            dropPreview();
            rebuildGeometry();
            return;
        }
        script.calls.push_back(call);
        break;
    }
    case OpeningMove:
        script.calls.push_back(
            {"opening.move", {{"room", room}, {"opening", item}, {"x", dragValue.x}, {"y", dragValue.y}}});
        break;
    case PlanOpeningMove: {
        const model::Room* r = roomFor(room);
        const model::Opening* opening = r ? r->findOpening(item) : nullptr;
        if (!opening) return;
        // The room's opening serves only to find the plan opening it belongs to, which is what the
        // call edits; dragValue.y is not used.
        script.calls.push_back({"planOpening.edit", {{"opening", opening->planOpening}, {"along", dragValue.x}}});
        break;
    }
    case WallVertex:
        script.calls.push_back(
            {"wall.moveVertex", {{"wall", item}, {"vertex", dragIndex}, {"to", {dragValue.x, dragValue.y}}}});
        break;
    case ObjectRotate:
    case ElevationObjectMove:
        // On false the helper has already dropped the preview if the object is back where it was,
        // so nothing more is done here.
        if (!objectTransformCall(room, script)) return;
        break;
    case Light:
        script.calls.push_back(lightSetCall());
        break;
    case WallArc:
        script.calls.push_back({"wall.setArc", {{"wall", item}, {"segment", dragIndex}, {"sagitta", dragValue.x}}});
        break;
    case Block:
        if (blockCall.tool.empty()) {
            dragScript = {};
            dropPreview();
            rebuildGeometry();
            return;
        }
        script.calls.push_back(blockCall);
        // The extra calls follow the main one in the same script, so they are undone together with
        // it.
        script.calls.insert(script.calls.end(), blockExtraCalls.begin(), blockExtraCalls.end());
        break;
    case ObjectResize:
        if (!resizeCalls(script)) return nothingToCommit();
        break;
    case DrainHandle:
        if (!zoneCalls(script)) return nothingToCommit();
        break;
    case WallItemMove:
        if (!commitWallItemDrag(script)) return;
        break;
    default:
        return;
    }
    previewDrag(script, room);
}

// Appends one call and returns true, or returns false with the script untouched.
bool PlanView::objectTransformCall(const std::string& roomId, cmd::api::Script& script)
{
    const model::Project* project = workspace->session.projectOpen ? &workspace->session.project : nullptr;
    const model::Room* room = project ? project->findRoom(roomId) : nullptr;
    if (!room) return false;
    // A pointer into the room's own list: a conditional over the list would iterate a copy.
    const model::Object* object = nullptr;
    for (const model::Object& o : room->objects)
        if (o.id == dragTarget.itemId) object = &o;
    if (!object) return false;
    nlohmann::json args{{"room", roomId}, {"object", object->id}};
    auto unchanged = [this] {
        dragScript = {};
        dropPreview();
        rebuildGeometry();
        return false;
    };
    if (dragKind == ObjectRotate) {
        // The difference is normalised so that whole turns count as no change: from 350 to -10 is
        // -360, which gives 0. The call itself still sends dragAngle as it is.
        if (std::abs(normalisedDegrees(dragAngle - object->rot)) < 1e-9) return unchanged();
        args["rotation"] = dragAngle;
        script.calls.push_back({"object.transform", args});
        return true;
    }
    const model::WallFrame frame = model::contourWallFrame(geom::ccw(room->contour), wall);
    if (!frame.valid || frame.length < 1.0) return false;
    // dragValue is an offset from the stored position here: x runs along the wall and y is height.
    // With the wall along (0, 1), an object at (100, 50) dragged by 30 goes to (100, 80), so its
    // distance from the wall stays the same.
    const geom::Vec2 p = geom::Vec2{object->pos[0], object->pos[1]} + frame.along * dragValue.x;
    // Height stops at 0: from 20, a drag of -50 gives 0. The test below uses this clamped value,
    // so pulling down an object already at 0 counts as unchanged.
    const double z = std::max(0.0, object->pos[2] + dragValue.y);
    if (std::abs(dragValue.x) < 1e-9 && std::abs(z - object->pos[2]) < 1e-9) return unchanged();
    args["x"] = p.x;
    args["y"] = p.y;
    args["z"] = z;
    // A negative index means the object has no wall, and the argument is then left out.
    if (object->wall >= 0) args["wall"] = object->wall;
    script.calls.push_back({"object.transform", args});
    return true;
}

}  // namespace qor::ui
