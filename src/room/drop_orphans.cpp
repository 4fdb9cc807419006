// The room's wall-bound items carried through a wall map: finishes, openings, niches, objects and
// slopes follow their walls or are unhooked or removed with a message.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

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

// Origin and unit direction of wall i of a contour in wall coordinates (from point i + 1 toward
// point i); false for a bad index or a wall under 1e-9 mm.
bool wallFrame(const geom::Polygon& contour, int i, geom::Vec2& origin, geom::Vec2& direction)
{
    const std::size_t n = contour.size();
    if (i < 0 || static_cast<std::size_t>(i) >= n) return false;
    origin = contour[(i + 1) % n];
    const geom::Vec2 v = contour[i] - origin;
    const double length = std::hypot(v.x, v.y);
    if (length < 1e-9) return false;
    direction = v * (1.0 / length);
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
}

void Room::dropOrphans(const WallMap& map, const std::string& roomLabel, std::vector<std::string>& messages)
{
    remapFinishes(map, roomLabel, messages);
    reanchorOpenings(map, roomLabel, messages);
    for (Object& o : objects) o.followWall(map);
    remapSlopes(map, roomLabel, messages);
}

void Room::remapFinishes(const WallMap& map, const std::string& roomLabel, std::vector<std::string>& messages)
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
            messages.push_back(trArgs("Помещение %1: стены %2 больше нет — её отделка снята", roomLabel,
                                      oneBased(index)));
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
    finishes = std::move(remapped);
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
                                  quotedName(n.name)));
    }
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

void Object::followWall(const WallMap& map)
{
    if (!map.hasPieces(wall)) {
        wall = -1;
        return;
    }
    // An infinite position is near no piece: the object then stands free where it is.
    const geom::Vec2 at{pos[0], pos[1]};
    const WallPiece* found = map.pieceAt(wall, map.oldWallPosition(wall, at));
    if (!found) {
        wall = -1;
        return;
    }
    const WallPiece& piece = *found;
    const int oldWall = wall;
    wall = piece.newWall;

    // Carry the position: same distance into the room, same place along the wall plus the shift.
    geom::Vec2 o, d, o2, e;
    if (map.oldContour.size() < 3 || !wallFrame(map.oldContour, oldWall, o, d) ||
        !wallFrame(map.newContour, piece.newWall, o2, e))
        return;
    // The same frame without a shift gives the position itself; working it out would round it off
    // on a slanted wall, so the object would creep and its room change on every plan edit.
    if (o == o2 && d == e && piece.shift == 0.0) return;
    const double along = geom::dot(at - o, d) + piece.shift;
    const double inward = geom::dot(at - o, geom::Vec2{d.y, -d.x});
    const geom::Vec2 moved = o2 + along * e + inward * geom::Vec2{e.y, -e.x};
    pos[0] = moved.x;
    pos[1] = moved.y;
    const double turn = std::atan2(e.y, e.x) - std::atan2(d.y, d.x);
    if (std::abs(turn) >= 1e-9) rot += turn * 180.0 / std::numbers::pi;
}

}  // namespace qor::model
