// The tools that put a door, window, vent or hatch into a room wall and move it along the wall.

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
#include "cmd/tools/face_args.h"
#include "cmd/tools/room_surface_tools.h"
#include "cmd/tools/opening_size.h"
#include "model/enums.h"
#include "model/project.h"
#include "room/surface_kinds.h"
#include "surface/room_validation.h"
#include "surface/surface.h"

namespace qor::cmd::api::detail {
namespace {

// How far an opening may reach past the end of its wall, mm.
constexpr double kWallEndTolerance = 1e-6;

/// The opening the call describes, on wall `wall`, with a new id.
model::Opening openingOf(const Args& args, int wall)
{
    // The wall index arrives already resolved, because checking "wall" needs the room. The fields
    // kind, y, revealDepth and tiledReveals are read without a has() test, which relies on the
    // defaults that "opening.add" declares for them; name has no default, so it is set just when
    // given.
    model::Opening opening;
    opening.id = model::newId();
    opening.kind = model::openingKindFromName(args.getString("kind"));
    opening.wall = wall;
    opening.x = args.getNumber("x");
    opening.y = args.getNumber("y");
    opening.w = args.getNumber("w");
    opening.h = args.getNumber("h");
    if (args.has("name")) opening.name = args.getString("name");
    opening.revealDepth = args.getNumber("revealDepth");
    opening.tiledReveals = args.getBool("tiledReveals");
    return opening;
}

bool addHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    // The checks run from the cheapest to the widest: room, wall, the opening's own size, the
    // wall's end, the ceiling, and last the whole room with the opening in it. The project is
    // const here, so the change itself is left to the command built at the end.
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    int wall = 0;
    if (!resolveWallIndex(args, *room, "wall", wall, error)) return false;
    model::Opening opening = openingOf(args, wall);
    if (!openingSizeFits(args, opening.kind, opening.style, opening.w, opening.h, error)) return false;
    const double length = room->runLength(wall);
    // Both numbers are measured from the left corner of the wall. On a wall of 3000 mm, x = 2200
    // with w = 800 ends at 3000 and passes, while w = 801 ends at 3001 and is refused on "w". The
    // tolerance just absorbs rounding in the sum.
    if (opening.x + opening.w > length + kWallEndTolerance)
        return fail(error, keyPath(args, "w"),
                    trArgs("проём выходит за стену: x + w = %1 мм, длина стены %2 мм",
                           formatNumber(opening.x + opening.w), formatNumber(length)));
    // The ceiling and room checks need a room that already holds the opening, so a copy of the
    // room gets a copy of it. The local opening must stay intact until the command takes it.
    model::Room after = *room;
    after.openings.push_back(opening);
    if (!fitsUnderCeiling(args, "opening.add", {"h", opening.h}, {"y", opening.y}, model::ceilingOverOpening(after, opening),
                          error, model::openingOverCeiling(after, opening)))
        return false;
    if (!noNewRoomProblems(*room, after, keyPath(args, "x"), error)) return false;
    // The id has to be read before the next line moves the opening away.
    built.result = {{"openingId", opening.id}};
    built.command = addOpening(room->id, std::move(opening));
    return true;
}

bool moveHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Opening* opening = resolveOpening(args, *room, error);
    if (!opening) return false;
    // A coordinate left out keeps its present value, so the tool can shift an opening along one
    // axis. This also makes the exact comparisons below valid: an omitted coordinate equals the
    // old one bit for bit.
    const double x = args.has("x") ? args.getNumber("x") : opening->x;
    const double y = args.has("y") ? args.getNumber("y") : opening->y;
    // The move is tried on a copy, found by id, while `opening` keeps the old place for the
    // comparison with the new one.
    model::Room after = *room;
    for (model::Opening& moved : after.openings) {
        if (moved.id != opening->id) continue;
        moved.x = x;
        moved.y = y;
    }
    // A refusal names the coordinate that was changed: a raised sill is answered on "y" and speaks
    // of the sill, not of the height the user did not touch.
    const bool raised = y != opening->y && x == opening->x;
    // With y going from 900 to 1200 and x omitted, `raised` is true, so the sill check runs and a
    // refusal points at "y". When x changes too, the sill check is skipped and a refusal points at
    // "x".
    if (raised && !sillFits(args, "opening.move", *room, after, *opening, error)) return false;
    if (!noNewRoomProblems(*room, after, keyPath(args, raised ? "y" : "x"), error)) return false;
    built.command = moveOpening(room->id, opening->id, x, y);
    return true;
}

void addOpeningAdd(Registry& registry)
{
    std::vector<Param> params{roomParam(), Param("wall", ParamType::Wall, tr("Стена помещения."), true)};
    pushWithDefault(params,
                    enumParam("kind", {model::openingKindChoices.begin(), model::openingKindChoices.end()},
                              tr("Вид проёма: door — дверь, window — окно, vent — вентиляция, hatch — люк."), false),
                    "door");
    // The last argument tells whether the minimum itself is excluded: x = 0 is allowed, since an
    // opening may start at the corner, while a width or height of 0 is not.
    pushRanged(params, Param("x", ParamType::Length, tr("Левый край проёма от левого угла стены."), true), 0.0,
               std::nullopt, false);
    // Built by hand because it needs both a lower limit and a default; the default 0 puts the
    // opening on the floor, as a door needs.
    Param y("y", ParamType::Length, tr("Низ проёма от пола (подоконник)."), false);
    y.minimum = 0.0;
    pushWithDefault(params, std::move(y), 0);
    // No fixed largest: the wall's length and the ceiling bind it, and its refusals name them.
    pushRanged(params, Param("w", ParamType::Length, tr("Ширина проёма."), true), 0.0, std::nullopt, true);
    pushRanged(params, Param("h", ParamType::Length, tr("Высота проёма."), true), 0.0, std::nullopt, true);
    params.push_back(Param("name", ParamType::String, tr("Название («Дверь», «Окно»)."), false));
    Param reveal("revealDepth", ParamType::Length, tr("Глубина откосов (0 — без откосов)."), false);
    reveal.minimum = 0.0;
    reveal.maximum = 1000.0;
    pushWithDefault(params, std::move(reveal), 0);
    pushWithDefault(params,
                    Param("tiledReveals", ParamType::Bool,
                          tr("Откосы облицовываются плиткой стены (непрерывный шов)."), false),
                    false);
    registry.add(Tool{"opening.add",
                      tr("Добавить проём (дверь, окно, вентиляцию, люк) в стену помещения. x — от левого угла стены "
                         "при взгляде изнутри помещения, y — от пола. Возвращает openingId."),
                      std::move(params), addHandler});
}

void addOpeningMove(Registry& registry)
{
    // Neither coordinate is required and neither has a default. A default would make an omitted
    // coordinate look given and send the opening there.
    std::vector<Param> params{roomParam(), Param("opening", ParamType::String, tr("Проём: id или название."), true)};
    pushRanged(params, Param("x", ParamType::Length, tr("Новый левый край проёма."), false), 0.0, std::nullopt,
               false);
    pushRanged(params, Param("y", ParamType::Length, tr("Новый низ проёма."), false), 0.0, std::nullopt, false);
    registry.add(Tool{"opening.move", tr("Сдвинуть проём по стене (x от левого угла стены, y от пола)."),
                      std::move(params), moveHandler});
}

}  // namespace

void addOpeningTools(Registry& registry)
{
    addOpeningAdd(registry);
    addOpeningMove(registry);
}

}  // namespace qor::cmd::api::detail
