#include "scene/tiles/corner_joints.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;
using geom::Vec3;

// One edge of a tiled face's outline, in face and in room coordinates.
struct FaceEdge {
    const model::Surface* face = nullptr;
    Vec2 start;
    Vec2 end;
    Vec2 normal;  ///< outward, face coordinates
    Vec3 roomStart;
    Vec3 roomEnd;
    Vec3 roomNormal;  ///< outward, room space
    Vec3 faceNormal;
    double thickness = 0.0;
    double area = 0.0;
};

Vec3 roomPoint(const model::Surface& face, Vec2 p) { return face.origin + face.axisU * p.x + face.axisV * p.y; }

Vec3 normalised(Vec3 v)
{
    const double len = geom::length(v);
    return len > 0.0 ? v * (1.0 / len) : v;
}

void appendRingEdges(const model::Surface& face, const geom::Polygon& ring, double sign, double thickness,
                     double area, std::vector<FaceEdge>& edges)
{
    const double s = (geom::signedArea(ring) >= 0.0 ? 1.0 : -1.0) * sign;
    const Vec3 n = faceNormal(face);
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const Vec2 a = ring[k];
        const Vec2 b = ring[(k + 1) % ring.size()];
        const Vec2 d = b - a;
        const double len = geom::length(d);
        if (!(len > 1e-6)) continue;
        const Vec2 normal{s * d.y / len, -s * d.x / len};
        edges.push_back({&face, a, b, normal, roomPoint(face, a), roomPoint(face, b),
                         normalised(face.axisU * normal.x + face.axisV * normal.y), n, thickness, area});
    }
}

std::vector<FaceEdge> faceEdges(const std::vector<model::Surface>& faces, const std::map<std::string, double>& thickness)
{
    std::vector<FaceEdge> edges;
    for (const model::Surface& face : faces) {
        const auto t = thickness.find(face.key);
        // Faces of arc walls are built from flat strips and take no part.
        if (t == thickness.end() || !(t->second > 0.0) || !face.segments.empty()) continue;
        const double area = std::abs(geom::signedArea(face.outline));
        appendRingEdges(face, face.outline, 1.0, t->second, area, edges);
        for (const geom::Polygon& hole : face.holes) appendRingEdges(face, hole, -1.0, t->second, area, edges);
    }
    return edges;
}

// Where edge j lies along edge i (parameters of its ends) when both ends lie within 0.5 mm of i's line.
bool projectOnto(const FaceEdge& i, const FaceEdge& j, double& tA, double& tB)
{
    const Vec3 d = i.roomEnd - i.roomStart;
    const double len2 = geom::dot(d, d);
    const auto project = [&](Vec3 p, double& t) {
        t = geom::dot(p - i.roomStart, d) / len2;
        const Vec3 off = p - (i.roomStart + d * t);
        return geom::dot(off, off) < 0.25;
    };
    return project(j.roomStart, tA) && project(j.roomEnd, tB);
}

// The extension of edge i against face j, or false when the two make no outside corner along it.
bool jointOf(const FaceEdge& i, const FaceEdge& j, const MitrePredicate& mitre, JointSegment& joint)
{
    const double c = geom::dot(i.faceNormal, j.faceNormal);
    const double beyond = geom::dot(i.roomNormal, j.faceNormal);
    if (beyond < 0.1 || c > 0.98) return false;
    double tA = 0.0;
    double tB = 0.0;
    if (!projectOnto(i, j, tA, tB)) return false;
    const double lo = std::max(std::min(tA, tB), 0.0);
    const double hi = std::min(std::max(tA, tB), 1.0);
    if ((hi - lo) * geom::length(i.roomEnd - i.roomStart) < 1.0) return false;
    joint = {i.start + (i.end - i.start) * lo, i.start + (i.end - i.start) * hi, i.normal, 0.0, 0.0, true};
    if (mitre && mitre(*i.face, *j.face)) {
        joint.slope = std::min(std::tan(std::acos(std::clamp(c, -1.0, 1.0)) / 2.0), 4.0);
        return true;
    }
    // Butt joint: the larger face (or, at equal areas, the one whose key sorts first) runs through.
    const bool runsThrough = i.area > j.area || (i.area == j.area && i.face->key < j.face->key);
    if (runsThrough) {
        joint.offset = buttExtension(j.thickness, i.thickness, c, beyond);
        joint.covered = false;
        return true;
    }
    const double x = geom::dot(i.roomNormal, j.roomNormal);
    const double back = geom::dot(i.faceNormal, j.roomNormal);
    if (std::abs(x) > 0.001)
        joint.offset = std::max((buttExtension(i.thickness, j.thickness, c, back) - back * i.thickness) / x, 0.0);
    return true;
}

}  // namespace

Vec3 faceNormal(const model::Surface& face)
{
    const Vec3 n = normalised(geom::cross(face.axisU, face.axisV));
    return face.backFacing ? n * -1.0 : n;
}

double buttExtension(double a, double b, double c, double d)
{
    if (c > 0.01 && d > 0.001) return std::max((a - b * c) / d, 0.0);
    return a / std::max(0.5, std::sqrt(std::max(1.0 - c * c, 0.0)));
}

JointTable cornerJoints(const std::vector<model::Surface>& faces, const std::map<std::string, double>& thickness,
                        const MitrePredicate& mitre)
{
    JointTable table;
    const std::vector<FaceEdge> edges = faceEdges(faces, thickness);
    for (const FaceEdge& i : edges) {
        const Vec3 d = i.roomEnd - i.roomStart;
        if (geom::dot(d, d) < 1.0) continue;
        for (const FaceEdge& j : edges) {
            if (j.face == i.face) continue;
            JointSegment joint;
            if (jointOf(i, j, mitre, joint)) table[i.face->key].push_back(joint);
        }
    }
    return table;
}

bool JointSegment::contains(Vec2 p, Vec2* foot) const
{
    const Vec2 d = end - start;
    const double len2 = geom::dot(d, d);
    if (len2 < 1e-12) return false;
    const double t = geom::dot(p - start, d) / len2;
    const double h = 0.05 / std::sqrt(len2);
    if (t <= -h || t >= 1.0 + h) return false;
    const Vec2 f = start + d * t;
    const double dist = geom::distance(f, p);
    if (foot) *foot = f;
    // A point just inside the face next to the stretch belongs to it: the last tile before a joint gap.
    return dist < 0.05 || (dist < 5.5 && geom::dot(p - f, normal) < 0.0);
}

bool JointSegment::containsEdge(Vec2 a, Vec2 b) const { return contains(a) && contains(b); }

}  // namespace qor::scene::detail
