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
    const geom::Vec2 at{light.x, light.y};
    const WallPiece* piece =
        map.hasPieces(light.wall) ? map.pieceAt(light.wall, map.oldWallPosition(light.wall, at)) : nullptr;
    const WallMove move = piece ? wallMove(map, light.wall, *piece) : WallMove{};
    const bool turnedOver = move.valid && geom::dot(move.from.along, move.to.along) < 0.0;
    light.wall = piece && !turnedOver ? piece->newWall : -1;
    return turnedOver ? WallMove{} : move;
}

}  // namespace qor::model::mount
