#pragma once
// Inserting a salon block on a room wall: every solid, niche and object of the block gets a fresh
// id, is carried from the block's wall coordinates (x along the wall from the block's left end seen
// from inside, y into the room) into the room and appended to it, and the finishes of the block's
// solid and niche faces follow under the new ids.

#include <map>
#include <string>

#include "room/wall_fit.h"

namespace qor::model {

struct Block;
struct Room;

/// The frame of wall i for a block: as wallFrameOf, but valid for any wall with a length.
WallFrame blockWallFrame(const Room& room, int wall);
/// Places the block on wall i, `offset` mm from the wall's left end; an empty text on success, else
/// the translated reason with the room untouched.
std::string placeBlockOnWall(Room& room, const Block& block, int wall, double offset);
/// A "solid:" or "niche:" surface key under the new id its item got; empty when the key names no
/// solid or niche of the map.
std::string remapBlockKey(const std::string& key, const std::map<std::string, std::string>& ids);

}  // namespace qor::model
