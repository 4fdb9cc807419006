#pragma once
// The widget-free geometry of one room as the plan and wall views draw and pick it: a copy of the
// room, its drawable faces, its plan drawing and, per wall, the faces drawn on that wall's elevation.
// Also the target of a pick or brush, its highlight outline, the face names and the picks.
//
// Elevation coordinates of wall n: x ("along") along the wall face's u axis from its origin, y
// ("height") the rise above that origin. Lengths are millimetres.

#include <string>
#include <vector>

#include "desktop/interact/plan_drawing.h"
#include "desktop/interact/selection.h"
#include "geom/geometry.h"
#include "model/room.h"
#include "surface/surface.h"

namespace qor::desktop {

/// One face drawn on a wall elevation: its outline there and where its own origin lies.
struct ElevationFace {
    std::string key;
    geom::Polygon outline;  ///< x along the wall, y height
    double along = 0.0;
    double height = 0.0;
};

/// What a pick, a brush or a hover caption aims at; present only with both room id and face key.
struct BrushTarget {
    std::string roomId;
    std::string surfaceKey;  ///< "shower:<id>" for a whole zone, "solid:<id>:*" for a whole solid
    std::string regionId;    ///< empty for the whole face
    std::vector<std::string> zone;  ///< the faces a whole zone or solid covers; empty for one face
    std::string label;       ///< name, " · " and the area text

    friend bool operator==(const BrushTarget&, const BrushTarget&) = default;
};

/// A straight piece of a highlight, stroked thick.
struct OutlineSegment {
    geom::Vec2 a;
    geom::Vec2 b;
};

/// What the views fill and stroke to highlight a target.
struct TargetOutline {
    std::vector<geom::Shape> shapes;
    std::vector<OutlineSegment> segments;  ///< faces seen edge-on
    geom::Vec2 centre;  ///< caption point; (0, 0) when nothing was found
};

/// A pickable strip along one side of an opening or niche on a wall elevation.
struct RevealStrip {
    std::string key;
    geom::Polygon polygon;
};

/// The geometry of one room for the 2D views; a value, rebuilt when the document changes.
struct PlanGeometry {
    model::Room room;
    std::vector<model::Surface> faces;  ///< drawable faces, in the order the room's faces come
    PlanDrawing drawing;
    std::vector<std::vector<ElevationFace>> elevations;  ///< per wall index

    /// The first face with the key, or null.
    const model::Surface* findFace(const std::string& key) const;
    /// The faces drawn on a wall; a shared empty list for an index outside the walls.
    const std::vector<ElevationFace>& elevationFaces(int wall) const;
    /// The strips of the wall's opening and niche reveals that are faces, about `width` wide.
    std::vector<RevealStrip> revealStrips(int wall, double width) const;
    /// The region of the face's finish under a face-local point: highest priority, later on ties.
    const model::Region* regionUnder(const std::string& key, geom::Vec2 point) const;
    /// The highlight of a target in the plan.
    TargetOutline planOutline(const BrushTarget& target) const;
    /// The highlight of a target on the elevation of a wall.
    TargetOutline wallOutline(int wall, const BrushTarget& target) const;

    /// The display name of a face.
    std::string faceName(const model::Surface& face) const;
    /// The target of a face; the whole zone for a face of a shower zone still in the room.
    BrushTarget faceTarget(const model::Surface& face) const;
    /// The whole-zone target of a shower zone; empty when no face belongs to it.
    BrushTarget zoneTarget(const model::ShowerZone& zone) const;
    /// The target of a region of a face's finish.
    BrushTarget regionTarget(const model::Surface& face, const model::Region& region) const;
    /// The target of the face with the key, or an empty target.
    BrushTarget targetForKey(const std::string& key) const;
    /// The whole solid a "solid:" key belongs to; for other keys the face's target.
    BrushTarget wholeSolidTarget(const std::string& key) const;
    /// The target under a plan point: box sides, faces seen from above, walls, solids.
    BrushTarget pickInPlan(geom::Vec2 point, double tolerance, bool walls) const;
    /// The target under a point of a wall's elevation: reveals, faces on the wall, the wall.
    BrushTarget pickOnWall(int wall, geom::Vec2 point, double margin) const;
};

/// Fills every member of the geometry from the room and the catalogue.
void buildPlanGeometry(PlanGeometry& geometry, const model::Room& room, const model::Catalog& catalog);

/// The face's area in square metres, holes taken out.
double faceArea(const model::Surface& face);
/// Where an upright face meets the plan: from its origin along u for the outline's largest x.
OutlineSegment faceBaseSegment(const model::Surface& face);
/// A shape in the face's coordinates laid into the plan.
geom::Shape faceShapeInPlan(const model::Surface& face, const geom::Shape& shape);
/// Whether the plan shows the face from above: not a ceiling slope, normal mostly vertical, not a
/// face seen from below.
bool isSeenFromAbove(const model::Surface& face);
/// Whether the face is drawn and picked: at least 3 points, no drain grate, at least 100 mm².
bool keepsFace(const model::Surface& face);
/// The face's outline with its holes.
geom::Shape faceShape(const model::Surface& face);
/// Inside the outer polygon and inside none of the holes.
bool shapeContains(const geom::Shape& shape, geom::Vec2 point);
/// The centre of the polygon's bounds.
geom::Vec2 boundsCentre(const geom::Polygon& polygon);

/// The text after the last ':'; the whole key without one.
std::string keyTail(const std::string& key);
/// The area text: two decimals with the language's separator and " м²".
std::string areaLabel(double squareMetres);
/// The name of a reveal by its side word.
std::string revealSideName(const std::string& side);
/// A face or region target labelled with its name and area.
BrushTarget makeTarget(const std::string& roomId, const std::string& key, const std::string& regionId,
                       const std::string& name, double squareMetres);
/// The target of the face a selection names in the geometry's room; empty otherwise.
BrushTarget targetForSelection(const PlanGeometry& geometry, const Selection& selection);

}  // namespace qor::desktop
