#pragma once
// The tools that pin where the tile layout of one face starts: at a point with what of the tile lies
// on it, at a ready-made place (a corner, the centre, symmetric cuts, an opening's axis), at one of
// the automatic start variants, or where the cut alignment search puts it. Each turns the face's
// automatic start off and stores a start point; pattern, tile, joint and angle stay. Beside them: the
// tool that continues one face's joints from a neighbouring face, and the one that defines an own
// pattern.

namespace qor::cmd::api {

struct Registry;

/// Adds "pattern.define", "layout.setStartPoint", "layout.startFrom", "layout.optimize",
/// "layout.pickStart" and "layout.matchSeams", in this order.
void registerLayoutStartTools(Registry& registry);

}  // namespace qor::cmd::api
