/*
 * Turns an outline on a surface into triangles in a material's mesh, lifted by a depth along the
 * face normal. addFace notes where the mesh ends, lets addGeometry append, then handles tangents
 * and the host record for the new range. addGeometry splits a curved face into facets and calls
 * itself for each, tries the bevelled form for pieces clear of corner joints, and otherwise
 * triangulates and moves corners with displaceAtJoints. Side walls come from tileBody, which reads
 * the joints and tile settings held in the builder.
 */
#include "geom/boolean.h"
#include "scene/tiles/bevelled_tile.h"
#include "scene/build/builder.h"
#include "surface/arc_wall_surface.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;
using geom::Vec3;

// A flat facet of an arc wall, drawn as a wall face of its own.
model::Surface facetFace(const model::Surface& face, const model::FacetPart& part)
{
    // The segments are not carried over: addGeometry branches on them, so a facet that kept them
    // would be split again without end.
    model::Surface facet;
    facet.key = face.key;
    facet.kind = model::SurfaceKind::Wall;
    facet.outline = part.shape.outer;
    facet.holes = part.shape.holes;
    facet.origin = part.frame.origin;
    facet.axisU = part.frame.axisU;
    facet.axisV = part.frame.axisV;
    facet.backFacing = face.backFacing;
    return facet;
}

geom::Shape shifted(const geom::Shape& shape, Vec2 offset)
{
    if (offset.x == 0.0 && offset.y == 0.0) return shape;
    geom::Shape out = shape;
    for (Vec2& p : out.outer) p = p + offset;
    for (geom::Polygon& hole : out.holes)
        for (Vec2& p : hole) p = p + offset;
    return out;
}

}  // namespace

void Builder::addFace(int material, const geom::Shape& outline, const model::Surface& face, Vec2 offset, double depth,
                      const TileFrame* frame)
{
    // The end of the mesh is remembered as counts, because addGeometry can reach tileBody, which
    // may add meshes and leave this reference dangling; the mesh is looked up afresh below.
    const Mesh& before = scene.meshes[static_cast<std::size_t>(material)];
    const std::size_t firstVertex = before.positions.size() / 3;
    const std::size_t firstIndex = before.indices.size();
    addGeometry(material, outline, face, offset, depth, frame);
    const Material& m = scene.materials[static_cast<std::size_t>(material)];
    if (m.normalTex >= 0 || m.aniso > 0.0F)
        scene.meshes[static_cast<std::size_t>(material)].computeTangents(firstVertex, firstIndex);
    recordHost(material, firstIndex);
}

void Builder::addGeometry(int material, const geom::Shape& outline, const model::Surface& face, Vec2 offset,
                          double depth, const TileFrame* frame)
{
    if (!face.segments.empty()) {
        // Facets have no corner joints.
        std::vector<JointSegment> joints = std::move(faceJoints);
        faceJoints.clear();
        // Recursing into addGeometry rather than addFace leaves tangents and the host record to
        // the outer call, once for the whole range.
        for (const model::FacetPart& part : model::splitAlongFacets(face, outline, offset))
            addGeometry(material, part.shape, facetFace(face, part), offset, depth, frame);
        faceJoints = std::move(joints);
        return;
    }
    const TileFrame rule = frame ? *frame : TileFrame{};
    const double bevel = tileBevel > 0.0 ? tileBevel : options.jointDepth;
    if (depth > 0.0 && bevel > 0.0 && outline.holes.empty() && !touchesJoint(outline, offset)) {
        const geom::Shape piece = shifted(outline, offset);
        const BevelParams params{&face, origin, depth, bevel, options.tileTilt, rule};
        if (bevelledTile(scene.meshes[static_cast<std::size_t>(material)], piece.outer, params)) {
            // tileBody adds the offset itself, so it gets the unshifted outline.
            tileBody(outline, face, offset, tileBodyDepth(depth, bevel));
            return;
        }
    }
    const Vec3 n = faceNormal(face);
    Mesh& mesh = scene.meshes[static_cast<std::size_t>(material)];
    for (const geom::Triangle& t : geom::triangulate(shifted(outline, offset))) {
        const Vec2 corners[3] = {t.a, face.backFacing ? t.c : t.b, face.backFacing ? t.b : t.c};
        std::array<Vec2, 3> q;
        std::array<Vec3, 3> p;
        for (std::size_t k = 0; k < 3; ++k) {
            // On a single joint with slope 0.5 and offset 2, depth 10 moves a corner 7 along the
            // joint's normal. The moved point also feeds the texture rule, so the picture is cut
            // there and not squeezed.
            q[k] = displaceAtJoints(corners[k], depth);
            p[k] = face.origin + face.axisU * q[k].x + face.axisV * q[k].y + n * depth;
        }
        // The sliver where a sloped face runs out to nothing (a shower zone's side beside a
        // linear drain) leaves triangles of no area.
        if (collapsedTriangle(p, origin)) continue;
        for (std::size_t k = 0; k < 3; ++k) pushVertex(mesh, p[k], origin, n, rule.uv(q[k]));
    }
    if (tileRelief && depth > 0.0) tileBody(outline, face, offset, depth);
}

void Builder::addQuad(int material, const std::array<Vec3, 4>& corners, Vec3 normal)
{
    Mesh& mesh = scene.meshes[static_cast<std::size_t>(material)];
    const std::size_t firstIndex = mesh.indices.size();
    for (const std::size_t k : {0, 1, 2, 0, 2, 3})
        pushVertex(mesh, corners[k], origin, normal, {corners[k].x / 1000.0, -corners[k].z / 1000.0});
    recordHost(material, firstIndex);
}

}  // namespace qor::scene::detail
