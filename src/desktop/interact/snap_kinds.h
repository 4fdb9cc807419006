#pragma once
// Cursor snapping of the plan view: the nine object snap kinds with their names and ranks, the
// result codes, the switches of one query, the snap scene searched and the answer handed back, and
// the object snap searches (best candidate near the cursor, perpendicular foot, nearest point).
// Coordinates are plan millimetres, or elevation millimetres on a wall (x along it, y up).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/interact/placement_snap.h"
#include "geom/geometry.h"

namespace qor::desktop {

/// One object snap kind, a bit of the kinds mask.
enum class SnapKind : std::uint32_t {
    Endpoint = 1,
    Midpoint = 2,
    Intersection = 4,
    Perpendicular = 8,
    Nearest = 16,
    OpeningCentre = 32,
    RoomCorner = 64,
    Extension = 128,
    LightCentre = 256,
};

/// What a result snapped to: 0 the cursor, 1 grid, 2 to 10 the object kinds, 11 closing the contour,
/// 12 polar line, 13 ortho line, 14 tracking line (or two of them crossing).
using SnapType = std::int32_t;
inline constexpr SnapType kSnapNothing = 0;
inline constexpr SnapType kSnapGrid = 1;
inline constexpr SnapType kSnapIntersection = 4;
inline constexpr SnapType kSnapPerpendicular = 5;
inline constexpr SnapType kSnapNearest = 6;
inline constexpr SnapType kSnapExtension = 9;
inline constexpr SnapType kSnapClose = 11;
inline constexpr SnapType kSnapPolar = 12;
inline constexpr SnapType kSnapOrtho = 13;
inline constexpr SnapType kSnapTracking = 14;

/// The snap switches of one query, in the order of the user's snap settings.
struct SnapSettings {
    bool osnap = true;
    bool ortho = false;
    bool polar = true;
    bool tracking = true;
    bool grid = true;
    std::uint32_t kinds = 511;  ///< mask of the enabled SnapKind bits
    double polarStep = 45.0;    ///< degrees
    double gridStep = 10.0;     ///< mm

    /// Whether object snaps are on and the kind's bit is in the mask.
    bool enabled(SnapKind kind) const { return osnap && (kinds & static_cast<std::uint32_t>(kind)) != 0; }
};

/// An edge of the snap geometry; every edge counts for crossings, the perpendicular and the nearest point.
struct SnapSegment {
    geom::Vec2 a;
    geom::Vec2 b;
    bool endpoints = false;  ///< its ends are endpoint candidates and may be extended
    bool midpoint = false;   ///< its middle is a midpoint candidate
};

/// A single snap candidate of one kind.
struct SnapPoint {
    geom::Vec2 point;
    SnapKind kind = SnapKind::Endpoint;
};

/// The snap geometry of one query; an earlier entry wins a tie.
struct SnapScene {
    std::vector<SnapSegment> segments;
    std::vector<SnapPoint> points;
};

/// The answer of a snap query; a fresh one holds the cursor with type 0.
struct SnapResult {
    geom::Vec2 point;
    SnapType type = kSnapNothing;
    std::string label;                ///< translated caption; empty for types 0 and 1
    std::vector<GuideSegment> guides;  ///< dashed lines from a tracking line's origin to the point
    std::optional<geom::Vec2> acquire;  ///< a point the caller may track (object snaps only)
    std::vector<geom::Vec2> marks;      ///< origins of the tracking lines used
};

/// The crossing of two lines p + t·d and q + s·e with both parameters.
struct LineCrossing {
    geom::Vec2 point;
    double t = 0.0;
    double s = 0.0;
};

/// The translated name of a kind; empty for any other value.
std::string snapKindName(SnapKind kind);
/// The rank (distance penalty in steps of 5 % of the radius) of a kind; 5 for any other value.
int snapKindRank(SnapKind kind);
/// The result type of a kind; 0 for any other value.
SnapType snapTypeOfKind(SnapKind kind);
/// The nine kinds in menu order, built once.
const std::vector<SnapKind>& allSnapKinds();
/// Whether the type is an object snap (shown highlighted): not 0, 1, 12, 13 or 14.
bool isObjectSnapType(SnapType type);
/// Each coordinate rounded to the nearest multiple of 1e-6 mm, halves away from zero.
geom::Vec2 snapRound(geom::Vec2 point);

/// The crossing of two lines; none when they are parallel within 1e-9 of their lengths' product.
std::optional<LineCrossing> lineIntersection(geom::Vec2 p, geom::Vec2 d, geom::Vec2 q, geom::Vec2 e);
/// The point of segment a–b nearest to x, with its parameter 0 … 1 in *t when given.
geom::Vec2 closestOnSegment(geom::Vec2 x, geom::Vec2 a, geom::Vec2 b, double* t = nullptr);
/// v / |v|, or (0, 0) when |v| is not above 1e-12.
geom::Vec2 normalized(geom::Vec2 v);

/// The segments of the scene within the radius of the cursor, in scene order.
std::vector<SnapSegment> nearbySegments(const SnapScene& scene, geom::Vec2 cursor, double radius);
/// The best endpoint, midpoint, scene point or crossing of nearby segments within the radius, by
/// distance plus rank penalty; fills the result and returns true, else leaves it untouched.
bool objectSnap(const SnapScene& scene, const std::vector<SnapSegment>& nearby, geom::Vec2 cursor, double radius,
                const SnapSettings& settings, SnapResult& result);
/// The foot of the perpendicular from `from` on a nearby segment nearest to the cursor (within 4·r).
bool perpendicularSnap(geom::Vec2 from, const std::vector<SnapSegment>& nearby, geom::Vec2 cursor, double radius,
                       SnapResult& result);
/// The point of the nearby segments nearest to the cursor; false when there is no nearby segment.
bool nearestSnap(const std::vector<SnapSegment>& nearby, geom::Vec2 cursor, SnapResult& result);

}  // namespace qor::desktop
