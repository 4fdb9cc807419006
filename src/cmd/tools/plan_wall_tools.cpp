/*
 * Registers the tools that draw, remove, split, reshape and resize plan walls, and holds the
 * parameter and resolver helpers these tools share. A handler finds the wall, and the segment
 * where one is needed, checks what the parameter limits cannot express, and then builds a command
 * without changing the const project. Each of these commands gets a sync report that `built` holds
 * as well, so both refer to one object. registerWallTools also adds the tools for plan openings,
 * columns and re-deriving the rooms.
 */
#include "cmd/tools/plan_wall_tools.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/plan_commands.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/tool_detail.h"
#include "model/project.h"
#include "room/plan_walls.h"

namespace qor::cmd::api::detail::builtin_tools {
namespace {

/// Straight kinks up to this angle (degrees) are removed when a drawn piece is joined.
constexpr double kJoinKinkAngle = 2.0;

/// The wall "wall.add" describes; its id is the given one, else a new one.
model::Wall newWall(const Args& args, std::vector<geom::Vec2> points)
{
    // Thickness, height, justify and material are read without has(), relying on the defaults
    // declared by "wall.add". The points are taken over by move, so the caller must have finished
    // checking them.
    model::Wall wall;
    wall.points = std::move(points);
    wall.thickness = args.getNumber("thickness");
    wall.height = args.getNumber("height");
    wall.justify = model::justifyFromName(args.getString("justify"));
    wall.material = model::substrateFromName(args.getString("material"));
    if (args.has("name")) wall.name = args.getString("name");
    // An empty id would be replaced by the command, and the result would name no wall.
    wall.id = args.has("id") ? args.getString("id") : std::string();
    if (wall.id.empty()) wall.id = model::newId();
    // One bulge belongs to one segment, in the order of the points. By the formula tan(angle / 4),
    // a half circle is 1, a quarter circle about 0.414, and a straight segment 0.
    if (args.has("bulges"))
        for (const nlohmann::json& bulge : args.params->at("bulges"))
            if (bulge.is_number()) wall.bulges.push_back(bulge.get<double>());
    return wall;
}

/// The id of the wall that will hold the new piece: the command's joining run on a copy of the plan.
std::string joinedWallId(const model::FloorPlan& plan, const model::Wall& wall)
{
    // With joining, the new piece may become part of a wall that is already there, and then its
    // own id would not name the result. Running the join on a copy yields the surviving id in
    // advance and leaves the project untouched. The kink angle used here affects the same joining
    // the command does, so the two must stay in step.
    model::FloorPlan copy = plan;
    copy.walls.push_back(wall);
    return copy.joinWallAtFreeEnds(wall.id, kJoinKinkAngle);
}

bool wallAddHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    std::vector<geom::Vec2> points = args.getPoints("points");
    // Compares neighbouring points, starting with the second. Points closer than 1 mm would make a
    // segment with practically no length or direction. For (0, 0), (0.5, 0), (3000, 0) the refusal
    // names points[1], the later point of the pair. A last point equal to the first is not a
    // neighbour of it and passes this test.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (geom::distance(points[i], points[i - 1]) < 1.0)
            return fail(error, keyPath(args, "points") + "[" + std::to_string(i) + "]",
                        tr("точка совпадает с предыдущей"));
    }
    model::Wall wall = newWall(args, std::move(points));
    // The result and later calls refer to walls by id, so an id already in the plan is refused
    // before anything is built.
    if (project.floorPlan.findWall(wall.id))
        return fail(error, keyPath(args, "id"), trArgs("id «%1» уже занят", wall.id));
    const bool join = args.getBool("join");
    // Has to run before the wall is moved into the command, as both branches still read it.
    // Without joining, the wall keeps its own id.
    built.result["wallId"] = join ? joinedWallId(project.floorPlan, wall) : wall.id;
    built.command = addWall(std::move(wall), attachSyncReport(built), join);
    return true;
}

bool wallRemoveHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    // On failure the resolver is handed `error`, so the handler has nothing to add and just
    // returns false. The other handlers for existing walls follow the same pattern.
    const model::Wall* wall = resolvePlanWall(args, project, error, "wall");
    if (!wall) return false;
    built.command = removeWall(wall->id, attachSyncReport(built));
    return true;
}

