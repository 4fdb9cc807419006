/*
 * Fills Param values and moves them into the caller's list, and looks up what a call's arguments
 * name. The pointers returned lead into the project, room or catalogue passed in, so they hold
 * only while that container is left unchanged. Where a room name, an asset or a wall name can
 * repeat, a single match is accepted and two or more become an error asking for the id. For rooms,
 * objects and plan walls the "not found" message also lists what exists.
 */
#include "cmd/api/tool_helpers.h"

#include <utility>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "model/annotation.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/clearance.h"

namespace qor::cmd::api::detail {
namespace {

// The limit handed to joinLimited wherever a message lists existing rooms, objects or walls.
constexpr std::size_t kNameLimit = 12;

// A failed resolution: the error filled, no item.
std::nullptr_t failNull(Error& error, std::string where, std::string message)
{
    fail(error, std::move(where), std::move(message));
    return nullptr;
}

/// Each room by its name, or by its id when it has none.
std::vector<std::string> roomLabels(const model::Project& project)
{
    std::vector<std::string> labels;
    // Project order is kept and equal names are not merged, so two rooms of one name give two
    // equal labels.
    for (const model::Room& room : project.rooms) labels.push_back(room.name.empty() ? room.id : room.name);
    return labels;
}

}  // namespace

Param roomParam(const char* description)
{
    // Not required, because resolveRoom can fall back to the project's only room.
    return Param("room", ParamType::String, tr(description), false);
}

std::vector<Param>& pushRanged(std::vector<Param>& params, Param param, std::optional<double> minimum,
                               std::optional<double> maximum, bool exclusiveMinimum)
{
    // All three fields are overwritten, so an empty optional removes a bound the parameter already
    // had.
    param.minimum = minimum;
    param.maximum = maximum;
    param.exclusiveMinimum = exclusiveMinimum;
    params.push_back(std::move(param));
    return params;
}

std::vector<Param>& pushWithDefault(std::vector<Param>& params, Param param, nlohmann::json value)
{
    // A JSON null here amounts to no default: schemaHelp leaves "default" out for null.
    param.defaultValue = std::move(value);
    params.push_back(std::move(param));
    return params;
}

Param enumParam(std::string name, std::vector<std::string> values, std::string description,
                bool required)
{
    Param param(std::move(name), ParamType::Enum, std::move(description), required);
    param.values = std::move(values);
    return param;
}

const model::Room* resolveRoom(const Args& args, const model::Project& project, Error& error)
{
    const std::string path = keyPath(args, "room");
    if (!args.has("room")) {
        // With exactly one room the choice is unambiguous. With none or several the call fails,
        // and the two cases get different messages.
        if (project.rooms.size() == 1) return &project.rooms.front();
        if (project.rooms.empty()) return failNull(error, path, tr("в проекте нет помещений"));
        return failNull(error, path, trArgs("укажите помещение (в проекте их несколько): %1",
                                        joinLimited(roomLabels(project), kNameLimit)));
    }
    const std::string key = args.getString("room");
    // Starts at 0 so that a lookup which leaves it alone ends in the "not found" message below.
    int sameName = 0;
    if (const model::Room* room = project.findRoomByKey(key, &sameName)) return room;
    if (sameName >= 2)
        return failNull(error, path, trArgs("помещений с названием «%1» несколько — укажите id", key));
    const std::string rooms =
        project.rooms.empty() ? tr("ни одного") : joinLimited(roomLabels(project), kNameLimit);
    return failNull(error, path, trArgs("помещение «%1» не найдено; есть: %2", key, rooms));
}

const model::Object* findObjectByKey(const model::Room& room, const std::string& key, int& assetMatches)
{
    const model::Object* byAsset = nullptr;
    assetMatches = 0;
    for (const model::Object& object : room.objects) {
        // An id match ends the search at once, even after an asset match was seen, so ids take
        // precedence over assets. In that case assetMatches covers only the objects before the
        // hit.
        if (object.id == key) return &object;
        // The count is compared before it is raised, so byAsset keeps the first match. With assets
        // A, B, A and the key A the count ends at 2 and the result is null, not the first A.
        if (object.asset == key && assetMatches++ == 0) byAsset = &object;
    }
    return assetMatches == 1 ? byAsset : nullptr;
}

const model::Object* resolveObject(const Args& args, const model::Room& room, Error& error)
{
    const std::string key = args.getString("object");
    int assetMatches = 0;
    if (const model::Object* object = findObjectByKey(room, key, assetMatches)) return object;
    const std::string path = keyPath(args, "object");
    // A count of 1 has already returned the object above, so what remains is 0 (unknown) or at
    // least 2 (ambiguous).
    if (assetMatches >= 2)
        return failNull(error, path, trArgs("изделий «%1» в помещении несколько — укажите id", key));
    std::vector<std::string> names;
    for (const model::Object& object : room.objects) names.push_back(object.id + " (" + object.asset + ")");
    const std::string objects = names.empty() ? tr("ни одного") : joinLimited(names, kNameLimit);
    return failNull(error, path, trArgs("изделие «%1» не найдено в «%2»; есть: %3", key, room.name, objects));
}

const model::Wall* resolvePlanWall(const Args& args, const model::Project& project, Error& error,
                                   const std::string& key)
{
    const std::string text = args.getString(key);
    const model::FloorPlan& plan = project.floorPlan;
    // findWall is asked first, so its hit wins over a wall that merely bears the text as its name.
    if (const model::Wall* wall = plan.findWall(text)) return wall;
    const model::Wall* byName = nullptr;
    int nameMatches = 0;
    for (const model::Wall& wall : plan.walls) {
        // Same counting as in findObjectByKey: the first match is remembered, but used only if no
        // second one follows.
        if (wall.name == text && nameMatches++ == 0) byName = &wall;
    }
    if (nameMatches == 1) return byName;
    const std::string path = keyPath(args, key);
    if (nameMatches >= 2) return failNull(error, path, trArgs("стен плана «%1» несколько — укажите id", text));
    std::vector<std::string> names;
    for (const model::Wall& wall : plan.walls) names.push_back(wall.name.empty() ? wall.id : wall.name);
    const std::string walls = names.empty() ? tr("ни одной (план пуст)") : joinLimited(names, kNameLimit);
    return failNull(error, path, trArgs("стена плана «%1» не найдена; есть: %2", text, walls));
}

const model::Annotation* resolveAnnotation(const Args& args, const model::Project& project,
                                           Error& error)
{
    const std::string id = args.getString("annotation");
    for (const model::Annotation& annotation : project.annotations) {
        if (annotation.id == id) return &annotation;
    }
    return failNull(error, keyPath(args, "annotation"), trArgs("аннотация «%1» не найдена", id));
}

bool resolveWallIndex(const Args& args, const model::Room& room, const std::string& key, int& index,
                      Error& error)
{
    // The index is written before the check, so it holds the rejected number when the result is
    // false; use it only after true.
    index = args.getInt(key);
    // The contour has one entry per wall. With four entries, 0 to 3 pass, and 4 or -1 fail. The
    // cast keeps the comparison signed, so a negative index is not turned into a huge one.
    const int walls = static_cast<int>(room.contour.size());
    if (index >= 0 && index < walls) return true;
    fail(error, keyPath(args, key),
         trArgs("у помещения «%1» нет стены с номером %2 (с нуля); стен %3", room.name, index, walls));
    return false;
}

const model::Sku* resolveTileSku(const std::string& skuId, const model::Catalog* catalog,
                                 const std::string& path, Built& built, Error& error)
{
    // Null has two meanings for the caller: here it comes with a warning and an untouched error,
    // below it comes with the error filled. The error has to be examined to tell them apart.
    if (!catalog) {
        built.warnings.push_back(trArgs("каталог не передан — артикул «%1» не проверен", skuId));
        return nullptr;
    }
    const model::Sku* sku = model::findSku(*catalog, skuId);
    if (!sku) return failNull(error, path, trArgs("артикул «%1» не найден в каталоге", skuId));
    if (sku->kind != "tile")
        return failNull(error, path, trArgs("артикул «%1» — не плитка (%2)", skuId, sku->kind));
    return sku;
}

void warnNewConflicts(const model::Room& before, const model::Room& after, const Context& context,
                      Built& built)
{
    // Without a catalogue the comparison is skipped silently, unlike in resolveTileSku, which adds
    // a warning.
    if (!context.catalog) return;
    // The loop takes a non-const reference so that each text can be moved into the warnings
    // instead of copied.
    for (std::string& text : model::newClearanceConflicts(before, after, *context.catalog))
        built.warnings.push_back(std::move(text));
}

}  // namespace qor::cmd::api::detail
