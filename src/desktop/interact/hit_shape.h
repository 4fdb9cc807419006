#pragma once
// A pickable outline with the selection and hover caption it yields, shared by the plan and the
// wall elevation, and the two walks over a list of them: the topmost shape under a point and every
// shape under it. Lists are walked from their last shape, the topmost, to their first.

#include <string>
#include <vector>

#include "desktop/interact/selection.h"
#include "geom/geometry.h"
#include "surface/plan_symbols.h"

namespace qor::desktop {

/// One pickable item: what a hit selects, its closed outline and its hover caption.
struct HitShape {
    Selection selection;
    geom::Polygon outline;  ///< closed: the side from the last point back to the first belongs to it
    std::string label;
    bool high = false;  ///< an object mounted 800 mm or more above the floor
    std::vector<model::SymbolStroke> symbol;  ///< an object's plan or elevation drawing; else empty
};

/// One entry of the list of everything under the cursor.
struct PickEntry {
    Selection selection;
    std::string label;

    friend bool operator==(const PickEntry&, const PickEntry&) = default;
};

/// The last shape of the list whose outline lies within the tolerance of the point, or null.
const HitShape* topmostHit(const std::vector<HitShape>& shapes, geom::Vec2 point, double tolerance);
/// Appends every shape within the tolerance of the point, the last shape first.
void collectHits(const std::vector<HitShape>& shapes, geom::Vec2 point, double tolerance, std::vector<PickEntry>& out);

}  // namespace qor::desktop
