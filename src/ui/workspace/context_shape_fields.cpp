// The fields that give a room and its parts their shape: a room's name and height, the clear length
// of a room's own wall, the axis length of a straight plan wall, a block's name, sides, height and
// bottom; wall items go on to their own fields.

#include <cmath>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "cmd/api/size_limits.h"
#include "desktop/interact/footprint_edit.h"
#include "desktop/interact/selection.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/plan_walls.h"
#include "ui/tr_qt.h"
#include "ui/workspace/context_fields.h"
#include "ui/workspace/field_makers.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// A wall of the room's own contour, not one taken from the floor plan.
bool isOwnRoomWall(const model::Room& room, int i)
{
    if (i < 0 || i >= static_cast<int>(room.contour.size())) return false;
    // The sources may be fewer than the contour's walls; a wall past their end counts as the
    // room's own, and the size test must come first to keep the index in range.
    return i >= static_cast<int>(room.wallSources.size()) || room.wallSources[static_cast<std::size_t>(i)].wall.empty();
}

// The index must be a valid wall, which isOwnRoomWall has checked for the callers. The last wall
// runs back to point 0: in a contour of four points, wall 3 joins points 3 and 0.
double contourEdgeLength(const model::Room& room, int i)
{
    const geom::Vec2 a = room.contour[static_cast<std::size_t>(i)];
    const geom::Vec2 b = room.contour[(static_cast<std::size_t>(i) + 1) % room.contour.size()];
    return std::hypot(b.x - a.x, b.y - a.y);
}

nlohmann::json polygonJson(const geom::Polygon& footprint)
{
    nlohmann::json points = nlohmann::json::array();
    // A pair of numbers becomes an inner array, so the tool gets [[x, y], …] in tenths: 1200.04 is
    // sent as 1200.
    for (geom::Vec2 p : footprint) points.push_back({std::round(p.x * 10) / 10, std::round(p.y * 10) / 10});
    return points;
}

void roomFields(Workspace* ws, const model::Room& room, std::vector<ContextField>& fields)
{
    const std::string id = room.id;
    fields.push_back(nameField(QString::fromStdString(room.name), trq("Название помещения — любое своё"),
                               [ws, id](const QString& t) {
                                   // A blank name is dropped without a call; otherwise the text
                                   // goes out as typed, since the trimming serves the test only.
                                   if (t.trimmed().isEmpty()) return;
                                   runFieldTool(*ws, "room.edit", {{"room", id}, {"name", t.toStdString()}});
                               }));
    fields.push_back(toolLengthField(trq("В"), room.height, trq("Высота помещения"), "room.edit", "height",
                                 [ws, id](double v) { runFieldTool(*ws, "room.edit", {{"room", id}, {"height", v}}); }));
}

// The length shown is measured along the contour, and the commit names the wall by its index
// there, so the field fits only the contour it was built from.
void roomWallField(Workspace* ws, const model::Room& room, int wall, std::vector<ContextField>& fields)
{
    const std::string id = room.id;
    fields.push_back(toolLengthField(trq("Длина"), contourEdgeLength(room, wall), trq("Длина стены в свету"),
                                     "room.setWallLength", "length", [ws, id, wall](double v) {
        runFieldTool(*ws, "room.setWallLength", {{"room", id}, {"wall", wall}, {"length", v}});
    }));
}

