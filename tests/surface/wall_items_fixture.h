#pragma once
// The room the wall-item tests place their items in.

#include <utility>
#include <vector>

#include "geom/polygon.h"
#include "model/room.h"

namespace qor::model::test {

/// A 3000 × 2000 room, 2700 high: wall 0 runs along y = 0 and is 3000 long, wall 1 is 2000 long.
inline Room wallItemsRoom(std::vector<WallItem> items)
{
    Room r;
    r.contour = geom::rect(0, 0, 3000, 2000);
    r.height = 2700;
    r.wallItems = std::move(items);
    return r;
}

}  // namespace qor::model::test
