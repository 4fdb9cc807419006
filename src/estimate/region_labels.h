#pragma once
// Where the names of a laid face's regions are written: one point per named region, in the largest
// piece of what the region really covers, with the room around it.

#include <string>
#include <vector>

#include "geom/geometry.h"

namespace qor::model {

struct ResolvedSurface;

/// The caption point of one named region of a face.
struct RegionLabel {
    std::string id;
    std::string name;
    geom::Vec2 at;           ///< face plane, mm: where the name is centred
    double clearance = 0.0;  ///< mm from `at` to the nearest edge of its piece, never negative

    friend bool operator==(const RegionLabel&, const RegionLabel&) = default;
};

/// The labels of the face's named regions that cover something, in the finish's region order; none
/// for a face that continues its parent's layout.
std::vector<RegionLabel> regionLabels(const ResolvedSurface& surface);

}  // namespace qor::model
