#pragma once
// A small room whose floor is tiled with one article at a fixed start, for the variant and
// alternative tests.

#include <string>

#include "model/room.h"
#include "model/surface_finish.h"

namespace fixtures {

/// A finish laying one article from the face's own origin.
inline qor::model::SurfaceFinish tiled(const std::string& sku)
{
    qor::model::SurfaceFinish finish;
    finish.skuSlots = {sku};
    finish.autoStart = false;
    return finish;
}

/// A 2000 × 1500 room named after its id with its floor tiled with the article.
inline qor::model::Room room(const std::string& id, const std::string& floorSku)
{
    qor::model::Room r;
    r.id = id;
    r.name = "Комната " + id;
    r.contour = {{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}};
    r.finishes["floor"] = tiled(floorSku);
    return r;
}

}  // namespace fixtures
