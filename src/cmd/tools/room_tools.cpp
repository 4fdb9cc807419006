// The tools that create a room from a template, change its name, kind or height, and remove it.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/keyword_tables.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/face_args.h"
#include "cmd/tools/room_surface_tools.h"
#include "model/enums.h"
#include "model/project.h"
#include "room/room_templates.h"

namespace qor::cmd::api::detail {
namespace {

/// The allowed values of a room kind parameter, in kind order.
std::vector<std::string> roomKindNames()
{
    return {model::roomKindChoices.begin(), model::roomKindChoices.end()};
}

// Offered as the allowed values of "template" in room.add, in the order model::roomTemplates()
// lists them, so a template added there appears in the tool without a change here.
std::vector<std::string> templateIds()
{
    std::vector<std::string> ids;
    for (const model::RoomTemplate& roomTemplate : model::roomTemplates()) ids.push_back(roomTemplate.id);
    return ids;
}

// Names are compared exactly, so a difference in case or spacing makes another name. The room with
// exceptId is skipped, which lets an edited room keep its own name.
bool nameTaken(const model::Project& project, const std::string& name, const std::string& exceptId)
{
    for (const model::Room& room : project.rooms)
        if (room.name == name && room.id != exceptId) return true;
    return false;
}

/// The template values of width, depth and height, then those of "params" over them.
bool templateValues(const Args& args, std::map<std::string, double>& values, Error& error)
{
    // Only arguments that were given get an entry: width 3000 alone yields W = 3000 and leaves D
    // and H to "params" or to applyTemplate. The lengthArg call has to stay last for "params" to
    // win over these.
    const std::pair<const char*, const char*> sizes[] = {{"width", "W"}, {"depth", "D"}, {"height", "H"}};
    for (const auto& [arg, key] : sizes)
        if (args.has(arg)) values[key] = args.getNumber(arg);
    return lengthArg(args, values, error);
}

// Builds the whole room here and hands it to the command. The checks run in order and the first
// failure returns with the error tied to one argument, before built is touched.
bool addHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    std::map<std::string, double> values;
    if (!templateValues(args, values, error)) return false;
    std::string problem;
    model::Room room = model::applyTemplate(args.getString("template"), values, problem);
    // applyTemplate reports failure through the problem text, not its return value, so the text is
    // checked before the room is used. The error points at "template" even when a size caused it.
    if (!problem.empty()) return fail(error, keyPath(args, "template"), std::move(problem));
    room.name = args.getString("name");
    if (nameTaken(project, room.name, {}))
        return fail(error, keyPath(args, "name"),
                    trArgs("помещение «%1» уже есть — выберите другое название", room.name));
    // Without "type" the room keeps the kind applyTemplate gave it.
    if (args.has("type")) room.type = model::roomKindFromName(args.getString("type"));
    // An empty id counts as none, so "roomId" always names the room the command adds.
    room.id = args.has("id") ? args.getString("id") : std::string();
    // An id the caller chose is refused when taken, not replaced, since the caller may refer to it
    // later.
    if (!room.id.empty() && project.findRoom(room.id))
        return fail(error, keyPath(args, "id"), trArgs("id «%1» уже занят", room.id));
    // A script run with a fixed seed draws the same ids again: a drawn id that is taken is drawn anew.
    while (room.id.empty() || project.findRoom(room.id)) room.id = model::newId();
    // The id is copied into the result before the next line moves the room away.
    built.result = {{"roomId", room.id}};
    built.command = addRoom(std::move(room));
    return true;
}

/// The values "room.edit" was given; absent ones stay empty.
struct RoomProperties {
    std::optional<std::string> name;
    std::optional<model::RoomKind> type;
    std::optional<double> height;

