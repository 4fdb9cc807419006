#pragma once
// The kit the tool files share: builders of common parameters, resolvers that turn an argument (an id
// or a name) into a room, an object, a plan wall, an annotation, a wall index or a tile article with
// the same messages everywhere, and the check that warns only of placement problems an edit added.
// A resolver that fails fills the Error at the argument's path and returns null or false.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/tool.h"

namespace qor::model {
struct Annotation;
struct Object;
struct Room;
struct Sku;
struct Wall;
}  // namespace qor::model

namespace qor::cmd::api::detail {

/// The source text of the usual description of the "room" parameter.
inline constexpr const char* kRoomParamText =
    "Помещение: id или название. Можно не указывать, если в проекте одно помещение.";
/// The optional parameter "room": a room's id or name, not needed when the project has one room;
/// the description is a source text, translated here.
Param roomParam(const char* description = kRoomParamText);
/// Sets the bounds of the parameter, appends it and returns the list.
std::vector<Param>& pushRanged(std::vector<Param>& params, Param param, std::optional<double> minimum,
                               std::optional<double> maximum, bool exclusiveMinimum);
/// Sets the parameter's default, appends it and returns the list.
std::vector<Param>& pushWithDefault(std::vector<Param>& params, Param param, nlohmann::json value);
/// An enum parameter with the given allowed values; the description is stored as given.
Param enumParam(std::string name, std::vector<std::string> values, std::string description,
                bool required);

/// The thing a call works on as its arguments name it, before the call: the one it edits, or the one
/// it makes as it makes it; none when the arguments name none.
template <typename Thing>
using ThingBefore = std::function<std::optional<Thing>(const Args&, const model::Project&, const Context&)>;

/// Makes the flag parameter `name` of the list show the member of the thing the call works on.
template <typename Thing>
void showMember(std::vector<Param>& params, const std::string& name, ThingBefore<Thing> before, bool Thing::*member)
{
    for (Param& param : params)
        if (param.name == name)
            param.state = [before, member](const Args& args, const model::Project& project,
                                           const Context& context) -> std::optional<bool> {
                const std::optional<Thing> thing = before(args, project, context);
                return thing ? std::optional<bool>((*thing).*member) : std::nullopt;
            };
}

/// The room named by "room", or the project's only room when the argument is absent.
const model::Room* resolveRoom(const Args& args, const model::Project& project, Error& error);
/// The room's object whose id is `key`, else the only one showing that asset; null otherwise, with the
/// number of objects showing the asset in `assetMatches`.
const model::Object* findObjectByKey(const model::Room& room, const std::string& key, int& assetMatches);
/// The room's object named by "object": its id, else the one object showing that asset.
const model::Object* resolveObject(const Args& args, const model::Room& room, Error& error);
/// The plan wall named by the argument `key`: its id, else the one wall of that name.
const model::Wall* resolvePlanWall(const Args& args, const model::Project& project, Error& error,
                                   const std::string& key);
/// The project annotation whose id is the argument "annotation".
const model::Annotation* resolveAnnotation(const Args& args, const model::Project& project,
                                           Error& error);
/// Reads the wall index of the argument `key` and checks it against the room's walls.
bool resolveWallIndex(const Args& args, const model::Room& room, const std::string& key, int& index,
                      Error& error);
/// The catalogue's tile article of that id. Without a catalogue: a warning in `built`, null and no
/// error, so the caller goes on unchecked.
const model::Sku* resolveTileSku(const std::string& skuId, const model::Catalog* catalog,
                                 const std::string& path, Built& built, Error& error);

/// Appends to the warnings the placement problems of `after` that `before` did not have.
void warnNewConflicts(const model::Room& before, const model::Room& after, const Context& context,
                      Built& built);

}  // namespace qor::cmd::api::detail
