// The selected object and the keys the views keep from the window's shortcuts for it.
#include <Qt>

#include "desktop/session/session.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

const model::Object* Workspace::selectedObject(const model::Room** room) const
{
    if (selection.kind != 5 || !session.projectOpen) return nullptr;
    const model::Room* owner = session.project.findRoom(selection.roomId);
    if (!owner) return nullptr;
    for (const model::Object& object : owner->objects)
        if (object.id == selection.itemId) {
            if (room) *room = owner;
            return &object;
        }
    return nullptr;
}

bool Workspace::wantsObjectKey(int key, Qt::KeyboardModifiers modifiers) const
{
    if (tool != Tool::Select || key != Qt::Key_R || !selectedObject()) return false;
    if (modifiers & Qt::AltModifier) return false;
    return !((modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier));
}

}  // namespace qor::ui
