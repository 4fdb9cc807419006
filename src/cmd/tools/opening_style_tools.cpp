/*
 * Changes how a door or window is built and how far it stands open. The handler works on a copy of
 * the opening's style: it merges the given fields, normalizes the result, then applies the toggle.
 * The finished style is written to the plan opening when the room's opening is derived from one,
 * else to the room's opening itself. Only the style is replaced, so size and position stay as they
 * are.
 */
#include "cmd/tools/opening_style_tools.h"

#include <exception>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/door_tools.h"
#include "cmd/tools/tool_detail.h"
#include "model/project.h"
#include "room/opening_options.h"

namespace qor::cmd::api::detail {
namespace {

/// An opening with the room it was found in.
struct FoundOpening {
    // Both pointers lead into the project and are set together; both are null when nothing was
    // found, so testing `opening` is enough.
    const model::Room* room = nullptr;
    const model::Opening* opening = nullptr;
};

/// The first opening in project order that "opening" names, in the rooms "room" names when given.
FoundOpening findStyledOpening(const Args& args, const model::Project& project)
{
    const std::string key = args.getString("opening");
    const bool anyRoom = !args.has("room");
    const std::string roomText = anyRoom ? std::string() : args.getString("room");
    for (const model::Room& room : project.rooms) {
        // Without "room" each room is searched. A room name shared by several rooms doesn't stop
        // the search at the first of them: it goes on until one holds a matching opening.
        if (!anyRoom && room.id != roomText && room.name != roomText) continue;
        for (const model::Opening& opening : room.openings)
            if (namesOpening(opening, key)) return {&room, &opening};
    }
    return {};
}

/// The word of the label: whether the toggle opened, closed or left the angle.
const char* styleWord(bool toggled, double before, double after)
{
    // Only a toggle can give these two words: going from 0 to 90 reads as opening, 90 to 0 as
    // closing. An angle set through "style" alone gets the neutral word, and the small margin
    // keeps rounding from counting as movement.
    if (toggled && after > before + 1e-9) return "открыть";
    if (toggled && after < before - 1e-9) return "закрыть";
    return "устройство";
}

bool openingStyleHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                         Error& error)
{
    const FoundOpening found = findStyledOpening(args, project);
    if (!found.opening)
        return fail(error, keyPath(args, "opening"), trArgs("проём «%1» не найден", args.getString("opening")));
    const model::Opening& opening = *found.opening;
    if (opening.kind != model::OpeningKind::Door && opening.kind != model::OpeningKind::Window)
        return fail(error, keyPath(args, "opening"), tr("устройство задаётся только у двери и окна"));

    model::OpeningOptions style = opening.style;
    if (args.has("style")) {
        try {
            // The merge writes over the current style, so fields not given keep their values. If
            // it throws, the copy is dropped and the message goes to the "style" key.
            model::mergeOpeningOptions(args.params->at("style"), style);
        } catch (const std::exception& e) {
            return fail(error, keyPath(args, "style"), trArgs("неверное устройство: %1", e.what()));
        }
    }
    // Runs even when no "style" is given, and before the toggle, so that toggledOpenAngle starts
    // from options already fitted to this opening's kind, type and size.
    model::normalizeOptions(style, opening.kind, opening.doorType, opening.w, opening.h);
    // A "toggle" of false is the same as none.
    const bool toggled = args.has("toggle") && args.getBool("toggle");
    if (toggled) style.openAngle = model::toggledOpenAngle(opening.kind, opening.doorType, style);

    const char* word = styleWord(toggled, opening.style.openAngle, style.openAngle);
    std::string label = trArgs(opening.kind == model::OpeningKind::Door ? "Дверь: %1" : "Окно: %1", tr(word));
    // A derived opening is changed at its source on the plan, found by the id kept in
    // `planOpening`, not in the room.
    if (!opening.planOpening.empty())
        return buildPlanEdit(std::move(label),
                             [planId = opening.planOpening, style](model::FloorPlan& plan) -> std::string {
                                 model::PlanOpening* target = editFirst(
                                     plan.openings, [&](const model::PlanOpening& o) { return o.id == planId; });
                                 if (!target) return tr("Проём плана не найден");
                                 // Only the style is assigned, since the plan opening has position
                                 // and size values of its own.
                                 target->style = style;
                                 return {};
                             },
                             built);
    // The opening belongs to the room, so the command finds it there by its id.
    built.command = editRoom(found.room->id, std::move(label), [id = opening.id, style](model::Room& target) {
        for (model::Opening& o : target.openings)
            if (o.id == id) o.style = style;
    });
    return true;
}

}  // namespace

void addOpeningStyle(Registry& registry)
{
    std::vector<Param> params{
        roomParam("Помещение: id или название (можно не указывать — найдётся по проёму)."),
        Param("opening", ParamType::String, tr("Дверь или окно: id, название или id проёма плана."), true),
        Param("style", ParamType::Object, tr("Частичное устройство: только меняемые поля."), false),
        Param("toggle", ParamType::Bool, tr("Щелчок: открыть закрытое, закрыть открытое."), false),
    };
    // "style" is declared as a plain object with no list of fields, so this description is where a
    // caller learns their names and values. It needs to be kept in step with the fields that
    // mergeOpeningOptions reads.
    registry.add(Tool{
        "opening.style",
        tr("Устройство двери или окна и открывание. Дверь: полотно (leaf: flat — гладкое, paneled — филёнчатое, "
           "glassInsert — со стеклом, glass — цельностеклянное), panels 1–4, leaves (single, double, uneven — "
           "полторы), slide (wall — по стене, pocket — в пенал), casing/casingW — наличники, handle, hinges 2–3, "
           "frame/leafFinish — отделка {kind: enamel|wood|color|glass|pvc|aluminium|stone, color: \"#RRGGBB\"}. "
           "Окно: sashes 1–3, sash — [{kind: fixed|turn|tiltTurn, hingeRight}], sill, sillOverhang, sillThick, "
           "sillFinish. openAngle — угол открывания, градусы (у раздвижной и складной двери — доля хода 0…1). "
           "toggle — открыть закрытое / закрыть открытое. Вид двери (распашная, раздвижная, складная, арка) — "
           "door.set."),
        std::move(params), openingStyleHandler});
}

void registerOpeningTools(Registry& registry) { addOpeningStyle(registry); }

}  // namespace qor::cmd::api::detail
