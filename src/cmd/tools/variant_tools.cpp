/*
 * Tools for trying out a collection and for managing a project's finish variants. Their handlers
 * check the arguments against the const project and leave the change to a command callback, which
 * captures plain copies of the values it needs. The variant tools that address an existing variant
 * share checkVariantIndex and the parameter list from indexParams. A collection is resolved to its
 * tiles once, before the command is built, and the callback only applies those picks to rooms.
 */
#include "cmd/tools/variant_tools.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/project_commands.h"
#include "cmd/tools/deal_tools.h"
#include "estimate/tile_kinds.h"
#include "model/project.h"

namespace qor::cmd::api::detail {
namespace {

/// The variant the "index" argument names; false with the error on "index" when there is none.
bool checkVariantIndex(const Args& args, const model::Project& project, int& index, Error& error)
{
    index = args.getInt("index");
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // one. With two variants 0 and 1 pass and 2 is refused; with an empty list every index is.
    if (index >= 0 && static_cast<std::size_t>(index) < project.variants.size()) return true;
    return fail(error, keyPath(args, "index"),
                project.variants.empty() ? tr("у проекта один вариант") : tr("нет варианта с таким номером"));
}

// Does no check of its own, so call it only after checkVariantIndex has accepted the index. The
// reference points into the project and is used at once to build a label.
const std::string& variantName(const model::Project& project, int index)
{
    return project.variants[static_cast<std::size_t>(index)].name;
}

// Needs a loaded catalogue, as the tiles are looked up there. The lookup comes before the room is
// resolved, so a collection without suitable tiles is reported first.
bool collectionApplyHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                            Error& error)
{
    const std::string where = keyPath(args, "collection");
    if (!context.catalog) return fail(error, where, tr("каталог не загружен"));
    const std::string collection = args.getString("collection");
    const std::string manufacturer = args.has("manufacturer") ? args.getString("manufacturer") : std::string();
    const model::CollectionTiles picks = model::collectionTiles(*context.catalog, manufacturer, collection);
    // Floor or wall tiles alone are enough to go on. Accent tiles alone are not, and the
    // collection is refused.
    if (picks.floor.empty() && picks.wall.empty()) return fail(error, where, tr("в коллекции нет рядовой плитки"));
    // Stays empty for the project scope, and the callback below reads an empty id as every room.
    std::string roomId;
    if (args.getString("scope") == "room") {
        const model::Room* room = resolveRoom(args, project, error);
        if (!room) return false;
        roomId = room->id;
    }
    built.command = editRooms(trArgs("Коллекция «%1»", collection), [picks, roomId](model::RoomList& rooms) {
        // The id is read through a const view, and edit(i) is called only for rooms that are to
        // change, so the others are never opened for editing.
        for (std::size_t i = 0; i < rooms.size(); ++i)
            if (roomId.empty() || std::as_const(rooms)[i].id == roomId) model::applyCollectionTiles(rooms.edit(i), picks);
    });
    // Reports the articles picked for each role, so the caller sees what the collection was
    // resolved to.
    built.result = {{"floor", picks.floor}, {"wall", picks.wall}, {"accent", picks.accent}};
    return true;
}

// Has no failing path: an absent name becomes an empty one, for which the tool promises the next
// letter. The callback hands back what addVariant returns, as the other variant callbacks do with
// their calls.
bool variantAddHandler(const Args& args, const model::Project&, const Context&, Built& built, Error&)
{
    std::string name = args.has("name") ? args.getString("name") : std::string();
    built.command = editVariants(tr("Новый вариант"),
                                 [name](model::Project& project) { return project.addVariant(name); });
    return true;
}

bool variantSwitchHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                          Error& error)
{
    int index = 0;
    if (!checkVariantIndex(args, project, index, error)) return false;
    // The label takes the variant's name now, while the callback keeps only the index and so acts
    // on whatever variant holds that position when it runs.
    built.command = editVariants(trArgs("Вариант: %1", variantName(project, index)),
                                 [index](model::Project& p) { return p.switchVariant(index); });
    return true;
}

