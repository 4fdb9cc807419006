// The room's wall-bound items carried through a wall map: finishes, openings, niches, what stands
// against the walls and slopes follow their walls or are unhooked or removed with a message.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/surface_kinds.h"
#include "room/wall_map.h"

namespace qor::model {
namespace {

// The wall number shown to the user; 64-bit so that no stored index can overflow.
std::int64_t oneBased(int index) { return static_cast<std::int64_t>(index) + 1; }

void shiftPolygon(geom::Polygon& polygon, double shift)
{
    for (geom::Vec2& p : polygon) p.x += shift;
}

void shiftParams(layout::LayoutParams& params, double shift)
{
    params.origin.x += shift;
    if (params.anchor) params.anchor->point.x += shift;
}

// Moves one thing hung on a wall by its span along it (a hand-placed opening, a wall niche, a
// socket, switch, outlet or cabinet) to the new wall under the span's centre. One whose wall is gone
// is unhooked: its wall becomes -1 and the rest of it stays; false then.
bool followCentre(int& wall, double& x, double w, const WallMap& map)
{
    const WallPiece* piece = map.pieceAt(wall, x + w * 0.5);
    if (!piece) {
        wall = -1;
        return false;
    }
    x += piece->shift;
    wall = piece->newWall;
    return true;
}

std::string unhookedText(const Opening& o, const std::string& roomLabel)
{
    return trArgs("Помещение %1: проём%2 остался без стены — укажите стену заново", roomLabel, quotedName(o.name));
}

std::string unhookedText(const Niche& n, const std::string& roomLabel)
{
    return trArgs("Помещение %1: ниша%2 осталась без стены — укажите стену заново", roomLabel,
                  quotedName(n.name, tr("Ниша")));
}

std::string unhookedText(const WallItem& item, const std::string& roomLabel)
{
    if (item.name.empty())
        return trArgs("Помещение %1: элемент на стене остался без стены — укажите стену заново", roomLabel);
    return trArgs("Помещение %1: «%2» без стены — укажите стену заново", roomLabel, item.name);
}

// An outline laid across the whole face of a wall, as a border is, reaches both ends of the face
// after the wall changes its length: its points at either end go with that end, the others keep the
// shift the rest of the finish takes. `shifted` is `old` moved by the shift.
void keepAcrossFace(const geom::Polygon& old, geom::Polygon& shifted, double oldLength, double newLength)
{
    if (old.size() != shifted.size() || old.empty()) return;
    const geom::Box box = geom::bounds(old);
    for (std::size_t k = 0; k < old.size(); ++k) {
        if (old[k].x <= box.minX)
            shifted[k].x = old[k].x;
        else if (old[k].x >= box.maxX)
            shifted[k].x = old[k].x - oldLength + newLength;
    }
}

// The regions of a wall's finish laid across its face reach both ends of the new one; a region of a
// file older than that record is decided once, here, from where it stood. Insets keep no such record:
// one reaching both ends goes with them.
void keepBandsAcrossFace(const SurfaceFinish& old, SurfaceFinish& moved, const WallMap& map, int oldWall,
                         const WallPiece& piece)
{
    const double oldLength = contourWallFrame(map.oldContour, oldWall).length;
    const double newLength = contourWallFrame(map.newContour, piece.newWall).length;
    for (std::size_t k = 0; k < old.regions.size() && k < moved.regions.size(); ++k) {
        const Region& was = old.regions[k];
        Region& region = moved.regions[k];
        region.acrossFace = was.acrossFace >= 0 ? was.acrossFace : reachesFaceEnds(was.polygon, 0.0, oldLength) ? 1 : 0;
        if (region.acrossFace == 1) keepAcrossFace(was.polygon, region.polygon, oldLength, newLength);
    }
    for (std::size_t k = 0; k < old.insets.size() && k < moved.insets.size(); ++k)
        if (reachesFaceEnds(old.insets[k].polygon, 0.0, oldLength))
            keepAcrossFace(old.insets[k].polygon, moved.insets[k].polygon, oldLength, newLength);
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
            if (prefix.empty()) keepBandsAcrossFace(finish, moved, map, index, piece);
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
    // What hangs on a wall by its span goes with the wall under its centre, or is unhooked, alike.
    for (Opening& o : openings)
        if (o.planOpening.empty() && !followCentre(o.wall, o.x, o.w, map))
            messages.push_back(unhookedText(o, roomLabel));
    for (Niche& n : niches)
        if (n.solid.empty() && !followCentre(n.wall, n.x, n.w, map)) messages.push_back(unhookedText(n, roomLabel));
    for (WallItem& item : wallItems)
        if (!followCentre(item.wall, item.rect[0], item.rect[2], map))
            messages.push_back(unhookedText(item, roomLabel));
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
