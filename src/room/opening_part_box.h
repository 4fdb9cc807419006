#pragma once
// Building blocks shared by the door and window joinery: boxes from local ranges turned by a list
// of rotations, and the normalised quantities every drawing of a door or window starts from.

#include <vector>

#include "room/opening_outline.h"

namespace qor::model {

/// Rotations applied in list order to every corner of a box.
using PartRotations = std::vector<PartRotation>;

/// Appends a box x0..x1, y0..y1, z0..z1 turned by the rotations; a box thinner than 1e-6 is left out.
void addPartBox(std::vector<OpeningPart>& parts, OpeningPartKind kind, int group, double x0, double x1, double y0,
                double y1, double z0, double z1, const PartRotations& rotations = {});
/// A local point turned by one rotation.
geom::Vec3 rotatePartPoint(geom::Vec3 p, const PartRotation& r);
/// A vertical turn about (cx, cy), or nothing when the angle is 1e-9 degrees or less in magnitude.
PartRotations verticalPartTurn(double angle, double cx, double cy);

/// Sizes of a door shared by its parts and its plan symbol.
struct DoorSizes {
    double width = 0.0;      ///< W
    double height = 0.0;     ///< H
    double thickness = 0.0;  ///< T: wall thickness, at least 40
    double jamb = 0.0;       ///< F
    double depth = 0.0;      ///< D: frame depth
    double clear = 0.0;      ///< C: width between the jambs
    double leafHeight = 0.0;  ///< L
};

/// The door's frame sizes from a placement and normalised options.
DoorSizes doorSizes(const OpeningPlacement& placement, const OpeningOptions& options);

/// Widths and hinge lines of swing leaves: leaf 1 hinged at `hinge1`, leaf 2 (when `pair`) at `hinge2`.
struct SwingLeaves {
    bool pair = false;
    double hinge1 = 0.0;
    double width1 = 0.0;
    double hinge2 = 0.0;
    double width2 = 0.0;
};

/// The swing leaves between the jambs: 3 mm from each jamb and, for a pair, 3 mm between the leaves.
SwingLeaves swingLeaves(const DoorSizes& door, LeafCount leaves);

/// Sizes of a window shared by its parts and its plan symbol.
struct WindowSizes {
    double width = 0.0;      ///< W
    double height = 0.0;     ///< H
    double thickness = 0.0;  ///< T: wall thickness, at least 40
    double jamb = 0.0;       ///< F
    double depth = 0.0;      ///< D: frame depth
    double setback = 0.0;    ///< s: frame's room-side face behind the wall face
    int zones = 1;           ///< n
    double mullion = 0.0;    ///< M
    double zone = 0.0;       ///< Z: width of one zone
};

/// The window's frame sizes from a placement and normalised options.
WindowSizes windowSizes(const OpeningPlacement& placement, const OpeningOptions& options);
/// Left end of zone i (1 to n).
double windowZoneStart(const WindowSizes& window, int zone);

/// The parts of a door, options normalised.
std::vector<OpeningPart> doorParts(const OpeningPlacement& placement, DoorType doorType, const OpeningOptions& options);
/// The parts of a window, options normalised.
std::vector<OpeningPart> windowParts(const OpeningPlacement& placement, const OpeningOptions& options);

}  // namespace qor::model
