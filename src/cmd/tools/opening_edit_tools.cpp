/*
 * Defines the tools that edit or remove a plan wall's opening and the one that edits a room's own
 * opening. Each handler finds its opening by id or name and, on success, leaves a command in
 * `built`. The edit handlers first write the given values into a copy and check that copy, so a
 * refused call leaves the project as it was. Plan changes go through buildPlanEdit, whose callback
 * returns an error text or an empty string for success; room changes go through editRoom. The
 * callbacks find the opening again by id and keep no pointer into the project.
 */
#include "cmd/tools/opening_edit_tools.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/keyword_tables.h"
#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/size_limits.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/plan_commands.h"
#include "cmd/room_commands.h"
#include "cmd/tools/finish_args.h"
#include "cmd/tools/tool_detail.h"
#include "cmd/tools/opening_size.h"
#include "model/project.h"
#include "room/plan_checks.h"
#include "room/plan_walls.h"
#include "room/surface_kinds.h"

namespace qor::cmd::api::detail {
namespace {

// How far a plan opening may reach past the ends of its segment or the top of its wall, mm.
constexpr double kFitTolerance = 1e-6;

/// The first item whose id equals the reference or whose non-empty name does.
template <typename Items>
const typename Items::value_type* findByRef(const Items& items, const std::string& ref)
{
    using Item = typename Items::value_type;
    // Id and name are tested together on each item, so the order of the items decides: with an
    // item named "b" standing before one whose id is "b", the reference "b" gives the first. The
    // check for an empty name keeps an empty reference from matching an unnamed item.
    const auto found = std::find_if(items.begin(), items.end(), [&ref](const Item& item) {
        return item.id == ref || (!item.name.empty() && item.name == ref);
    });
    // The pointer leads into the caller's container and holds only while that container is
    // unchanged, so the handlers copy what their commands need.
    return found == items.end() ? nullptr : &*found;
}

/// The plan opening named by "opening", or the error.
const model::PlanOpening* findPlanOpening(const Args& args, const model::Project& project, Error& error)
{
    const std::string ref = args.getString("opening");
    const model::PlanOpening* opening = findByRef(project.floorPlan.openings, ref);
    // The error is filled in here, so a caller that gets null has only to return false.
    if (!opening) fail(error, keyPath(args, "opening"), trArgs("проём стены плана «%1» не найден", ref));
    return opening;
}

/// The stored opening with every given value written over it.
model::PlanOpening editedPlanOpening(const Args& args, model::PlanOpening opening)
{
    // Only keys present in the call are written: a missing one keeps the stored value, while a
    // given 0 counts as a value. The opening is taken by value, so the project's own stays
    // untouched. Id, wall, segment and style are not among the keys, so the edit can't move an
    // opening to another segment.
    if (args.has("along")) opening.along = args.getNumber("along");
    if (args.has("w")) opening.w = args.getNumber("w");
    if (args.has("h")) opening.h = args.getNumber("h");
    if (args.has("y")) opening.y = args.getNumber("y");
    if (args.has("revealDepth")) opening.revealDepth = args.getNumber("revealDepth");
    // The style stays as it was when the kind changes; the handler then checks the size against
    // the new kind with that old style.
    if (args.has("kind")) opening.kind = model::openingKindFromName(args.getString("kind"));
    if (args.has("name")) opening.name = args.getString("name");
    return opening;
}

/// Whether the edited opening stays within its segment and under the top of its wall.
bool checkPlanOpeningFit(const Args& args, const model::FloorPlan& plan, const model::PlanOpening& opening,
                         Error& error)
{
    const model::Wall* wall = plan.findWall(opening.wall);
    // The segment index is checked before wallSegment uses it. Both wall and segment come from the
    // stored opening, so the error points at "opening" and not at a value in the call.
    if (!wall || opening.segment < 0 || opening.segment >= model::segmentCount(*wall))
        return fail(error, keyPath(args, "opening"), tr("стена проёма не найдена"));
    const double length = model::wallSegment(*wall, opening.segment).length();
    // `along` is the middle of the opening, so half the width lies on each side. On a 3000 mm
    // segment, a 900 mm opening at along 450 spans 0 to 900 and fits; at along 400 it starts at
    // -50 and is refused.
    const double half = opening.w / 2.0;
    // The tolerance lets an opening that ends exactly at a segment end pass despite rounding. When
    // both "w" and "along" are given, the error is put on "w".
    if (opening.along - half < -kFitTolerance || opening.along + half > length + kFitTolerance)
        return fail(error, keyPath(args, args.has("w") ? "w" : "along"),
                    trArgs("проём выходит за стену (длина сегмента %1 мм)", formatNumber(length)));
    // A wall without a positive height of its own takes the plan's height as its top.
    return fitsUnderCeiling(args, "planOpening.edit", {"h", opening.h}, {"y", opening.y}, wall->height > 0.0 ? wall->height : plan.height,
                            error);
}

bool planOpeningEditHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                            Error& error)
{
    const model::PlanOpening* found = findPlanOpening(args, project, error);
    if (!found) return false;
    const model::PlanOpening edited = editedPlanOpening(args, *found);
    // The frame check runs only when a size or the kind is given, so a mere move or rename isn't
    // refused for a size stored earlier. The kind counts because the usual frame width depends on
    // it: with no frame width of its own, a door 100 mm wide passes (more than 70), but turned
    // into a window it is refused (it needs more than 120).
    if ((args.has("w") || args.has("h") || args.has("kind")) &&
        !openingSizeFits(args, edited.kind, edited.style, edited.w, edited.h, error))
        return false;
    // Unlike the frame check, this one runs on every call, even if only the name is given.
    if (!checkPlanOpeningFit(args, project.floorPlan, edited, error)) return false;
    std::string label = edited.kind == model::OpeningKind::Door ? tr("Дверь") : tr("Окно");
    return buildPlanEdit(std::move(label),
                         [edited](model::FloorPlan& plan) -> std::string {
                             // The capture is the whole edited opening, and its id finds the one
                             // to replace in the plan passed to the callback.
                             model::PlanOpening* target = editFirst(
                                 plan.openings, [&](const model::PlanOpening& o) { return o.id == edited.id; });
                             if (!target) return tr("Проём не найден");
                             *target = edited;
                             // The plan's check of the opening runs on the values just written,
                             // and its text becomes the result of the callback.
                             return model::checkPlanOpening(*target);
                         },
                         built);
}

bool planOpeningRemoveHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                              Error& error)
{
    const model::PlanOpening* found = findPlanOpening(args, project, error);
    if (!found) return false;
    // Only the id is captured, as `found` points into the project's own list, which this command
    // is meant to change.
    return buildPlanEdit(tr("Удалить проём"),
                         [id = found->id](model::FloorPlan& plan) -> std::string {
                             const auto removed = erase_if(
                                 plan.openings, [&id](const model::PlanOpening& o) { return o.id == id; });
                             // Removing nothing counts as a failure, so a command whose opening is
                             // already gone reports it.
                             return removed == 0 ? tr("Проём не найден") : std::string();
                         },
                         built);
}

