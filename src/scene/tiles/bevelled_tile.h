#pragma once
// A tile piece built as a small solid with a chamfered top edge, and an optional slight random tilt
// of its shading normal, so neighbouring tiles catch the light differently.

#include <cstdint>
#include <vector>

#include "geom/geometry.h"
#include "scene/build/builder.h"

namespace qor::scene::detail {

/// What a bevelled piece needs of its face.
struct BevelParams {
    const model::Surface* face = nullptr;
    geom::Vec2 origin;       ///< the room's origin in the scene, mm
    double thickness = 0.0;  ///< depth T of the tile top, mm
    double bevel = 0.0;      ///< inset c of the top face, mm
    double tilt = 0.0;       ///< largest tilt of a tile's shading normal, degrees
    TileFrame texture;       ///< texture coordinates of the face's points
};

/// A strictly convex polygon, cleaned of repeated and collinear corners, and its inset copy.
struct InsetPolygon {
    std::vector<geom::Vec2> corners;
    int orientation = 1;  ///< +1 counter-clockwise, −1 clockwise
    std::vector<geom::Vec2> inset;    ///< one corner per cleaned corner
    std::vector<geom::Vec2> normals;  ///< outward unit normal of each cleaned edge
};

/// The polygon inset by the distance; false when it is not strictly convex, has fewer than 3 or more
/// than 64 corners, has an edge shorter than three times the distance, or the inset turns over.
bool insetConvex(const std::vector<geom::Vec2>& polygon, double distance, InsetPolygon& result);
/// A stable 32-bit hash of a position quantised to 1/7 mm.
std::uint32_t tiltHash(double a, double b);
/// Depth at which a bevelled tile's chamfer meets its outline.
double tileBodyDepth(double depth, double bevel);
/// Builds the piece (outer ring, face coordinates) bevelled into the mesh; false, adding nothing,
/// when it refuses.
bool bevelledTile(Mesh& mesh, const std::vector<geom::Vec2>& polygon, const BevelParams& params);

}  // namespace qor::scene::detail
