#pragma once
// Cut-outs under objects marked "no tile under": the floor loses the object's footprint and the
// strip behind it, and every wall the object stands against loses the object's silhouette, so that
// the layout, the elevation sheets and the 3D scene all see the reduced faces.

#include <vector>

#include "surface/surface.h"

namespace qor::model {

struct Catalog;
struct Room;

/// Replaces the holes of the room's floor and wall faces in the list by their holes plus the
/// cut-outs of the room's objects that have no tiles under them.
void addObjectCutouts(std::vector<Surface>& faces, const Room& room, const Catalog& catalog);

}  // namespace qor::model
