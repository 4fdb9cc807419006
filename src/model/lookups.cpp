// Lookups of rooms in a project and of openings in a room, by exact id (and for rooms by name).

#include <utility>

#include "model/project.h"
#include "model/room.h"

namespace qor::model {

// An empty id finds nothing, even a room whose id was left empty.
const Room* Project::findRoom(const std::string& id) const
{
    if (id.empty()) return nullptr;
    for (const Room& room : rooms)
        if (room.id == id) return &room;
    return nullptr;
}

// Mutable access goes through the list, which gives a room shared with a copy its own record.
Room* Project::findRoom(const std::string& id)
{
    const Room* found = std::as_const(*this).findRoom(id);
    return found ? &rooms.edit(indexOfRoom(*found)) : nullptr;
}

// The count tells the tool layer a missing room (0) from an ambiguous name (2 or more).
const Room* Project::findRoomByKey(const std::string& key, int* count) const
{
    if (count) *count = 0;
    if (const Room* room = findRoom(key)) return room;
    const Room* match = nullptr;
    int matches = 0;
    for (const Room& room : rooms) {
        if (room.name != key) continue;
        match = &room;
        ++matches;
    }
    if (count) *count = matches;
    return matches == 1 ? match : nullptr;
}

Room* Project::findRoomByKey(const std::string& key, int* count)
{
    const Room* found = std::as_const(*this).findRoomByKey(key, count);
    return found ? &rooms.edit(indexOfRoom(*found)) : nullptr;
}

std::size_t Project::indexOfRoom(const Room& room) const
{
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (&rooms[i] == &room) return i;
    return rooms.size();
}

const Opening* Room::findOpening(const std::string& id) const
{
    for (const Opening& opening : openings)
        if (opening.id == id) return &opening;
    return nullptr;
}

Opening* Room::findOpening(const std::string& id)
{
    return const_cast<Opening*>(std::as_const(*this).findOpening(id));
}

}  // namespace qor::model
