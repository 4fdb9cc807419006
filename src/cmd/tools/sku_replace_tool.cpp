// "sku.replace": one article swapped for a catalogue tile wherever it is laid — the main layout of
// faces, their regions and insets — in one room or the whole project. Patterns, angles, joints and
// start points stay; so do the grout and the face material.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/project_commands.h"
#include "cmd/tools/deal_file_registrars.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/salon_tools.h"
#include "model/project.h"
#include "model/sku.h"

namespace qor::cmd::api::detail {
namespace {

/// What one pass over the rooms looks for and whether it also writes.
struct SkuSwap {
    std::string from;
    std::string to;
    std::string roomId;  ///< only this room when not empty
    bool replace = false;
};

/// Counts the entries equal to `from` and, when replacing, sets them to `to`.
std::int64_t swapEntry(std::string& entry, const SkuSwap& swap)
{
    if (entry != swap.from) return 0;
    if (swap.replace) entry = swap.to;
    return 1;
}

std::int64_t swapSlots(std::vector<std::string>& slots, const SkuSwap& swap)
{
    std::int64_t count = 0;
    for (std::string& slot : slots) count += swapEntry(slot, swap);
    return count;
}

/// The uses of the article in the rooms' finishes: slot entries, not faces, so a face holding it in
/// two slots counts 2.
std::int64_t replaceSkuUses(model::RoomList& rooms, const SkuSwap& swap)
{
    std::int64_t count = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (!swap.roomId.empty() && std::as_const(rooms)[i].id != swap.roomId) continue;
        model::Room& room = rooms.edit(i);
        for (auto& [key, finish] : room.finishes) {
            count += swapSlots(finish.skuSlots, swap);
            for (model::Region& region : finish.regions) count += swapSlots(region.skuSlots, swap);
            for (model::Inset& inset : finish.insets) count += swapEntry(inset.sku, swap);
        }
    }
    return count;
}

bool skuReplaceHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                       Error& error)
{
    SkuSwap swap{args.getString("from"), args.getString("to"), {}, false};
    // The old article is not looked up: one that left the catalogue can still be replaced.
    const model::Sku* to = salon_tools::requireTileSku(args, context, "to", error);
    if (!to) return false;
    if (swap.from == swap.to) return fail(error, keyPath(args, "to"), tr("это тот же артикул"));
    const bool inRoom = args.getString("scope") == "room";
    if (inRoom) {
        const model::Room* room = resolveRoom(args, project, error);
        if (!room) return false;
        swap.roomId = room->id;
    }
    // Counting works on a copy; the command runs the same pass again, writing.
    model::RoomList rooms = project.rooms;
    const std::int64_t count = replaceSkuUses(rooms, swap);
    if (count == 0)
        return fail(error, keyPath(args, "from"),
                    trArgs("артикул «%1» не используется %2", swap.from, inRoom ? tr("в помещении") : tr("в проекте")));
    built.result["replaced"] = count;
    swap.replace = true;
    built.command = editRooms(trArgs("Заменить артикул на «%1»", to->name),
                              [swap](model::RoomList& edited) { replaceSkuUses(edited, swap); });
    return true;
}

}  // namespace

void addSkuReplace(Registry& registry)
{
    std::vector<Param> params{Param("from", ParamType::String, tr("Какой артикул заменить."), true),
                              Param("to", ParamType::String, tr("На какой."), true)};
    pushWithDefault(params, enumParam("scope", {"room", "project"}, tr("Где."), false), "project");
    params.push_back(toolRoomParam());
    registry.add(Tool{"sku.replace",
                      tr("Заменить артикул везде: в основной раскладке, областях и декорах граней помещения "
                         "(scope = room) или всего проекта (scope = project). Схемы, углы, швы и точки начала "
                         "сохраняются."),
                      std::move(params), skuReplaceHandler});
}

}  // namespace qor::cmd::api::detail
