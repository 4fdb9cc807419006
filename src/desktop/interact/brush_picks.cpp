// What a brush target carries now: its tile, its custom scheme, what the eyedropper takes, and the
// tiles a project uses.
#include <algorithm>
#include <optional>

#include "desktop/interact/brush_payloads.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/face_list.h"
#include "surface/face_materials.h"

namespace qor::desktop {
namespace {

// Continued faces are followed this many times, the face itself included.
constexpr int kParentLookups = 4;

// Unfilled slots are passed over: {"", "A12"} gives "A12", and a list with no filled slot gives an
// empty string.
std::string firstTile(const std::vector<std::string>& slots)
{
    for (const std::string& sku : slots)
        if (!sku.empty()) return sku;
    return {};
}

/// The key of the face the continued face takes its layout from; empty when it continues none.
std::string parentKey(const std::vector<model::Surface>& faces, const std::string& key)
{
    // The loop runs to the end instead of stopping at the first match, so a later face with the
    // same key replaces the parent, even with an empty one when it has no link.
    std::string parent;
    bool found = false;
    for (const model::Surface& face : faces) {
        if (face.key != key) continue;
        // The last face with the key decides.
        found = true;
        parent = face.link ? face.link->sourceKey : std::string();
    }
    return found ? parent : std::string();
}

// Keeps the order of first appearance and drops duplicates, empty slots and articles the catalogue
// does not know. Once the list holds count entries, further calls change nothing, so callers can
// loop on without checking.
void addTile(std::vector<std::string>& tiles, const model::Catalog& catalog, const std::string& sku,
             std::size_t count)
{
    if (tiles.size() >= count || sku.empty() || !model::findSku(catalog, sku)) return;
    if (std::find(tiles.begin(), tiles.end(), sku) == tiles.end()) tiles.push_back(sku);
}

void addRoomTiles(std::vector<std::string>& tiles, const model::Catalog& catalog, const model::Room& room,
                  std::size_t count)
{
    // Within one finish the face's own slots come first, then its regions, then its insets. This
    // order decides which tiles still fit when count is small.
    for (const auto& [key, finish] : room.finishes) {
        for (const std::string& sku : finish.skuSlots) addTile(tiles, catalog, sku, count);
        for (const model::Region& region : finish.regions)
            for (const std::string& sku : region.skuSlots) addTile(tiles, catalog, sku, count);
        for (const model::Inset& inset : finish.insets) addTile(tiles, catalog, inset.sku, count);
    }
}

}  // namespace

// Looks for a finish under the face's key and, when there is none, climbs to the face it
// continues. The bounded loop covers the face and three parents, which also ends the walk if links
// form a circle.
std::string currentTileOf(const model::Room& room, const BrushTarget& target)
{
    if (target.roomId.empty() || target.surfaceKey.empty()) return {};
    // A zone of several faces is represented by its first face.
    std::string key = target.zone.empty() ? target.surfaceKey : target.zone.front();
    const bool askRegion = !target.regionId.empty();
    std::optional<std::vector<model::Surface>> faces;
    for (int step = 0; step < kParentLookups; ++step) {
        if (const auto it = room.finishes.find(key); it != room.finishes.end()) {
            // A region id that matches nothing falls through to the face's own tile. With a zone
            // the regions are not looked at.
            if (askRegion && target.zone.empty())
                for (const model::Region& region : it->second.regions)
                    if (region.id == target.regionId) return firstTile(region.skuSlots);
            // The first finish found ends the walk, even when its slots are empty. A painted face
            // therefore does not report its parent's tile.
            return firstTile(it->second.skuSlots);
        }
        if (askRegion) return {};
        // The room's faces are built only when the first lookup misses, and are then kept for the
        // later steps.
        if (!faces) faces = model::surfacesOf(room);
        key = parentKey(*faces, key);
        if (key.empty()) return {};
    }
    return {};
}

// Reads the finish stored for exactly this face; links to other faces are not followed, unlike in
// currentTileOf. Zones give an empty result.
std::string customPatternOf(const model::Room& room, const BrushTarget& target)
{
    if (target.roomId.empty() || target.surfaceKey.empty() || !target.zone.empty()) return {};
    const auto it = room.finishes.find(target.surfaceKey);
    if (it == room.finishes.end()) return {};
    std::string id = it->second.params.patternId;
    if (!target.regionId.empty()) {
        // Cleared first so that an unknown region id ends with no pattern instead of the face's
        // own.
        id.clear();
        for (const model::Region& region : it->second.regions)
            if (region.id == target.regionId) id = region.params.patternId;
    }
    const layout::Pattern* pattern = layout::findPattern(id);
    return pattern && pattern->custom ? id : std::string();
}

// Tries the sources from most to least specific: an object's finish, the face's material, a custom
// pattern, then the tile. The first that answers wins.
std::string eyedropperPick(const model::Room& room, const model::Catalog& catalog, const BrushTarget& target)
{
    std::string objectId;
    if (parseObjectPayload(target.surfaceKey, &objectId)) {
        for (const model::Object& object : room.objects)
            if (object.id == objectId) return materialPayload(object.finishMaterial, object.finishColor);
        // An object key without a matching object stops here, since it names no face for the later
        // steps.
        return {};
    }
    // Material is asked for a single whole face only; a region or a zone goes straight on to
    // pattern and tile.
    if (target.zone.empty() && target.regionId.empty()) {
        model::Surface face;
        face.key = target.surfaceKey;
        if (const auto material = model::faceMaterial(room, face, &catalog))
            return materialPayload(material->material, material->color);
    }
    if (std::string pattern = customPatternOf(room, target); !pattern.empty()) return patternPayload(pattern);
    return currentTileOf(room, target);
}

// Two passes put the named room's tiles ahead of the others under one shared limit: with count 5
// and four tiles in that room, the other rooms can add one. If no room has the id, the second pass
// covers them all.
std::vector<std::string> projectTiles(const model::Project& project, const model::Catalog& catalog,
                                      const std::string& roomId, std::size_t count)
{
    std::vector<std::string> tiles;
    for (const model::Room& room : project.rooms)
        if (room.id == roomId) addRoomTiles(tiles, catalog, room, count);
    for (const model::Room& room : project.rooms)
        if (room.id != roomId) addRoomTiles(tiles, catalog, room, count);
    return tiles;
}

}  // namespace qor::desktop
