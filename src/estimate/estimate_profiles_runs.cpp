// The trim runs of a room, built from its geometry: the outer edges of solids, the edges of niches
// and tiled reveals, door thresholds and the skirting along every wall between the openings that
// reach the floor. Declared in estimate_profiles.h.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "estimate/estimate_profiles.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/surface_kinds.h"
#include "surface/face_list.h"
#include "surface/surface.h"

namespace qor::model {

namespace {

using geom::Vec2;
using geom::Vec3;

using FaceMap = std::map<std::string, const Surface*>;

// Wall frame whose vectors are zero for a wall without length.
struct RunFrame {
    Vec2 origin;
    Vec2 dir;
    Vec2 normal;  ///< into the room
    double length = 0.0;

    Vec3 at(double s, double z) const { return {origin.x + s * dir.x, origin.y + s * dir.y, z}; }
    Vec3 dir3() const { return {dir.x, dir.y, 0.0}; }
    Vec3 normal3() const { return {normal.x, normal.y, 0.0}; }
};

RunFrame runFrame(const geom::Polygon& ccwContour, int wall)
{
    const WallFrame axis = contourWallFrame(ccwContour, wall);
    if (!axis.valid) return {axis.origin, {}, {}, 0.0};
    return {axis.origin, axis.along, axis.inward, axis.length};
}

// label «name» when the name says more than the label.
std::string displayName(const std::string& name, const std::string& label)
{
    return label + quotedName(name, label);
}

// The edges of the rectangle (x, y, w, h) on a wall: top, left, right and, when asked, bottom.
std::vector<ProfileSegment> rectangleEdges(const RunFrame& f, double x, double y, double w, double h, bool withBottom)
{
    const double t = y + h;
    const Vec3 depth = f.normal3();
    std::vector<ProfileSegment> out{
        {f.at(x, t), f.at(x + w, t), depth, {0.0, 0.0, -1.0}},
        {f.at(x, y), f.at(x, t), depth, f.dir3()},
        {f.at(x + w, y), f.at(x + w, t), depth, f.dir3() * -1.0},
    };
    if (withBottom) out.push_back({f.at(x, y), f.at(x + w, y), depth, {0.0, 0.0, 1.0}});
    return out;
}

// Unit normal on the right of the edge a → b (out of a counter-clockwise footprint); zero when a == b.
Vec3 outwardNormal(Vec2 a, Vec2 b)
{
    const Vec2 v = b - a;
    const double len = std::hypot(v.x, v.y);
    return len > 0.0 ? Vec3{v.y / len, -v.x / len, 0.0} : Vec3{};
}

std::vector<ProfileSegment> solidEdges(const Solid& solid, const FaceMap& faces)
{
    const geom::Polygon f = geom::ccw(solid.footprint);
    const int m = static_cast<int>(f.size());
    const std::string prefix = "solid:" + solid.id;
    const double base = solid.elevation;
    const double top = solid.elevation + solid.height;
    std::vector<bool> side(m);
    for (int k = 0; k < m; ++k) side[k] = faces.count(prefix + ":side:" + std::to_string(k)) > 0;
    const bool hasTop = faces.count(prefix + ":top") > 0;
    const bool hasBottom = faces.count(prefix + ":bottom") > 0;

    std::vector<ProfileSegment> out;
    for (int k = 0; k < m; ++k) {
        if (!side[k]) continue;
        const int j = (k + 1) % m;
        const Vec3 outK = outwardNormal(f[k], f[j]);
        // Only an outer corner between two visible sides needs a vertical edge profile.
        if (side[j] && geom::cross(f[j] - f[k], f[(j + 1) % m] - f[j]) > 0.0)
            out.push_back({{f[j].x, f[j].y, base}, {f[j].x, f[j].y, top}, outK, outwardNormal(f[j], f[(j + 1) % m])});
        if (hasTop) out.push_back({{f[k].x, f[k].y, top}, {f[j].x, f[j].y, top}, outK, {0.0, 0.0, 1.0}});
        if (hasBottom) out.push_back({{f[k].x, f[k].y, base}, {f[j].x, f[j].y, base}, outK, {0.0, 0.0, -1.0}});
    }
    return out;
}

// The skirting of one wall, broken wherever a hole of the wall face comes within 1 mm of the floor.
std::vector<ProfileSegment> skirtingSegments(const RunFrame& f, const Surface& wallFace)
{
    std::vector<std::pair<double, double>> gaps;
    for (const geom::Polygon& hole : wallFace.holes) {
        if (hole.empty()) continue;
        const geom::Box box = geom::bounds(hole);
        if (box.minY <= 1.0) gaps.emplace_back(box.minX, box.maxX);
    }
    std::stable_sort(gaps.begin(), gaps.end(), [](const auto& l, const auto& r) { return l.first < r.first; });

    std::vector<ProfileSegment> out;
    const auto add = [&](double from, double to) {
        out.push_back({f.at(from, 0.0), f.at(to, 0.0), f.normal3(), {0.0, 0.0, 1.0}});
    };
    double a = 0.0;
    for (const auto& [start, end] : gaps) {
        const double e = std::min(start, f.length);
        if (e - a >= 1.0) add(a, e);
        a = std::max(a, end);
    }
    if (f.length - a >= 1.0) add(a, f.length);
    return out;
}

const char* openingLabel(OpeningKind kind)
{
    switch (kind) {
    case OpeningKind::Door: return "Дверь";
    case OpeningKind::Window: return "Окно";
    default: return "Проём";
    }
}

void addRun(std::vector<ProfileRun>& runs, std::string key, std::string name, std::int32_t kind,
            std::vector<ProfileSegment> segments)
{
    if (!segments.empty()) runs.push_back({std::move(key), std::move(name), kind, std::move(segments)});
}

void addOpeningRuns(const Opening& o, const RunFrame& f, std::vector<ProfileRun>& runs)
{
    const bool door = o.kind == OpeningKind::Door;
    const std::string d = displayName(o.name, tr(openingLabel(o.kind)));
    const bool tiledHatch = o.kind == OpeningKind::Hatch && o.tiledHatch;
    if (o.tiledReveals && o.revealDepth > 0.0 && !tiledHatch)
        addRun(runs, "reveal:" + o.id, trArgs("%1, откосы", d), kProfileCorner,
               rectangleEdges(f, o.x, o.y, o.w, o.h, !door && o.y > 0.0));
    if (door) {
        // The threshold lies flat on the floor; its width points out of the room through the door.
        const ProfileSegment s{f.at(o.x, 0.0), f.at(o.x + o.w, 0.0), {0.0, 0.0, 1.0}, f.normal3() * -1.0};
        addRun(runs, "threshold:" + o.id, trArgs("Порог: %1", d), kProfileThreshold, {s});
    }
}

}  // namespace

std::vector<ProfileRun> profileRuns(const Room& room)
{
    std::vector<ProfileRun> runs;
    if (room.contour.size() < 3) return runs;
    const std::vector<Surface> surfaces = surfacesOf(room);
    FaceMap faces;
    for (const Surface& s : surfaces) faces.emplace(s.key, &s);
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());