void blockFields(Workspace* ws, const model::Room& room, const desktop::Selection& pick, std::vector<ContextField>& fields)
{
    const model::Solid* block = nullptr;
    for (const model::Solid& solid : room.solids)
        if (solid.id == pick.itemId) block = &solid;
    // Blocks the floor plan makes from its columns and free walls are edited on the plan.
    if (!block || block->id.starts_with("plan:")) return;
    const nlohmann::json base = {{"room", pick.roomId}, {"solid", pick.itemId}};
    // Each commit starts from a fresh copy of the room and solid ids and adds one argument, so the
    // fields don't carry each other's values.
    const auto edit = [ws, base](const char* key, nlohmann::json value) {
        nlohmann::json args = base;
        args[key] = std::move(value);
        runFieldTool(*ws, "solid.edit", args);
    };
    fields.push_back(nameField(QString::fromStdString(block->name), trq("Название блока — любое своё"),
                               [edit](const QString& t) { edit("name", t.toStdString()); }));
    // The sides are measured on the same reoriented outline that the resize callbacks capture, so
    // what is shown and what is resized agree. An outline without valid sides gets no width or
    // depth field but keeps the others.
    const geom::Polygon footprint = geom::ccw(block->footprint);
    const desktop::FootprintSides sides = desktop::solidFootprintSides(room, footprint);
    if (sides.valid) {
        const std::string roomId = pick.roomId;
        // Makes the commit callback of one side: false for the width, true for the depth. The
        // resize gives a whole new outline, which is sent as the polygon.
        const auto resize = [ws, edit, roomId, footprint](bool depth) {
            return [ws, edit, roomId, footprint, depth](double v) {
                // The room is looked up again at commit time, as a pointer kept from building the
                // field could be stale by then. The outline, in contrast, is the captured one.
                const model::Room* now = ws->session.projectOpen ? std::as_const(ws->session.project).findRoom(roomId) : nullptr;
                std::optional<geom::Polygon> resized;
                if (now) resized = desktop::resizeSolidFootprint(*now, footprint, depth, v);
                // No room and a side that can't be resized end in the same refusal, and solid.edit
                // isn't run.
                if (!resized) {
                    ws->refuse(cmd::api::blockSideRefusal(), 1);
                    return;
                }
                edit("polygon", polygonJson(*resized));
            };
        };
        // A side keeps no 0: one that rounds to it is told the block's smallest side.
        fields.push_back(lengthField(trq("Ш"), sides.width, trq("Ширина вдоль стены; сторона у стены остаётся"), resize(false)));
        fields.back().takesZero = false;
        fields.push_back(lengthField(trq("Г"), sides.depth, trq("Глубина от стены"), resize(true)));
        fields.back().takesZero = false;
    }
    fields.push_back(toolLengthField(trq("В"), block->height, trq("Высота блока"), "solid.edit", "height",
                                     [edit](double v) { edit("height", v); }));
    fields.push_back(toolLengthField(trq("От пола"), block->elevation, trq("Низ блока от чистого пола"), "solid.edit",
                                     "elevation", [edit](double v) { edit("elevation", v); }));
}

void planWallFields(Workspace* ws, const model::Room* room, const desktop::Selection& pick, std::vector<ContextField>& fields)
{
    // A plan wall picked inside a room may be that room's own wall; it then gets the clear length
    // instead of the axis length, and the floor plan isn't consulted.
    if (room && isOwnRoomWall(*room, pick.index)) {
        roomWallField(ws, *room, pick.index, fields);
        return;
    }
    const model::Wall* wall = ws->session.project.floorPlan.findWall(pick.itemId);
    // A wall of several segments has no single length to edit, so it gets no field; this is also
    // why the commit can name segment 0 outright.
    if (!wall || model::segmentCount(*wall) != 1) return;
    const model::WallSegment segment = model::wallSegment(*wall, 0);
    if (segment.arc) return;
    const std::string id = pick.itemId;
    fields.push_back(toolLengthField(trq("Длина"), segment.length(), trq("Длина стены по оси"), "wall.setLength", "length",
                                     [ws, id](double v) {
        runFieldTool(*ws, "wall.setLength", {{"wall", id}, {"segment", 0}, {"length", v}});
    }));
}

}  // namespace

// Dispatches on the kind of the selection and appends to the caller's list. A closed project, a
// room that isn't found where one is needed, or a kind not listed adds nothing. Kind 8 alone
// passes the room on as a pointer that may be null, because a plan wall can be edited without one.
void shapeFields(Workspace& workspace, const desktop::Selection& pick, std::vector<ContextField>& fields)
{
    if (!workspace.session.projectOpen) return;
    const model::Room* room = std::as_const(workspace.session.project).findRoom(pick.roomId);
    Workspace* ws = &workspace;
    switch (pick.kind) {
    case 1:
        if (room) roomFields(ws, *room, fields);
        break;
    case 3:
        if (room && isOwnRoomWall(*room, pick.index)) roomWallField(ws, *room, pick.index, fields);
        break;
    case 7:
        if (room) blockFields(ws, *room, pick, fields);
        break;
    case 8: planWallFields(ws, room, pick, fields); break;
    case 12: wallItemFields(workspace, pick, fields); break;
    default: break;
    }
}

}  // namespace qor::ui
