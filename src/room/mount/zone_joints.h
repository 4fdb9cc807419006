// The joints of a wall's parts lent to a zone's or a block's outline: which corners of the contour
// an edge of the outline passes between the parts it stands against, and the outline laid along them
// again after an edit (zone_joints.cpp).

#pragma once

#include <vector>

#include "room/mount/wall_moves.h"

namespace qor::model::mount {

/// Whether the point lies on the wall, between its ends.
bool onWall(const WallFrame& wall, geom::Vec2 p);

/// The walls of the map's new contour the walls an outline stands against (of `span`) go on as.
std::vector<char> partsAfter(const WallMap& map, const std::vector<SpanWall>& span);

/// The corners of the contour between the parts `parts` marks that an edge from a to b passes, in
/// order from a; a step's two ends where `steps`.
std::vector<int> jointsBetween(const geom::Polygon& contour, const SameCurve& same, const std::vector<char>& parts,
                               geom::Vec2 a, geom::Vec2 b, bool steps);

/// Which edges of the outline's own points (those `skip` leaves out) pass a point `lent` marks.
std::vector<char> edgesPassing(const std::vector<char>& skip, const std::vector<char>& lent);

/// Which edges of the outline's own points (`own`, those `skip` leaves out) may pass a step between
/// parts of its wall after the edit: those that pass a point `lent` marks (edgesPassing), and those
/// along one wall it stands against (axis 1 of `span`), both ends on it, whose parts in line an edit
/// steps apart there (one made thicker or thinner), as it does a joint lent to the outline.
std::vector<char> edgesStepped(const geom::Polygon& own, const std::vector<char>& skip, const std::vector<char>& lent,
                               const std::vector<SpanWall>& span);

/// The outline with the joints of the new contour laid in between each two of its neighbours on
/// `parts`; `index` gets where each point of the outline went.
geom::Polygon alongJoints(const geom::Polygon& outline, const WallMap& map, const std::vector<char>& parts,
                          const std::vector<char>& stepped, std::vector<int>& index);

}  // namespace qor::model::mount
