#pragma once
// Track lights under the ceiling: a recessed or stretch-ceiling track sits in a slot cut out of the
// ceiling face; any other track hung lower is held by two cables with cups (Builder::trackHangers).

#include <vector>

#include "model/catalog.h"
#include "surface/surface.h"

namespace qor::scene::detail {

/// Whether the object is a recessed or stretch-ceiling track mounted at the ceiling (within 1 mm).
bool isCeilingSlotTrack(const model::Room& room, const model::Object& object, const model::Asset* asset);
/// Cuts the slots of the room's ceiling tracks out of its level ceiling faces; a face split in
/// two keeps its larger part. The catalogue may be null: then nothing is cut.
void cutTrackSlots(const model::Room& room, const model::Catalog* catalog, std::vector<model::Surface>& faces);

}  // namespace qor::scene::detail