bool wallMoveVertexHandler(const Args& args, const model::Project& project, const Context& context,
                           Built& built, Error& error)
{
    const model::Wall* wall = resolvePlanWall(args, project, error, "wall");
    if (!wall) return false;
    const int vertex = args.getInt("vertex");
    const int count = static_cast<int>(wall->points.size());
    // Vertices count from zero, so a wall of 4 points accepts 0 to 3 and refuses 4. The lower
    // limit is declared with the parameter, since the upper one depends on the wall.
    if (vertex >= count)
        return fail(error, keyPath(args, "vertex"), trArgs("у стены %1 точек (номера с нуля)", count));
    SharedSyncReport report = attachSyncReport(built);
    built.command = moveWallVertex(wall->id, vertex, args.getPoint("to"), args.getBool("joined"), std::move(report),
                                   context.catalog);
    return true;
}

bool wallSplitHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    int segment = 0;
    const model::Wall* wall = resolveSegmentWall(args, project, segment, error);
    if (!wall) return false;
    SharedSyncReport report = attachSyncReport(built);
    // The point is passed on as given; its projection onto the axis is left to the command.
    built.command = splitWall(wall->id, segment, args.getPoint("at"), std::move(report));
    return true;
}

bool wallSetLengthHandler(const Args& args, const model::Project& project, const Context& context,
                          Built& built, Error& error)
{
    int segment = 0;
    const model::Wall* wall = resolveSegmentWall(args, project, segment, error);
    if (!wall) return false;
    SharedSyncReport report = attachSyncReport(built);
    // The length is passed on unchanged; the parameter's limits keep it above 0 and at most
    // 1000000 mm.
    built.command = setWallLength(wall->id, segment, args.getNumber("length"), std::move(report), context.catalog);
    return true;
}

bool wallMoveSegmentHandler(const Args& args, const model::Project& project, const Context& context,
                            Built& built, Error& error)
{
    int segment = 0;
    const model::Wall* wall = resolveSegmentWall(args, project, segment, error);
    if (!wall) return false;
    SharedSyncReport report = attachSyncReport(built);
    // "by" is an offset rather than a position, although it is read as a point: [0, 500] means 500
    // mm along y.
    built.command = moveWallSegment(wall->id, segment, args.getPoint("by"), std::move(report), context.catalog);
    return true;
}

bool wallSetArcHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    int segment = 0;
    const model::Wall* wall = resolveSegmentWall(args, project, segment, error);
    if (!wall) return false;
    const bool bySagitta = args.has("sagitta");
    // The two tests are equal when both arguments are given or both are missing, so this one
    // comparison refuses either case. Exactly one of them must describe the arc.
    if (bySagitta == args.has("radius"))
        return fail(error, keyPath(args, "sagitta"), tr("задайте прогиб или радиус"));
    // The chord of the segment's ends, also when the segment is an arc already.
    const double chord = geom::distance(wall->points[segment], wall->points[segment + 1]);
    // Stays 0 when the sagitta is given, and the radius is not used on that path.
    const double radius = bySagitta ? 0.0 : args.getNumber("radius");
    // Half a millimetre of slack, so that a radius read off a half circle still gives one.
    if (!bySagitta && std::abs(radius) > 0.5 && std::abs(radius) < chord / 2.0 - 0.5)
        return fail(error, keyPath(args, "radius"),
                    trArgs("радиус меньше половины длины стены (%1 мм)", formatWhole(chord / 2.0)));
    // Starts as a straight segment and stays so for a radius smaller than 0.5 mm in size, so
    // radius 0 straightens the wall just as sagitta 0 does. Other radii are converted, because the
    // command takes a sagitta alone.
    double sagitta = 0.0;
    if (bySagitta) sagitta = args.getNumber("sagitta");
    else if (std::abs(radius) >= 0.5) sagitta = model::arcRadiusToSag(chord, radius);
    built.command = setWallArc(wall->id, segment, sagitta, attachSyncReport(built));
    return true;
}

bool wallSetThicknessHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                             Error& error)
{
    const model::Wall* wall = resolvePlanWall(args, project, error, "wall");
    if (!wall) return false;
    SharedSyncReport report = attachSyncReport(built);
    built.command = setWallThickness(wall->id, args.getNumber("thickness"), std::move(report), context.catalog);
    return true;
}

bool wallSetHeightHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                          Error& error)
{
    const model::Wall* wall = resolvePlanWall(args, project, error, "wall");
    if (!wall) return false;
    SharedSyncReport report = attachSyncReport(built);
    // A height of 0 is valid and passed on as it is: it stands for the full storey height, not for
    // a missing value.
    built.command = setWallHeight(wall->id, args.getNumber("height"), std::move(report));
    return true;
}

}  // namespace

// Makes a fresh report, stores it in `built` and returns the same pointer for the command. Call it
// once for a command: a second call would replace the report in `built`, and the command would be
// left holding the earlier one.
std::shared_ptr<model::SyncReport> attachSyncReport(Built& built)
{
    built.sync = std::make_shared<model::SyncReport>();
    return built.sync;
}

