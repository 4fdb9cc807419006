// The mitred outer corners of a room, the work lines priced from the salon's list, and the closing
// step of an estimate computation.

#include "estimate/estimate_works.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "base/translation.h"
#include "estimate/estimate_custom_lines.h"
#include "estimate/estimate_custom_lines_rounding.h"
#include "geom/polygon.h"
#include "geom/vec3.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/room.h"
#include "surface/face_materials.h"
#include "surface/wall_items.h"

namespace qor::model {
namespace {

/// One straight edge of a laid face in room space, with the face's normal and the direction in the
/// face's plane that points away from the face's material across the edge.
struct FaceEdge {
    const ResolvedSurface* face = nullptr;
    geom::Vec3 a;
    geom::Vec3 b;
    geom::Vec3 normal;
    geom::Vec3 out;
};

geom::Vec3 normalized(geom::Vec3 v)
{
    const double len = geom::length(v);
    return len > 0.0 ? v * (1.0 / len) : v;
}

geom::Vec3 roomPoint(const Surface& s, geom::Vec2 p) { return s.origin + p.x * s.axisU + p.y * s.axisV; }

// Appends the edges of one contour of a face; h is +1 for the outer contour and −1 for a hole, so the
// outward direction points off the material whichever way the contour runs.
void contourEdges(std::vector<FaceEdge>& edges, const ResolvedSurface& face, const geom::Polygon& contour, double h,
                  geom::Vec3 normal)
{
    const Surface& s = face.surface;
    const double side = geom::signedArea(contour) >= 0.0 ? h : -h;
    for (std::size_t k = 0; k < contour.size(); ++k) {
        const geom::Vec2 p = contour[k];
        const geom::Vec2 q = contour[k + 1 == contour.size() ? 0 : k + 1];
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        const double len = std::hypot(dx, dy);
        if (len < 1.0) continue;
        const geom::Vec3 out = normalized(side * (dy / len) * s.axisU - side * (dx / len) * s.axisV);
        edges.push_back({&face, roomPoint(s, p), roomPoint(s, q), normal, out});
    }
}

// The edges of the flat faces that have tiles in their main area; arc walls unrolled into facets
// have no straight corner to cut.
std::vector<FaceEdge> laidEdges(const std::vector<ResolvedSurface>& faces)
{
    std::vector<FaceEdge> edges;
    for (const ResolvedSurface& face : faces) {
        const Surface& s = face.surface;
        if (face.layout.main.pieces.empty() || !s.segments.empty()) continue;
        geom::Vec3 normal = normalized(geom::cross(s.axisU, s.axisV));
        if (s.backFacing) normal = -1.0 * normal;
        contourEdges(edges, face, s.outline, 1.0, normal);
        for (const geom::Polygon& hole : s.holes) contourEdges(edges, face, hole, -1.0, normal);
    }
    return edges;
}

// The length both edges share, when q's end points lie within 0.5 mm of r's line; else 0.
double overlap(const FaceEdge& r, const FaceEdge& q)
{
    const geom::Vec3 d = r.b - r.a;
    const double d2 = geom::dot(d, d);
    double t[2] = {0.0, 0.0};
    const geom::Vec3 ends[2] = {q.a, q.b};
    for (int k = 0; k < 2; ++k) {
        const geom::Vec3 w = ends[k] - r.a;
        t[k] = geom::dot(w, d) / d2;
        const geom::Vec3 rest = w - t[k] * d;
        if (!(geom::dot(rest, rest) < 0.25)) return 0.0;
    }
    const double shared = std::min(std::max(t[0], t[1]), 1.0) - std::max(std::min(t[0], t[1]), 0.0);
    return std::max(std::sqrt(d2) * shared, 0.0);
}

// An outer corner between two faces: not nearly parallel, and beyond each edge lies the front side
// of the other face.
bool outerCorner(const FaceEdge& r, const FaceEdge& q)
{
    if (geom::dot(r.normal, q.normal) > 0.98) return false;
    return geom::dot(r.out, q.normal) >= 0.1 && geom::dot(q.out, r.normal) >= 0.1;
}

// One work line with the translated name of its fixed text.
EstimateLine workLine(const char* key, const char* name)
{
    EstimateLine line;
    line.key = key;
    line.name = tr(name);
    line.kind = "work";
    return line;
}

void addAreaWork(ProjectEstimate& estimate, const char* key, const char* name, double m2, std::int64_t price)
{
    if (!(m2 > 0.0) || price <= 0) return;
    EstimateLine line = workLine(key, name);
    line.laidM2 = m2;
    line.m2 = m2;
    line.sum = roundKopecks(static_cast<double>(price) * m2);
    estimate.lines.push_back(std::move(line));
}

void addPieceWork(ProjectEstimate& estimate, const char* key, const char* name, std::int32_t count,
                  std::int64_t price)
{
    if (count <= 0 || price <= 0) return;
    EstimateLine line = workLine(key, name);
    line.bought = count;
    line.sum = static_cast<std::int64_t>(count) * price;
    estimate.lines.push_back(std::move(line));
}

}  // namespace

double miterLength(const Room& room, const std::vector<ResolvedSurface>& faces)
{
    const std::vector<FaceEdge> edges = laidEdges(faces);
    double total = 0.0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const FaceEdge& r = edges[i];
            const FaceEdge& q = edges[j];
            if (r.face == q.face || !outerCorner(r, q)) continue;
            if (cornerTreatment(room, r.face->surface, q.face->surface) != EdgeJoint::Miter) continue;
            total += overlap(r, q);
        }
    }
    return total;
}

