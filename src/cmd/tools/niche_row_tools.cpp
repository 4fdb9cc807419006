#include "cmd/tools/niche_row_tools.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/material_tool_params.h"
#include "cmd/tools/solid_niche_edit.h"
#include "cmd/tools/tool_detail.h"
#include "model/project.h"
#include "surface/niche_fitting.h"

namespace qor::cmd::api::detail {
namespace {

/// The room's niche named by "niche", or the error.
const model::Niche* nicheArg(const Args& args, const model::Room& room, Error& error)
{
    const std::string text = args.getString("niche");
    const model::Niche* niche = findNiche(room, text);
    if (!niche) fail(error, keyPath(args, "niche"), trArgs("ниша «%1» не найдена", text));
    return niche;
}

bool fitSeamsHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Niche* niche = nicheArg(args, *room, error);
    if (!niche) return false;
    // The joints come from the laid tiles, and laying needs the articles' sizes.
    if (!context.catalog) return fail(error, keyPath(args, "niche"), tr("нет каталога плитки"));
    const model::NicheFit fit = model::fitNicheToSeams(*room, *context.catalog, *niche);
    if (!fit.ok) return fail(error, keyPath(args, "niche"), fit.error);
    built.command = editRoom(room->id, tr("Ниша по швам"), [fitted = fit.niche](model::Room& target) {
        for (model::Niche& n : target.niches)
            if (n.id == fitted.id) n = fitted;
    });
    return true;
}

/// Appends the copies of the row after its source, each with tiled shelves seeded from its wall and
/// with copies of the source's face finishes where the copy has none.
void appendRow(model::Room& room, const std::vector<model::Niche>& row, const std::string& sourceId)
{
    const std::string sourcePrefix = "niche:" + sourceId + ":";
    for (std::size_t i = 1; i < row.size(); ++i) {
        const model::Niche& copy = row[i];
        room.niches.push_back(copy);
        seedShelfFinishes(room, copy);
        std::vector<std::pair<std::string, model::SurfaceFinish>> copied;
        for (const auto& [key, finish] : room.finishes)
            if (key.starts_with(sourcePrefix))
                copied.emplace_back("niche:" + copy.id + ":" + key.substr(sourcePrefix.size()), finish);
        // emplace keeps an entry already there: the seeded shelves follow the wall, not the source.
        for (auto& [key, finish] : copied) room.finishes.emplace(std::move(key), std::move(finish));
    }
}

bool rowHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Niche* niche = nicheArg(args, *room, error);
    if (!niche) return false;
    const double step = args.getNumber("step");
    const int count = args.getInt("count");
    model::NicheRow row = model::nicheRow(*room, *niche, count, step);
    // Partial rows are never built: a row that stopped short fails as a whole.
    if (row.niches.size() < 2 || !row.error.empty())
        return fail(error, keyPath(args, "count"),
                    row.error.empty() ? tr("ряд из одной ниши — это сама ниша") : std::move(row.error));

    // A copy may land on another niche or an opening of the wall: refused as a niche added there is.
    model::Room after = *room;
    appendRow(after, row.niches, niche->id);
    if (std::string problem = firstNewProblem(*room, after); !problem.empty())
        return fail(error, keyPath(args, "count"), std::move(problem));

    nlohmann::json ids = nlohmann::json::array();
    for (const model::Niche& n : row.niches) ids.push_back(n.id);
    built.result["nicheIds"] = std::move(ids);
    built.command = editRoom(room->id, tr("Ряд ниш"),
                             [niches = std::move(row.niches), sourceId = niche->id](model::Room& target) {
                                 if (niches.size() >= 2) appendRow(target, niches, sourceId);
                             });
    return true;
}

}  // namespace

void addNicheFitSeams(Registry& registry)
{
    registry.add(Tool{"niche.fitSeams",
                      tr("«Подогнать под швы»: сдвинуть и подогнать размеры ниши так, чтобы её края пришлись на швы "
                         "раскладки стены."),
                      {roomParam(kRoomParamShortText), Param("niche", ParamType::String, tr("Ниша: id или название."), true)},
                      fitSeamsHandler});
}

void addNicheRow(Registry& registry)
{
    std::vector<Param> params{roomParam(kRoomParamShortText),
                              Param("niche", ParamType::String, tr("Первая ниша ряда: id или название."), true)};
    pushRanged(params, labelledParam("count", ParamType::Integer, "Сколько", "Число ниш в ряду (с исходной).", true),
               1.0, 30.0, false);
    pushRanged(params,
               labelledParam("step", ParamType::Length, "Шаг", "Расстояние между левыми краями соседних ниш.", true),
               0.0, std::nullopt, true);
    registry.add(Tool{"niche.row",
                      tr("Ряд ниш: размножить нишу count раз вдоль стены с шагом step (между левыми краями), полки и "
                         "отделка те же. Возвращает nicheIds."),
                      std::move(params), rowHandler});
}

}  // namespace qor::cmd::api::detail
