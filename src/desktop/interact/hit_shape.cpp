/*
 * Finds the outlines within reach of a point by one shared distance test, walking from the back,
 * so the first entry collected matches the single pick.
 */
#include "desktop/interact/hit_shape.h"

#include "room/bath_accessories.h"

namespace qor::desktop {

// The pointer refers into the caller's vector and dangles once that reallocates.
const HitShape* topmostHit(const std::vector<HitShape>& shapes, geom::Vec2 point, double tolerance)
{
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape)
        if (model::distanceToPolygon(shape->outline, point) <= tolerance) return &*shape;
    return nullptr;
}

void collectHits(const std::vector<HitShape>& shapes, geom::Vec2 point, double tolerance, std::vector<PickEntry>& out)
{
    for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape)
        if (model::distanceToPolygon(shape->outline, point) <= tolerance) out.push_back({shape->selection, shape->label});
}

}  // namespace qor::desktop
