// "finish.applyToWalls": one wall's finish — tile, pattern, joint and the bands and borders running
// across its whole width — carried to other walls of the room, its joints optionally continued round
// the corners. Each target wall's own finish is replaced whole; the source wall is never changed.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/api/wall_ref.h"
#include "cmd/room_commands.h"
#include "cmd/tools/deal_file_registrars.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/layout_start_helpers.h"
#include "geom/polygon.h"
#include "layout/joint_continuation.h"
#include "model/room.h"
#include "surface/room_layout.h"

namespace qor::cmd::api::detail {
namespace {

/// A region nearer than this to both ends of the source wall runs across its whole width.
constexpr double kWholeWidthTolerance = 1.0;  // mm

/// The wall index of a plain wall key of the room ("wall:" and decimal digits only), or -1.
int sourceWallIndex(const std::string& key, const model::Room& room)
{
    constexpr std::string_view prefix = "wall:";
    if (!key.starts_with(prefix) || key.size() == prefix.size()) return -1;
    int index = -1;
    const char* last = key.data() + key.size();
    const auto [end, ec] = std::from_chars(key.data() + prefix.size(), last, index);
    if (ec != std::errc() || end != last || index < 0) return -1;
    return index < static_cast<int>(room.contour.size()) ? index : -1;
}

/// The walls the call names: all of them when `all` is set, plus each reference of `walls`, without
/// the source wall. Fails on `walls` at the first bad reference or when no wall remains.
bool targetWalls(const Args& args, int wallCount, int source, std::set<int>& targets, Error& error)
{
    if (args.getBool("all"))
        for (int i = 0; i < wallCount; ++i) targets.insert(i);
    if (args.has("walls")) {
        for (const nlohmann::json& element : args.params->at("walls")) {
            std::int32_t index = -1;
            std::string ignored;
            if (!parseWallRef(element, index, ignored) || index >= wallCount)
                return fail(error, keyPath(args, "walls"),
                            trArgs("нет стены «%1»", element.get_ref<const std::string&>()));
            targets.insert(index);
        }
    }
    targets.erase(source);
    if (targets.empty())
        return fail(error, keyPath(args, "walls"), tr("выберите стены, на которые применить отделку"));
    return true;
}

/// The source finish as the target wall gets it: no insets; only the regions spanning the whole
/// source wall, as rectangles keeping their height and their distance to both wall ends; the start
/// point kept on the target wall.
model::SurfaceFinish carryWallFinish(const model::SurfaceFinish& source, double sourceLength, double targetLength)
{
    model::SurfaceFinish carried = source;
    carried.insets.clear();
    carried.regions.clear();
    for (const model::Region& region : source.regions) {
        const geom::Box box = geom::bounds(region.polygon);
        if (box.minX > kWholeWidthTolerance || box.maxX < sourceLength - kWholeWidthTolerance) continue;
        model::Region band = region;
        band.id = model::newId();
        band.polygon = geom::rect(box.minX, box.minY, (box.maxX - box.minX) + (targetLength - sourceLength),
                                  box.maxY - box.minY);
        carried.regions.push_back(std::move(band));
    }
    if (carried.start) carried.start->at.x = std::min(carried.start->at.x, targetLength);
    return carried;
}

/// " стена", " стены" or " стен" for the number of walls.
std::string wallsWord(std::int64_t count)
{
    return trPlural(" стена| стены| стен", count);
}

bool applyToWallsHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                         Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string from = args.getString("from");
    const std::string sourceKey = surfaceKeyText(from);
    const int source = sourceWallIndex(sourceKey, *room);
    const auto stored = room->finishes.find(sourceKey);
    if (source < 0 || stored == room->finishes.end())
        return fail(error, keyPath(args, "from"),
                    trArgs("на стене «%1» нет отделки — сначала положите плитку", from));
    std::set<int> targets;
    if (!targetWalls(args, static_cast<int>(room->contour.size()), source, targets, error)) return false;

    model::Room copy = *room;
    const double sourceLength = model::wallLength(*room, source);
    for (int target : targets)
        copy.finishes[model::wallKey(target)] =
            carryWallFinish(stored->second, sourceLength, model::wallLength(*room, target));
    if (args.getBool("continueSeams")) {
        std::vector<std::string> warnings;
        const std::map<std::string, model::SurfaceFinish> aligned =
            model::alignWallJoints(copy, catalogOf(context), sourceKey, warnings);
        for (int target : targets) {
            const auto found = aligned.find(model::wallKey(target));
            if (found != aligned.end()) copy.finishes[found->first] = found->second;
        }
        built.warnings.insert(built.warnings.end(), warnings.begin(), warnings.end());
    }

    std::vector<std::pair<std::string, model::SurfaceFinish>> carried;
    for (int target : targets) carried.emplace_back(model::wallKey(target), copy.finishes.at(model::wallKey(target)));
    const auto count = static_cast<std::int64_t>(targets.size());
    built.command = editRoom(room->id, trArgs("Отделка стены %1 → %2%3", source + 1, count, wallsWord(count)),
                             [carried = std::move(carried)](model::Room& edited) {
                                 for (const auto& [key, finish] : carried) edited.finishes[key] = finish;
                             });
    return true;
}

}  // namespace

void addFinishApplyToWalls(Registry& registry)
{
    std::vector<Param> params{toolRoomParam(),
                              Param("from", ParamType::String, tr("Стена-образец: \"wall:<i>\" или «стена N»."), true),
                              Param("walls", ParamType::StringList, tr("Стены, на которые применить."), false)};
    pushWithDefault(params, Param("all", ParamType::Bool, tr("Все стены помещения."), false), false);
    pushWithDefault(params, Param("continueSeams", ParamType::Bool, tr("Продолжить швы через углы."), false), true);
    registry.add(Tool{"finish.applyToWalls",
                      tr("Отделку стены from (плитка, схема, шов, пояса и бордюры на всю ширину) — на другие "
                         "стены помещения: walls — список («wall:1», «стена 3», номер с нуля) или all = true (все "
                         "стены). continueSeams — швы продолжаются через углы (горизонтальные на той же высоте)."),
                      std::move(params), applyToWallsHandler});
}

}  // namespace qor::cmd::api::detail
