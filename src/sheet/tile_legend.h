#pragma once
// Three small drawings that explain a tile layout on a sheet: the row of piece-kind swatches along
// the bottom edge, the red start cross at the layout's lattice corner, and the position labels of
// the floor and of the other faces a floor plan shows from above.

#include <vector>

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::layout {
struct LayoutParams;
}

namespace qor::model {
struct Catalog;
struct ProjectEstimate;
struct ResolvedSurface;
struct Room;
}  // namespace qor::model

namespace qor::sheet {

/// The swatches of whole tiles, cuts, narrow cuts and decor; catalogue-tone texts when tileColours is set.
void tileLegend(Sheet& sheet, bool tileColours);
/// The start cross of one face at the lattice corner nearest its lower-left corner (face box in model mm),
/// its label in the nearest quarter of the cross clear of the texts drawn before it.
void startMark(Sheet& sheet, const View& view, const layout::LayoutParams& params, const geom::Box& faceBox);
/// Position labels of the floor, solid tops and shower faces, clear of what stands on the floor, then
/// the positions legend.
void markFloorTiles(Sheet& sheet, const View& view, const model::Room& room, const model::Catalog& catalog,
                    const model::ProjectEstimate& estimate, const std::vector<model::ResolvedSurface>& surfaces);

}  // namespace qor::sheet