// Declares a parameter with limits and a default in one step. An empty minimum or maximum leaves
// that side open, and exclusiveMinimum bars the minimum itself.
void pushBounded(std::vector<Param>& params, Param param, std::optional<double> minimum,
                 std::optional<double> maximum, bool exclusiveMinimum, nlohmann::json value)
{
    pushRanged(params, std::move(param), minimum, maximum, exclusiveMinimum);
    // Relies on pushRanged having appended the parameter at the end of the list, so nothing may be
    // added between the two lines.
    params.back().defaultValue = std::move(value);
}

Param planWallParam() { return Param("wall", ParamType::String, tr("Стена плана: id или название."), true); }

// The description is translated in here, so callers pass the plain literal and not a text that has
// been through tr() already.
Param segmentParam(const char* description)
{
    Param param("segment", ParamType::Integer, tr(description), false);
    // This declared minimum is what keeps negative numbers out; resolveSegmentWall tests just the
    // upper bound. The default 0 lets a wall with one segment be addressed without naming it.
    param.minimum = 0.0;
    param.defaultValue = 0;
    return param;
}

// Returns the wall and writes the segment, or returns null with `error` set. The tool must declare
// both "wall" and "segment", which planWallParam and segmentParam do.
const model::Wall* resolveSegmentWall(const Args& args, const model::Project& project, int& segment, Error& error)
{
    const model::Wall* wall = resolvePlanWall(args, project, error, "wall");
    if (!wall) return nullptr;
    segment = args.getInt("segment");
    const int count = model::segmentCount(*wall);
    // Segments count from zero: with 3 of them, 0 to 2 pass and 3 is refused. Callers index the
    // wall's points by this number, so they depend on the check. After a refusal `segment` still
    // holds the rejected number and must not be used.
    if (segment < count) return wall;
    fail(error, keyPath(args, "segment"), trArgs("у стены %1 сегментов", count));
    return nullptr;
}

void addWallAdd(Registry& registry)
{
    std::vector<Param> params;
    Param points("points", ParamType::Polygon, tr("Осевая линия стены (полилиния, координаты плана)."), true);
    // Two points make the shortest axis line, a single segment. The parameter type is that of an
    // outline, but here the points form an open polyline.
    points.minPoints = 2;
    params.push_back(std::move(points));
    // A new wall needs values for all its properties, so thickness, height, justification and
    // substrate have defaults here, unlike in "wall.edit", where an omission means no change.
    pushBounded(params, Param("thickness", ParamType::Length, tr("Толщина стены."), false), 0.0, 2000.0, true, 200.0);
    pushBounded(params, Param("height", ParamType::Length, tr("Высота стены; 0 — на всю высоту этажа."), false), 0.0,
                10000.0, false, 0.0);
    pushWithDefault(params,
                    enumParam("justify", {"center", "left", "right"},
                              tr("Привязка оси: по оси, по левой или по правой грани."), false),
                    "center");
    pushWithDefault(params, enumParam("material", substrateNames(), tr("Основание (материал стены)."), false),
                    "concrete");
    params.push_back(Param("name", ParamType::String, tr("Название стены."), false));
    params.push_back(Param("id", ParamType::String, tr("Id новой стены (по умолчанию создаётся)."), false));
    params.push_back(Param("bulges", ParamType::NumberList,
                           tr("Дуги участков, как в DXF: tan(угол дуги / 4), > 0 — против часовой; 0 или нет — "
                              "прямой."),
                           false));
    // Off by default, so a plain call adds a separate wall and returns that wall's own id; with
    // joining, the returned id may be that of an existing wall.
    pushWithDefault(params,
                    Param("join", ParamType::Bool,
                          tr("Кусок, начатый в свободном конце такой же стены, дописать к ней; почти прямые "
                             "изломы убрать."),
                          false),
                    false);
    registry.add(Tool{"wall.add",
                      tr("Добавить стену плана этажа (осевая полилиния, толщина, высота). Помещения "
                         "пересобираются по плану: замкнутые стенами области становятся помещениями. "
                         "Возвращает wallId и id новых помещений."),
                      std::move(params), wallAddHandler});
}

void addWallRemove(Registry& registry)
{
    registry.add(Tool{"wall.remove", tr("Удалить стену плана вместе с её проёмами; помещения пересобираются."),
                      {planWallParam()}, wallRemoveHandler});
}

