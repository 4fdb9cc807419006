#pragma once
// The face record every face builder produces, and the small helpers the builders share: cut-outs
// clipped into holes, 3D points (the wall axes of a contour are in room/contour_walls.h).
//
// Surface keys name faces in a room's finish map, selections, regions, annotations and tools:
//   "floor"                                  the floor (floorKey)
//   "wall:" + i                              wall of contour segment i, decimal (wallKey); a curved
//                                            wall uses the index of its run's first segment
//   "ceiling", "ceiling:slope:" + k          the ceiling and its sloped parts
//   "niche:" + id + ":back" | ":left" | ":right" | ":top" | ":bottom" | ":shelf:" + n + ":top"
//   "reveal:" + opening id + ":left" | ":right" | ":top" | ":bottom"
//   "solid:" + id + ":top" | ":bottom" | ":side:" + n
//   "shower:" + zone id + ":face:" + n, ":curb:" + i ..., ":podium:" + n, ":step:" + n, ":wall:" + j,
//                                            ":insert", ":grate"
//   "hole:" + wall item id                   a cut-out inset of a wall item, not a face
// Each builder owns the part after the first colon. A plain wall's index is read back from the
// leading digits after "wall:".
//
// Wall coordinates: wall i of the counter-clockwise contour runs from point i to point i + 1; its
// positions are measured from point i + 1 (its left end seen from inside) toward point i, heights
// from the floor up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "geom/vec3.h"
#include "room/contour_walls.h"

namespace qor::model {

/// What sort of face a Surface is; Floor, Top and Ceiling are the horizontal kinds.
enum class SurfaceKind : std::int32_t {
    Floor = 0,
    Wall = 1,
    Top = 2,
    Side = 3,
    NicheBack = 4,
    Reveal = 5,
    Shelf = 6,
    Ceiling = 7,
};

/// The face whose tile layout this face continues, and how the two faces' coordinates relate.
/// A face's layout origin on U is (source origin U − offsetU) × scaleU when followU is set, else
/// fixedU; likewise on V.
struct SurfaceLink {
    std::string sourceKey;
    double offsetU = 0.0;  ///< this face's point (0, 0) in the source face's coordinates
    double offsetV = 0.0;
    bool followU = false;  ///< the layout origin on U follows the source face
    bool followV = false;
    double scaleU = 1.0;  ///< +1 or −1: this face's axis runs with or against the source's
    double scaleV = 1.0;
    double fixedU = 0.0;  ///< origin on an axis that does not follow, or the fallback origin
    double fixedV = 0.0;
    bool relaxed = false;  ///< a followed axis was found by unfolding about the shared edge
    bool fallbackU = false;  ///< the face may be laid again with fixedU when that cuts less narrow
    bool fallbackV = false;

    friend bool operator==(const SurfaceLink&, const SurfaceLink&) = default;
};

/// One flat piece of a bent face: the range of the face's u it covers and its own 3D frame.
struct SurfaceSegment {
    double from = 0.0;
    double to = 0.0;
    geom::Vec3 origin;  ///< where face point (0, 0) would lie on this piece's plane
    geom::Vec3 axisU{1.0, 0.0, 0.0};
    geom::Vec3 axisV{0.0, 1.0, 0.0};

    friend bool operator==(const SurfaceSegment&, const SurfaceSegment&) = default;
};

/// One face of a room. Face point (u, v) lies at origin + u·axisU + v·axisV in room space; the fresh
/// frame puts face coordinates on the plan at z = 0.
struct Surface {
    std::string key;
    std::string name;  ///< display name, already translated and filled in
    geom::Polygon outline;  ///< outer contour in face coordinates, mm
    std::vector<geom::Polygon> holes;  ///< cut-out contours inside the outline
    SurfaceKind kind = SurfaceKind::Wall;
    geom::Vec3 origin;
    geom::Vec3 axisU{1.0, 0.0, 0.0};  ///< unit length except on sloped shower floors
    geom::Vec3 axisV{0.0, 1.0, 0.0};
    bool backFacing = false;  ///< the visible side is opposite to axisU × axisV
    std::optional<SurfaceLink> link;
    std::vector<SurfaceSegment> segments;  ///< flat pieces of a bent face; empty for a flat face

    friend bool operator==(const Surface&, const Surface&) = default;
};

/// A 3D frame of a face or a face piece: origin and the directions of the two face coordinates.
struct SurfaceFrame {
    geom::Vec3 origin;
    geom::Vec3 axisU{1.0, 0.0, 0.0};
    geom::Vec3 axisV{0.0, 1.0, 0.0};

    friend bool operator==(const SurfaceFrame&, const SurfaceFrame&) = default;
};

/// The hole contours the cut-outs leave inside the outline: their union clipped to the outline,
/// one outer contour per piece above 0.001 mm².
std::vector<geom::Polygon> clipHoles(const geom::Polygon& outline, const std::vector<geom::Polygon>& cutouts);
/// The plan point lifted to height z.
geom::Vec3 pointOnFace(geom::Vec2 point, double z);
/// origin + a·axisU + b·axisV.
geom::Vec3 framePoint(const SurfaceFrame& frame, double a, double b);
/// A length in whole millimetres, rounded half away from zero, without decimals.
std::string mmText(double mm);

}  // namespace qor::model
