#pragma once
// Tile-joint links between the faces of a room. A face may continue the joints of another face, its
// link source: niche backs and reveals continue their wall, box sides the wall behind them, shower
// slope faces the floor. The builders give simple links; the linking pass here works out the links
// the builders cannot (sides of solids, reveals with a mitred outer corner) and orders the list so
// that every face comes after its source, which is the order resolution lays them in.
//
// On a followed axis: source coordinate = offset + scale × own coordinate (scale ±1).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geom/vec3.h"
#include "model/room.h"
#include "surface/surface.h"

namespace qor::model {

/// The map of one axis of a face onto the same axis of a source face; offset 0 and scale 1 when not ok.
struct AxisMap {
    bool ok = false;
    double offset = 0.0;  ///< mm
    double scale = 1.0;   ///< +1 or −1
};

/// Sets the links of side and reveal faces from the room's solids, niches and openings, then orders the list.
void linkSurfaces(const Room& room, std::vector<Surface>& faces);
/// Reorders the list so that each face follows its link source; cycles keep their first-seen order.
void orderByLinks(std::vector<Surface>& faces);
/// The link of face F to source S by parallel axes, and by unfolding about the shared edge when allowed.
std::optional<SurfaceLink> buildLink(const Surface& source, const Surface& face, bool allowFold);
/// The map of axis a (0 = U, 1 = V) of F onto S when the two axes are parallel or opposite.
AxisMap parallelAxisMap(const Surface& source, const Surface& face, int axis);
/// The map of axis a of F onto S with F turned flat into S's plane about the edge they share.
AxisMap foldedAxisMap(const Surface& source, const Surface& face, int axis);
/// Whether F's range along the axis, mapped onto S, overlaps S's range by more than 1 mm.
bool axisOverlaps(const Surface& source, const Surface& face, int axis, const AxisMap& map);
/// Whether the two faces' normals are parallel or opposite.
bool facesParallel(const Surface& a, const Surface& b);
/// The link of a non-parallel face F to S that follows both axes, or none.
std::optional<SurfaceLink> cornerLink(const Surface& source, const Surface& face);
/// Whether F is a box front against a wall, at least as wide as its distance from it, whose builder link stays.
bool keepsWallLink(const std::vector<Surface>& faces, const Surface& face);
/// Drops the U follow of the link and starts F's tiles at its end farther from wall W's plane.
void startAtOuterEdge(const Surface& wall, const Surface& face, SurfaceLink& link);
/// The link of a solid's side face from the solid's outer-corner joint, or none to keep its own.
std::optional<SurfaceLink> solidSideLink(const Room& room, const std::vector<Surface>& faces, const Surface& face);
/// The outer-corner joint of the niche or opening owning the face: 0 butt, 1 miter, 2 profile.
int edgeJointOf(const Room& room, const Surface& face);
/// The text between the prefix and the first separator after it; empty when either is missing.
std::string keyPart(const std::string& key, const std::string& prefix, const std::string& separator);
/// The least and greatest outline coordinate along the axis (0 = x, 1 = y).
std::pair<double, double> outlineRange(const Surface& face, int axis);
/// The unit normal toward the visible side.
geom::Vec3 faceNormal(const Surface& face);
/// axisU for axis 0, axisV otherwise.
geom::Vec3 faceAxis(const Surface& face, int axis);

}  // namespace qor::model
