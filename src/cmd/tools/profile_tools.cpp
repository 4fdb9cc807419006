/*
 * Turns two tool calls into undecorated room-list edits: one sets, replaces or clears the article
 * on a single trim edge, the other fills the edges of one room or of the whole project by one
 * choice of articles. Each handler first resolves its arguments against the project and the
 * catalogue, returning false with the error filled in when something does not fit. It then stores
 * an edit in the built call, and the change to the rooms is made inside the lambda given to that
 * edit. The lambdas hold copies of ids and articles and look the rooms up again by id.
 */
#include "cmd/tools/profile_tools.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/project_commands.h"
#include "cmd/tools/deal_tools.h"
#include "estimate/estimate_profiles.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::cmd::api::detail {
namespace {

/// The profile article named by "sku" when it suits an edge of `edgeKind`; false with the error on
/// "sku" otherwise.
bool checkProfileSku(const Args& args, const Context& context, const std::string& sku, std::int32_t edgeKind,
                     Error& error)
{
    const model::Sku* article = context.catalog ? model::findSku(*context.catalog, sku) : nullptr;
    // A missing catalogue, an unknown article and an article that is not a profile all end in this
    // one error, so the dereferences below are reached only with a valid pointer.
    if (!article || !model::isProfileSku(*article))
        return fail(error, keyPath(args, "sku"), tr("артикул не найден среди погонажа"));
    const std::int32_t kind = model::profileKindOf(*article);
    if (!model::profileKindMatches(kind, edgeKind))
        return fail(error, keyPath(args, "sku"), trArgs("%1 не ставится на это ребро", model::profileKindTitle(kind)));
    return true;
}

// The edge key is accepted only if the room currently yields a run with that key, and that run's
// kind then decides which articles fit.
bool profileSetHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                       Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string edge = args.getString("edge");
    // An omitted article and an empty one mean the same here: remove. Removal skips the article
    // check, so it also works without a catalogue.
    const std::string sku = args.has("sku") ? args.getString("sku") : std::string();
    const std::vector<model::ProfileRun> runs = model::profileRuns(*room);
    const auto run = std::find_if(runs.begin(), runs.end(), [&](const model::ProfileRun& r) { return r.key == edge; });
    if (run == runs.end()) return fail(error, keyPath(args, "edge"), tr("в помещении нет такого ребра"));
    if (!sku.empty() && !checkProfileSku(args, context, sku, run->kind, error)) return false;
    const std::string label = sku.empty() ? tr("Убрать погонаж") : trArgs("Погонаж: %1", run->name);
    built.command = editRooms(label, [roomId = room->id, edge, sku](model::RoomList& rooms) {
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            // The id is read through a const view, so that edit is called only for the room that
            // really changes.
            if (std::as_const(rooms)[i].id != roomId) continue;
            model::Room& r = rooms.edit(i);
            // Erasing before adding keeps at most one entry per edge. With article A on
            // "skirting:0", a call with B leaves only B there, and a call with an empty article
            // leaves no entry.
            std::erase_if(r.profiles, [&](const model::EdgeProfile& p) { return p.edge == edge; });
            if (!sku.empty()) r.profiles.push_back({edge, sku});
        }
    });
    return true;
}

bool profileAutoHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                        Error& error)
{
    // The catalogue only supplies starting values; each argument present replaces its own one,
    // even with an empty text. Without a catalogue the call must bring at least one article
    // itself.
    model::ProfileChoice choice = context.catalog ? model::profilePick(context.catalog->skus) : model::ProfileChoice{};
    if (args.has("corner")) choice.edge = args.getString("corner");
    if (args.has("threshold")) choice.threshold = args.getString("threshold");
    if (args.has("skirting")) choice.skirting = args.getString("skirting");
    if (choice.edge.empty() && choice.threshold.empty() && choice.skirting.empty())
        return fail(error, "", tr("в каталоге нет погонажа (уголков, порогов, плинтуса)"));
    std::string target;
    // The room is resolved only for the scope "room"; otherwise the target stays empty, which the
    // lambda below reads as every room.
    if (args.getString("scope") == "room") {
        const model::Room* room = resolveRoom(args, project, error);
        if (!room) return false;
        target = room->id;
    }
    built.command = editRooms(tr("Расставить погонаж"), [choice, target](model::RoomList& rooms) {
        for (std::size_t i = 0; i < rooms.size(); ++i)
            if (target.empty() || std::as_const(rooms)[i].id == target) model::applyProfileChoice(rooms.edit(i), choice);
    });
    // The result reports the articles chosen, whether picked or given, and says nothing about how
    // many edges received them.
    built.result = {{"corner", choice.edge}, {"threshold", choice.threshold}, {"skirting", choice.skirting}};
    return true;
}

void addProfileSet(Registry& registry)
{
    std::vector<Param> params{toolRoomParam()};
    params.emplace_back("edge", ParamType::String,
                        tr("Ребро: solid:<id>, niche:<id>, reveal:<id>, threshold:<id>, skirting:<номер стены с 0>."),
                        true);
    params.emplace_back("sku", ParamType::String, tr("Артикул погонажа (kind \"profile\"); пусто — убрать."), false);
    registry.add(Tool{"profile.set",
                      tr("Поставить погонаж на ребро помещения: уголок или торцевой — на внешнее ребро короба, "
                         "ниши, откоса; порог — в дверь; плинтус — к стене. Пустой артикул убирает погонаж с "
                         "ребра."),
                      std::move(params), profileSetHandler});
}

void addProfileAuto(Registry& registry)
{
    std::vector<Param> params;
    params.emplace_back("corner", ParamType::String, tr("Уголок или торцевой профиль."), false);
    params.emplace_back("threshold", ParamType::String, tr("Порог."), false);
    params.emplace_back("skirting", ParamType::String, tr("Плинтус."), false);
    // The default scope is one room, so changing the whole project has to be asked for explicitly.
    pushWithDefault(params, enumParam("scope", {"room", "project"}, tr("Где."), false), "room");
    params.push_back(toolRoomParam());
    registry.add(Tool{"profile.auto",
                      tr("Расставить погонаж автоматически: уголок на рёбра коробов, ниш и откосов (кроме запила "
                         "45°), порог во все двери, плинтус к стенам без плитки. Не заданный артикул — первый "
                         "погонаж этого типа в каталоге."),
                      std::move(params), profileAutoHandler});
}

}  // namespace

void registerProfileTools(Registry& registry)
{
    addProfileSet(registry);
    addProfileAuto(registry);
}

}  // namespace qor::cmd::api::detail
