#pragma once
// The labour side of the estimate: the tallies of every laid face and room (tiled area, cuts, holes,
// decor pieces, mitred corners), the work lines priced from the salon's list, and the closing step
// that adds the hand-made lines and edits, shares the tile sums out to faces and computes the totals.

#include <string>
#include <vector>

#include "estimate/estimate_model.h"
#include "surface/resolve_surface.h"

namespace qor::model {

struct Catalog;
struct Project;
struct Room;

/// The face area (mm²) the laid decor piece of an inset covers: the last piece with the inset's id, 0 when none.
double decorPieceArea(const layout::FaceLayout& laid, const std::string& insetId);
/// Tallies one laid face (its layout without error) into the tally of its room.
void faceWorks(ProjectEstimate& estimate, const Room& room, const ResolvedSurface& face, const Catalog& catalog,
               const SalonRules& rules);
/// Adds the room's mitred outer corners (m) to its tally; a room without a tally keeps none.
void roomWorks(ProjectEstimate& estimate, const Room& room, const std::vector<ResolvedSurface>& faces);
/// Length in mm of the outer corners between laid flat faces of the room that are cut at 45°.
double miterLength(const Room& room, const std::vector<ResolvedSurface>& faces);
/// Appends the work lines (walls, floors, cuts, holes, decor, miter) that have a quantity and a price.
void addWorkLines(ProjectEstimate& estimate, const WorkPrices& works);
/// The last step of a computation: wall item warnings, works, hand-made lines, units, deal edits,
/// tile shares and the totals.
void closeEstimate(ProjectEstimate& estimate, const Project& project, const Catalog& catalog, const SalonRules& rules);
/// closeEstimate without the tile shares, which read the lines' sums only and write the tallies only.
void closeLines(ProjectEstimate& estimate, const Project& project, const Catalog& catalog, const SalonRules& rules);

}  // namespace qor::model