    for (const Solid& solid : room.solids) {
        // A block made of a library material has no tiled edges to trim; "none" is the older empty.
        if (!solid.finishMaterial.empty() && solid.finishMaterial != "none") continue;
        const std::string name = displayName(solid.name, solidKindTitle(solid.kind));
        addRun(runs, "solid:" + solid.id, trArgs("%1, внешние рёбра", name), kProfileCorner, solidEdges(solid, faces));
    }
    for (const Niche& niche : room.niches) {
        if (niche.wall < 0 || niche.wall >= n) continue;
        const std::string name = displayName(niche.name, tr("Ниша"));
        addRun(runs, "niche:" + niche.id, trArgs("%1, кромка", name), kProfileCorner,
               rectangleEdges(runFrame(contour, niche.wall), niche.x, niche.y, niche.w, niche.h, true));
    }
    for (const Opening& opening : room.openings)
        if (opening.wall >= 0 && opening.wall < n) addOpeningRuns(opening, runFrame(contour, opening.wall), runs);
    for (int i = 0; i < n; ++i) {
        const auto face = faces.find("wall:" + std::to_string(i));
        if (face == faces.end()) continue;
        addRun(runs, "skirting:" + std::to_string(i), trArgs("Плинтус: стена %1", i + 1), kProfileSkirting,
               skirtingSegments(runFrame(contour, i), *face->second));
    }
    return runs;
}

}  // namespace qor::model
