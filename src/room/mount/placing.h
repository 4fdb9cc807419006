#pragma once
// What a thing hangs on is decided once, by the tool that places, moves or reshapes it, from where
// the tool put it and what the user put it on; every later edit carries it from that record.

#include <string>
#include <variant>

namespace qor::model {

struct Catalog;
struct Light;
struct Object;
struct Room;
struct ShowerZone;
struct Solid;

/// A thing a tool has just placed, moved or reshaped, in the room or about to be put in it.
using PlacedThing = std::variant<Object*, Solid*, ShowerZone*, Light*>;

/// What the user put the thing on, as the tool knows it: `on` names the block a product is seated
/// on or set on, or the object a light is fitted on; empty for the floor or a wall. `drainOnly` says
/// the tool placed a shower zone's drain alone, its outline kept where it stood.
struct Pick {
    std::string on;
    bool drainOnly = false;
};

/// Decides what a thing just placed, moved or reshaped hangs on, in `room` as the tool leaves it:
/// the one rule every tool follows (placing, seating on an installation, fitting a light on the
/// product clicked, pasting, replacing, a saved block, a template, a move).
/// - An object rests on the block picked while it stands on it, else on the block it was bound to
///   while it still stands there, else on the block under it or whose face it hangs on, keeping its
///   place to that block's nearest corner; the corner of its wall it stands in comes from its
///   product's outline, and without the catalogue is left for the tool's commit or the next wall edit.
/// - A block stands on the block under it, keeping its place to that block's nearest corner, and,
///   when the walls carry it, against the walls its outline touches.
/// - A shower zone stands against the walls its outline touches, and its drain keeps its place to the
///   zone's corners it now stands by.
/// - A light that hangs on a wall is fitted on the object picked, else on the wall its point lies on.
/// What hangs on a wall (niches, openings, wall items, finishes, skirting, dimensions) keeps its wall
/// and its place along it, which the tool sets itself.
void decideMount(const Room& room, PlacedThing thing, const Pick& pick = {}, const Catalog* catalog = nullptr);

}  // namespace qor::model
