#pragma once
// Tile positions on the sheets: П1, П2 … numbered in the order of the estimate's tile lines, one
// boxed label per article and group on the drawn faces, clear of the sheet's texts and of drawn
// fixtures, and the legend of the positions labelled on a sheet.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::layout {
struct LaidTile;
}

namespace qor::model {
struct Catalog;
struct ProjectEstimate;
struct ResolvedSurface;
}  // namespace qor::model

namespace qor::sheet {

/// The position labels of one sheet being built.
struct PositionMarks {
    PositionMarks(const model::ProjectEstimate& estimate, const model::Catalog* catalog);

    std::map<std::string, int> numbers;  ///< SKU id → position number
    const model::Catalog* catalog = nullptr;
    std::vector<std::string> labelled;  ///< SKUs labelled on this sheet, in the order of their first label
    std::set<std::pair<std::string, std::string>> placed;  ///< (group key, SKU) already considered
    std::string groupKey;  ///< the group of the face being marked
};

/// SKU → 1, 2, 3 … in the order of first appearance among the estimate's tile lines.
std::map<std::string, int> positionNumbers(const model::ProjectEstimate& estimate);
/// "П" and the number.
std::string positionLabel(int number);
/// Labels the tile positions of one drawn face; an empty key makes the face's own key the group.
void markSurface(PositionMarks& marks, Sheet& sheet, const PointMap& map, const model::ResolvedSurface& face,
                 const std::vector<geom::Polygon>& avoid, const std::string& key);
void markLayout(PositionMarks& marks, Sheet& sheet, const PointMap& map, const std::vector<layout::LaidTile>& pieces,
                const std::vector<std::string>& slots, const std::vector<geom::Polygon>& avoid);
/// At most one label of the SKU, at the first candidate (sheet mm) clear of texts and avoid polygons.
void placeLabel(PositionMarks& marks, Sheet& sheet, const std::string& sku, const std::vector<geom::Vec2>& points,
                const std::vector<geom::Polygon>& avoid);
/// The legend of the labelled positions at the bottom left of the sheet; nothing when none.
void tilePositions(const PositionMarks& marks, Sheet& sheet);
/// One legend cell text fitted into the cell of the given width whose bottom is at y.
void legendCellText(Sheet& sheet, double y, double x, double w, const std::string& text, bool bold);
/// The box a text occupies on the sheet.
geom::Box textBox(const Text& text);
/// Whether the boxes share area (touching is not overlapping).
bool boxesOverlap(const geom::Box& a, const geom::Box& b);
/// Whether a corner or the centre of the box lies inside one of the polygons.
bool boxTouchesAny(const geom::Box& box, const std::vector<geom::Polygon>& polygons);
/// Whether some part of the segment lies inside the box (touching its edge is not).
bool segmentCrossesBox(geom::Vec2 a, geom::Vec2 b, const geom::Box& box);
/// Whether a side of one of the closed rings runs through the box.
bool boxCrossesRings(const geom::Box& box, const std::vector<geom::Polygon>& rings);
/// Whether a stroked path of the sheet in the colour runs through the box.
bool boxCrossesStrokes(const geom::Box& box, const Sheet& sheet, std::uint32_t colour);
/// The first candidate at which the text, left-aligned and upright, overlaps no text of the sheet,
/// keeping at least `margin` mm from each, and no side of the closed rings `lines` runs through it.
std::optional<geom::Vec2> freeTextSpot(const Sheet& sheet, const std::string& text, double size,
                                       const std::vector<geom::Vec2>& candidates, double margin = 0.0,
                                       const std::vector<geom::Polygon>& lines = {});

}  // namespace qor::sheet
