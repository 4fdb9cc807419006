// Tile, material and scheme brush clicks turned into tool calls.
#include "desktop/interact/brush_calls.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

using cmd::api::Call;
using nlohmann::json;

/// The faces a click covers: the zone, else the one face.
std::vector<std::string> facesOf(const BrushTarget& target)
{
    // The clicked face is not added to a zone, so the zone has to list it itself. The result is
    // never empty, which applySchemeBrush relies on when it reads the first face.
    return target.zone.empty() ? std::vector<std::string>{target.surfaceKey} : target.zone;
}

bool isSingleWall(const BrushTarget& target)
{
    // Gates the all-walls option: floors, other faces and zones never spread to the remaining
    // walls.
    return target.zone.empty() && target.surfaceKey.starts_with("wall:");
}

// Callers return this fresh value in place of the one they were filling, so a refusal carries no
// label, target or calls.
BrushCalls refusal(const std::string& message)
{
    BrushCalls out;
    out.message = message;
    return out;
}

/// Carries the clicked wall's finish to every wall and says so in the label.
void addAllWalls(BrushCalls& out, const model::Room& room, const BrushTarget& target)
{
    // Has to come after the calls that change the clicked wall, because that wall is the source of
    // the finish being carried over. Both callers append it last.
    out.calls.push_back(
        {"finish.applyToWalls",
         json{{"room", room.id}, {"from", target.surfaceKey}, {"all", true}, {"continueSeams", true}}});
    out.label += tr(" и все стены помещения");
}

// Reads only the face's own finish and takes the first filled slot: slots "", "a", "b" give "a". A
// face without a finish, or with empty slots alone, gives an empty string.
std::string ownTile(const model::Room& room, const std::string& key)
{
    const auto it = room.finishes.find(key);
    if (it == room.finishes.end()) return {};
    for (const std::string& sku : it->second.skuSlots)
        if (!sku.empty()) return sku;
    return {};
}

}  // namespace

// Checks the target, room and tile first, then builds calls for a region if one is set, otherwise
// for the faces. The all-walls option has no effect on a region or a zone.
BrushCalls applyTileBrush(const model::Project& project, const model::Catalog& catalog, const BrushTarget& target,
                          const std::string& skuId, bool allWalls)
{
    if (target.roomId.empty() || target.surfaceKey.empty()) return refusal(tr("Наведите на поверхность и щёлкните"));
    const model::Room* room = project.findRoom(target.roomId);
    if (!room) return refusal(tr("Помещение не найдено"));
    const model::Sku* sku = model::findSku(catalog, skuId);
    // The SKU must exist and be a tile; its name goes into the label below, so this check has to
    // come first.
    if (!sku || sku->kind != "tile") return refusal(tr("Выберите плитку в каталоге"));
    BrushCalls out;
    out.target = target.label;
    out.label = trArgs("Кисть «%1» → %2", sku->name, target.label);
    if (!target.regionId.empty()) {
        if (currentTileOf(*room, target) == skuId) return refusal(tr("На этой области уже лежит эта плитка"));
        out.calls.push_back({"region.edit", json{{"room", room->id},
                                                 {"surface", target.surfaceKey},
                                                 {"region", target.regionId},
                                                 {"sku", skuId}}});
        return out;
    }
    // With all walls requested, the clicked wall is laid again even if it already has the tile.
    // Skipping it would leave the call list empty, and the click would be refused before the other
    // walls were reached.
    const bool wholeRoom = allWalls && isSingleWall(target);
    for (const std::string& key : facesOf(target)) {
        // Faces that already carry the tile are left out: a zone of three with one already laid
        // gives two calls.
        if (!wholeRoom && ownTile(*room, key) == skuId) continue;
        out.calls.push_back({"surface.setTile", json{{"room", room->id}, {"surface", key}, {"sku", skuId}}});
    }
    // Reached with no calls only when each face was skipped, so the message can say the tile is
    // already there.
    if (out.calls.empty())
        return refusal(target.zone.empty() ? tr("На этой грани уже лежит эта плитка")
                                           : tr("На зоне уже лежит эта плитка"));
    if (wholeRoom) addAllWalls(out, *room, target);
    return out;
}