/// Writes the given values of "opening.edit" into the room's opening.
void writeOpeningValues(const Args& args, model::Opening& opening)
{
    // `x` is the left edge, where a plan opening's `along` is the middle: a 900 mm opening
    // spanning 100 to 1000 has x 100 here but along 550 on a plan wall. As there, a missing key
    // keeps the stored value.
    if (args.has("x")) opening.x = args.getNumber("x");
    if (args.has("y")) opening.y = args.getNumber("y");
    if (args.has("w")) opening.w = args.getNumber("w");
    if (args.has("h")) opening.h = args.getNumber("h");
    if (args.has("revealDepth")) opening.revealDepth = args.getNumber("revealDepth");
    if (args.has("tiledReveals")) opening.tiledReveals = args.getBool("tiledReveals");
    readEdgeJoint(args, opening.edgeJoint);
    if (args.has("name")) opening.name = args.getString("name");
}

bool openingEditHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                        Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string ref = args.getString("opening");
    const model::Opening* found = findByRef(room->openings, ref);
    if (!found)
        return fail(error, keyPath(args, "opening"), trArgs("проём «%1» не найден в «%2»", ref, room->name));
    // Openings derived from the plan are refused before any value is read: the plan owns them.
    if (!found->planOpening.empty())
        return fail(error, keyPath(args, "opening"),
                    tr("это проём стены плана — измените его инструментом planOpening.edit"));

    // The checks below compare the room as it stands with the room as it would be, so the edit is
    // first tried on a full copy. `found` still points to the unedited opening in `room`.
    model::Room after = *room;
    model::Opening edited = *found;
    writeOpeningValues(args, edited);
    // The kind can't be changed by this tool, so only a new width or height calls for the frame
    // check.
    if ((args.has("w") || args.has("h")) && !openingSizeFits(args, edited.kind, edited.style, edited.w, edited.h, error))
        return false;
    for (model::Opening& opening : after.openings)
        if (opening.id == edited.id) opening = edited;
    // Raised or heightened over the ceiling, it is refused at the height if given, else at the sill.
    if ((args.has("y") || args.has("h")) && !sillFits(args, "opening.edit", *room, after, *found, error)) return false;
    // This general check comes after the ceiling check, so an opening raised too high is answered
    // there, at its height or sill. Here the error goes to the first given key in the listed
    // order: a call with "x" and "h" is answered at "h".
    if (std::string problem = firstNewProblem(*room, after); !problem.empty())
        return fail(error, firstGivenKeyPath(args, {"w", "h", "x", "y", "revealDepth"}), std::move(problem));

    // The label is built from the edited name, so a rename shows the new one.
    const std::string label = model::titledText(edited.name, tr("Проём"), "Проём", "Проём «%1»");
    // The command carries the whole edited opening and puts it over the one with the same id; if
    // none has that id, the room stays as it is.
    built.command = editRoom(room->id, label, [edited](model::Room& target) {
        for (model::Opening& opening : target.openings)
            if (opening.id == edited.id) opening = edited;
    });
    return true;
}

