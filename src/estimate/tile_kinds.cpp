// Field tiles of a collection and the picks for floors, walls and one accent wall. The rules read
// only the catalogue's article data, so the same collection always gives the same picks.

#include "estimate/tile_kinds.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "base/ids.h"
#include "model/catalog.h"
#include "model/room.h"
#include "model/sku.h"
#include "model/surface_finish.h"
#include "surface/face_list.h"
#include "surface/finish_base.h"

namespace qor::model {
namespace {

// Name stems of decor, border, mosaic, skirting and step articles, as makers write them in several
// languages.
constexpr std::array<std::string_view, 9> kNotFieldStems{"decor",  "dec.",    "listel",  "border", "mosaic",
                                                         "mosaico", "rodap", "peldaño", "zocalo"};

// Only ASCII letters are lowered: catalogue names mix scripts, and the stems are matched byte for byte.
std::string asciiLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool hasNotFieldStem(const std::string& name)
{
    const std::string lower = asciiLower(name);
    return std::any_of(kNotFieldStems.begin(), kNotFieldStems.end(),
                       [&](std::string_view stem) { return lower.find(stem) != std::string::npos; });
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Higher score first, then the larger tile, then the smaller id.
template <typename Score>
bool ranksBefore(const Sku& a, const Sku& b, Score score)
{
    if (score(a) != score(b)) return score(a) > score(b);
    if (tileArea(a) != tileArea(b)) return tileArea(a) > tileArea(b);
    return a.id < b.id;
}

std::vector<const Sku*> fieldTilesOf(const Catalog& catalog, const std::string& manufacturer,
                                     const std::string& collection)
{
    std::vector<const Sku*> out;
    for (const auto& [id, sku] : catalog.skus)
        if (sku.collection == collection && (manufacturer.empty() || sku.manufacturer == manufacturer) &&
            isFieldTile(sku))
            out.push_back(&sku);
    return out;
}

bool isWet(const Room& room) { return room.type == RoomKind::Bath || room.type == RoomKind::Wc; }

}  // namespace

bool isFieldTile(const Sku& sku)
{
    if (sku.kind != "tile" || !(sku.size[0] > 0.0) || !(sku.size[1] > 0.0)) return false;
    if (!decorKindOf(sku).empty() || sku.material == "mosaic") return false;
    return !hasNotFieldStem(sku.name);
}

int floorScore(const Sku& sku)
{
    int score = 0;
    if (sku.material == "porcelain" || sku.material == "stone" || sku.material == "clinker") score += 4;
    if (contains(sku.category, "porcelain")) score += 4;
    if (sku.finish == "matte" || sku.finish == "structured") score += 2;
    if (sku.finish == "polished") score -= 1;
    return score;
}

int wallScore(const Sku& sku) { return sku.material == "ceramic" || contains(sku.category, "ceramic") ? 4 : 0; }

double tileArea(const Sku& sku) { return sku.size[0] * sku.size[1]; }

CollectionTiles collectionTiles(const Catalog& catalog, const std::string& manufacturer, const std::string& collection)
{
    std::vector<const Sku*> candidates = fieldTilesOf(catalog, manufacturer, collection);
    if (candidates.empty()) return {};
    CollectionTiles picks;
    const Sku* floor = candidates.front();
    for (const Sku* sku : candidates)
        if (ranksBefore(*sku, *floor, floorScore)) floor = sku;
    picks.floor = floor->id;

    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Sku* a, const Sku* b) { return ranksBefore(*a, *b, wallScore); });
    const Sku* wall = candidates.front();
    picks.wall = wall->id;
    for (const Sku* sku : candidates)
        if (sku->name != wall->name && sku->id != picks.floor) {
            picks.accent = sku->id;
            break;
        }
    return picks;
}

int applyCollectionTiles(Room& room, const CollectionTiles& picks)
{
    if (picks.floor.empty() && picks.wall.empty()) return 0;
    const bool wet = isWet(room);
    const std::string& w = picks.wall.empty() ? picks.floor : picks.wall;
    const std::string& f = picks.floor.empty() ? w : picks.floor;
    const int accentWall = busiestWall(room);
    const std::string accentKey = accentWall >= 0 ? wallKey(accentWall) : std::string();

    int count = 0;
    for (const Surface& face : surfacesOf(room)) {
        const bool isFloor = face.kind == SurfaceKind::Floor;
        // A face without a finish yet is tiled only where the room kind calls for tiles.
        const bool hasFinish = room.finishes.contains(face.key);
        if (!hasFinish && !isFloor && !(face.kind == SurfaceKind::Wall && wet)) continue;
        const bool accent = !picks.accent.empty() && !accentKey.empty() && face.key == accentKey;
        setFinishTile(room.finishes[face.key], accent ? picks.accent : isFloor ? f : w);
        ++count;
    }
    return count;
}

void setFinishTile(SurfaceFinish& finish, const std::string& skuId)
{
    if (finish.skuSlots.empty())
        finish.skuSlots = {skuId};
    else
        std::fill(finish.skuSlots.begin(), finish.skuSlots.end(), skuId);
    finish.material.clear();
    finish.base = FinishBase::Tile;
}

int busiestWall(const Room& room)
{
    std::map<int, int> counts;
    for (const Object& object : room.objects)
        if (object.wall >= 0) ++counts[object.wall];
    int best = -1;
    int bestCount = 0;
    // Ascending indices with a strict comparison keep the smallest index on a tie.
    for (const auto& [wall, count] : counts)
        if (count > bestCount) {
            best = wall;
            bestCount = count;
        }
    return best;
}

}  // namespace qor::model
