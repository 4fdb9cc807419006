/*
 * Captions the part of a wall under the cursor: wallPickLabel asks nearestWallSegment for the
 * closest segment, then puts that segment's length first and the wall's total last.
 */
#include "desktop/interact/wall_pick_label.h"

#include "base/translation.h"
#include "desktop/present/grouped_number.h"
#include "model/floor_plan.h"
#include "room/plan_walls.h"

namespace qor::desktop {

int nearestWallSegment(const model::Wall& wall, geom::Vec2 point)
{
    const int n = model::segmentCount(wall);
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < n; ++i) {
        const model::WallSegment segment = model::wallSegment(wall, i);
        const double distance = geom::distance(point, segment.pointAt(segment.project(point)));
        // The strict comparison keeps the earlier segment at a shared corner, where both are
        // equally near.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::string wallPickLabel(const model::Wall& wall, geom::Vec2 point, double defaultHeight)
{
    const int k = nearestWallSegment(wall, point);
    // A wall without segments has no length to show, so only the bare word is returned.
    if (k < 0) return tr("Стена");
    const int n = model::segmentCount(wall);
    double total = 0.0;
    for (int i = 0; i < n; ++i) total += model::wallSegment(wall, i).length();
    const double height = wall.height > 0.0 ? wall.height : defaultHeight;
    std::string label = trArgs("Стена %1 мм · толщина %2 · высота %3", groupedNumber(model::wallSegment(wall, k).length()),
                               groupedNumber(wall.thickness), groupedNumber(height));
    // The index counts from 0 and the caption from 1: pointing at the second of segments 3000 and
    // 1500 long shows 1500, segment 2 of 2, total 4500.
    if (n > 1) label += trArgs(" · участок %1 из %2, всего %3", k + 1, n, groupedNumber(total));
    return label;
}

}  // namespace qor::desktop
