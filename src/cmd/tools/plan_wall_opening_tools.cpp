// The plan tools beside the wall tools: an opening in a plan wall, a column, and the rooms re-derived
// from the plan without changing it.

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
#include "cmd/plan_commands.h"
#include "cmd/tools/plan_wall_tools.h"
#include "cmd/tools/opening_size.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/plan_room_openings.h"
#include "room/plan_walls.h"

namespace qor::cmd::api::detail::builtin_tools {
namespace {

/// The plan opening "wall.addOpening" describes, with a new id; door details keep their defaults as
/// seen from the room it opens into.
model::PlanOpening newPlanOpening(const Args& args, const model::Project& project, const model::Wall& wall,
                                  int segment)
{
    // The position is the middle of the opening along the chosen segment, unlike a room opening,
    // whose x is its left edge. Kind, sizes, y and revealDepth are read without has(), relying on
    // the declared defaults.
    model::PlanOpening opening;
    opening.id = model::newId();
    opening.wall = wall.id;
    opening.segment = segment;
    opening.along = args.getNumber("along");
    opening.kind = model::openingKindFromName(args.getString("kind"));
    opening.w = args.getNumber("w");
    opening.h = args.getNumber("h");
    opening.y = args.getNumber("y");
    opening.revealDepth = args.getNumber("revealDepth");
    if (args.has("name")) opening.name = args.getString("name");
    // Comes last because it works from the opening itself, which must already know its wall,
    // segment and place.
    model::openIntoRoom(opening, project.floorPlan, project.rooms);
    return opening;
}

bool wallAddOpeningHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                           Error& error)
{
    // The segment number is filled in by the resolver, which also checks it against the wall's
    // segment count, so it may be used below without another test.
    int segment = 0;
    const model::Wall* wall = resolveSegmentWall(args, project, segment, error);
    if (!wall) return false;
    model::PlanOpening opening = newPlanOpening(args, project, *wall, segment);
    if (!openingSizeFits(args, opening.kind, opening.style, opening.w, opening.h, error)) return false;
    // The limit is the wall's own height when it has one, otherwise the storey's. A wall of height
    // 0 in a storey of 2700 mm is checked against 2700, a low screen of 1200 mm against 1200.
    if (!fitsUnderCeiling(args, "wall.addOpening", {"h", opening.h}, {"y", opening.y}, wall->height > 0.0 ? wall->height : project.floorPlan.height,
                          error))
        return false;
    const double length = model::wallSegment(*wall, segment).length();
    // Since `along` is the middle, half the width must fit on both sides. On a segment of 3000 mm,
    // an opening 800 wide may have its middle from 400 to 2600; at 300 its left edge would lie at
    // -100 and the call is refused. The small slack absorbs rounding.
    if (opening.along - opening.w / 2.0 < -1e-6 || opening.along + opening.w / 2.0 > length + 1e-6)
        return fail(error, keyPath(args, "along"),
                    trArgs("проём выходит за сегмент стены (длина %1 мм)", formatNumber(length)));
    // The id is put into the result first, because the next line moves the opening into the
    // command.
    built.result["planOpeningId"] = opening.id;
    built.command = addPlanOpening(std::move(opening), attachSyncReport(built));
    return true;
}

bool columnAddHandler(const Args& args, const model::Project&, const Context&, Built& built, Error& error)
{
    model::Column column;
    column.id = model::newId();
    column.polygon = args.getPoints("polygon");
    if (args.has("name")) column.name = args.getString("name");
    // The tool has no material parameter, so the material of a new column is fixed here.
    column.material = model::BaseMaterial::Concrete;
    // Three points satisfy the parameter's minimum even when they lie on one line, so the area is
    // tested as well; below 1 mm² the outline is refused. The absolute area is used so that the
    // direction in which the points are listed does not matter.
    if (geom::absArea(column.polygon) < 1.0)
        return fail(error, keyPath(args, "polygon"), tr("контур колонны должен иметь площадь"));
    built.result["columnId"] = column.id;
    built.command = addColumn(std::move(column), attachSyncReport(built));
    return true;
}

bool planSyncRoomsHandler(const Args&, const model::Project&, const Context&, Built& built, Error&)
{
    // The sync report is the command's sole argument; the plan is neither read nor changed here.
    built.command = syncRooms(attachSyncReport(built));
    return true;
}

}  // namespace

void addWallAddOpening(Registry& registry)
{
    // Just the wall and `along` have to be given. The rest defaults to a door 800 by 2100 mm,
    // standing on the floor of segment 0, with no reveals.
    std::vector<Param> params{planWallParam(), segmentParam("Сегмент осевой линии (с нуля).")};
    // No fixed maximum is declared, because the limit depends on the chosen segment and the width;
    // the handler checks it.
    pushRanged(params, Param("along", ParamType::Length, tr("От начала сегмента до середины проёма."), true), 0.0,
               std::nullopt, false);
    pushWithDefault(params,
                    enumParam("kind", {model::openingKindChoices.begin(), model::openingKindChoices.end()},
                              tr("Вид проёма."), false),
                    "door");
    // The flag after the limits excludes the minimum: width and height must be above 0, while y
    // and revealDepth may be exactly 0.
    pushBounded(params, Param("w", ParamType::Length, tr("Ширина проёма."), false), 0.0, 10000.0, true, 800.0);
    pushBounded(params, Param("h", ParamType::Length, tr("Высота проёма."), false), 0.0, 10000.0, true, 2100.0);
    pushBounded(params, Param("y", ParamType::Length, tr("Низ проёма над полом (подоконник)."), false), 0.0, 10000.0,
                false, 0.0);
    pushBounded(params,
                Param("revealDepth", ParamType::Length, tr("Глубина откосов в помещениях (0 — без откосов)."), false),
                0.0, 1000.0, false, 0.0);
    params.push_back(Param("name", ParamType::String, tr("Название проёма."), false));
    registry.add(Tool{"wall.addOpening",
                      tr("Добавить дверь или окно в стену плана (видны в обоих смежных помещениях). along — от "
                         "начала сегмента до середины проёма по оси. Возвращает planOpeningId."),
                      std::move(params), wallAddOpeningHandler});
}

void addColumnAdd(Registry& registry)
{
    Param polygon("polygon", ParamType::Polygon, tr("Контур колонны на плане."), true);
    // Fewer than three points cannot enclose an area; the handler still tests the area for points
    // on one line.
    polygon.minPoints = 3;
    registry.add(Tool{"column.add", tr("Добавить колонну или пилон на план этажа (многоугольник на всю высоту этажа)."),
                      {std::move(polygon), Param("name", ParamType::String, tr("Название колонны."), false)},
                      columnAddHandler});
}

void addPlanSyncRooms(Registry& registry)
{
    // The parameter list is empty, which is why the handler ignores its arguments.
    registry.add(Tool{"plan.syncRooms", tr("Пересобрать помещения по плану этажа (без изменения плана)."), {},
                      planSyncRoomsHandler});
}

}  // namespace qor::cmd::api::detail::builtin_tools
