/*
 * Turns one "door.set" call into one edit command. The handler resolves the room and then the door
 * in it, applies the settings to a copy of that opening and builds a command that holds the copy.
 * The project it reads is const, so the change happens when the command's lambda runs. An opening
 * with a plan opening id is written back to the floor plan, one without it to the room.
 */
#include "cmd/tools/door_tools.h"

#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/tool_detail.h"
#include "model/project.h"
#include "room/door_swing.h"

namespace qor::cmd::api::detail {
namespace {

/// The room's last opening the "opening" text names, or the error.
const model::Opening* doorToSet(const Args& args, const model::Room& room, Error& error)
{
    const std::string text = args.getString("opening");
    const model::Opening* found = nullptr;
    // There is no early exit, so a later match replaces an earlier one: if the first opening has
    // the id "d1" and the third is named "d1", the text "d1" gives the third.
    for (const model::Opening& opening : room.openings)
        if (namesOpening(opening, text)) found = &opening;
    if (!found) {
        fail(error, keyPath(args, "opening"), trArgs("проём «%1» не найден в «%2»", text, room.name));
        return nullptr;
    }
    if (found->kind != model::OpeningKind::Door) {
        fail(error, keyPath(args, "opening"), tr("это не дверь — открывание задаётся только у двери"));
        return nullptr;
    }
    return found;
}

/// Applies the given settings in their fixed order: type, side and hand, flip, mirror, threshold.
void setDoor(const Args& args, model::Opening& door)
{
    if (args.has("type")) {
        // Compared with the old type before the assignment, so naming the type the door already
        // has keeps its open angle.
        const model::DoorType type = model::doorKindFromName(args.getString("type"));
        // An open angle means something else for another kind of door: it starts closed.
        if (type != door.doorType) door.style.openAngle = 0.0;
        door.doorType = type;
    }
    // setDoorHand takes both values, so the one not given is read from the door as it stands: with
    // only "opens" the present hand is passed on.
    if (args.has("opens") || args.has("hand")) {
        const bool out = args.has("opens") ? args.getString("opens") == "out" : door.swingOut;
        const bool left = args.has("hand") ? args.getString("hand") == "left" : door.isLeftHand();
        model::setDoorHand(door, out, left);
    }
    // Both turns start from what the steps above left, and false does the same as leaving the
    // argument out. As each toggles one field, sending the same turn twice brings that field back.
    if (args.has("flip") && args.getBool("flip")) door.swingOut = !door.swingOut;
    if (args.has("mirror") && args.getBool("mirror")) door.hingeAtEnd = !door.hingeAtEnd;
    if (args.has("threshold")) door.threshold = model::thresholdFromName(args.getString("threshold"));
}

bool doorSetHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Opening* found = doorToSet(args, *room, error);
    if (!found) return false;
    model::Opening edited = *found;
    setDoor(args, edited);
    std::string label = trArgs("Дверь: %1", model::doorLabel(edited));

    // A plan door takes the changes, not the room's values: the other room sees it from the other side.
    if (!found->planOpening.empty())
        return buildPlanEdit(std::move(label),
                             [before = *found, edited](model::FloorPlan& plan) -> std::string {
                                 // The plan opening is looked up by id when the edit runs, not in
                                 // the handler; if it is gone, the edit returns the error text
                                 // instead of the empty string.
                                 model::PlanOpening* target = editFirst(plan.openings, [&](const model::PlanOpening& o) {
                                     return o.id == before.planOpening;
                                 });
                                 if (!target) return tr("Проём плана не найден");
                                 model::copyDoorToPlan(before, edited, *target);
                                 return {};
                             },
                             built);
    // The whole opening is overwritten by the edited copy, matched by id; if no id matches, the
    // room's openings stay as they are.
    built.command = editRoom(room->id, std::move(label), [edited](model::Room& target) {
        for (model::Opening& opening : target.openings)
            if (opening.id == edited.id) opening = edited;
    });
    return true;
}

}  // namespace

// Matching is exact, letter case included. The two emptiness checks keep an empty text from naming
// every opening that has no name or no plan opening.
bool namesOpening(const model::Opening& opening, const std::string& text)
{
    return opening.id == text || (!opening.name.empty() && opening.name == text) ||
           (!opening.planOpening.empty() && opening.planOpening == text);
}

void addDoorSet(Registry& registry)
{
    std::vector<Param> params{roomParam(kRoomParamShortText),
                              Param("opening", ParamType::String, tr("Дверь помещения: id или название."), true)};
    params.push_back(enumParam("type", {"swing", "sliding", "folding", "arch"},
                               tr("Вид: swing — распашная, sliding — раздвижная, folding — складная («книжка»), "
                                  "arch — без полотна."),
                               false));
    // setDoor compares only with "out" and "left" and takes anything else as the other value of
    // the pair, so renaming either one here needs the same change there.
    params.push_back(enumParam("opens", {"in", "out"}, tr("Открывание: in — внутрь помещения, out — наружу."), false));
    params.push_back(
        enumParam("hand", {"left", "right"}, tr("Левая или правая (смотрим со стороны открывания)."), false));
    params.emplace_back("flip", ParamType::Bool, tr("Развернуть: открывание в другую сторону, петли у того же косяка."),
                        false);
    params.emplace_back("mirror", ParamType::Bool, tr("Отразить: петли к другому косяку, сторона открывания та же."),
                        false);
    params.push_back(enumParam("threshold", {"none", "leaf", "wall"},
                               tr("Порог: none — нет, leaf — пол до линии полотна, wall — на всю толщину стены."),
                               false));
    registry.add(Tool{"door.set",
                      tr("Дверь: вид (распашная, раздвижная, складная, арка), открывание внутрь/наружу помещения, "
                         "левая/правая (по ГОСТ: смотрим со стороны открывания, петли слева — левая), «развернуть» "
                         "(открывание в другую сторону, петли на месте), «отразить» (петли к другому косяку), порог "
                         "(пол помещения в проёме: нет, до полотна, на всю толщину стены). Дверь стены плана меняется "
                         "для обоих помещений."),
                      std::move(params), doorSetHandler});
}

void registerDoorTools(Registry& registry) { addDoorSet(registry); }

}  // namespace qor::cmd::api::detail
