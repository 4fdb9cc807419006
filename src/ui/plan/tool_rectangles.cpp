// The rectangle tools: two corners become a column of the floor plan, a box or column-shaped box,
// a shower zone or a carpet in a room, or on a wall elevation a region, belt, niche or block.
#include <utility>

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "desktop/interact/block_calls.h"
#include "desktop/interact/brush_payloads.h"
#include "desktop/interact/elevation_edit.h"
#include "desktop/interact/room_fit.h"
#include "geom/polygon.h"
#include "desktop/session/session.h"
#include "layout/pattern_library.h"
#include "base/ids.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

/// Trims blanks at both ends.
std::string trimmed(const QString& text) { return text.trimmed().toStdString(); }

}  // namespace

// Adds the pattern and, as "sku", the first slot that is not empty: slots "", "A1", "B2" give
// "A1". An unknown pattern leaves params as they were, and one with only empty slots sets no
// "sku", which submitRegion then handles.
void patternRegionArgs(nlohmann::json& params, const std::string& patternId)
{
    const layout::Pattern* pattern = layout::findPattern(patternId);
    if (!pattern) return;
    params["pattern"] = patternId;
    for (const std::string& sku : pattern->slotSkus)
        if (!sku.empty()) {
            params["sku"] = sku;
            return;
        }
}

// Gives the id that the first call of a run returned, or an empty string when the run failed, made
// no calls, or has no text under that key. The key is checked before it is read, since reading a
// missing key of a const json object is undefined. Callers take an empty id as "select nothing
// new".
std::string firstResultId(const cmd::api::ScriptResult& result, const char* key)
{
    if (!result.ok || result.calls.empty()) return {};
    const nlohmann::json& first = result.calls.front().result;
    if (!first.is_object() || !first.contains(key) || !first[key].is_string()) return {};
    return first[key].get<std::string>();
}

// Sends the finished rectangle to the right command. The order of the tests matters: size first,
// then a region across walls, then a wall elevation, and what is left belongs to the plan.
void PlanView::finishRectangle(geom::Vec2 a, geom::Vec2 b)
{
    const int tool = workspace->tool;
    const geom::Polygon polygon = desktop::rectangleFromCorners(a, b);
    const geom::Box box = geom::bounds(polygon);
    // One short side is enough to refuse, so a click without a drag or a thin sliver never reaches
    // a command.
    if (box.maxX - box.minX < cmd::api::kSmallestSide || box.maxY - box.minY < cmd::api::kSmallestSide) {
        Q_EMIT workspace->message(trq("Слишком маленький прямоугольник — протяните мышью"), 1);
        return;
    }
    if (tool == Tool::Region && isRegionByWalls()) {
        regionByWalls(polygon);
        return;
    }
    if (wallShown()) {
        finishElevationRect(tool, a, b, polygon, box);
        return;
    }
    model::Project& project = workspace->session.project;
    // Only on the floor plan does a column belong to no room. In any other plan view the same tool
    // goes on to the end and adds a solid to the room.
    if (tool == Tool::Column && isFloorPlan()) {
        const std::string id = firstResultId(workspace->run({"column.add", {{"polygon", desktop::pointsJson(polygon)}}}, {}, true), "columnId");
        if (!id.empty()) workspace->select({10, "", "", id, -1});
        return;
    }
    // The middle of the rectangle decides the room, so one that sticks out over a wall still finds
    // its place: corners (0, 0) and (1000, 600) ask for the room at (500, 300).
    const geom::Vec2 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    const model::Room* room = std::as_const(project).findRoom(desktop::roomAt(project, centre, workspace->roomId));
    if (!room) {
        Q_EMIT workspace->message(trq1("%1 ставится внутри помещения — сначала замкните контур стенами",
                                       Workspace::toolName(tool)),
                                  1);
        return;
    }
    // room points into the project that the commands below change, so after a run only this copy
    // of the id is used.
    const std::string roomId = room->id;
    if (tool == Tool::Region) {
        submitRegion({{"room", roomId}, {"surface", model::floorKey()}, {"polygon", desktop::pointsJson(polygon)},
                      {"name", qor::tr("Ковёр")}});
        return;
    }
    if (tool == Tool::ShowerZone) {
        const std::string id = firstResultId(
            workspace->run({"shower.setZone", {{"room", roomId}, {"name", qor::tr("Душ")}, {"polygon", desktop::pointsJson(polygon)}}},
                           {}, true),
            "zoneId");
        if (!id.empty()) workspace->select({6, roomId, "", id, -1});
        return;
    }
    // The reach of the pull is 12 screen pixels but at least 60 mm: at 0.1 pixels per millimetre
    // it is 120 mm, and from 0.2 upwards it stays at 60. The carpet and the shower zone above keep
    // the rectangle as drawn.
    const geom::Polygon pulled = desktop::fitRectToRoom(polygon, *room, std::max(60.0, 12.0 / scale));
    nlohmann::json params{{"room", roomId}, {"polygon", desktop::pointsJson(pulled)}};
    const ToolSettings& settings = workspace->toolSettings;
    if (tool == Tool::Column) {
        // A column takes the full height of the room, while a block takes its kind and height from
        // the tool settings.
        params.update(nlohmann::json{{"kind", "box"}, {"name", qor::tr("Колонна")}, {"height", room->height}});
    } else {
        params.update(nlohmann::json{{"kind", settings.blockKind.toStdString()}, {"height", settings.blockHeight}});
        // A blank name and an elevation of zero or less are left out of the call instead of being
        // sent as empty values.
        if (const std::string name = trimmed(settings.blockName); !name.empty()) params["name"] = name;
        if (settings.blockElevation > 0) params["elevation"] = settings.blockElevation;
    }
    const std::string id = firstResultId(workspace->run({"solid.add", params}, {}, true), "solidId");
    if (!id.empty()) workspace->select({7, roomId, "", id, -1});
}

