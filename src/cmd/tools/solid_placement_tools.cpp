// The solid placement tools: "solid.addOnWall" builds a rectangular solid against a wall from the
// sizes read off its elevation, "solid.transform" moves, turns or copies a solid. Both check the
// geometry against the room before they build one room edit.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/keyword_tables.h"
#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/size_limits.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/finish_args.h"
#include "cmd/tools/material_tool_params.h"
#include "cmd/tools/material_tools.h"
#include "cmd/tools/solid_niche_edit.h"
#include "cmd/tools/solid_tools.h"
#include "cmd/tools/tool_detail.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/contour_walls.h"
#include "room/surface_kinds.h"

namespace qor::cmd::api::detail {
namespace {

// How far a block may run past the end of its wall, mm.
constexpr double kWidthTolerance = 0.5;
// A wall shorter than this has no direction to lay a block along, mm.
constexpr double kShortestWall = 1e-6;

/// The block's footprint against the wall: its back edge on the wall from x to x + w, measured from
/// the wall's origin (its left end seen from inside), its front `depth` inside.
geom::Polygon wallBlockFootprint(const model::WallFrame& wall, double x, double w, double depth)
{
    return geom::ccw({wall.at(x, 0.0), wall.at(x + w, 0.0), wall.at(x + w, depth), wall.at(x, depth)});
}

bool addOnWallHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                      Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const int wall = args.getInt("wall");
    const geom::Polygon contour = geom::ccw(room->contour);
    if (wall < 0 || wall >= static_cast<int>(contour.size()))
        return fail(error, keyPath(args, "wall"), tr("у помещения нет такой стены"));
    const model::WallFrame frame = model::contourWallFrame(contour, wall);
    const double length = frame.length;
    const double x = args.getNumber("x");
    const double w = args.getNumber("w");
    const double depth = args.getNumber("depth");
    // A wall of no length gives no direction, so no block fits on it whatever its width.
    if (x + w > length + kWidthTolerance || length < kShortestWall)
        return fail(error, keyPath(args, "w"),
                    trArgs("блок шириной %1 мм от %2 мм не помещается в стену %3 мм", formatNumber(w), formatNumber(x),
                           formatNumber(length)));

    model::Solid solid;
    solid.id = model::newId();
    solid.kind = model::solidKindFromName(args.has("kind") ? args.getString("kind") : std::string("box"));
    solid.height = args.getNumber("h");
    solid.elevation = args.has("y") ? args.getNumber("y") : 0.0;
    if (!fitsUnderCeiling(args, "solid.addOnWall", {"h", solid.height}, {"y", solid.elevation}, room->height, error)) return false;
    solid.footprint = wallBlockFootprint(frame, x, w, depth);
    solid.name = args.has("name") ? args.getString("name") : model::solidKindTitle(solid.kind);
    if (!readSolidFinish(args, context, solid, error)) return false;
    if (!clipFootprintToRoom(*room, solid.footprint))
        return fail(error, keyPath(args, "depth"),
                    trArgs("блок почти весь за стенами помещения «%1» — уменьшите вынос", room->name));

    buildAddSolid(*room, solid, args, context, built);
    return true;
}

/// The mean of the footprint's points.
geom::Vec2 footprintMiddle(const geom::Polygon& footprint)
{
    geom::Vec2 c;
    for (geom::Vec2 p : footprint) c = c + p;
    if (!footprint.empty()) c = c * (1.0 / static_cast<double>(footprint.size()));
    return c;
}

/// The footprint turned by `degrees` counter-clockwise about `c`, then shifted.
geom::Polygon turnedAbout(const geom::Polygon& footprint, geom::Vec2 c, double dx, double dy, double degrees)
{
    const double cosA = std::cos(degrees * geom::kDegree);
    const double sinA = std::sin(degrees * geom::kDegree);
    geom::Polygon out;
    out.reserve(footprint.size());
    for (geom::Vec2 p : footprint) {
        const geom::Vec2 r = p - c;
        out.push_back({c.x + r.x * cosA - r.y * sinA + dx, c.y + r.x * sinA + r.y * cosA + dy});
    }
    return geom::ccw(std::move(out));
}

/// The footprint turned by `degrees` counter-clockwise about the mean of its points, then shifted.
geom::Polygon transformFootprint(const geom::Polygon& footprint, double dx, double dy, double degrees)
{
    return turnedAbout(footprint, footprintMiddle(footprint), dx, dy, degrees);
}

/// Appends the copy and gives it a copy of every face finish of the source.
void appendCopy(model::Room& room, const model::Solid& copy, const std::string& sourceId)
{
    room.solids.push_back(copy);
    const std::string from = "solid:" + sourceId + ":";
    const std::string to = "solid:" + copy.id + ":";
    const auto snapshot = room.finishes;
    for (const auto& [key, finish] : snapshot)
        if (key.starts_with(from)) room.finishes[to + key.substr(from.size())] = finish;
}

bool transformHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string ref = args.getString("solid");
    const model::Solid* solid = findSolid(*room, ref);
    if (!solid) return fail(error, keyPath(args, "solid"), trArgs("блок «%1» не найден", ref));
    const double dx = args.has("dx") ? args.getNumber("dx") : 0.0;
    const double dy = args.has("dy") ? args.getNumber("dy") : 0.0;
    const double angle = args.has("rotate") ? args.getNumber("rotate") : 0.0;

