/*
 * Turns wall item requests into room edits in two stages: a handler reads the arguments against a
 * const project and checks them, then leaves in Built a command whose lambda later changes the
 * room it is given. A failed check returns false before the command is set, so a refused request
 * changes nothing. Adding and editing share one way of reading sizes and the same half-millimetre
 * tolerance, and editing and removing find their item by the same lookup. The functions at the end
 * tie each handler to its tool name and parameters.
 */
#include "cmd/tools/wall_item_tools.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/salon_tools.h"
#include "model/room.h"
#include "surface/room_layout.h"
#include "surface/wall_items.h"
#include "surface/water_outlets.h"

namespace qor::cmd::api::detail {
namespace {

// How far an item may stand past the end of its wall (or above the ceiling) and still fit, mm.
constexpr double kFitTolerance = 0.5;

model::WallItemKind kindOf(const Args& args)
{
    model::WallItemKind kind = model::WallItemKind::Socket;
    model::parseWallItemKind(args.getString("kind"), kind);
    return kind;
}

// None when the call has no line. Besides new water items, editHandler uses it, but only after
// checking that a line was given, so an edit without one keeps the stored line.
model::OutletLine lineOf(const Args& args)
{
    model::OutletLine line = model::OutletLine::None;
    if (args.has("line")) model::parseOutlet(args.getString("line"), line);
    return line;
}

/// The item a new one starts from: a fixture's outlet for water named by fixture or line, else the
/// kind's standard item (fixture and line mean nothing to the other kinds).
model::WallItem startingItem(const Args& args, model::WallItemKind kind)
{
    if (kind != model::WallItemKind::Water || (!args.has("fixture") && !args.has("line")))
        return model::wallItemDefaults(kind);
    return model::fixtureOutlet(args.has("fixture") ? args.getString("fixture") : std::string(), lineOf(args));
}

/// Replaces the size, height and depth of the item by the given arguments.
void applySizes(const Args& args, model::WallItem& item)
{
    // The rect is left edge, bottom, width, height. The left edge is left out here because a new
    // item's default x is worked out from the width set below, while an edit simply keeps the old
    // x.
    if (args.has("y")) item.rect[1] = args.getNumber("y");
    if (args.has("w")) item.rect[2] = args.getNumber("w");
    if (args.has("h")) item.rect[3] = args.getNumber("h");
    if (args.has("depth")) item.depth = args.getNumber("depth");
}

/// The left edge of an item placed without x: a cabinet goes right of the last cabinet of its kind
/// on the wall (lower and upper rows apart), anything else is centred on the wall.
double freeLeftEdge(const model::Room& room, const model::WallItem& item, double length)
{
    // A socket 80 wide on a wall of 3000 starts at 1460. An item wider than the wall gets a
    // negative edge here.
    if (!model::isCabinetWallItemKind(item.kind)) return (length - item.rect[2]) / 2.0;
    bool found = false;
    double right = 0.0;
    for (const model::WallItem& other : room.wallItems) {
        if (other.kind != item.kind || other.wall != item.wall) continue;
        const double edge = other.rect[0] + other.rect[2];
        // The first cabinet's edge is taken as it is and later ones only raise it, so list order
        // does not matter. Cabinets at 0 to 600 and 900 to 1300 give 1300: the gap between them is
        // not filled. With no such cabinet the result is 0, the wall's left corner.
        right = found ? std::max(right, edge) : edge;
        found = true;
    }
    return right;
}

/// The item's name with " N+1" appended when the room holds N items of its kind on any wall.
std::string numberedName(const model::Room& room, const model::WallItem& item)
{
    // Items are counted by kind, whatever their names: with two sockets in the room the next one
    // gets the suffix 3, and the first of a kind keeps its plain name.
    const auto same = std::count_if(room.wallItems.begin(), room.wallItems.end(),
                                    [&item](const model::WallItem& other) { return other.kind == item.kind; });
    if (same == 0) return item.name;
    return item.name + " " + std::to_string(same + 1);
}

bool addHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    int wall = 0;
    double length = 0.0;
    const model::Room* room = resolveRoomWall(args, project, wall, length, error);
    if (!room) return false;
    const model::WallItemKind kind = kindOf(args);
    model::WallItem item = startingItem(args, kind);
    item.id = model::newId();
    // The wall and the sizes must be set before the left edge is chosen, since freeLeftEdge
    // compares the wall with other cabinets and centres by the width.
    item.wall = wall;
    applySizes(args, item);
    item.rect[0] = args.has("x") ? args.getNumber("x") : freeLeftEdge(*room, item, length);
    // On a wall of 3000, x 2500 with width 600 ends at 3100 and is refused. Without x the width is
    // blamed, as the caller chose no position.
    if (item.rect[0] + item.rect[2] > length + kFitTolerance)
        return fail(error, keyPath(args, args.has("x") ? "x" : "w"),
                    trArgs("«%1» не помещается на стене %2 (%3 мм)", model::wallItemKindTitle(kind), wall + 1LL,
                           formatWhole(length)));
    item.name = args.has("name") ? args.getString("name") : numberedName(*room, item);
    built.result["itemId"] = item.id;
    std::string label = trArgs("Добавить: %1", item.name);
    // The lambda owns a copy of the item, id included, so the id already put in the result is the
    // one that lands in the room.
    built.command = editRoom(room->id, std::move(label), [item](model::Room& r) { r.wallItems.push_back(item); });
    return true;
}

/// The argument an edit that leaves the wall is blamed on: x when given, else y when given, else w.
std::string outOfWallKey(const Args& args)
{
    if (args.has("x")) return "x";
    return args.has("y") ? "y" : "w";
}

bool editHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::WallItem* found = findWallItem(*room, args.getString("item"));
    if (!found)
        return fail(error, keyPath(args, "item"), trArgs("изделие «%1» не найдено на стенах", args.getString("item")));
    // Edits go to a copy, so arguments that are absent keep their stored values and a refusal
    // leaves the room as it was.
    model::WallItem item = *found;
    if (args.has("wall")) item.wall = args.getInt("wall");
    if (args.has("x")) item.rect[0] = args.getNumber("x");
    applySizes(args, item);
    if (args.has("name")) item.name = args.getString("name");
    // A line given for any other kind is ignored without an error.
    if (item.kind == model::WallItemKind::Water && args.has("line")) item.line = lineOf(args);
    // Measured after the wall argument is applied, so an item moved to another wall is checked
    // against that wall even when x is unchanged.
    const double length = model::wallLength(*room, item.wall);
    if (length <= 0.0) return fail(error, keyPath(args, "wall"), trArgs("нет стены %1", item.wall + 1LL));
    const auto [x, y, w, h] = item.rect;
    // All four sides are checked, including those the call did not touch. In a room 2700 high, y
    // 2000 with height 700.4 passes, while height 701 is refused.
    if (x < -kFitTolerance || x + w > length + kFitTolerance || y < -kFitTolerance ||
        y + h > room->height + kFitTolerance)
        return fail(error, keyPath(args, outOfWallKey(args)),
                    trArgs("«%1» выходит за стену (%2 × %3 мм)", item.name, formatWhole(length),
                           formatWhole(room->height)));
    std::string label = item.name;
    built.command = editRoom(room->id, std::move(label), [item](model::Room& r) {
        // The whole item is replaced, not just the edited fields. The id is never edited, so it
        // still finds the item; if the room no longer holds it, nothing happens.
        for (model::WallItem& other : r.wallItems)
            if (other.id == item.id) other = item;
    });
    return true;
}