// Works in the current room, as an elevation shows one of its walls, so no room is searched for by
// position. The corners a and b are passed beside the box because the block tool starts from them.
void PlanView::finishElevationRect(int tool, geom::Vec2 a, geom::Vec2 b, const geom::Polygon& polygon,
                                   const geom::Box& box)
{
    const model::Room* room = workspace->room();
    if (!room) return;
    if (tool == Tool::Region) {
        const bool belt = workspace->toolSettings.regionMode == QStringLiteral("belt");
        submitRegion({{"room", room->id}, {"surface", model::wallKey(wall)}, {"polygon", desktop::pointsJson(polygon)},
                      {"name", belt ? qor::tr("Пояс") : std::string()}});
    } else if (tool == Tool::Niche) {
        elevationNiche(*room, box);
    } else if (tool == Tool::Box) {
        const std::string roomId = room->id;
        runBlockStep(desktop::rectangleTool(*room, wall, a, b, blockToolSpec()), roomId);
    } else {
        Q_EMIT workspace->message(trq("На развёртке доступны блоки, ниши и области"), 1);
    }
}

// Chooses what the new region is covered with: the SKU set in the tool, then a pattern on the
// brush, then a plain SKU on the brush, and otherwise nothing.
void PlanView::submitRegion(nlohmann::json params)
{
    const model::Room* room = std::as_const(workspace->session.project).findRoom(params.value("room", std::string()));
    if (!room) return;
    // The first SKU that the surface already has; it stays empty when the surface has no finish or
    // the finish has no slots.
    std::string current;
    const auto finish = room->finishes.find(params.value("surface", std::string()));
    if (finish != room->finishes.end() && !finish->second.skuSlots.empty()) current = finish->second.skuSlots.front();
    const QString& chosen = workspace->toolSettings.regionSku;
    std::string patternId;
    if (!chosen.isEmpty())
        params["sku"] = chosen.toStdString();
    else if (desktop::parsePatternPayload(workspace->brush, patternId))
        patternRegionArgs(params, patternId);
    else if (!workspace->brush.empty() && workspace->brush != current)
        params["sku"] = workspace->brush;
    // With "A" on the floor, brush "A" and no SKU chosen in the tool, no branch sets a SKU and the
    // region is sent as empty; brush "B" would send "B". A pattern whose slots are all empty gets
    // this flag as well.
    if (!params.contains("sku")) params["empty"] = true;
    runRegionAdd({"region.add", params});
}

}  // namespace qor::ui
