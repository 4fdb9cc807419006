#pragma once
// Doors of rooms and of the floor plan: handedness and the short description of a door, carrying
// door settings between a plan opening and the room openings made from it, the swing of a leaf
// (hinge, closed leaf, the side it opens to) with points on its quarter-circle sweep, and the check
// that lists objects and boxes a leaf hits while it opens.

#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/opening_names.h"
#include "room/object_issue.h"

namespace qor::model {

struct Catalog;
struct FloorPlan;
struct Opening;
struct PlanOpening;
struct Room;

/// The swing of one door leaf; every field is zero when not valid.
struct DoorSwing {
    bool valid = false;
    DoorType doorType = DoorType::Swing;
    geom::Vec2 hinge;   ///< hinge end of the closed leaf, on the wall face the door opens to
    geom::Vec2 latch;   ///< the other end of the closed leaf
    geom::Vec2 normal;  ///< unit vector across the wall, towards the side the leaf opens to
    double width = 0.0;
    double wallThickness = 0.0;
    double height = 0.0;
    double sill = 0.0;

    friend bool operator==(const DoorSwing&, const DoorSwing&) = default;
};

/// Sets the side the door opens to and moves its hinges so that it has the requested hand.
void setDoorHand(Opening& opening, bool swingOut, bool leftHand);
/// The translated short description of a door ("Левая, внутрь", "Раздвижная", ...).
std::string doorLabel(const Opening& opening);

/// Carries an edit of a room door (its state before and after) back to its plan opening.
void copyDoorToPlan(const Opening& before, const Opening& after, PlanOpening& plan);
/// The same door seen from the other side of its wall: swing side, hinge end and the two
/// thresholds trade places, as when the wall's direction of travel turns round.
void turnDoorSides(PlanOpening& plan);
/// Sets one side's threshold mode; only one side may run the floor to the wall.
void setPlanThreshold(PlanOpening& plan, bool sameDirection, Threshold mode);

/// The swing of a door of the room; not valid for another kind or an opening that cannot be placed.
DoorSwing doorSwing(const Room& room, const Opening& opening);
/// The swing of a door of the floor plan; not valid for another kind or an opening off its wall.
DoorSwing planDoorSwing(const FloorPlan& plan, const PlanOpening& opening);
/// Unit vector from the hinge to the latch; zero when they are 1e-12 mm apart or less.
geom::Vec2 leafDirection(const DoorSwing& swing);
/// The leaf's free end opened by the angle in degrees (0 closed, 90 square to the wall).
geom::Vec2 swingPoint(const DoorSwing& swing, double degrees);
/// count + 1 points of the sweep from closed to 90 degrees; a count below 1 counts as 1.
std::vector<geom::Vec2> swingArc(const DoorSwing& swing, int count);
/// The floor area each swing door of the room sweeps: the hinge and its quarter-circle arc,
/// counter-clockwise; doors of other types and doors that cannot be placed give none.
std::vector<geom::Polygon> doorSwings(const Room& room);
/// The objects and boxes of the room that swing doors opening into it hit.
std::vector<ObjectIssue> doorCollisions(const Room& room, const Catalog& catalog);

}  // namespace qor::model
