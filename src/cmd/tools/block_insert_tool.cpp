// "block.insert": a block of the salon's library, or one given whole in the library's JSON form,
// tried on a copy of the room and then put against the wall by one command that repeats the placement.

#include <cstddef>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/object_tools.h"
#include "cmd/tools/tool_detail.h"
#include "model/block.h"
#include "model/project.h"
#include "room/block_placement.h"

namespace qor::cmd::api::detail::builtin_tools {
namespace {

constexpr std::size_t kNameLimit = 12;

/// The library block whose id or name is the argument "block"; of several, the last in library order.
bool findLibraryBlock(const Args& args, const Context& context, model::Block& block, Error& error)
{
    const std::string key = args.getString("block");
    const model::Block* found = nullptr;
    std::vector<std::string> names;
    if (context.blocks) {
        for (const model::Block& b : *context.blocks) {
            names.push_back(b.name);
            if (b.id == key || b.name == key) found = &b;
        }
    }
    if (found) {
        block = *found;
        return true;
    }
    const std::string list = names.empty() ? tr("ни одного") : joinLimited(names, kNameLimit);
    return fail(error, keyPath(args, "block"), trArgs("блок «%1» не найден в библиотеке; есть: %2", key, list));
}

/// The block of the call: "blockData" when given, else the library block named by "block".
bool readBlock(const Args& args, const Context& context, model::Block& block, Error& error)
{
    if (args.has("blockData")) {
        try {
            model::from_json(args.params->at("blockData"), block);
        } catch (const std::exception& e) {
            return fail(error, keyPath(args, "blockData"), trArgs("неверный формат блока: %1", e.what()));
        }
        return true;
    }
    if (args.has("block")) return findLibraryBlock(args, context, block, error);
    return fail(error, keyPath(args, "block"), tr("задайте block (из библиотеки) или blockData"));
}

bool blockInsertHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                        Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    int wall = 0;
    if (!resolveWallIndex(args, *room, "wall", wall, error)) return false;
    model::Block block;
    if (!readBlock(args, context, block, error)) return false;
    const double along = args.getNumber("along");
    model::Room after = *room;
    if (std::string problem = model::placeBlockOnWall(after, block, wall, along); !problem.empty())
        return fail(error, keyPath(args, "along"), std::move(problem));
    // The block's niches and boxes are held to the rules a niche or a box added by itself is: one that
    // lands on a niche or an opening of the wall, or deeper than the wall, is refused.
    if (std::string problem = firstNewProblem(*room, after); !problem.empty())
        return fail(error, keyPath(args, "along"), std::move(problem));
    warnNewConflicts(*room, after, context, built);
    built.command = insertBlock(room->id, std::move(block), wall, along);
    return true;
}

}  // namespace

void addBlockInsert(Registry& registry)
{
    std::vector<Param> params{roomParam(), Param("block", ParamType::String, tr("Блок библиотеки: id или название."), false),
                              Param("blockData", ParamType::Object,
                                    tr("Блок целиком (формат blocks.json), если его нет в библиотеке."), false),
                              Param("wall", ParamType::Wall, tr("Стена помещения."), true)};
    Param along("along", ParamType::Length, tr("Начало блока от левого угла стены."), false);
    along.minimum = 0.0;
    pushWithDefault(params, std::move(along), 0.0);
    registry.add(Tool{"block.insert",
                      tr("Вставить блок салона (короба, ниши, сантехника с отделкой) к стене помещения; along — "
                         "начало блока от левого угла стены. Блок — из библиотеки салона (block) или целиком в "
                         "формате .qor (blockData)."),
                      std::move(params), blockInsertHandler});
}

}  // namespace qor::cmd::api::detail::builtin_tools
