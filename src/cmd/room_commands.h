#pragma once
// Commands that add, change and remove rooms and the items inside one room. Each keeps copies of
// what it changed: its edit runs on the first apply only, undo puts the before copy back and redo the
// after copy, so a redo gives exactly the first result.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geom/geometry.h"

#include "cmd/command.h"

namespace qor::model {
struct Block;
struct Catalog;
struct Object;
struct Opening;
struct Room;
struct SurfaceFinish;
}  // namespace qor::model

namespace qor::cmd {

/// Appends the room; an empty id gets a new one here, so undo and redo keep it.
std::unique_ptr<Command> addRoom(model::Room room);
/// Runs `edit` once on the room with the id, then carries what hangs on each host it moved
/// (model::followMovedHosts; the catalogue, when given, gives the objects' heights and must outlive
/// the first apply); applied false when no room has the id. `edit` is not empty.
std::unique_ptr<Command> editRoom(const std::string& roomId, std::string label,
                                  std::function<void(model::Room&)> edit, const model::Catalog* catalog = nullptr);
/// Gives the room a contour whose walls keep their numbers, carrying everything the room holds and
/// the project's annotations and stored variants on it (model::takeContour); the catalogue gives the
/// objects' outlines
/// and must outlive the first apply. applied false when no room has the id.
std::unique_ptr<Command> reshapeRoom(const std::string& roomId, std::string label, std::vector<geom::Vec2> contour,
                                     const model::Catalog* catalog);
/// Removes the room with what hangs on it (plan walls only it used, annotations, variant entries);
/// `name` is the caption's name until the first apply finds the room.
std::unique_ptr<Command> removeRoom(const std::string& roomId, std::string name);

/// Appends the object to the room's objects; an empty id gets a new one here.
std::unique_ptr<Command> addObject(const std::string& roomId, model::Object object);
/// Appends the opening to the room's openings; an empty id gets a new one here.
std::unique_ptr<Command> addOpening(const std::string& roomId, model::Opening opening);
/// Places the block on wall `wall`, `offset` mm along it; a block that does not fit changes nothing.
std::unique_ptr<Command> insertBlock(const std::string& roomId, model::Block block, int wall, double offset);
/// Moves and turns the object with its group and attached solids, detaching them from their walls.
std::unique_ptr<Command> moveObject(const std::string& roomId, const std::string& objectId, double x, double y,
                                    double rotation);
/// Sets x and y of every opening of the room with the id.
std::unique_ptr<Command> moveOpening(const std::string& roomId, const std::string& openingId, double x, double y);
/// Removes every object of the room with the id, first unhooking what hangs on it where it stands.
std::unique_ptr<Command> removeObject(const std::string& roomId, const std::string& objectId);
/// Stores the finish under the surface key, adding or replacing it.
std::unique_ptr<Command> setFinish(const std::string& roomId, const std::string& surfaceKey,
                                   model::SurfaceFinish finish);
/// Sets the room's height (mm) as given.
std::unique_ptr<Command> setRoomHeight(const std::string& roomId, double height);

}  // namespace qor::cmd
