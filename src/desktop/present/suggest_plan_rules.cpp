// Suggestions about the floor plan and whole rooms: finishing the plan after its first walls, tiling
// a new room, and straightening narrow cuts of a laid face.

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "base/ids.h"
#include "base/translation.h"
#include "desktop/present/suggest_rules.h"
#include "model/enums.h"
#include "layout/visibility.h"
#include "model/project.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"

namespace qor::desktop {
namespace {

cmd::api::Call wallAddCall(const nlohmann::json& points, const model::Wall& wall)
{
    return {"wall.add",
            {{"points", points}, {"thickness", wall.thickness}, {"material", model::substrateName(wall.material)}}};
}

/// A room completed from the first wall: the wall's left normal scaled to a depth of 70 % of its
/// length in whole 100 mm, 1500 to 3000 mm. False for a wall under 500 mm.
bool firstWallAction(const model::Wall& wall, SuggestCandidate& candidate)
{
    const geom::Vec2 p0 = wall.points[0], p1 = wall.points[1];
    const double length = geom::length(p1 - p0);
    if (length < 500.0) return false;
    const double depth = std::clamp(std::round(length * 0.7 / 100.0) * 100.0, 1500.0, 3000.0);
    const geom::Vec2 n = (depth / length) * geom::Vec2{-(p1.y - p0.y), p1.x - p0.x};
    candidate.text = tr("Первая стена готова");
    candidate.actions.push_back(callAction(trArgs("Достроить комнату %1 × %2", wholeMm(length), wholeMm(depth)),
                                           wallAddCall(pointListJson({p1, p1 + n, p0 + n, p0}), wall),
                                           tr("Достроить комнату"), true));
    return true;
}

/// A wall from the second open end to the first; false unless there are exactly two, apart.
bool closeContourAction(const model::Project& project, SuggestCandidate& candidate)
{
    const std::vector<geom::Vec2> ends = openEnds(project);
    if (ends.size() != 2 || !(geom::length(ends[1] - ends[0]) > 1.0)) return false;
    candidate.actions.push_back(callAction(tr("Замкнуть контур"),
                                           wallAddCall(pointListJson({ends[1], ends[0]}), project.floorPlan.walls.back()),
                                           tr("Замкнуть контур"), true));
    return true;
}

/// Whether the face is finished without a tile layout (paint or a library material).
bool untiled(const model::SurfaceFinish& finish)
{
    return finish.base != model::FinishBase::Tile || !finish.material.empty();
}

/// "Узкие подрезки (n) на «face»" over the main area's narrow cuts; when some of them lie where they
/// are not seen (under a box, behind a bath), the count of those in view follows, the number the
/// warnings and the workbook give for the face.
std::string narrowCutsText(const model::Room& room, const model::Catalog& catalog, const model::ResolvedSurface& face)
{
    const int narrow = face.layout.main.narrow;
    const int seen =
        layout::visibleNarrowCutsOf(face.layout.main, model::visibilityOf(room, catalog, face.surface));
    if (seen == narrow) return trArgs("Узкие подрезки (%1) на «%2»", narrow, face.surface.name);
    return trArgs("Узкие подрезки (%1, на виду %2) на «%3»", narrow, seen, face.surface.name);
}

void addNarrowCuts(const model::Room& room, const model::Catalog& catalog,
                   const std::vector<model::ResolvedSurface>& faces, std::vector<SuggestCandidate>& out)
{
    for (const model::ResolvedSurface& face : faces) {
        const model::SurfaceKind kind = face.surface.kind;
        if ((kind != model::SurfaceKind::Floor && kind != model::SurfaceKind::Wall) || face.layout.main.narrow <= 0 ||
            untiled(face.finish))
            continue;
        const std::string& key = face.surface.key;
        out.push_back({"cuts.narrow", room.id + "/" + key, narrowCutsText(room, catalog, face), room.id,
                       {callAction(tr("Выровнять подрезки"), {"layout.optimize", {{"room", room.id}, {"surface", key}}},
                                   tr("Выровнять подрезки"), true)}});
    }
}

}  // namespace

std::vector<geom::Vec2> openEnds(const model::Project& project)
{
    std::map<std::pair<long long, long long>, std::pair<int, geom::Vec2>> groups;
    for (const model::Wall& wall : project.floorPlan.walls) {
        if (wall.points.size() < 2) continue;
        for (geom::Vec2 end : {wall.points.front(), wall.points.back()}) {
            auto& group = groups[{std::llround(end.x), std::llround(end.y)}];
            ++group.first;
            group.second = end;
        }
    }
    std::vector<geom::Vec2> ends;
    for (const auto& [key, group] : groups)
        if (group.first == 1) ends.push_back(group.second);
    return ends;
}

void ruleWallFirst(const SuggestContext& context, std::vector<SuggestCandidate>& out, unsigned known)
{
    const model::Project& project = *context.project;
    const model::WallList& walls = project.floorPlan.walls;
    if (!project.rooms.empty() || walls.empty() || walls.size() <= known) return;
    SuggestCandidate candidate{"wall.first", "plan", tr("Контур пока не замкнут"), {}, {}};
    const bool firstWall = walls.size() == 1 && walls[0].points.size() == 2;
    if (firstWall ? !firstWallAction(walls[0], candidate) : !closeContourAction(project, candidate)) return;
    candidate.actions.push_back(commandAction(tr("Продолжить самому"), "tool:wall", false));
    out.push_back(std::move(candidate));
}

void ruleRoomTile(const SuggestContext& context, std::vector<SuggestCandidate>& out, const IdSet& known)
{
    for (const model::Room& room : context.project->rooms) {
        if (known.contains(room.id) || room.contour.size() < 3 || !room.finishes.empty()) continue;
        SuggestCandidate candidate{"room.tile", room.id, trArgs("Комната «%1» готова. Положить плитку на пол и стены?", room.name),
                                   room.id, {}};
        const std::string wallSku = context.catalog ? roomTileSku(room, *context.catalog, false) : std::string();
        const std::string floorSku = context.catalog ? roomTileSku(room, *context.catalog, true) : std::string();
        if (!wallSku.empty()) {
            SuggestAction tile{tr("Положить плитку"), {tr("Плитка на пол и стены"), 0, {}}, {}, true};
            const auto setTile = [&](const std::string& surface, const std::string& sku) {
                tile.script.calls.push_back({"surface.setTile", {{"room", room.id}, {"surface", surface}, {"sku", sku}}});
            };
            if (!floorSku.empty()) setTile(model::floorKey(), floorSku);
            // One call per wall face: an arc wall is one face, keyed by the first side of its run.
            for (int i = 0; i < static_cast<int>(room.contour.size()); ++i)
                if (room.wallRunStart(i) == i) setTile(model::wallKey(i), wallSku);
            candidate.actions.push_back(std::move(tile));
        }
        candidate.actions.push_back(commandAction(tr("Выбрать плитку"), "catalog", candidate.actions.empty()));
        out.push_back(std::move(candidate));
    }
}

void ruleCutsNarrow(const SuggestContext& context, std::vector<SuggestCandidate>& out)
{
    if (!context.catalog) return;
    for (const model::Room& room : context.project->rooms) {
        if (context.surfaces) {
            if (const auto* faces = context.surfaces(room)) addNarrowCuts(room, *context.catalog, *faces, out);
        } else {
            addNarrowCuts(room, *context.catalog, model::resolvedSurfacesOf(room, *context.catalog), out);
        }
    }
}

}  // namespace qor::desktop
