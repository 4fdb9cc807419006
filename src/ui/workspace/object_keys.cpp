// The keys of the selected object, shared by the plan and the 3D view: R turns it a quarter clockwise,
// Shift+R counter-clockwise, Ctrl+R mirrors it, and Alt with an arrow nudges it on the plan or along
// the wall an elevation shows.

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/interact/object_handles.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

bool isArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

// The unit move of an arrow: x to the right, y up.
geom::Vec2 arrowDirection(int key)
{
    switch (key) {
    case Qt::Key_Left: return {-1, 0};
    case Qt::Key_Right: return {1, 0};
    case Qt::Key_Up: return {0, 1};
    default: return {0, -1};
    }
}

// Whether the unit move runs along the object's wall, so that the object stays bound to it.
bool movesAlongOwnWall(const model::Room& room, const model::Object& object, geom::Vec2 direction)
{
    const geom::Polygon c = geom::ccw(room.contour);
    const int n = static_cast<int>(c.size());
    if (object.wall < 0 || object.wall >= n) return false;
    const geom::Vec2 e = c[static_cast<std::size_t>((object.wall + 1) % n)] - c[static_cast<std::size_t>(object.wall)];
    const double length = geom::length(e);
    return length > 0 && std::abs(geom::cross(e * (1.0 / length), direction)) < 1e-6;
}

}  // namespace

const model::Object* Workspace::selectedObject(const model::Room** outRoom) const
{
    if (selection.kind != 5 || !session.projectOpen) return nullptr;
    const model::Room* room = std::as_const(session.project).findRoom(selection.roomId);
    const model::Object* object = room ? model::findInById(room->objects, selection.itemId) : nullptr;
    if (object && outRoom) *outRoom = room;
    return object;
}

bool Workspace::wantsObjectKey(int key, Qt::KeyboardModifiers modifiers) const
{
    const bool shiftCtrl = (modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier);
    return tool == Tool::Select && selectedObject() && key == Qt::Key_R && !(modifiers & Qt::AltModifier) &&
           !shiftCtrl;
}

bool Workspace::objectKey(int key, Qt::KeyboardModifiers modifiers, int wall)
{
    const model::Room* room = nullptr;
    const model::Object* object = selectedObject(&room);
    if (!object || tool != Tool::Select) return false;
    nlohmann::json args{{"room", room->id}, {"object", object->id}};
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (key == Qt::Key_R) {
        if (ctrl) {
            run({"object.mirror", args}, {}, true);
        } else {
            args["rotateBy"] = shift ? 90 : -90;
            run({"object.transform", args}, {}, true);
        }
        return true;
    }
    if (!isArrow(key) || !(modifiers & Qt::AltModifier)) return false;
    const geom::Vec2 direction = arrowDirection(key);
    const double step = desktop::nudgeStep(shift, ctrl);
    if (wall < 0) {
        args["dx"] = direction.x * step;
        args["dy"] = direction.y * step;
        if (movesAlongOwnWall(*room, *object, direction)) args["wall"] = object->wall;
    } else {
        double x = 0, y = 0, z = 0;
        if (!desktop::moveAlongWall(*room, wall, *object, direction.x * step, direction.y * step, x, y, z))
            return false;
        args["x"] = x;
        args["y"] = y;
        args["z"] = z;
        if (object->wall >= 0) args["wall"] = object->wall;
    }
    run({"object.transform", args}, {}, true);
    return true;
}

}  // namespace qor::ui