    model::Solid moved = *solid;
    moved.footprint = transformFootprint(solid->footprint, dx, dy, angle);
    if (!footprintInsideContour(geom::ccw(room->contour), moved.footprint))
        return fail(error, keyPath(args, "dx"), tr("блок выходит за контур помещения"));
    const bool copy = args.has("copy") && args.getBool("copy");
    if (copy) {
        moved.id = model::newId();
        moved.name = trArgs("%1 (копия)", solid->name);
        built.result["copyId"] = moved.id;
    }
    model::decideMount(*room, &moved);
    std::string label = copy ? tr("Копия блока") : trArgs("Блок «%1»", solid->name);
    // What stands on the block or hangs on it goes with it (the room command carries it).
    built.command = editRoom(room->id, std::move(label), [moved, sourceId = solid->id, copy](model::Room& target) {
        if (copy) return appendCopy(target, moved, sourceId);
        for (model::Solid& s : target.solids)
            if (s.id == sourceId) s = moved;
    });
    return true;
}

}  // namespace
}  // namespace qor::cmd::api::detail

namespace qor::cmd::api {

void addSolidAddOnWall(Registry& registry)
{
    using namespace detail;
    std::vector<Param> params{roomParam(kRoomParamShortText),
                              labelledParam("wall", ParamType::Wall, "Стена", "Стена помещения.", true)};
    pushRanged(params, labelledParam("x", ParamType::Length, "От левого угла", "Левый край от левого угла стены.", true),
               0.0, std::nullopt, false);
    pushRanged(params, labelledParam("w", ParamType::Length, "Ширина", "Ширина вдоль стены.", true), 0.0,
               std::nullopt, true);
    pushRanged(params, labelledParam("depth", ParamType::Length, "Глубина", "Вынос от стены в помещение.", true), 0.0,
               5000.0, true);
    pushRanged(params, labelledParam("y", ParamType::Length, "Низ над полом", "Низ блока над полом.", false), 0.0,
               10000.0, false);
    pushRanged(params, labelledParam("h", ParamType::Length, "Высота", "Высота блока.", true), 0.0, 10000.0, true);
    Param kind = enumParam("kind", {model::solidKindChoices.begin(), model::solidKindChoices.end()},
                           tr("Вид блока: box, installation, podium, bathScreen, step, countertop, shelf."), false);
    kind.label = tr("{тип}Вид");
    kind.defaultValue = "box";
    params.push_back(std::move(kind));
    params.push_back(labelledParam("finishMaterial", ParamType::String, "Материал",
                                   "Материал блока из библиотеки (по умолчанию — плитка).", false));
    params.push_back(labelledParam("finishColor", ParamType::String, "Цвет", "Свой цвет «#RRGGBB».", false));
    params.push_back(
        labelledParam("sku", ParamType::String, "Плитка", "Облицевать открытые грани плиткой (Sku.id).", false));
    params.push_back(labelledParam("name", ParamType::String, "Название", "Название блока.", false));
    registry.add(Tool{"solid.addOnWall",
                      tr("Добавить блок вдоль стены помещения по размерам с развёртки: x — от левого угла стены, "
                         "w — ширина вдоль стены, depth — вынос от стены, y — низ над полом, h — высота. Возвращает "
                         "solidId."),
                      std::move(params), addOnWallHandler});
}

void addSolidTransform(Registry& registry)
{
    using namespace detail;
    std::vector<Param> params{
        roomParam(kRoomParamShortText),
        labelledParam("solid", ParamType::String, "Блок", "Блок конструктива: id или название.", true),
        labelledParam("dx", ParamType::Length, "Сдвиг X", "Сдвиг по оси X помещения.", false),
        labelledParam("dy", ParamType::Length, "Сдвиг Y", "Сдвиг по оси Y помещения.", false)};
    pushRanged(params, labelledParam("rotate", ParamType::Angle, "Поворот", "Поворот вокруг центра, градусы.", false),
               -360.0, 360.0, false);
    params.push_back(labelledParam("copy", ParamType::Bool, "Копия", "true — создать копию, исходный блок не трогать.",
                                   false));
    registry.add(Tool{"solid.transform",
                      tr("Сдвинуть, повернуть вокруг центра или скопировать блок. dx, dy — сдвиг по плану, rotate — "
                         "поворот против часовой стрелки; copy — оставить исходный блок и вернуть копию (copyId)."),
                      std::move(params), transformHandler});
}

}  // namespace qor::cmd::api
