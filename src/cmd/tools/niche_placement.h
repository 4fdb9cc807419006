#pragma once
// Where a niche sits, as the niche tools set it from their arguments: on a wall of the room, or on an
// open side of a solid chosen by the caller or by length and by facing the wall the niche leaves;
// and the removal of a niche with the finishes of its faces.

#include <string>

#include "cmd/api/tool.h"

namespace qor::model {
struct Niche;
struct Room;
}  // namespace qor::model

namespace qor::cmd::api::detail {

/// Sets the niche's wall, solid and side from "wall", "solid" and "side". A niche leaving a wall
/// for a solid keeps its place along the wall and a depth the solid can take unless "x" or "depth"
/// is given. Fails at the argument that names no wall, solid or open side.
bool placeNiche(const Args& args, const model::Room& room, model::Niche& niche, Error& error);

/// Removes the niches with the id and the finishes of their faces; the host's finishes stay.
void removeNicheFromRoom(const std::string& id, model::Room& room);

}  // namespace qor::cmd::api::detail
