/*
 * Builds the visible sides of a tile piece between the base and its top: a body strip in a colour
 * derived from the tile and, under thick layers, an adhesive band below it. tileBody walks the
 * outer ring and the holes, drops edges that nobody would see, and hands the rest to SideWriter
 * with an outward direction. The edge tests depend on the builder's current faceJoints, and the
 * body colour on its current tileColor, so both must be set before the call.
 */
#include <charconv>
#include <cmath>

#include "geom/polygon.h"
#include "scene/build/builder.h"
#include "scene/build/materials.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;
using geom::Vec3;

constexpr std::uint32_t kDefaultTile = 0xE7E1D6;
// Depth of the adhesive band next to the base, and the least layer depth that shows one.
constexpr double kAdhesiveBand = 3.0;
constexpr double kAdhesiveFrom = 3.5;

// Averages each channel with the default, rounding up: 0x00 with 0xE7 gives (0 + 231 + 1) / 2 =
// 116. A mean never exceeds 255, so no channel spills into the next, and the default colour maps
// to itself.
std::uint32_t bodyColor(std::uint32_t tile)
{
    std::uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        const std::uint32_t mixed = ((tile >> shift & 0xFF) + (kDefaultTile >> shift & 0xFF) + 1) / 2;
        result |= mixed << shift;
    }
    return result;
}

std::string hex6(std::uint32_t rgb)
{
    char digits[8] = {};
    const auto end = std::to_chars(digits, digits + sizeof digits, rgb, 16).ptr;
    // to_chars writes no leading zeros, so 0x00A1FF arrives as four digits and needs two zeros in
    // front.
    std::string text(static_cast<std::size_t>(6 - std::min<std::ptrdiff_t>(end - digits, 6)), '0');
    for (const char* c = digits; c != end; ++c) text += static_cast<char>(*c >= 'a' ? *c - 'a' + 'A' : *c);
    return text;
}

// Whether segment a-b lies on an edge of the ring within 0.05 mm.
bool onRing(const geom::Polygon& ring, Vec2 a, Vec2 b)
{
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const Vec2 p = ring[k];
        const Vec2 d = ring[(k + 1) % ring.size()] - p;
        const double len = geom::length(d);
        if (!(len > 1e-6)) continue;
        const auto near = [&](Vec2 q) {
            const double t = geom::dot(q - p, d) / (len * len);
            // The tolerance as a fraction of the edge: on a 100 mm edge h is 0.0005, so a point
            // may overshoot either end by 0.05 mm.
            const double h = 0.05 / len;
            return t > -h && t < 1.0 + h && geom::distance(p + d * t, q) < 0.05;
        };
        if (near(a) && near(b)) return true;
    }
    return false;
}

bool onFaceOutline(const model::Surface& face, Vec2 a, Vec2 b)
{
    if (onRing(face.outline, a, b)) return true;
    for (const geom::Polygon& hole : face.holes)
        if (onRing(hole, a, b)) return true;
    return false;
}

// Writes the side walls of one piece edge; the builder's meshes must not grow while it lives.
struct SideWriter {
    const Builder& builder;
    const model::Surface& face;
    Vec3 normal;  ///< face normal N

    Vec3 roomPoint(Vec2 p, double z) const
    {
        // The displacement is the one addGeometry applies to the flat top, taken at height z, so a
        // side slants with its joint and its upper edge meets that top.
        const Vec2 q = builder.displaceAtJoints(p, z);
        return face.origin + face.axisU * q.x + face.axisV * q.y + normal * z;
    }

