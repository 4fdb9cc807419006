#include "surface/face_links.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "geom/polygon.h"

namespace qor::model {

namespace {

using geom::Vec3;

// A source chain is followed at most this many levels when ordering.
constexpr int kMaxChain = 16;

Vec3 normalised(Vec3 v)
{
    const double len = geom::length(v);
    return len > 0.0 ? v * (1.0 / len) : v;
}

// The plane normal of a face, ignoring which side is visible.
Vec3 planeNormal(const Surface& face) { return normalised(geom::cross(face.axisU, face.axisV)); }

const Surface* findByKey(const std::vector<Surface>& faces, const std::string& key)
{
    for (const Surface& face : faces)
        if (face.key == key) return &face;
    return nullptr;
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool followsBoth(const SurfaceLink& link) { return link.followU && link.followV; }

}  // namespace

Vec3 faceAxis(const Surface& face, int axis) { return axis == 0 ? face.axisU : face.axisV; }

Vec3 faceNormal(const Surface& face)
{
    const Vec3 n = planeNormal(face);
    return face.backFacing ? n * -1.0 : n;
}

std::pair<double, double> outlineRange(const Surface& face, int axis)
{
    const geom::Box box = geom::bounds(face.outline);
    return axis == 0 ? std::pair{box.minX, box.maxX} : std::pair{box.minY, box.maxY};
}

std::string keyPart(const std::string& key, const std::string& prefix, const std::string& separator)
{
    if (!startsWith(key, prefix)) return {};
    const std::size_t at = key.find(separator, prefix.size());
    if (at == std::string::npos) return {};
    return key.substr(prefix.size(), at - prefix.size());
}

AxisMap parallelAxisMap(const Surface& source, const Surface& face, int axis)
{
    const Vec3 dS = faceAxis(source, axis);
    const double c = geom::dot(dS, faceAxis(face, axis));
    if (std::abs(std::abs(c) - 1.0) > 1e-4) return {};
    return {true, geom::dot(face.origin - source.origin, dS), c > 0.0 ? 1.0 : -1.0};
}

AxisMap foldedAxisMap(const Surface& source, const Surface& face, int axis)
{
    // Where F's axis line meets S's plane.
    const Vec3 dF = faceAxis(face, axis);
    const Vec3 m = planeNormal(source);
    const double f = geom::dot(dF, m);
    if (std::abs(f) < 1e-4) return {};
    const double t = -geom::dot(face.origin - source.origin, m) / f;

    // That point must lie on an outline edge of F, within 1 mm.
    const auto [lo, hi] = outlineRange(face, axis);
    double sigma = 0.0;
    if (std::abs(t - lo) <= 1.0) sigma = 1.0;
    else if (std::abs(t - hi) <= 1.0) sigma = -1.0;
    else return {};

    // And within S's range along the same axis.
    const Vec3 dS = faceAxis(source, axis);
    const double along = geom::dot(face.origin + dF * t - source.origin, dS);
    const auto [sLo, sHi] = outlineRange(source, axis);
    if (along < sLo - 1.0 || along > sHi + 1.0) return {};

    // Turn F about the shared edge so that its visible side faces the way S's does.
    const double n = geom::dot(faceNormal(face), dS);
    if (std::abs(n) < 1e-4) return {};
    const double s = geom::dot(dF * sigma, faceNormal(source));
    const double k = (s > 0.0 ? 1.0 : -1.0) * n > 0.0 ? 1.0 : -1.0;
    return {true, k * sigma * t + along, -k * sigma};
}

bool axisOverlaps(const Surface& source, const Surface& face, int axis, const AxisMap& map)
{
    const auto [lo, hi] = outlineRange(face, axis);
    const double a = map.offset + map.scale * lo;
    const double b = map.offset + map.scale * hi;
    const auto [sLo, sHi] = outlineRange(source, axis);
    return std::min(std::max(a, b), sHi) - std::max(std::min(a, b), sLo) > 1.0;
}

std::optional<SurfaceLink> buildLink(const Surface& source, const Surface& face, bool allowFold)
{
    const AxisMap p0 = parallelAxisMap(source, face, 0);
    const AxisMap p1 = parallelAxisMap(source, face, 1);
    AxisMap m0 = p0;
    AxisMap m1 = p1;
    if (allowFold) {
        if (!p0.ok && p1.ok && axisOverlaps(source, face, 1, p1)) m0 = foldedAxisMap(source, face, 0);
        if (!p1.ok && p0.ok && axisOverlaps(source, face, 0, p0)) m1 = foldedAxisMap(source, face, 1);
    }
    if (!m0.ok && !m1.ok) return std::nullopt;

    SurfaceLink link;
    link.sourceKey = source.key;
    link.offsetU = m0.ok ? m0.offset : 0.0;
    link.offsetV = m1.ok ? m1.offset : 0.0;
    link.followU = m0.ok;
    link.followV = m1.ok;
    link.scaleU = m0.ok ? m0.scale : 1.0;
    link.scaleV = m1.ok ? m1.scale : 1.0;
    link.relaxed = (!p0.ok && m0.ok) || (!p1.ok && m1.ok);
    return link;
}

bool facesParallel(const Surface& a, const Surface& b)
{
    return std::abs(geom::dot(faceNormal(a), faceNormal(b))) > 0.9999;
}

std::optional<SurfaceLink> cornerLink(const Surface& source, const Surface& face)
{
    if (facesParallel(source, face)) return std::nullopt;
    std::optional<SurfaceLink> link = buildLink(source, face, true);
    if (link && !followsBoth(*link)) return std::nullopt;
    return link;
}

bool keepsWallLink(const std::vector<Surface>& faces, const Surface& face)
{
    if (!face.link || !followsBoth(*face.link) || face.link->scaleU <= 0.0 || face.link->scaleV <= 0.0)
        return false;
    const Surface* wall = findByKey(faces, face.link->sourceKey);
    if (!wall || wall->kind != SurfaceKind::Wall || !facesParallel(*wall, face)) return false;
    const auto [lo, hi] = outlineRange(face, 0);
    return hi - lo >= std::abs(geom::dot(face.origin - wall->origin, faceNormal(*wall)));
}

void startAtOuterEdge(const Surface& wall, const Surface& face, SurfaceLink& link)
{
    link.followU = false;
    link.offsetU = 0.0;
    link.scaleU = 1.0;
    link.relaxed = false;
    const auto [lo, hi] = outlineRange(face, 0);
    const Vec3 m = planeNormal(wall);
    const auto dist = [&](double s) { return std::abs(geom::dot(face.origin + face.axisU * s - wall.origin, m)); };
    link.fixedU = dist(hi) > dist(lo) ? hi : lo;
}

std::optional<SurfaceLink> solidSideLink(const Room& room, const std::vector<Surface>& faces, const Surface& face)
{
    if (keepsWallLink(faces, face)) return std::nullopt;
    // Curb and podium sides have no solid id; they must not claim a solid whose id is empty.
    const std::string id = keyPart(face.key, "solid:", ":side:");
    if (id.empty()) return std::nullopt;
    const auto solid = std::find_if(room.solids.begin(), room.solids.end(), [&](const Solid& s) { return s.id == id; });
    if (solid == room.solids.end()) return std::nullopt;

    // The wall the side stands against, sharing the edge where they meet.
    const Surface* wall = nullptr;
    std::optional<SurfaceLink> wallLink;
    for (const Surface& candidate : faces) {
        if (candidate.kind != SurfaceKind::Wall) continue;
        wallLink = cornerLink(candidate, face);
        if (wallLink) {
            wall = &candidate;
            break;
        }
    }

    std::optional<SurfaceLink> result;
    if (solid->edgeJoint != EdgeJoint::Miter) {
        // Butt or profile: rows follow the wall, tiles start at the box's outer corner.
        if (!wall) return std::nullopt;
        result = *wallLink;
        startAtOuterEdge(*wall, face, *result);
    } else {
        // Mitred: continue the box's front around the corner, else unfold the wall.
        const std::string sidePrefix = "solid:" + id + ":side:";
        for (const Surface& front : faces) {
            if (front.key == face.key || !startsWith(front.key, sidePrefix) || !keepsWallLink(faces, front)) continue;
            result = cornerLink(front, face);
            if (result) break;
        }
        if (!result) result = wallLink;
    }
    if (!result) return std::nullopt;

    // Let resolution also try starting at the outer corner.
    if (wall) {
        SurfaceLink outer = *wallLink;
        startAtOuterEdge(*wall, face, outer);
        result->fallbackU = true;
        result->fixedU = outer.fixedU;
    }
    return result;
}

int edgeJointOf(const Room& room, const Surface& face)
{
    for (const Niche& niche : room.niches)
        if (startsWith(face.key, "niche:" + niche.id + ":")) return static_cast<int>(niche.edgeJoint);
    for (const Opening& opening : room.openings)
        if (startsWith(face.key, "reveal:" + opening.id + ":")) return static_cast<int>(opening.edgeJoint);
    return 0;
}

namespace {

// A mitred reveal continues its source around the edge on both axes and keeps its builder's start
// as the fallback on the axes the builder did not follow.
void relinkMitredReveal(const Room& room, const std::vector<Surface>& faces, Surface& face)
{
    if (!face.link || edgeJointOf(room, face) != static_cast<int>(EdgeJoint::Miter)) return;
    const Surface* source = findByKey(faces, face.link->sourceKey);
    if (!source) return;
    std::optional<SurfaceLink> link = buildLink(*source, face, true);
    if (!link || !followsBoth(*link)) return;
    link->fallbackU = !face.link->followU;
    link->fallbackV = !face.link->followV;
    link->fixedU = face.link->fixedU;
    link->fixedV = face.link->fixedV;
    face.link = std::move(link);
}

}  // namespace

void linkSurfaces(const Room& room, std::vector<Surface>& faces)
{
    // Links change in place, so a later face sees the links already set on earlier ones.
    for (Surface& face : faces) {
        if (face.kind == SurfaceKind::Side) {
            if (std::optional<SurfaceLink> link = solidSideLink(room, faces, face)) face.link = std::move(link);
        } else if (face.kind == SurfaceKind::Reveal) {
            relinkMitredReveal(room, faces, face);
        }
    }
    orderByLinks(faces);
}

void orderByLinks(std::vector<Surface>& faces)
{
    // Index by key; with repeated keys the later face wins.
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < faces.size(); ++i) index[faces[i].key] = i;
    const auto sourceOf = [&](std::size_t i) -> std::optional<std::size_t> {
        if (!faces[i].link) return std::nullopt;
        const auto it = index.find(faces[i].link->sourceKey);
        if (it == index.end()) return std::nullopt;
        return it->second;
    };

    // A link that leads back to its own face within the chain limit closes a cycle; it is not
    // followed, so the faces of a cycle keep the order in which they first appear.
    const auto closesCycle = [&](std::size_t i, std::size_t source) {
        std::optional<std::size_t> at = source;
        for (int step = 0; at && step < kMaxChain; ++step) {
            if (*at == i) return true;
            at = sourceOf(*at);
        }
        return false;
    };

    // Depth-first: place each face's source chain before it, at most kMaxChain levels deep.
    std::vector<bool> placed(faces.size(), false);
    std::vector<std::size_t> order;
    order.reserve(faces.size());
    const std::function<void(std::size_t, int)> visit = [&](std::size_t i, int depth) {
        if (placed[i]) return;
        placed[i] = true;
        const std::optional<std::size_t> source = sourceOf(i);
        if (depth < kMaxChain && source && !closesCycle(i, *source)) visit(*source, depth + 1);
        order.push_back(i);
    };
    for (std::size_t i = 0; i < faces.size(); ++i) visit(i, 0);

    std::vector<Surface> sorted;
    sorted.reserve(faces.size());
    for (std::size_t i : order) sorted.push_back(std::move(faces[i]));
    faces = std::move(sorted);
}

}  // namespace qor::model