bool removeHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::WallItem* found = findWallItem(*room, args.getString("item"));
    if (!found) return fail(error, keyPath(args, "item"), trArgs("изделие «%1» не найдено", args.getString("item")));
    std::string label = trArgs("Удалить: %1", found->name);
    // The id is copied because the found pointer leads into the project's own list, which the
    // lambda must not depend on when it runs. Erasing by id also spares other items that share the
    // name.
    built.command = editRoom(room->id, std::move(label), [id = found->id](model::Room& r) {
        std::erase_if(r.wallItems, [&id](const model::WallItem& item) { return item.id == id; });
    });
    return true;
}

/// The x, y, w, h and depth parameters with the given descriptions; the sizes and depth are bounded.
void pushPlacement(std::vector<Param>& params, const char* xText, const char* depthText)
{
    // Neither x nor y gets a fixed range, since their limits depend on the wall and the room
    // height; editHandler checks them there.
    params.emplace_back("x", ParamType::Length, tr(xText), false);
    params.emplace_back("y", ParamType::Length, tr("Низ от пола."), false);
    pushRanged(params, Param("w", ParamType::Length, tr("Ширина."), false), 10.0, 10000.0, false);
    pushRanged(params, Param("h", ParamType::Length, tr("Высота."), false), 10.0, 5000.0, false);
    pushRanged(params, Param("depth", ParamType::Length, tr(depthText), false), 0.0, 1500.0, false);
    params.emplace_back("name", ParamType::String, tr("Название."), false);
}

