#pragma once
// A small world for the suggestion tests: a 3000 × 2000 bathroom, 2700 high, walls 0 bottom, 1 right,
// 2 top, 3 left; a catalogue with a wall and a floor tile, the rules' library materials, a bath and
// a toilet that needs 600 mm in front of it. Calls the tests hold to be good are kept for the schema
// check.

#include <initializer_list>
#include <string>

#include "cmd/tools/recorded_calls.h"
#include "desktop/present/suggest_engine.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/project.h"
#include "placement_fixture.h"

namespace qor::desktop::test {

inline model::Room suggestRoom(const std::string& id = "r", double width = 3000, double depth = 2000)
{
    model::Room room = model::rectRoom("Ванная", width, depth, 2700);
    room.id = id;
    return room;
}

inline model::Sku suggestTile(const std::string& id, const std::string& name, double a, double b)
{
    model::Sku sku;
    sku.id = id;
    sku.name = name;
    sku.size = {a, b};
    return sku;
}

/// The rules' materials by default; pass a list to keep only some.
inline model::Catalog suggestCatalog(std::initializer_list<const char*> materials = {
                                         "quartz_white", "wood_oak", "wood_walnut", "glass_clear", "glass_frosted", "metal_brass"})
{
    model::Catalog catalog;
    for (const model::Sku& sku : {suggestTile("A-wall", "Стена белая", 300, 600), suggestTile("B-floor", "Пол серый", 600, 600)})
        catalog.skus[sku.id] = sku;
    for (const char* id : materials) {
        model::LibraryMaterial material;
        material.id = id;
        material.category = std::string(id).starts_with("glass") ? "glass" : "stone";
        catalog.addMaterial(material);
    }
    catalog.assets["bath"] = product("bath", "Ванна", "bath", {1700, 700, 600});
    model::Asset toilet = product("toilet", "Унитаз", "toilet", {400, 600, 400});
    toilet.clearances = {{"front", 600, false, "свободная зона перед изделием"}};
    catalog.assets["toilet"] = toilet;
    return catalog;
}

inline SuggestContext contextOf(const model::Project& project, const model::Catalog* catalog)
{
    SuggestContext context;
    context.project = &project;
    context.catalog = catalog;
    return context;
}

/// Keeps every call of the actions for the schema check.
inline void recordActions(const std::vector<SuggestAction>& actions)
{
    for (const SuggestAction& action : actions)
        for (const cmd::api::Call& call : action.script.calls) cmd::testing::recordCall(call);
}

}  // namespace qor::desktop::test
