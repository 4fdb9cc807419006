// The object pickers of string parameters of a tool form: rooms and their views, faces, catalogue
// tiles and assets, the items of a room and the plan's columns, each chosen by the parameter's name.
#include <algorithm>
#include <map>
#include <string_view>

#include "base/ids.h"
#include "base/translation.h"
#include "desktop/present/form_fields.h"
#include "desktop/present/form_labels.h"
#include "model/anchor_ref.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

using Choices = std::vector<FormChoice>;

void sortByLabel(Choices& choices)
{
    std::sort(choices.begin(), choices.end(), [](const FormChoice& a, const FormChoice& b) { return a.second < b.second; });
}

// Each item under its name; unnamed ones as the numbered text, counted among the unnamed only.
template <typename Items>
void namedItems(const Items& items, std::string_view numbered, Choices& choices)
{
    int unnamed = 0;
    for (const auto& item : items)
        choices.emplace_back(item.id, item.name.empty() ? trArgs(numbered, ++unnamed) : item.name);
}

void roomChoices(const model::Project& project, Choices& choices)
{
    std::map<std::string_view, int> uses;
    for (const model::Room& room : project.rooms) ++uses[room.name];
    for (const model::Room& room : project.rooms) {
        const bool shared = uses[room.name] > 1;
        choices.emplace_back(room.id, shared ? room.name + " (" + room.id + ")" : room.name);
    }
}

// The views of every room that have dimensions of their own: its plan, then each wall's elevation,
// named with the room as the room picker names it.
void viewChoices(const model::Project& project, Choices& choices)
{
    Choices rooms;
    roomChoices(project, rooms);
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const model::Room& room = project.rooms[r];
        const std::string of = " · " + rooms[r].second;
        choices.emplace_back(model::planAnchorRef(room.id), tr("План") + of);
        for (int i = 0; i < static_cast<int>(room.contour.size()); ++i)
            if (room.wallRunStart(i) == i)
                choices.emplace_back(model::wallAnchorRef(room.id, i), surfaceKeyLabel(model::wallKey(i), &room) + of);
    }
}

// The floor, the first segment of every wall, then the other finished faces in key order.
void surfaceChoices(const model::Room& room, Choices& choices)
{
    choices.emplace_back(model::floorKey(), tr("Пол"));
    for (int i = 0; i < static_cast<int>(room.contour.size()); ++i) {
        if (room.wallRunStart(i) != i) continue;
        const std::string key = model::wallKey(i);
        choices.emplace_back(key, surfaceKeyLabel(key, &room));
    }
    for (const auto& [key, finish] : room.finishes) {
        const bool listed =
            std::any_of(choices.begin(), choices.end(), [&key = key](const FormChoice& c) { return c.first == key; });
        if (!listed) choices.emplace_back(key, surfaceKeyLabel(key, &room));
    }
}

void tileChoices(const model::Catalog& catalog, Choices& choices)
{
    for (const auto& [id, sku] : catalog.skus)
        if (sku.kind == "tile") choices.emplace_back(id, sku.name.empty() ? id : sku.name);
    sortByLabel(choices);
}

void assetChoices(const model::Catalog& catalog, Choices& choices)
{
    for (const auto& [id, asset] : catalog.assets) choices.emplace_back(id, asset.name.empty() ? id : asset.name);
    sortByLabel(choices);
}

// Doors counted apart from the windows, vents and hatches; named openings count too.
void openingChoices(const model::Room& room, Choices& choices)
{
    int doors = 0;
    int others = 0;
    for (const model::Opening& opening : room.openings) {
        const bool door = opening.kind == model::OpeningKind::Door;
        const int number = door ? ++doors : ++others;
        if (!opening.name.empty())
            choices.emplace_back(opening.id, opening.name);
        else
            choices.emplace_back(opening.id, door ? trArgs("Дверь %1", number) : trArgs("Проём %1", number));
    }
}

void objectChoices(const model::Room& room, const model::Catalog& catalog, Choices& choices)
{
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        choices.emplace_back(object.id, asset && !asset->name.empty() ? asset->name : object.asset);
    }
}

// Every region under its finish's face; unnamed ones numbered afresh on each face.
void regionChoices(const model::Room& room, Choices& choices)
{
    for (const auto& [key, finish] : room.finishes) {
        const std::string face = surfaceKeyLabel(key, &room);
        int unnamed = 0;
        for (const model::Region& region : finish.regions) {
            const std::string name = region.name.empty() ? trArgs("Область %1", ++unnamed) : region.name;
            choices.emplace_back(region.id, name + " · " + face);
        }
    }
}

// The pickers that need a room; false for any other name.
bool roomItemChoices(const std::string& name, const model::Room& room, const model::Catalog& catalog, Choices& choices)
{
    if (name == "surface") surfaceChoices(room, choices);
    else if (name == "opening") openingChoices(room, choices);
    else if (name == "object") objectChoices(room, catalog, choices);
    else if (name == "solid") namedItems(room.solids, "Короб %1", choices);
    else if (name == "niche") namedItems(room.niches, "Ниша %1", choices);
    else if (name == "zone") namedItems(room.showerZones, "Душевая зона %1", choices);
    else if (name == "light") namedItems(room.lights, "Светильник %1", choices);
    else if (name == "region") regionChoices(room, choices);
    else return false;
    return true;
}

}  // namespace

bool formObjectChoices(const cmd::api::Param& param, const model::Project& project, const model::Catalog& catalog,
                       const model::Room* room, std::vector<FormChoice>& choices)
{
    choices.clear();
    const std::string& name = param.name;
    if (name == "room") roomChoices(project, choices);
    else if (name == "sku") tileChoices(catalog, choices);
    else if (name == "asset" || name == "drainAsset") assetChoices(catalog, choices);
    else if (name == "column") namedItems(project.floorPlan.columns, "Колонна %1", choices);
    else if (name == "view") viewChoices(project, choices);
    else return room && roomItemChoices(name, *room, catalog, choices);
    return true;
}

}  // namespace qor::desktop