/// The allowed values of an opening's kind, in kind order.
std::vector<std::string> openingKindNames()
{
    return {model::openingKindChoices.begin(), model::openingKindChoices.end()};
}

}  // namespace
}  // namespace qor::cmd::api::detail

namespace qor::cmd::api {

void addPlanOpeningEdit(Registry& registry)
{
    using namespace detail;
    std::vector<Param> params{Param("opening", ParamType::String, tr("Проём стены плана: id или название."), true)};
    // No upper limit is set for "along", because it depends on the segment; checkPlanOpeningFit
    // applies it once the opening is known.
    pushRanged(params, Param("along", ParamType::Length, tr("От начала сегмента до середины проёма."), false), 0.0,
               std::nullopt, false);
    pushRanged(params, Param("w", ParamType::Length, tr("Ширина проёма."), false), 0.0, 10000.0, true);
    pushRanged(params, Param("h", ParamType::Length, tr("Высота проёма."), false), 0.0, 10000.0, true);
    pushRanged(params, Param("y", ParamType::Length, tr("Низ проёма над полом (подоконник)."), false), 0.0, 10000.0,
               false);
    pushRanged(params, Param("revealDepth", ParamType::Length, tr("Глубина откосов (0 — без откосов)."), false), 0.0,
               1000.0, false);
    params.push_back(enumParam("kind", openingKindNames(), tr("Вид проёма."), false));
    params.push_back(Param("name", ParamType::String, tr("Название."), false));
    registry.add(Tool{"planOpening.edit",
                      tr("Изменить дверь или окно стены плана: положение по оси (along — до середины проёма), "
                         "ширина, высота, подоконник, откосы, вид."),
                      std::move(params), planOpeningEditHandler});
}

void addPlanOpeningRemove(Registry& registry)
{
    using namespace detail;
    // No room is asked for: the reference is looked up among all openings of the floor plan.
    registry.add(Tool{"planOpening.remove", tr("Удалить дверь или окно стены плана."),
                      {Param("opening", ParamType::String, tr("Проём стены плана: id или название."), true)},
                      planOpeningRemoveHandler});
}

void addOpeningEdit(Registry& registry)
{
    using namespace detail;
    std::vector<Param> params{roomParam(kRoomParamShortText),
                              Param("opening", ParamType::String, tr("Проём: id или название."), true)};
    pushRanged(params, Param("x", ParamType::Length, tr("Левый край от левого угла стены."), false), 0.0,
               std::nullopt, false);
    pushRanged(params, Param("y", ParamType::Length, tr("Низ проёма от пола."), false), 0.0, std::nullopt, false);
    // No fixed largest: the wall's length and the ceiling bind a room's opening, and its refusals name them.
    pushRanged(params, Param("w", ParamType::Length, tr("Ширина."), false), 0.0, std::nullopt, true);
    pushRanged(params, Param("h", ParamType::Length, tr("Высота."), false), 0.0, std::nullopt, true);
    pushRanged(params, Param("revealDepth", ParamType::Length, tr("Глубина откосов."), false), 0.0, 1000.0, false);
    params.push_back(Param("tiledReveals", ParamType::Bool, tr("Откосы облицовываются плиткой стены."), false));
    params.push_back(edgeJointParam());
    params.push_back(Param("name", ParamType::String, tr("Название."), false));
    // Looks up the opening as it stands before the edit, for showMember below. It returns a copy,
    // or nothing when the room or the opening isn't found.
    const ThingBefore<model::Opening> before = [](const Args& args, const model::Project& project,
                                                  const Context&) -> std::optional<model::Opening> {
        // A failed lookup is no refusal here, so its error is dropped; openingEditHandler does its
        // own lookup and reports it.
        Error ignored;
        const model::Room* room = resolveRoom(args, project, ignored);
        const model::Opening* found = room ? findByRef(room->openings, args.getString("opening")) : nullptr;
        return found ? std::optional<model::Opening>(*found) : std::nullopt;
    };
    // Ties the "tiledReveals" parameter to the member of the same name in the opening that
    // `before` finds. It has to be done before `params` is moved into the tool.
    showMember(params, "tiledReveals", before, &model::Opening::tiledReveals);
    registry.add(Tool{"opening.edit",
                      tr("Изменить проём помещения: положение (x от левого угла стены, y от пола), ширина, высота, "
                         "откосы, название. Проёмы стен плана меняются инструментом planOpening.edit."),
                      std::move(params), openingEditHandler});
}

}  // namespace qor::cmd::api