BrushCalls applyMaterialBrush(const model::Project& project, const BrushTarget& target,
                              const MaterialPayload& payload)
{
    // An empty target and an unknown room both end as null and share one message.
    const model::Room* room =
        target.roomId.empty() || target.surfaceKey.empty() ? nullptr : project.findRoom(target.roomId);
    if (!room) return refusal(tr("Наведите на изделие или поверхность и щёлкните"));
    BrushCalls out;
    out.target = target.label;
    out.label = trArgs("Кисть материала → %1", target.label);
    // Takes the arguments by value and adds the colour only when there is one, so a brush without
    // a colour sends no "color" key.
    const auto withColor = [&payload](json args) {
        if (!payload.color.empty()) args["color"] = payload.color;
        return args;
    };
    std::string objectId;
    // A product arrives as an object key in the surface field. It is handled before regions and
    // faces, since it is painted as a whole.
    if (parseObjectPayload(target.surfaceKey, &objectId)) {
        const json args{{"room", room->id}, {"object", objectId}, {"material", payload.material}};
        out.calls.push_back({"object.setMaterial", withColor(args)});
        return out;
    }
    if (!target.regionId.empty()) return refusal(tr("Область грани берёт только плитку — красьте грань целиком"));
    // Faces are not checked for the material they already have, so clicking again sends the same
    // calls.
    for (const std::string& key : facesOf(target))
        out.calls.push_back(
            {"surface.setMaterial", withColor({{"room", room->id}, {"surface", key}, {"material", payload.material}})});
    return out;
}

BrushCalls applySchemeBrush(const model::Project& project, const BrushTarget& target, const std::string& patternId,
                            bool allWalls)
{
    if (target.roomId.empty() || target.surfaceKey.empty()) return refusal(tr("Наведите на поверхность и щёлкните"));
    const model::Room* room = project.findRoom(target.roomId);
    if (!room) return refusal(tr("Помещение не найдено"));
    const layout::Pattern* pattern = layout::findPattern(patternId);
    if (!pattern) return refusal(trArgs("Схема «%1» не найдена — откройте её в окне «Своя раскладка»", patternId));
    const std::vector<std::string> faces = facesOf(target);
    // A library scheme needs a finish already on the face, and for a zone the first face is the
    // one looked at. A custom scheme passes without one.
    if (!pattern->custom && !room->finishes.contains(faces.front()))
        return refusal(tr("Сначала положите плитку — схема ляжет поверх неё"));
    // Applies to a single face or region; a zone is laid in full even if some of its faces already
    // have the scheme.
    if (target.zone.empty() && schemeAlreadyOn(*room, target, patternId))
        return refusal(target.regionId.empty() ? tr("На этой грани уже лежит эта схема")
                                               : tr("На этой области уже эта схема"));
    BrushCalls out;
    out.target = target.label;
    out.label = trArgs("Схема «%1» → %2", pattern->name, target.label);
    if (pattern->custom) {
        // The pattern travels as its file object, "id" included, so the project gets it defined. The
        // text is the program's own writing of a pattern in memory, a few levels deep whatever it
        // was read from, so the plain parser is safe with it.
        json object = json::parse(layout::customPatternText(*pattern), nullptr, false);
        // Goes first in the list, so the pattern is defined in the project before the later calls
        // refer to it by id.
        out.calls.push_back({"pattern.define", json{{"pattern", std::move(object)}}});
    }
    if (!target.regionId.empty()) {
        out.calls.push_back({"region.edit", json{{"room", room->id},
                                                 {"surface", target.surfaceKey},
                                                 {"region", target.regionId},
                                                 {"pattern", patternId}}});
        return out;
    }
    for (const std::string& key : faces)
        out.calls.push_back({"layout.setPattern", json{{"room", room->id}, {"surface", key}, {"pattern", patternId}}});
    if (allWalls && isSingleWall(target)) addAllWalls(out, *room, target);
    return out;
}

// A region is compared by its own pattern and not by that of the face around it. A face without a
// finish, or an unknown region id, gives false, so the caller goes on to make its calls.
bool schemeAlreadyOn(const model::Room& room, const BrushTarget& target, const std::string& patternId)
{
    const auto it = room.finishes.find(target.surfaceKey);
    if (it == room.finishes.end()) return false;
    if (target.regionId.empty()) return it->second.params.patternId == patternId;
    for (const model::Region& region : it->second.regions)
        if (region.id == target.regionId) return region.params.patternId == patternId;
    return false;
}

}  // namespace qor::desktop
