#pragma once
// The plan drawing of one room: its contour and the outer face line of its walls, the pickable
// strips of walls and openings, the door swings and joinery outlines, the objects, shower zones and
// solids with their hover captions, and the faces seen from above. The plan view paints from it and
// asks it what lies under the cursor; the picks are in plan millimetres with a tolerance in mm.

#include <string>
#include <vector>

#include "desktop/interact/hit_shape.h"
#include "geom/geometry.h"
#include "model/opening.h"
#include "room/opening_outline.h"
#include "surface/surface.h"

namespace qor::model {
struct Catalog;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// The swing of a door standing on the floor.
struct DoorSwingShape {
    geom::Vec2 hinge;
    geom::Vec2 latch;    ///< free end of the closed leaf
    geom::Vec2 openEnd;  ///< free end of the leaf opened square to the wall
    double leafLength = 0.0;
    int doorType = 0;
    geom::Vec2 normal;  ///< unit vector across the wall towards the side the door opens to
    double wallThickness = 0.0;
    std::string openingId;
    geom::Polygon threshold;  ///< the floor inside the wall opening; empty when the door reaches no depth
};

/// The joinery outline of a window or of a door standing on the floor.
struct OpeningOutlineShape {
    model::OpeningPlacement outline;
    int kind = 0;
    int doorType = 0;
    model::OpeningOptions style;
};

/// What the plan shows and picks of one room; a value rebuilt after every change.
struct PlanDrawing {
    geom::Polygon contour;       ///< the room contour made counter-clockwise
    geom::Polygon outerOutline;  ///< outer face line of the walls; empty when its points do not match the contour's
    std::vector<HitShape> walls;  ///< one strip per contour side; an arc wall's sides share its index and caption
    std::vector<HitShape> openings;
    std::vector<DoorSwingShape> doorSwings;
    std::vector<HitShape> objects;  ///< objects whose asset the catalogue knows
    std::vector<HitShape> showerZones;
    std::vector<HitShape> solids;
    std::vector<model::Surface> faces;  ///< floor faces and faces of solids seen from above, in face list order
    geom::Box bounds;  ///< of the outer outline, else of the contour; empty for no contour
    std::vector<OpeningOutlineShape> openingOutlines;
};

/// The plan drawing of a room; a contour of fewer than 3 points gives only the contour.
PlanDrawing buildPlanDrawing(const model::Room& room, const model::Catalog& catalog);

/// Whether the plan draws and picks the face from above: a floor face, or a top that does not face
/// the floor.
bool drawnFromAbove(const model::Surface& face);
/// The topmost of the faces under the point, the last first: a floor face under it and outside its
/// holes, a top within the tolerance; null when none.
const model::Surface* faceOnPlanAt(const std::vector<model::Surface>& faces, geom::Vec2 point, double tolerance);
/// Appends an entry for every one of the faces under the point, the last first, named by the face.
void collectFacesOnPlan(const std::vector<model::Surface>& faces, const model::Room& room, geom::Vec2 point,
                        double tolerance, std::vector<PickEntry>& items);
/// The solid whose footprint holds the point (edges included), else the empty selection.
Selection pickSolidOnPlan(const PlanDrawing& drawing, geom::Vec2 point);
/// What a click selects: an object, opening, shower zone or wall, else a face seen from above.
Selection pickOnPlan(const PlanDrawing& drawing, const model::Room& room, geom::Vec2 point, double tolerance);
/// Everything under the point, topmost first within each kind, faces last.
std::vector<PickEntry> itemsOnPlan(const PlanDrawing& drawing, const model::Room& room, geom::Vec2 point,
                                   double tolerance);
/// The length of side i of the counter-clockwise contour; 0 for an index outside it.
double roomSideLength(const model::Room& room, int side);

}  // namespace qor::desktop
