// The groups of a room node below its faces: construction and openings, then products, shower
// zones and lights. A group appears only when it holds something.

#include <algorithm>

#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/present/fixed_text.h"
#include "desktop/present/grouped_number.h"
#include "desktop/present/project_outline.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/light_fixtures.h"
#include "room/object_kinds.h"
#include "room/surface_kinds.h"

namespace qor::desktop {
namespace {

// These kinds go into the first field of a node's selection and, with the room and face kinds 1
// and 2 of project_outline.cpp, tell what a node picks. Each must differ from the others and from
// 0, the kind a click ignores.
constexpr std::uint32_t kOpeningPick = 4;
constexpr std::uint32_t kObjectPick = 5;
constexpr std::uint32_t kZonePick = 6;
constexpr std::uint32_t kSolidPick = 7;
constexpr std::uint32_t kNichePick = 9;
constexpr std::uint32_t kLightPick = 11;

// Builds a leaf for one item of a room. The label and detail are taken by value and moved in,
// while both ids are copied, so the finished node holds no reference to the room and may outlive
// it.
OutlineNode itemNode(std::string label, std::string detail, std::string_view icon, std::uint32_t kind,
                     const model::Room& room, const std::string& itemId)
{
    OutlineNode node;
    node.label = std::move(label);
    node.detail = std::move(detail);
    node.icon = std::string(icon);
    // The third field is the face key, left empty because an item is picked by its own id in the
    // fourth; the room id goes along with it.
    node.selection = {kind, room.id, {}, itemId, -1};
    return node;
}

// Rounds each side on its own through groupedNumber, so 899.6 by 2100.2 reads as 900 × 2 100, with
// no unit.
std::string sizeText(double width, double height)
{
    return groupedNumber(width) + " \u00d7 " + groupedNumber(height);
}

// The user's own name wins over the kind. Kinds other than door and window end at the general
// word, so a kind added later still gets a label.
std::string openingLabel(const model::Opening& opening)
{
    if (!opening.name.empty()) return opening.name;
    if (opening.kind == model::OpeningKind::Door) return tr("Дверь");
    if (opening.kind == model::OpeningKind::Window) return tr("Окно");
    return tr("Проём");
}

// "%.1f" with the language's decimal separator in place of the point.
std::string slopeText(double percent)
{
    // The text is formatted with a point first, which is then the character to swap: where the
    // separator is a comma, 1.5 gives "1.5" and then "1,5".
    std::string text = fixedText(percent, 1);
    std::replace(text.begin(), text.end(), '.', decimalSeparator());
    return trArgs("уклон %1 %", text);
}

// The only group here that needs the catalog: an object stores just the id of its asset, and the
// name and kind come from the asset it finds.
void addObjects(const model::Room& room, const model::Catalog& catalog, OutlineNode& roomNode)
{
    if (room.objects.empty()) return;
    OutlineNode group = outlineGroup("Изделия", "bath");
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        // An object whose asset is not in the catalog stays in the tree under the raw asset id
        // with an empty detail, so it can still be selected. The pointer must be tested in both
        // places before it is read.
        group.children.push_back(itemNode(asset ? asset->name : object.asset,
                                          asset ? model::objectDisplayName(asset->kind) : std::string(), "bath",
                                          kObjectPick, room, object.id));
    }
    roomNode.children.push_back(std::move(group));
}

void addShowerZones(const model::Room& room, OutlineNode& roomNode)
{
    // Returning before the group is built keeps an empty heading out of the tree; the other groups
    // are guarded in the same way.
    if (room.showerZones.empty()) return;
    OutlineNode group = outlineGroup("Душевые зоны", "droplet");
    for (const model::ShowerZone& zone : room.showerZones)
        group.children.push_back(itemNode(zone.name.empty() ? tr("Душевая зона") : zone.name,
                                          slopeText(zone.slopePct), "droplet", kZonePick, room, zone.id));
    roomNode.children.push_back(std::move(group));
}

void addLights(const model::Room& room, OutlineNode& roomNode)
{
    if (room.lights.empty()) return;
    OutlineNode group = outlineGroup("Светильники", "bulb");
    // The group line itself carries the number of lights, so it can be read without opening the
    // group.
    group.detail = integerText(static_cast<std::int64_t>(room.lights.size()));
    for (const model::Light& light : room.lights) {
        std::string kindLabel = model::lightKindLabel(light.kind);
        const bool named = !light.name.empty();
        // A named light shows its name with the kind as detail. An unnamed one takes the kind as
        // its label and leaves the detail empty, so the same word does not appear twice.
        group.children.push_back(itemNode(named ? light.name : kindLabel, named ? kindLabel : std::string(),
                                          "bulb", kLightPick, room, light.id));
    }
    roomNode.children.push_back(std::move(group));
}

}  // namespace

void outlineBlocksAndOpenings(const model::Room& room, OutlineNode& roomNode)
{
    // Solids and niches share one group, so either of them is enough to make it appear; the solids
    // are listed first.
    if (!room.solids.empty() || !room.niches.empty()) {
        OutlineNode group = outlineGroup("Конструктив", "box");
        for (const model::Solid& solid : room.solids)
            group.children.push_back(itemNode(solid.name.empty() ? model::solidKindTitle(solid.kind) : solid.name,
                                              trArgs("%1 мм", groupedNumber(solid.height)), "box", kSolidPick, room,
                                              solid.id));
        for (const model::Niche& niche : room.niches)
            group.children.push_back(itemNode(model::nicheTitle(niche),
                                              sizeText(niche.w, niche.h), "niche", kNichePick, room, niche.id));
        roomNode.children.push_back(std::move(group));
    }
    if (!room.openings.empty()) {
        OutlineNode group = outlineGroup("Проёмы", "door");
        // The icon knows only door and window: an opening of another kind gets the window icon,
        // though openingLabel gives it the general word.
        for (const model::Opening& opening : room.openings)
            group.children.push_back(itemNode(openingLabel(opening), sizeText(opening.w, opening.h),
                                              opening.kind == model::OpeningKind::Door ? "door" : "window",
                                              kOpeningPick, room, opening.id));
        roomNode.children.push_back(std::move(group));
    }
}

// The order of these calls is the order of the groups in the tree, as each one appends to the end
// of the room's children.
void outlineItems(const model::Room& room, const model::Catalog& catalog, OutlineNode& roomNode)
{
    addObjects(room, catalog, roomNode);
    addShowerZones(room, roomNode);
    addLights(room, roomNode);
}

}  // namespace qor::desktop