void roomWorks(ProjectEstimate& estimate, const Room& room, const std::vector<ResolvedSurface>& faces)
{
    // A room none of whose faces was tallied keeps no corners, so its edges are not even compared.
    const auto tallied = [&room](const RoomTally& t) { return t.roomId == room.id; };
    if (std::none_of(estimate.rooms.begin(), estimate.rooms.end(), tallied)) return;
    const double metres = miterLength(room, faces) / 1000.0;
    if (!(metres > 0.0)) return;
    const SharedList<RoomTally>& tallies = estimate.rooms;
    for (std::size_t i = 0; i < tallies.size(); ++i)
        if (tallied(tallies[i])) estimate.rooms.edit(i).miterM += metres;
}

void addWorkLines(ProjectEstimate& estimate, const WorkPrices& works)
{
    std::int32_t cuts = 0;
    std::int32_t holes = 0;
    std::int32_t decor = 0;
    double miter = 0.0;
    for (const RoomTally& room : estimate.rooms) {
        cuts += room.cuts;
        holes += room.holes;
        decor += room.decor;
        miter += room.miterM;
    }
    // The laid areas by face orientation, to 0.01 m², as the hand-made lines measure them.
    addAreaWork(estimate, "work:lay_wall", "Укладка плитки на стены", estimate.basisArea("wall"),
                works.layWallPerM2);
    addAreaWork(estimate, "work:lay_floor", "Укладка плитки на пол", estimate.basisArea("floor"),
                works.layFloorPerM2);
    addPieceWork(estimate, "work:cuts", "Резы плитки", cuts, works.cutPerPiece);
    addPieceWork(estimate, "work:holes", "Отверстия в плитке (розетки, выводы)", holes,
                 works.holePerPiece);
    addPieceWork(estimate, "work:decor", "Установка декоров и панно", decor, works.decorPerPiece);

    const double metres = std::round(miter * 100.0) / 100.0;
    if (!(metres > 0.0) || works.miterPerM <= 0) return;
    EstimateLine line = workLine("work:miter", "Запил 45° на внешних углах");
    line.unit = tr("пог. м");
    line.qty = metres;
    line.sum = roundKopecks(static_cast<double>(works.miterPerM) * metres);
    estimate.lines.push_back(std::move(line));
}

std::vector<const EstimateLine*> ProjectEstimate::workLines() const
{
    std::vector<const EstimateLine*> out;
    for (const EstimateLine& line : lines)
        if (line.kind == "work") out.push_back(&line);
    return out;
}

void closeEstimate(ProjectEstimate& estimate, const Project& project, const Catalog& catalog, const SalonRules& rules)
{
    closeLines(estimate, project, catalog, rules);
    estimate.shareTileSums(catalog);
}

void closeLines(ProjectEstimate& estimate, const Project& project, const Catalog& catalog, const SalonRules& rules)
{
    for (const Room& room : project.rooms)
        for (const std::string& message : checkWallItems(room)) estimate.warnings.push_back(room.name + ": " + message);
    if (rules.works.enabled) {
        addWorkLines(estimate, rules.works);
        addCustomLines(estimate, rules.works.extra);
    }
    addCustomLines(estimate, project.deal.custom);
    estimate.computeLineUnits(catalog);
    applyDealEdits(estimate, project.deal, rules.hidden);
    estimate.computeTotals(project.deal, rules);
}

}  // namespace qor::model
