// A light fitted on a wall, on no object: it goes with the wall it was put on.

#include "room/mount/wall_moves.h"

namespace qor::model::mount {

// A light fitted on a wall and on no object goes with the wall it was put on, from its place along
// that wall; its wall is renumbered as the wall carries on, -1 where the wall is gone. A wall the
// edit drew back through its far end runs the other way, its face to the room on its other side:
// it has no place for the light any more, which stays where it stood, on no wall, as what stood
// against that wall does.
WallMove lightMove(const WallMap& map, Light& light)
{
    const WallPiece* piece = pieceStoodOn(map, light.wall, {light.x, light.y});
    const WallMove move = piece ? wallMove(map, light.wall, *piece) : WallMove{};
    light.wall = piece ? piece->newWall : -1;
    return move;
}

}  // namespace qor::model::mount
