#pragma once
// The geometric model of door and window joinery. A room or plan opening is placed on its wall
// (origin on the wall face, direction along the wall, normal away from the face); from a placement,
// the opening's kind, door type and options come three descriptions of the same joinery: 3D boxes
// for the scene, front-view rectangles for elevations and previews, and plan-symbol lines.
//
// Opening-local coordinates: x along `direction` from `origin` (0 to width), y along `normal`
// (0 on the wall face at the origin, the wall body at negative y), z up from the opening's bottom.
// Only doors and windows have joinery; vents and hatches give empty results. All functions are pure
// and may run on any thread.

#include <array>
#include <cstdint>
#include <vector>

#include "geom/geometry.h"
#include "geom/vec3.h"
#include "model/enums.h"
#include "model/opening.h"

namespace qor::model {

struct DoorSwing;
struct FloorPlan;
struct PlanOpening;
struct Room;

/// A door or window placed on its wall; every field is zero when not valid.
struct OpeningPlacement {
    bool valid = false;
    geom::Vec2 origin;     ///< start on the wall face it is seen from; a door's hinge point
    geom::Vec2 direction;  ///< unit vector along the wall across the opening; a door's hinge to latch
    geom::Vec2 normal;     ///< unit vector away from the wall face; a door's opening side
    double wallThickness = 0.0;
    double width = 0.0;
    double height = 0.0;
    double elevation = 0.0;       ///< bottom of the opening above the floor
    double roomFaceOffset = 0.0;  ///< finish standing in front of the face on the normal side
    double farFaceOffset = 0.0;   ///< finish standing in front of the opposite face

    friend bool operator==(const OpeningPlacement&, const OpeningPlacement&) = default;
};

/// What a box of the joinery is.
enum class OpeningPartKind : std::int32_t {
    Frame = 0,
    Casing = 1,
    Leaf = 2,
    Panel = 3,
    Glass = 4,
    Hardware = 5,
    Track = 6,
    Sill = 7,
};

/// The axis a part turns about: vertical (turns x, y) or horizontal along x (turns y, z).
enum class RotationAxis : std::int32_t { Vertical = 0, Horizontal = 1 };

/// A turn of a part by `angle` degrees about the axis through (c1, c2): (x, y) for a vertical axis,
/// counter-clockwise; (y, z) for a horizontal one, the part above the axis moving towards +y.
struct PartRotation {
    RotationAxis axis = RotationAxis::Vertical;
    double angle = 0.0;
    double c1 = 0.0;
    double c2 = 0.0;
};

/// One box of the joinery in opening-local coordinates, after its rotations.
struct OpeningPart {
    OpeningPartKind kind = OpeningPartKind::Frame;
    int group = 0;  ///< 0 frame and first leaf, 1 second leaf, i sash i of a window
    std::array<geom::Vec3, 8> corners{};  ///< corner i: bit 0 x1 else x0, bit 1 y1 else y0, bit 2 z1 else z0
};

/// A rectangle of the front view, x0 <= x1.
struct ElevationRect {
    OpeningPartKind kind = OpeningPartKind::Frame;
    double x0 = 0.0;
    double z0 = 0.0;
    double x1 = 0.0;
    double z1 = 0.0;

    friend bool operator==(const ElevationRect&, const ElevationRect&) = default;
};

/// How the plan view draws a symbol line.
enum class SymbolStyle : std::int32_t { LeafOutline = 0, Thin = 1, Dashed = 2, SolidFrame = 3 };

/// One line of a plan symbol in world plan coordinates.
struct SymbolLine {
    std::vector<geom::Vec2> points;
    bool closed = false;
    SymbolStyle style = SymbolStyle::Thin;
};

/// The placement of a room opening, seen from inside the room (a door from the side it opens to).
OpeningPlacement openingPlacement(const Room& room, const Opening& opening);
/// The placement of a plan opening seen from the left or right side of its wall segment.
OpeningPlacement planOpeningPlacement(const FloorPlan& plan, const PlanOpening& opening, bool fromLeft);
/// The placement of a door from its swing: origin at the hinge, direction towards the latch.
OpeningPlacement placementFromSwing(const DoorSwing& swing);
/// An opening-local point in world coordinates (z above the floor).
geom::Vec3 placementToWorld(const OpeningPlacement& placement, geom::Vec3 local);

/// The 3D boxes of a door or window with its leaves and sashes opened as the options say.
std::vector<OpeningPart> openingParts(const OpeningPlacement& placement, OpeningKind kind, DoorType doorType,
                                      const OpeningOptions& options);
/// The 3D boxes with every leaf and sash closed.
std::vector<OpeningPart> closedOpeningParts(const OpeningPlacement& placement, OpeningKind kind,
                                            DoorType doorType, const OpeningOptions& options);
/// The front view in opening-local x and z: frame, glass, sill and panel rectangles, one per leaf.
std::vector<ElevationRect> openingElevationRects(const OpeningPlacement& placement, OpeningKind kind,
                                                 DoorType doorType, const OpeningOptions& options);
/// The front view of a room opening in wall coordinates: x along the wall, z above the floor.
std::vector<ElevationRect> openingElevation(const Room& room, const Opening& opening);
/// The plan symbol: jambs, leaves with swing arcs, sliding arrow, glass and sill lines.
std::vector<SymbolLine> openingSymbol(const OpeningPlacement& placement, OpeningKind kind, DoorType doorType,
                                      const OpeningOptions& options);

}  // namespace qor::model
