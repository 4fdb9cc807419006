#pragma once
// Running registry tools on a project as a user's edits: one call a step, kept in a history for undo
// and redo, with a small catalogue of a wall tile, a border, a mirror and a vanity. Shared by the
// wall carry's table of cases and its property test.

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/builtin_tools.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop::wall_carry_runs {

/// The registry with every built-in tool.
inline const cmd::api::Registry& registry()
{
    static const cmd::api::Registry r = [] {
        cmd::api::Registry out;
        cmd::api::registerBuiltinTools(out);
        return out;
    }();
    return r;
}

/// A 300 × 300 tile "T", a 250 × 50 border "B", a skirting bar "P", a mirror and a taller one, a
/// vanity, a toilet and a bath.
inline const model::Catalog& catalog()
{
    static const model::Catalog c = [] {
        model::Catalog out;
        const auto asset = [&out](const char* id, const char* kind, std::array<double, 3> size) {
            model::Asset a;
            a.id = id;
            a.name = id;
            a.kind = kind;
            a.size = size;
            out.assets[a.id] = a;
        };
        asset("mirror", "mirror", {500, 30, 700});
        asset("mirror-tall", "mirror", {500, 30, 900});
        asset("bath", "bath", {1700, 750, 560});
        asset("vanity", "vanity", {500, 450, 850});
        asset("toilet", "toilet", {380, 600, 400});
        model::Sku tile;
        tile.id = "T";
        tile.size = {300, 300};
        out.skus[tile.id] = tile;
        model::Sku border;
        border.id = "B";
        border.size = {250, 50};
        out.skus[border.id] = border;
        model::Sku skirting;
        skirting.id = "P";
        skirting.kind = "profile";
        skirting.role = "skirting";
        skirting.size = {2500, 10};
        out.skus[skirting.id] = skirting;
        return out;
    }();
    return c;
}

/// A project and its history, edited one tool call at a time.
struct Editing {
    model::Project project;
    cmd::History history{64};

    /// Runs one call as one step; the project is untouched when it fails.
    cmd::api::ScriptResult run(const std::string& tool, const nlohmann::json& args)
    {
        cmd::api::Context context;
        context.catalog = &catalog();
        return cmd::api::runScript(project, history, cmd::api::Script{"", 0, {cmd::api::Call{tool, args}}}, context,
                                   registry());
    }
};

/// Whether an edit told the user, among `told`, that the drain of the zone named `zone` left it: a point
/// drain standing outside the zone, or a linear drain's grate reaching out of it.
inline bool toldDrainOut(const std::vector<std::string>& told, const std::string& zone, model::DrainKind kind)
{
    const std::string text = "Душевая зона «" + zone + "»: " +
                             (kind == model::DrainKind::Linear ? "решётка трапа выходит за душевую зону на "
                                                               : "трап вне душевой зоны — перенесите его внутрь");
    return std::any_of(told.begin(), told.end(), [&text](const std::string& m) { return m.starts_with(text); });
}

/// Whether an edit told the user, among `told`, that the zone named `zone` reaches out through the
/// room's walls.
inline bool toldZoneOut(const std::vector<std::string>& told, const std::string& zone)
{
    const std::string text = "Душевая зона «" + zone + "» выходит за стены помещения";
    return std::any_of(told.begin(), told.end(), [&text](const std::string& m) { return m.starts_with(text); });
}

/// The warnings of every call the run made, in order: what the user was told.
inline std::vector<std::string> toldBy(const cmd::api::ScriptResult& run)
{
    std::vector<std::string> told;
    for (const cmd::api::CallResult& call : run.calls) told.insert(told.end(), call.warnings.begin(), call.warnings.end());
    return told;
}

}  // namespace qor::desktop::wall_carry_runs
