#pragma once
// The tools that add, edit and remove the solids of a room: "solid.add", "solid.edit" and
// "solid.remove". A solid is a prism on the room floor (box, installation, podium, bath screen, step,
// countertop, shelf) whose open faces carry finishes of their own. Each call builds one room edit.

#include <string>

#include "cmd/api/tool.h"

namespace qor::model {
struct Room;
struct Solid;
}  // namespace qor::model

namespace qor::cmd::api {

struct Registry;

/// Adds "solid.add": a new solid from its footprint, kind, height, elevation, base and finish.
void addSolidAdd(Registry& registry);
/// Adds "solid.edit": any of a solid's kind, footprint, height, elevation, base, name and finish.
void addSolidEdit(Registry& registry);
/// Adds "solid.remove": the solid with its niches and the finishes of their faces.
void addSolidRemove(Registry& registry);

namespace detail {

/// Puts into `built` the room edit "Добавить: <name>" that adds the solid and, when the call gives a
/// tile article "sku" and a catalogue, tiles its faces; the result names the solid as "solidId".
void buildAddSolid(const model::Room& room, const model::Solid& solid, const Args& args, const Context& context,
                   Built& built);
/// Removes the solid with this id, the niches in its sides and every finish keyed to either.
void removeSolidFromRoom(const std::string& id, model::Room& room);

}  // namespace detail
}  // namespace qor::cmd::api
