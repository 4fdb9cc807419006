#pragma once
// The object tools: put a catalogue product into a room ("object.place"), move or turn a placed
// product with what belongs to it ("object.move"), delete one ("object.remove"), and put a salon
// block against a wall ("block.insert").

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail::builtin_tools {

/// Adds "object.place", "object.move", "object.remove" and "block.insert", in this order.
void registerObjectTools(Registry& registry);

/// Adds "object.place": a product at a point, against a wall or on a bath.
void addObjectPlace(Registry& registry);
/// Adds "object.move": a new position or turn of a placed product and its group.
void addObjectMove(Registry& registry);
/// Adds "object.remove".
void addObjectRemove(Registry& registry);
/// Adds "block.insert": a block of the salon's library, or one given whole, against a room wall.
void addBlockInsert(Registry& registry);

}  // namespace qor::cmd::api::detail::builtin_tools
