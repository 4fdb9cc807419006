#include "cmd/tools/niche_tools.h"

#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/size_limits.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/finish_args.h"
#include "cmd/tools/niche_placement.h"
#include "cmd/tools/solid_niche_edit.h"
#include "cmd/tools/tool_detail.h"
#include "model/project.h"
#include "surface/room_validation.h"

namespace qor::cmd::api::detail {
namespace {

/// A length parameter with a default; the default is filled in for an absent argument.
Param withDefault(Param param, double value)
{
    param.defaultValue = value;
    return param;
}

/// The parameters of "niche.add" (isAdd) or "niche.edit": host, place and sizes, name and details.
std::vector<Param> nicheParams(bool isAdd)
{
    std::vector<Param> params{roomParam(kRoomParamShortText)};
    if (!isAdd) params.emplace_back("niche", ParamType::String, tr("Ниша: id или название."), true);
    params.emplace_back("wall", ParamType::Wall, tr("Стена помещения (или solid — ниша в коробе)."), false);
    params.emplace_back("solid", ParamType::String, tr("Ниша в объёме: короб или инсталляция — id или название."),
                        false);
    pushRanged(params,
               Param("side", ParamType::Integer,
                     tr("Грань объёма (с 0, вершины следа против часовой); нет — самая длинная открытая."), false),
               0.0, std::nullopt, false);
    pushRanged(params,
               Param("x", ParamType::Length, tr("Левый край от левого угла стены или грани объёма."), isAdd), 0.0,
               std::nullopt, false);
    Param y("y", ParamType::Length, tr("Низ ниши от пола."), false);
    pushRanged(params, isAdd ? withDefault(std::move(y), 900.0) : std::move(y), 0.0, std::nullopt, false);
    pushRanged(params, Param("w", ParamType::Length, tr("Ширина."), isAdd), 0.0, std::nullopt, true);
    pushRanged(params, Param("h", ParamType::Length, tr("Высота."), isAdd), 0.0, std::nullopt, true);
    Param depth("depth", ParamType::Length, tr("Глубина."), false);
    pushRanged(params, isAdd ? withDefault(std::move(depth), 100.0) : std::move(depth), 0.0, 1000.0, true);
    params.emplace_back("name", ParamType::String, tr("Название."), false);
    nicheDetailParams(params);
    return params;
}

/// Writes the given position, sizes and name over the niche.
void writeNicheValues(const Args& args, model::Niche& niche)
{
    if (args.has("x")) niche.x = args.getNumber("x");
    if (args.has("y")) niche.y = args.getNumber("y");
    if (args.has("w")) niche.w = args.getNumber("w");
    if (args.has("h")) niche.h = args.getNumber("h");
    if (args.has("depth")) niche.depth = args.getNumber("depth");
    if (args.has("name")) niche.name = args.getString("name");
}

/// The room's niche named by "niche", or the error.
const model::Niche* nicheToEdit(const Args& args, const model::Room& room, Error& error)
{
    const std::string text = args.getString("niche");
    const model::Niche* niche = findNiche(room, text);
    if (!niche) fail(error, keyPath(args, "niche"), trArgs("ниша «%1» не найдена", text));
    return niche;
}

/// The parameters of "niche.add" (isAdd) or "niche.edit", their flags showing the niche the call
/// edits, or a new niche as the tool makes it.
std::vector<Param> nicheFormParams(bool isAdd)
{
    std::vector<Param> params = nicheParams(isAdd);
    const ThingBefore<model::Niche> before = [isAdd](const Args& args, const model::Project& project,
                                                     const Context&) -> std::optional<model::Niche> {
        if (isAdd) return model::Niche{};
        Error ignored;
        const model::Room* room = resolveRoom(args, project, ignored);
        const model::Niche* found = room ? nicheToEdit(args, *room, ignored) : nullptr;
        return found ? std::optional<model::Niche>(*found) : std::nullopt;
    };
    showMember(params, "tiledReveals", before, &model::Niche::tiledReveals);
    showMember(params, "led", before, &model::Niche::led);
    return params;
}

/// A wall niche as deep as its wall leaves no back: a hole through the wall, which the user is told of
/// at once (the room check keeps telling while it stays so).
void warnThroughWall(const model::Room& room, const model::Niche& niche, Built& built)
{
    if (std::string message = model::nicheThroughWall(room, niche); !message.empty())
        built.warnings.push_back(std::move(message));
}

/// The ceiling a niche stands under: the room's height for a wall niche; none for a niche in a solid,
/// whose top the room check holds it under.
double ceilingOverNiche(const model::Room& room, const model::Niche& niche)
{
    return niche.solid.empty() ? room.height : 0.0;
}

bool nicheAddHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    model::Niche niche;
    niche.id = model::newId();
    niche.wall = -1;
    if (!placeNiche(args, *room, niche, error)) return false;
    writeNicheValues(args, niche);
    if (!args.has("name")) niche.name = tr("Ниша");
    if (!readNicheDetail(args, context, niche, error)) return false;
    model::Room after = *room;
    after.niches.push_back(niche);
    if (!fitsUnderCeiling(args, "niche.add", {"h", niche.h}, {"y", niche.y}, ceilingOverNiche(*room, niche), error,
                          model::nicheOverCeiling(after, niche)))
        return false;
    if (std::string problem = firstNewProblem(*room, after); !problem.empty())
        return fail(error, keyPath(args, "x"), std::move(problem));

