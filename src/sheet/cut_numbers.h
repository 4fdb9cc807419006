#pragma once
// The estimate's cut-piece numbers written onto drawn faces: a point well inside each cut piece,
// a size that fits the piece on the sheet, the numbers of one face, and the boxes they occupy.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::model {
struct CutPiece;
struct ProjectEstimate;
struct ResolvedSurface;
struct Room;
}  // namespace qor::model

namespace qor::sheet {

/// Where and how large a piece's number is written.
struct PieceLabel {
    geom::Vec2 position;  ///< sheet mm, for a centred text
    double size = 0.0;
    geom::Box home;  ///< the part of the piece about its number's point, on the sheet, that a leader starts from
};

/// The point of greatest clearance inside the laid piece matching the record's box, else the box middle.
geom::Vec2 pieceLabelPoint(const model::CutPiece& piece, const model::ResolvedSurface* face);
/// The number's place and size on the sheet; none when the projected piece is too small.
std::optional<PieceLabel> pieceLabel(const PointMap& map, const model::CutPiece& piece,
                                     const model::ResolvedSurface* face);
/// The rectangles the numbers of the room's pieces on the faces passing the filter occupy.
std::vector<geom::Polygon> pieceLabelBoxes(const PointMap& map, const model::ProjectEstimate& estimate,
                                           const model::Room& room,
                                           const std::vector<model::ResolvedSurface>& surfaces,
                                           const std::function<bool(const std::string&)>& keyFilter);
/// Writes the numbers of the cut pieces of one face of the room.
void drawPieceNumbers(Sheet& sheet, const PointMap& map, const model::ProjectEstimate& estimate,
                      const std::string& roomId, const std::string& surfaceKey, const model::ResolvedSurface* face);

}  // namespace qor::sheet
