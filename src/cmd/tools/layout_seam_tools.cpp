// "layout.matchSeams": the joints of one face continue those of a neighbouring face, or, with
// `around`, every tiled wall round the room continues the joints of one wall. The geometry is the
// layout engine's; this tool chooses the source, checks the call and labels the edit.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/api/wall_ref.h"
#include "cmd/room_commands.h"
#include "cmd/tools/deal_tools.h"
#include "cmd/tools/editor_tools.h"
#include "cmd/tools/layout_start_helpers.h"
#include "layout/joint_continuation.h"
#include "model/project.h"
#include "model/room.h"

namespace qor::cmd::api::detail {
namespace {

/// Every other tiled wall continues the joints of wall `key`, all in one room edit.
bool matchAround(const Args& args, const model::Room& room, const std::string& key, const model::Surface& face,
                 const Context& context, Built& built, Error& error)
{
    // The floor has no place in a circuit of walls, so the call fails at "around", the argument
    // that does not suit the face.
    if (!isWallKey(key)) return fail(error, keyPath(args, "around"), tr("по кругу швы продолжаются от стены"));
    std::vector<std::string> warnings;
    // The result holds whole finishes by wall key. An empty map means there was no other wall to
    // change, and the call fails rather than store an edit that does nothing.
    std::map<std::string, model::SurfaceFinish> changed =
        model::alignWallJoints(room, catalogOf(context), key, warnings);
    if (changed.empty()) return fail(error, keyPath(args, "around"), tr("других облицованных стен нет"));

    built.warnings.insert(built.warnings.end(), warnings.begin(), warnings.end());
    built.result["surface"] = key;
    // The count has to be read before the map is moved into the edit below.
    built.result["changed"] = changed.size();
    built.command = editRoom(room.id, trArgs("Швы по кругу от %1", face.name),
                             [changed = std::move(changed)](model::Room& edited) {
                                 // The edit owns the finished map and does no geometry when it
                                 // runs; each listed wall gets its finish replaced as a whole.
                                 for (const auto& [wall, finish] : changed) edited.finishes[wall] = finish;
                             });
    return true;
}

/// "пола" for the floor, else "стены N" with the source wall's number counted from 1.
std::string sourceLabel(const std::string& sourceKey)
{
    if (sourceKey == model::floorKey()) return tr("пола");
    std::int32_t index = 0;
    std::string ignored;
    // The index is counted from 0, so a source of "wall:2" is shown as wall 3.
    parseWallRef(nlohmann::json(sourceKey), index, ignored);
    return trArgs("стены %1", std::to_string(index + 1));
}

// Handles the single-face case itself and hands the circuit to matchAround. In both, the geometry
// is computed before the command is built, so its failures and warnings reach the caller with this
// call.
bool matchSeamsHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                       Error& error)
{
    FaceFinishTarget target;
    if (!resolveFaceFinish(args, project, target, error)) return false;
    // These names refer to the members of `target` and are not copies.
    auto& [room, key, face, finish] = target;
    // Decided before "from" is read, so "from" has no effect on a circuit: the given wall is
    // itself the source.
    if (args.getBool("around")) return matchAround(args, *room, key, face, context, built, error);

    const std::string from = args.has("from") ? surfaceKeyText(args.getString("from")) : "auto";
    model::JointContinuation joints = model::continueJoints(*room, catalogOf(context), key, from);
    // Whatever stops the continuation is reported at "from", with the text the geometry step
    // supplies.
    if (!joints.ok) return fail(error, keyPath(args, "from"), joints.error);

    built.warnings.insert(built.warnings.end(), joints.warnings.begin(), joints.warnings.end());
    built.result["surface"] = key;
    // The source actually used, which tells a caller who left the choice to "auto" which face was
    // picked.
    built.result["from"] = joints.sourceKey;
    built.command = editRoom(room->id, trArgs("Швы с %1 — %2", sourceLabel(joints.sourceKey), face.name),
                             [key = key, matched = std::move(joints.finish)](model::Room& edited) {
                                 edited.finishes[key] = matched;
                             });
    return true;
}

}  // namespace

void addLayoutMatchSeams(Registry& registry)
{
    std::vector<Param> params = faceParams();
    // The default is the same word the handler falls back to when "from" is missing; the two must
    // agree.
    pushWithDefault(params, Param("from", ParamType::String, tr("Откуда: auto, left, right, floor или ключ грани."), false),
                    "auto");
    pushWithDefault(params, Param("around", ParamType::Bool, tr("Все стены по кругу от этой стены."), false), false);
    registry.add(Tool{"layout.matchSeams",
                      tr("Продолжить швы на грани с соседней: стена — со стены через общий угол (from = left / "
                         "right) или с пола (floor); пол — со стены (wall:<i>). from = auto: стена — левая "
                         "соседка с плиткой, иначе правая, иначе пол; пол — самая длинная облицованная стена. "
                         "around = true (для стены): все облицованные стены по кругу продолжают швы этой стены "
                         "— стыкуются по швам в каждом углу."),
                      std::move(params), matchSeamsHandler});
}

}  // namespace qor::cmd::api::detail