    // Called twice per edit, on the copy that is checked and on the room the command changes, so
    // both get the same values.
    void applyTo(model::Room& room) const
    {
        if (name) room.name = *name;
        if (type) room.type = *type;
        if (height) room.height = *height;
    }
};

bool editHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    // Only presence counts: a height equal to the present one is still accepted as an edit.
    if (!args.has("name") && !args.has("type") && !args.has("height"))
        return fail(error, keyPath(args, "name"), tr("нечего менять: задайте name, type или height"));
    RoomProperties properties;
    if (args.has("name")) properties.name = args.getString("name");
    if (args.has("type")) properties.type = model::roomKindFromName(args.getString("type"));
    if (args.has("height")) properties.height = args.getNumber("height");
    if (properties.name && nameTaken(project, *properties.name, room->id))
        return fail(error, keyPath(args, "name"), trArgs("помещение «%1» уже есть", *properties.name));
    // The project is const here, so the edit is tried on a copy and compared with the room as it
    // stands. A refusal is reported at "height" even if only the name or type was given.
    model::Room after = *room;
    properties.applyTo(after);
    if (!noNewRoomProblems(*room, after, keyPath(args, "height"), error)) return false;
    // The lambda holds its own copy of the properties because it runs after this handler's locals
    // are gone. It writes only the given fields, so the target's others stay as they are at that
    // moment. The label shows the new name when one is given.
    built.command = editRoom(room->id, trArgs("Свойства помещения «%1»", after.name),
                             [properties](model::Room& target) { properties.applyTo(target); });
    return true;
}

bool removeHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    // Only the id and name are passed on; what goes with the room is left to removeRoom.
    built.command = removeRoom(room->id, room->name);
    return true;
}

void addRoomAdd(Registry& registry)
{
    std::vector<Param> params{Param("name", ParamType::String, tr("Название помещения (уникальное в проекте)."), true)};
    pushWithDefault(params, enumParam("template", templateIds(), tr("Шаблон помещения."), false), "rect");
    pushRanged(params, Param("width", ParamType::Length, tr("Ширина (параметр W шаблона)."), false), 100.0, 100000.0,
               false);
    pushRanged(params, Param("depth", ParamType::Length, tr("Глубина (параметр D шаблона)."), false), 100.0, 100000.0,
               false);
    // This range is declared for the "height" argument only; an H given inside "params" comes in
    // through lengthArg. room.edit repeats the same 1000 to 10000, so change both together.
    pushRanged(params, Param("height", ParamType::Length, tr("Высота помещения (параметр H шаблона)."), false),
               1000.0, 10000.0, false);
    params.push_back(Param("params", ParamType::Object,
                           tr("Прочие параметры шаблона {ключ: длина}, например {\"bevel\": 600}. Длины — мм или "
                              "выражения."),
                           false));
    // The allowed values come from the kind table, but the description spells them out by hand and
    // needs updating when a kind is added.
    params.push_back(enumParam("type", roomKindNames(),
                               tr("Тип помещения: bath — ванная, wc — туалет, kitchen — кухня, hall — коридор, room — "
                                  "комната."),
                               false));
    params.push_back(Param("id", ParamType::String, tr("Id нового помещения (по умолчанию создаётся)."), false));
    registry.add(Tool{"room.add",
                      tr("Добавить помещение по шаблону (по умолчанию прямоугольник W × D × H). Контур пола строится "
                         "против часовой стрелки от (0, 0). Возвращает roomId."),
                      std::move(params), addHandler});
}

void addRoomEdit(Registry& registry)
{
    std::vector<Param> params{roomParam(), Param("name", ParamType::String, tr("Новое название."), false),
                              enumParam("type", roomKindNames(), tr("Новый тип помещения."), false)};
    pushRanged(params, Param("height", ParamType::Length, tr("Новая высота помещения."), false), 1000.0, 10000.0,
               false);
    registry.add(Tool{"room.edit", tr("Изменить название, тип или высоту помещения."), std::move(params),
                      editHandler});
}

void addRoomRemove(Registry& registry)
{
    registry.add(Tool{"room.remove",
                      tr("Удалить помещение вместе с его отделкой, проёмами, изделиями и своими стенами плана."),
                      {roomParam()}, removeHandler});
}

}  // namespace

void registerRoomTools(Registry& registry)
{
    addRoomAdd(registry);
    addRoomEdit(registry);
    addRoomRemove(registry);
}

}  // namespace qor::cmd::api::detail
