// A light fitted on a wall, on no object: it goes with the wall it was put on.

#include "room/mount/wall_moves.h"

namespace qor::model::mount {

// A light fitted on a wall and on no object goes with the wall it was put on, from its place along
// that wall; its wall is renumbered as the wall carries on, -1 where the wall is gone.
WallMove lightMove(const WallMap& map, Light& light)
{
    const geom::Vec2 at{light.x, light.y};
    const WallPiece* piece =
        map.hasPieces(light.wall) ? map.pieceAt(light.wall, map.oldWallPosition(light.wall, at)) : nullptr;
    const WallMove move = piece ? wallMove(map, light.wall, *piece) : WallMove{};
    light.wall = piece ? piece->newWall : -1;
    return move;
}

}  // namespace qor::model::mount
