// The room's wall-bound items carried through a wall map: finishes, openings, niches, what stands
// against the walls and slopes follow their walls or are unhooked or removed with a message.

#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/ids.h"
#include "base/translation.h"
#include "model/room.h"
#include "room/surface_kinds.h"
#include "room/wall_map.h"

namespace qor::model {
namespace {

// The wall number shown to the user; 64-bit so that no stored index can overflow.
std::int64_t oneBased(int index) { return static_cast<std::int64_t>(index) + 1; }

// " «name»", or nothing for an item without a name.
void shiftPolygon(geom::Polygon& polygon, double shift)
{
    for (geom::Vec2& p : polygon) p.x += shift;
}

void shiftParams(layout::LayoutParams& params, double shift)
{
    params.origin.x += shift;
    if (params.anchor) params.anchor->point.x += shift;
}

// Moves a socket, switch or outlet to the new wall under its centre; one whose wall is gone stays.
void followCentre(WallItem& item, const WallMap& map)
{
    const WallPiece* piece = map.pieceAt(item.wall, item.rect[0] + item.rect[2] * 0.5);
    if (!piece) return;
    item.rect[0] += piece->shift;
    item.wall = piece->newWall;
}

// Moves one hand-placed opening or wall niche to the new wall under its centre.
template <typename Item>
bool followCentre(Item& item, const WallMap& map)
{
    const WallPiece* piece = map.pieceAt(item.wall, item.x + item.w * 0.5);
    if (!piece) {
        item.wall = -1;
        return false;
    }
    item.x += piece->shift;
    item.wall = piece->newWall;
    return true;
}

}  // namespace

bool parseWallKey(std::string_view key, std::string& prefix, int& index)
{
    constexpr std::string_view kWall = "wall:";
    std::size_t prefixLength = 0;
    if (!key.starts_with(kWall)) {
        const std::size_t at = key.rfind(":wall:");
        if (!key.starts_with("shower:") || at == std::string_view::npos) return false;
        prefixLength = at + 1;
    }
    const std::string_view digits = key.substr(prefixLength + kWall.size());
    if (digits.empty() || digits.size() > 9) return false;
    for (const char c : digits)
        if (c < '0' || c > '9') return false;
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    prefix = std::string(key.substr(0, prefixLength));
    index = value;
    return true;
}

void SurfaceFinish::shiftAlong(double shift)
{
    if (std::abs(shift) < 1e-9) return;
    shiftParams(params, shift);
    for (Region& r : regions) {
        shiftPolygon(r.polygon, shift);
        shiftParams(r.params, shift);
    }
    for (Inset& i : insets) shiftPolygon(i.polygon, shift);
    // The user's start point is a place on the face like the origin, so it keeps its place too.
    if (start) start->at.x += shift;
}

void Room::dropOrphans(const WallMap& map, const std::string& roomLabel, std::vector<std::string>& messages,
                       const Catalog* catalog)
{
    remapFinishes(map, roomLabel, messages);
    remapSkirting(map);
    carryCornerHeights(map);
    reanchorOpenings(map, roomLabel, messages);
    followWalls(map, catalog);
    remapSlopes(map, roomLabel, messages);
}

std::map<std::string, SurfaceFinish> remapWallFinishes(const std::map<std::string, SurfaceFinish>& finishes,
                                                       const WallMap& map, std::vector<int>* lost)
{
    // The overlap behind each new wall key decides which of several merged old walls gives the finish.
    std::map<std::string, SurfaceFinish> remapped;
    std::map<std::string, double> overlapOf;
    for (const auto& [key, finish] : finishes) {
        std::string prefix;
        int index = 0;
        if (!parseWallKey(key, prefix, index)) {
            remapped[key] = finish;
            continue;
        }
        if (!map.hasPieces(index)) {
            if (lost) lost->push_back(index);
            continue;
        }
        for (const WallPiece& piece : map.pieces[index]) {
            const std::string newKey = prefix + wallKey(piece.newWall);
            const auto known = overlapOf.find(newKey);
            if (known != overlapOf.end() && known->second >= piece.overlap) continue;
            SurfaceFinish moved = finish;
            moved.shiftAlong(piece.shift);
            remapped[newKey] = std::move(moved);
            overlapOf[newKey] = piece.overlap;
        }
    }
    return remapped;
}

void Room::remapFinishes(const WallMap& map, const std::string& roomLabel, std::vector<std::string>& messages)
{
    std::vector<int> lost;
    finishes = remapWallFinishes(finishes, map, &lost);
    for (const int index : lost)
        messages.push_back(trArgs("Помещение %1: стены %2 больше нет — её отделка снята", roomLabel, oneBased(index)));
}

void Room::reanchorOpenings(const WallMap& map, const std::string& roomLabel, std::vector<std::string>& messages)
{
    // Plan openings are placed by the plan synchronisation itself; niches in solids hang on no wall.
    for (Opening& o : openings) {
        if (!o.planOpening.empty() || followCentre(o, map)) continue;
        messages.push_back(trArgs("Помещение %1: проём%2 остался без стены — укажите стену заново", roomLabel,
                                  quotedName(o.name)));
    }
    for (Niche& n : niches) {
        if (!n.solid.empty() || followCentre(n, map)) continue;
        messages.push_back(trArgs("Помещение %1: ниша%2 осталась без стены — укажите стену заново", roomLabel,
                                  quotedName(n.name, tr("Ниша"))));
    }
    for (WallItem& item : wallItems) followCentre(item, map);
}

void Room::remapSlopes(const WallMap& map, const std::string& roomLabel, std::vector<std::string>& messages)
{
    std::vector<CeilingSlope> kept;
    for (CeilingSlope slope : slopes) {
        const WallPiece* piece = map.mainPiece(slope.wall);
        if (!piece) {
            messages.push_back(trArgs("Помещение %1: скос у стены %2 снят — стены больше нет", roomLabel,
                                      oneBased(slope.wall)));
            continue;
        }
        slope.wall = piece->newWall;
        kept.push_back(slope);
    }
    slopes = std::move(kept);
}

}  // namespace qor::model
