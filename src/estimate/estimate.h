#pragma once
// The estimate of a project: every room and laid face walked once, then the tile, consumable,
// object, profile, finish, work and hand-made lines, the cut map, the tallies and the totals.

#include <functional>
#include <vector>

#include "estimate/estimate_model.h"

namespace qor::model {

struct Catalog;
class EstimateRooms;
struct Project;
struct ResolvedSurface;
struct Room;

/// The resolved faces of a room, as the caller laid them; an empty provider makes the estimate lay them.
using SurfacesProvider = std::function<const std::vector<ResolvedSurface>&(const Room&)>;

/// The estimate of the project, priced from the deal's frozen prices when it holds them. With `rooms`,
/// the parts of rooms it kept from an earlier estimate are added as they are (the faces must then
/// come from one provider that lays by content), and the parts counted now are kept in it.
ProjectEstimate computeEstimate(const Project& project, const Catalog& catalog, const EstimateSettings& settings,
                                const SurfacesProvider& surfaces = {}, EstimateRooms* rooms = nullptr);

}  // namespace qor::model
