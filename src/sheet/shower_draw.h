#pragma once
// Shower zones on sheets: the small geometric and drawing helpers the shower drawings share, the
// boxed level labels of a zone placed by search, the zone body (faces, curbs, lid, grate, break
// lines, slope arrows) and the zones and tray drains of a floor plan.

#include <string>
#include <vector>

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::model {
struct Catalog;
struct ProjectEstimate;
struct ResolvedSurface;
struct Room;
struct ShowerGeometry;
struct ShowerZone;
}  // namespace qor::model

namespace qor::sheet {

/// A slope arrow with its value written along it (sheet mm).
struct SlopeLabel {
    geom::Vec2 position;   ///< middle of the arrow and of the text
    geom::Vec2 direction;  ///< unit, downhill on the sheet
    double length = 0.0;
    std::string text;
};

/// v made unit length; (1, 0) when it is shorter than 1e-12.
geom::Vec2 unitVector(geom::Vec2 v);
/// The angle brought into (−90, 90] so that a text turned by it never reads upside down.
double uprightAngle(double degrees);
/// The area centroid of the closed ring; its first point when the area vanishes, (0, 0) when empty.
geom::Vec2 centroid(const std::vector<geom::Vec2>& ring);
std::vector<geom::Vec2> mapPoints(const PointMap& map, const std::vector<geom::Vec2>& points);
/// The area the region shares with the polygon.
double sharedArea(const geom::Polygon& region, const geom::Polygon& polygon);
/// The area of the polygon outside the region; 0 below 1e-9 mm².
double outsideArea(const geom::Polygon& region, const geom::Polygon& polygon);
/// The summed area the polygon shares with the polygons of the list.
double overlapArea(const geom::Polygon& polygon, const std::vector<geom::Polygon>& others);
/// The band reaching `halfWidth` from the segment from a to b on every side.
geom::Polygon lineBand(geom::Vec2 a, geom::Vec2 b, double halfWidth);
/// The bands of every stroked side of the sheet's paths, reaching `gap` past each line's edge.
std::vector<geom::Polygon> strokeBands(const Sheet& drawn, double gap);
/// A straight arrow whose filled head touches `to`.
void drawArrow(Sheet& sheet, geom::Vec2 from, geom::Vec2 to, std::uint32_t colour);
void drawSlopeArrow(Sheet& sheet, const SlopeLabel& label);
/// The grate of a drain as one filled path; its holes stay open.
void drawGrate(Sheet& sheet, const PointMap& map, const geom::Shape& shape);

/// The box of a level label whose corner facing the anchor is the label point.
geom::Box levelLabelBox(geom::Vec2 point, const std::string& text, bool left, bool below);
/// One boxed level label, with a leader and a dot when it stands away from its anchor.
void drawLevelLabel(Sheet& sheet, geom::Vec2 anchor, geom::Vec2 point, const std::string& text, bool left,
                    bool below);
/// The drain and corner levels of the zone, each at the cheapest free spot near its point; every
/// placed box joins the occupied list. The floor plan skips corners of a level already labelled.
void drawLevelMarks(Sheet& sheet, const PointMap& map, const model::ShowerGeometry& geometry, bool detail,
                    std::vector<geom::Polygon>& occupied);

/// The zone's faces, curb tops, lid, grate, break lines, outline and slope labels (face numbers
/// with `detail`), the labels kept off the sheet polygons `keepOff` (the band of a section line
/// drawn later); returns the sheet polygons it occupied.
std::vector<geom::Polygon> drawZoneBody(Sheet& sheet, const PointMap& map, const model::Room& room,
                                        const model::ShowerZone& zone, const model::ShowerGeometry& geometry,
                                        const std::vector<model::ResolvedSurface>& surfaces,
                                        const model::ProjectEstimate& estimate, bool numberPieces, bool detail,
                                        const model::Catalog* catalog, const std::vector<geom::Polygon>& keepOff);
/// The room's shower zones (or their errors) and the drains of its shower trays on a floor plan,
/// their slope labels kept off the sheet polygons `keepOff` (the doors drawn over them later).
void drawShowerZones(Sheet& sheet, const PointMap& map, const model::Room& room, const model::Catalog& catalog,
                     const std::vector<model::ResolvedSurface>& surfaces, const model::ProjectEstimate& estimate,
                     bool numberPieces, bool tileColours, const std::vector<geom::Polygon>& keepOff);

}  // namespace qor::sheet