    built.result["nicheId"] = niche.id;
    warnThroughWall(*room, niche, built);
    built.command = editRoom(room->id, tr("Добавить нишу"), [niche](model::Room& target) {
        target.niches.push_back(niche);
        seedShelfFinishes(target, niche);
    });
    return true;
}

bool nicheEditHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                      Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Niche* found = nicheToEdit(args, *room, error);
    if (!found) return false;
    model::Niche edited = *found;
    if ((args.has("wall") || args.has("solid") || args.has("side")) && !placeNiche(args, *room, edited, error))
        return false;
    writeNicheValues(args, edited);
    if (!readNicheDetail(args, context, edited, error)) return false;
    // A niche left over a ceiling lowered under it is told by the room check, not refused at an edit
    // that does not move it.
    if ((args.has("h") || args.has("y")) &&
        !fitsUnderCeiling(args, "niche.edit", {"h", edited.h}, {"y", edited.y}, ceilingOverNiche(*room, edited), error,
                          model::nicheOverCeiling(*room, edited)))
        return false;

    model::Room after = *room;
    for (model::Niche& niche : after.niches)
        if (niche.id == edited.id) niche = edited;
    if (std::string problem = firstNewProblem(*room, after); !problem.empty())
        return fail(error, firstGivenKeyPath(args, {"depth", "w", "h", "x", "y", "wall"}), std::move(problem));

    warnThroughWall(*room, edited, built);
    // The shelf finishes follow new shelves or a change between tiled and material shelves.
    const bool shelvesChanged = args.has("shelves") || args.has("shelfMaterial");
    built.command = editRoom(room->id, model::nicheTitle(edited), [edited, shelvesChanged](model::Room& target) {
        bool changed = false;
        for (model::Niche& niche : target.niches) {
            if (niche.id != edited.id) continue;
            niche = edited;
            changed = true;
        }
        if (!changed || !shelvesChanged) return;
        dropShelfFinishes(target, edited);
        seedShelfFinishes(target, edited);
    });
    return true;
}

bool nicheRemoveHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Niche* found = nicheToEdit(args, *room, error);
    if (!found) return false;
    built.command = editRoom(room->id, tr("Удалить нишу"),
                             [id = found->id](model::Room& target) { removeNicheFromRoom(id, target); });
    return true;
}

}  // namespace
}  // namespace qor::cmd::api::detail

namespace qor::cmd::api {

void addNicheAdd(Registry& registry)
{
    registry.add(Tool{"niche.add",
                      tr("Добавить нишу в стену помещения (задняя стенка и четыре откоса облицовываются); сразу с "
                         "полками — shelves, shelfMaterial. Возвращает nicheId."),
                      detail::nicheFormParams(true), detail::nicheAddHandler});
}

void addNicheEdit(Registry& registry)
{
    registry.add(Tool{"niche.edit",
                      tr("Изменить нишу: положение, размеры, глубина, название, полки, отделка откосов."),
                      detail::nicheFormParams(false), detail::nicheEditHandler});
}

void addNicheRemove(Registry& registry)
{
    using namespace detail;
    registry.add(Tool{"niche.remove", tr("Удалить нишу."),
                      {roomParam(kRoomParamShortText),
                       Param("niche", ParamType::String, tr("Ниша: id или название."), true)},
                      nicheRemoveHandler});
}

}  // namespace qor::cmd::api