Param itemParam()
{
    return Param("item", ParamType::String, tr("Изделие: id или название."), true);
}

}  // namespace

const model::WallItem* findWallItem(const model::Room& room, const std::string& text)
{
    // Unnamed items can be reached only by id. The returned pointer leads into the room's list and
    // holds only until that list changes.
    for (const model::WallItem& item : room.wallItems)
        if (item.id == text || (!item.name.empty() && item.name == text)) return &item;
    return nullptr;
}

const model::Room* resolveRoomWall(const Args& args, const model::Project& project, int& wall, double& length,
                                   Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return nullptr;
    wall = args.getInt("wall");
    length = model::wallLength(*room, wall);
    // A length of zero or less is taken to mean that the wall does not exist. Both outputs are
    // already written by then, so callers must go by the returned pointer.
    if (length > 0.0) return room;
    fail(error, keyPath(args, "wall"), trArgs("у помещения «%1» нет стены %2", room->name, wall + 1LL));
    return nullptr;
}

void addWallItemAdd(Registry& registry)
{
    std::vector<Param> params{toolRoomParam(), Param("wall", ParamType::Wall, tr("Стена."), true),
                              enumParam("kind", salon_tools::wallItemKinds(), tr("Что ставим."), true)};
    pushPlacement(params, "Левый край от левого угла стены.", "Глубина шкафа.");
    // Both fixture and line are optional, and startingItem reads them only for water; either one
    // is enough to start from a fixture's outlet.
    params.push_back(enumParam("fixture", salon_tools::fixtureIds(),
                               tr("Прибор, для которого вывод воды: высота по типу прибора (kind = water)."), false));
    params.push_back(enumParam("line", {"cold", "hot", "sewer"},
                               tr("Линия вывода воды: ХВС, ГВС или канализация (kind = water)."), false));
    registry.add(Tool{"wallItem.add",
                      tr("Шкаф (нижний, верхний), розетка, выключатель или вывод воды на стене. x, y — левый нижний "
                         "угол на развёртке (от левого угла стены и от пола); без x — у левого края свободного "
                         "места, размеры и высота — типовые. Розетка и вывод — отверстие в плитке (подрезка и "
                         "работа «отверстие»). Возвращает itemId."),
                      std::move(params), addHandler});
}

void addWallItemEdit(Registry& registry)
{
    // There is no kind or fixture here: an item keeps the kind it was added with. The wall is
    // optional, unlike when adding.
    std::vector<Param> params{toolRoomParam(), itemParam(), Param("wall", ParamType::Wall, tr("Стена."), false)};
    pushPlacement(params, "Левый край.", "Глубина.");
    params.push_back(enumParam("line", {"cold", "hot", "sewer"}, tr("Линия вывода воды."), false));
    registry.add(Tool{"wallItem.edit", tr("Изменить изделие на стене: положение, размеры, стену, название."),
                      std::move(params), editHandler});
}

void addWallItemRemove(Registry& registry)
{
    registry.add(Tool{"wallItem.remove", tr("Удалить изделие со стены."), {toolRoomParam(), itemParam()},
                      removeHandler});
}

}  // namespace qor::cmd::api::detail
