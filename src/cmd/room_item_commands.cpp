// The item edits of one room (objects, openings, blocks, finishes, height): each is a room edit with
// a fixed edit function and caption. The edit functions hold copies of their arguments.

#include "cmd/room_commands.h"

#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "model/block.h"
#include "model/object.h"
#include "model/opening.h"
#include "model/room.h"
#include "room/block_placement.h"
#include "room/object_group.h"

namespace qor::cmd {

std::unique_ptr<Command> addObject(const std::string& roomId, model::Object object)
{
    if (object.id.empty()) object.id = model::newId();
    return editRoom(roomId, tr("Добавить изделие"),
                    [object = std::move(object)](model::Room& room) { room.objects.push_back(object); });
}

std::unique_ptr<Command> addOpening(const std::string& roomId, model::Opening opening)
{
    if (opening.id.empty()) opening.id = model::newId();
    return editRoom(roomId, tr("Добавить проём"),
                    [opening = std::move(opening)](model::Room& room) { room.openings.push_back(opening); });
}

std::unique_ptr<Command> insertBlock(const std::string& roomId, model::Block block, int wall, double offset)
{
    std::string label = trArgs("Вставить блок «%1»", block.name);
    return editRoom(roomId, std::move(label), [block = std::move(block), wall, offset](model::Room& room) {
        // Placed on a copy, so a block that does not fit leaves the room as it was.
        model::Room placed = room;
        if (model::placeBlockOnWall(placed, block, wall, offset).empty()) room = std::move(placed);
    });
}

std::unique_ptr<Command> moveObject(const std::string& roomId, const std::string& objectId, double x, double y,
                                    double rotation)
{
    return editRoom(roomId, tr("Переместить изделие"), [objectId, x, y, rotation](model::Room& room) {
        model::moveObjectGroup(room, objectId, x, y, rotation, false);
    });
}

std::unique_ptr<Command> moveOpening(const std::string& roomId, const std::string& openingId, double x, double y)
{
    return editRoom(roomId, tr("Сдвинуть проём"), [openingId, x, y](model::Room& room) {
        for (model::Opening& opening : room.openings) {
            if (opening.id != openingId) continue;
            opening.x = x;
            opening.y = y;
        }
    });
}

std::unique_ptr<Command> removeObject(const std::string& roomId, const std::string& objectId)
{
    // What hung on the object is unhooked by the room command's carry of what hangs on a host.
    return editRoom(roomId, tr("Удалить изделие"), [objectId](model::Room& room) {
        std::erase_if(room.objects, [&](const model::Object& o) { return o.id == objectId; });
    });
}

std::unique_ptr<Command> setFinish(const std::string& roomId, const std::string& surfaceKey,
                                   model::SurfaceFinish finish)
{
    return editRoom(roomId, trArgs("Раскладка: %1", surfaceKey),
                    [surfaceKey, finish = std::move(finish)](model::Room& room) { room.finishes[surfaceKey] = finish; });
}

std::unique_ptr<Command> setRoomHeight(const std::string& roomId, double height)
{
    return editRoom(roomId, tr("Высота помещения"), [height](model::Room& room) { room.height = height; });
}

}  // namespace qor::cmd