bool variantRenameHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                          Error& error)
{
    int index = 0;
    if (!checkVariantIndex(args, project, index, error)) return false;
    // Copied into the callback, which may run after the arguments are gone. The new name is passed
    // on as given, with no comparison to the other variants here.
    std::string name = args.getString("name");
    built.command = editVariants(tr("Переименовать вариант"),
                                 [index, name](model::Project& p) { return p.renameVariant(index, name); });
    return true;
}

bool variantRemoveHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                          Error& error)
{
    int index = 0;
    if (!checkVariantIndex(args, project, index, error)) return false;
    // The name goes into the label while the variant still exists, so the label can still tell
    // what was removed.
    built.command = editVariants(trArgs("Удалить %1", variantName(project, index)),
                                 [index](model::Project& p) { return p.removeVariant(index); });
    return true;
}

/// The parameter list of the tools that address one variant, starting with the required "index".
std::vector<Param> indexParams()
{
    std::vector<Param> params;
    // The range 0 to 25 is a fixed outer limit, the same for every project; checkVariantIndex
    // applies the real one, the current number of variants.
    pushRanged(params, Param("index", ParamType::Integer, tr("Номер варианта с 0."), true), 0.0, 25.0, false);
    return params;
}

void addCollectionApply(Registry& registry)
{
    std::vector<Param> params;
    params.emplace_back("collection", ParamType::String, tr("Коллекция («Bianchi»)."), true);
    params.emplace_back("manufacturer", ParamType::String, tr("Фабрика; пусто — любая с такой коллекцией."), false);
    // Without a scope the collection goes to one room, so changing the whole project has to be
    // asked for. The room parameter is read only in the room scope.
    pushWithDefault(params, enumParam("scope", {"room", "project"}, tr("Где."), false), "room");
    params.push_back(toolRoomParam());
    registry.add(Tool{"collection.apply",
                      tr("Примерить коллекцию фабрики: пол — напольная плитка коллекции, стены санузла — "
                         "настенная, стена с изделиями — акцентная. Схемы, швы и точки начала граней "
                         "сохраняются."),
                      std::move(params), collectionApplyHandler});
}

void addVariantAdd(Registry& registry)
{
    registry.add(Tool{"variant.add",
                      tr("Новый вариант отделки — копия текущего; становится активным. Первый вызов делает "
                         "текущую отделку «Вариантом A»."),
                      {Param("name", ParamType::String, tr("Название («Вариант B», «Мрамор»); пусто — следующая буква."),
                             false)},
                      variantAddHandler});
}

void addVariantSwitch(Registry& registry)
{
    registry.add(Tool{"variant.switch",
                      tr("Сделать вариант отделки активным: помещения получают его плитку, текущий запоминается."),
                      indexParams(), variantSwitchHandler});
}

void addVariantRename(Registry& registry)
{
    // Extends the shared list, which is returned by value, so the added name does not reach the
    // switch and remove tools.
    std::vector<Param> params = indexParams();
    params.emplace_back("name", ParamType::String, tr("Новое название."), true);
    registry.add(Tool{"variant.rename", tr("Переименовать вариант отделки."), std::move(params), variantRenameHandler});
}

void addVariantRemove(Registry& registry)
{
    registry.add(Tool{"variant.remove",
                      tr("Удалить вариант отделки. Если остаётся один — переключатель вариантов исчезает."),
                      indexParams(), variantRemoveHandler});
}

}  // namespace

void registerVariantTools(Registry& registry)
{
    addCollectionApply(registry);
    addVariantAdd(registry);
    addVariantSwitch(registry);
    addVariantRename(registry);
    addVariantRemove(registry);
}

}  // namespace qor::cmd::api::detail
