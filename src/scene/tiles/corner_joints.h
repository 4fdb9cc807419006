#pragma once
// Outside corners between tiled faces: where a face's tile layer meets another face's layer, and how
// it is extended there (mitre or butt joint), so that thick tile layers close their corners.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "geom/vec3.h"
#include "surface/surface.h"

namespace qor::scene::detail {

/// One stretch of a face's outline at a corner joint, in that face's coordinates (mm).
struct JointSegment {
    geom::Vec2 start;
    geom::Vec2 end;
    geom::Vec2 normal;     ///< unit normal of the face edge, pointing away from the face
    double slope = 0.0;    ///< extension per mm of depth (mitre)
    double offset = 0.0;   ///< extension at every depth, mm (butt joint where this face runs through)
    bool covered = false;  ///< this face's layer ends hidden under the other layer or in a mitre

    /// Whether the point lies on the stretch (or just inside the face next to it); foot receives its
    /// projection on the stretch's line.
    bool contains(geom::Vec2 p, geom::Vec2* foot = nullptr) const;
    /// contains(a) and contains(b).
    bool containsEdge(geom::Vec2 a, geom::Vec2 b) const;
};

/// Joint stretches by face key.
using JointTable = std::map<std::string, std::vector<JointSegment>>;
/// Whether two faces meet in a mitre.
using MitrePredicate = std::function<bool(const model::Surface&, const model::Surface&)>;

/// U × V of the face, normalised (as is when of length 0), reversed for a back-facing face.
geom::Vec3 faceNormal(const model::Surface& face);
/// How far a layer of thickness a runs past a face of thickness b to cover it (c: cosine between the
/// face normals, d: the edge normal against the other face's normal).
double buttExtension(double a, double b, double c, double d);
/// The joint stretches of the faces that have a tile thickness; empty when the map is.
JointTable cornerJoints(const std::vector<model::Surface>& faces, const std::map<std::string, double>& thickness,
                        const MitrePredicate& mitre);

}  // namespace qor::scene::detail