    void quad(Mesh& mesh, Vec2 a, Vec2 b, Vec3 m, double z0, double z1) const
    {
        const double len = geom::distance(a, b) / 1000.0;
        // Chooses the order of the ends that winds both triangles towards m. The texture run stays
        // tied to the ends, 0 at a and the length in metres at b, whichever comes first.
        const bool forward = geom::dot(geom::cross(roomPoint(b, z0) - roomPoint(a, z0), normal), m) >= 0.0;
        const Vec2 first = forward ? a : b;
        const Vec2 second = forward ? b : a;
        const double s1 = forward ? 0.0 : len;
        const double s2 = forward ? len : 0.0;
        const auto vertex = [&](Vec2 p, double z, double s) {
            pushVertex(mesh, roomPoint(p, z), builder.origin, m, {s, z / 1000.0});
        };
        vertex(first, z0, s1);
        vertex(second, z0, s2);
        vertex(second, z1, s2);
        vertex(first, z0, s1);
        vertex(second, z1, s2);
        vertex(first, z1, s1);
    }
};

bool onAnyJoint(const std::vector<JointSegment>& joints, Vec2 a, Vec2 b)
{
    for (const JointSegment& joint : joints)
        if (joint.containsEdge(a, b)) return true;
    return false;
}

}  // namespace

int Builder::tileLayerMaterial(bool adhesive)
{
    if (adhesive) return flat("tile:adhesive", "Клей под плиткой", 0xA19E97, 0.95F);
    const std::uint32_t color = bodyColor(tileColor);
    return flat("tile:body:" + hex6(color), "Тело плитки", color, 0.75F);
}

void Builder::tileBody(const geom::Shape& piece, const model::Surface& face, Vec2 pieceOrigin, double depth)
{
    const bool adhesive = tileRelief && depth > kAdhesiveFrom;
    // Both materials are fetched before any mesh reference is taken, since a fetch that adds a
    // mesh could move the others.
    const int body = tileLayerMaterial(false);
    const int glue = adhesive ? tileLayerMaterial(true) : -1;
    Mesh& bodyMesh = scene.meshes[static_cast<std::size_t>(body)];
    Mesh* glueMesh = adhesive ? &scene.meshes[static_cast<std::size_t>(glue)] : nullptr;
    const std::size_t bodyFirst = bodyMesh.indices.size();
    const std::size_t glueFirst = glueMesh ? glueMesh->indices.size() : 0;
    const SideWriter writer{*this, face, faceNormal(face)};

    const auto ring = [&](const geom::Polygon& points, double sign) {
        // Makes the direction independent of the ring's winding: a counter-clockwise outer edge
        // from (0, 0) to (100, 0) gets n = (0, -1), away from the piece. For a hole the sign turns
        // it into the opening.
        const double s = (geom::signedArea(points) >= 0.0 ? 1.0 : -1.0) * sign;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const Vec2 a = points[k] + pieceOrigin;
            const Vec2 b = points[(k + 1) % points.size()] + pieceOrigin;
            const Vec2 d = b - a;
            const double len = geom::length(d);
            if (!(len > 1e-6)) continue;
            // Hidden under the other face's layer or in a mitre; or an edge between two pieces.
            if (edgeOnCoveredJoint(a, b)) continue;
            if (!onAnyJoint(faceJoints, a, b) && !onFaceOutline(face, a, b)) continue;
            const Vec2 n{s * d.y / len, -s * d.x / len};
            Vec3 m = face.axisU * n.x + face.axisV * n.y;
            const double mLen = geom::length(m);
            if (mLen > 0.0) m = m * (1.0 / mLen);
            double from = 0.0;
            // At depth 9 the band covers 0 to 3 and the body 3 to 9; along a joint with a positive
            // offset the body starts at 0 and no band is drawn.
            if (glueMesh && !edgeOnOffsetJoint(a, b)) {
                writer.quad(*glueMesh, a, b, m, 0.0, kAdhesiveBand);
                from = kAdhesiveBand;
            }
            writer.quad(bodyMesh, a, b, m, from, depth);
        }
    };
    ring(piece.outer, 1.0);
    for (const geom::Polygon& hole : piece.holes) ring(hole, -1.0);
    recordHost(body, bodyFirst);
    if (adhesive) recordHost(glue, glueFirst);
}

}  // namespace qor::scene::detail