void addWallMoveVertex(Registry& registry)
{
    std::vector<Param> params{planWallParam()};
    pushRanged(params, Param("vertex", ParamType::Integer, tr("Номер точки осевой линии (с нуля)."), true), 0.0,
               std::nullopt, false);
    params.push_back(Param("to", ParamType::Point, tr("Новое положение точки."), true));
    // On by default, so that a corner shared by several walls stays closed when it is moved; false
    // moves the point of this wall alone.
    pushWithDefault(params, Param("joined", ParamType::Bool, tr("Двигать и совпадающие концы других стен."), false),
                    true);
    registry.add(Tool{"wall.moveVertex",
                      tr("Сдвинуть точку осевой линии стены плана; joined — вместе с совпадающими концами "
                         "других стен."),
                      std::move(params), wallMoveVertexHandler});
}

void addWallSplit(Registry& registry)
{
    registry.add(Tool{"wall.split", tr("Разделить стену плана в точке сегмента на две стены."),
                      {planWallParam(), segmentParam("Сегмент осевой линии (с нуля)."),
                       Param("at", ParamType::Point, tr("Точка деления (проецируется на ось)."), true)},
                      wallSplitHandler});
}

void addWallSetLength(Registry& registry)
{
    std::vector<Param> params{planWallParam(), segmentParam("Участок осевой линии (с нуля).")};
    // The minimum is excluded, because a segment of length 0 would have no direction.
    pushRanged(params, Param("length", ParamType::Length, tr("Новая длина участка по оси."), true), 0.0, 1000000.0,
               true);
    registry.add(Tool{"wall.setLength",
                      tr("Задать длину прямого участка стены плана по оси: конец участка уходит вдоль него, "
                         "следующий участок сдвигается целиком (противоположная стена комнаты отъезжает)."),
                      std::move(params), wallSetLengthHandler});
}

void addWallMoveSegment(Registry& registry)
{
    registry.add(Tool{"wall.moveSegment",
                      tr("Сдвинуть прямой участок стены плана параллельно себе (берётся сдвиг по нормали): "
                         "соседние стены удлиняются или укорачиваются под тем же углом — помещение становится "
                         "шире или уже."),
                      {planWallParam(), segmentParam("Участок осевой линии (с нуля)."),
                       Param("by", ParamType::Point, tr("Сдвиг [dx, dy], мм."), true)},
                      wallMoveSegmentHandler});
}

void addWallSetArc(Registry& registry)
{
    // Neither sagitta nor radius is marked as required, since a parameter list cannot say "one of
    // the two"; the handler enforces it.
    registry.add(Tool{"wall.setArc",
                      tr("Сделать участок стены плана дугой (округлая стена) или снова прямым. sagitta — прогиб "
                         "от хорды до середины дуги, radius — радиус по оси; > 0 — дуга влево по ходу оси, "
                         "< 0 — вправо, 0 — прямой."),
                      {planWallParam(), segmentParam("Участок осевой линии (с нуля)."),
                       Param("sagitta", ParamType::Length, tr("Прогиб дуги от хорды, мм."), false),
                       Param("radius", ParamType::Length, tr("Радиус дуги по оси, мм (не меньше половины хорды)."),
                             false)},
                      wallSetArcHandler});
}

void addWallSetThickness(Registry& registry)
{
    std::vector<Param> params{planWallParam()};
    pushRanged(params, Param("thickness", ParamType::Length, tr("Толщина стены."), true), 0.0, 2000.0, true);
    registry.add(Tool{"wall.setThickness", tr("Изменить толщину стены плана."), std::move(params),
                      wallSetThicknessHandler});
}

void addWallSetHeight(Registry& registry)
{
    std::vector<Param> params{planWallParam()};
    // The minimum is included here, in contrast to the thickness, because 0 selects the full
    // storey height. The value is required, so there is no default to confuse with it.
    pushRanged(params, Param("height", ParamType::Length, tr("Высота стены."), true), 0.0, 10000.0, false);
    registry.add(Tool{"wall.setHeight",
                      tr("Изменить высоту стены плана (0 — на всю высоту этажа; ниже — экран, помещения не "
                         "делит)."),
                      std::move(params), wallSetHeightHandler});
}

// The single entry point for this group; a new wall tool needs its add function called here to
// reach the registry.
void registerWallTools(Registry& registry)
{
    addWallAdd(registry);
    addWallRemove(registry);
    addWallMoveVertex(registry);
    addWallSplit(registry);
    addWallSetLength(registry);
    addWallMoveSegment(registry);
    addWallSetArc(registry);
    addWallSetThickness(registry);
    addWallSetHeight(registry);
    addWallAddOpening(registry);
    addColumnAdd(registry);
    addPlanSyncRooms(registry);
}

}  // namespace qor::cmd::api::detail::builtin_tools
