/*
 * Turns the current pick into the room wall or region it concerns, and into tool calls that edit a
 * region's layout. Walls are found by parsing the face key or by looking up the opening or niche
 * that the pick or key names. The pick's item id links the region steps: a point test on the laid
 * face writes it, and the lookups and edit calls read it. A lookup that finds nothing answers with
 * -1, null or an empty value, so callers must test the result before using it.
 */
#include "desktop/interact/selection_helpers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/ids.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/wall_map.h"
#include "surface/resolve_surface.h"

namespace qor::desktop {

namespace {

constexpr std::uint32_t kFace = 2;
constexpr std::uint32_t kRoomWall = 3;
constexpr std::uint32_t kOpening = 4;
constexpr std::uint32_t kPlanWall = 8;
constexpr std::uint32_t kNiche = 9;

// Drops the item id and the wall index, so the copy names the face alone.
Selection faceOf(const Selection& s) { return {kFace, s.roomId, s.surface, {}, -1}; }

// The wall of the last niche, then of the last opening, whose id is the key's item id.
int wallOfItemKey(const model::Room& room, const std::string& key)
{
    if (!key.starts_with("niche:") && !key.starts_with("reveal:")) return -1;
    const std::string id = keyItemId(key);
    int wall = -1;
    for (const model::Niche& n : room.niches)
        if (n.id == id) wall = n.wall;
    for (const model::Opening& o : room.openings)
        if (o.id == id) wall = o.wall;
    return wall;
}

}  // namespace

int wallIndexOfKey(const std::string& key)
{
    if (key.size() <= 4 || !key.starts_with("wall:")) return -1;
    const char* p = key.data() + 5;
    const char* end = key.data() + key.size();
    // The blanks std::isspace knows in the C locale, without asking the locale.
    while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    bool negative = false;
    // The sign is consumed by hand because std::from_chars takes a minus but no plus.
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Requiring a digit here rejects a second sign: in "wall:+-3" std::from_chars would otherwise
    // accept the "-3".
    if (p == end || *p < '0' || *p > '9') return -1;
    long long value = 0;
    const auto [stop, ec] = std::from_chars(p, end, value);
    if (ec != std::errc{}) return -1;
    if (negative) value = -value;
    // The wider type makes this check possible: 2147483648 parses but gives -1. A negative number
    // in range is returned as it is, so "wall:-2" gives -2 and callers must test for below zero,
    // not for -1 alone.
    if (value < INT32_MIN || value > INT32_MAX) return -1;
    return static_cast<int>(value);
}

std::string keyItemId(const std::string& key)
{
    const std::size_t first = key.find(':');
    if (first == std::string::npos) return {};
    const std::size_t second = key.find(':', first + 1);
    // "solid:b1:side:2" gives "b1", and "niche:n4" without a second colon gives "n4".
    return key.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

int Selection::wallIndex(const model::Room& room) const
{
    if (roomId != room.id) return -1;
    int wall = -1;
    if (kind == kFace) {
        // A wall key carries its index itself; niche and reveal keys need the room's lists to
        // reach their wall.
        wall = wallIndexOfKey(surface);
        if (wall < 0) wall = wallOfItemKey(room, surface);
    } else if (kind == kRoomWall || kind == kPlanWall) {
        wall = index;
    } else if (kind == kOpening) {
        const model::Opening* opening = room.findOpening(itemId);
        wall = opening ? opening->wall : -1;
    } else if (kind == kNiche) {
        for (const model::Niche& n : room.niches)
            if (n.id == itemId) wall = n.wall;
    }
    // An index can outlive the contour it was taken from, so it is checked against the present
    // one: four points allow 0 to 3.
    return wall >= 0 && wall < static_cast<int>(room.contour.size()) ? wall : -1;
}

const model::Region* selectedRegion(const model::Room& room, const Selection& selection)
{
    if (selection.kind != kFace || selection.itemId.empty() || selection.roomId != room.id) return nullptr;
    const auto finish = room.finishes.find(selection.surface);
    if (finish == room.finishes.end()) return nullptr;
    for (const model::Region& region : finish->second.regions)
        if (region.id == selection.itemId) return &region;
    // A returned region points into the room's finishes, so it must not be kept across a change to
    // them.
    return nullptr;
}

bool regionHasTile(const model::Region& region)
{
    for (const std::string& sku : region.skuSlots)
        if (!sku.empty()) return true;
    return false;
}

std::optional<layout::LayoutParams> regionLayoutOf(const model::ResolvedSurface& face, const std::string& regionId)
{
    // Regions and their laid parameters are matched by position, and the shorter list sets the
    // limit.
    const std::size_t n = std::min(face.finish.regions.size(), face.regionParams.size());
    for (std::size_t i = 0; i < n; ++i)
        if (face.finish.regions[i].id == regionId) return face.regionParams[i];
    return std::nullopt;
}

std::string regionAt(const model::ResolvedSurface& face, geom::Vec2 point)
{
    if (face.inherited) return {};
    for (const layout::RegionLayout& entry : face.layout.regions)
        for (const geom::Shape& area : entry.area) {
            if (!geom::contains(area.outer, point)) continue;
            bool inHole = false;
            for (const geom::Polygon& hole : area.holes) inHole = inHole || geom::contains(hole, point);
            // A point in a hole does not end the search, since another area may fill that hole.
            if (!inHole) return entry.id;
        }
    return {};
}

Selection withRegionAt(const Selection& selection, const model::ResolvedSurface* face, geom::Vec2 point)
{
    // The resolved face must be the picked one, or the point would be read in another face's
    // coordinates.
    if (selection.kind != kFace || !face || face->surface.key != selection.surface) return selection;
    Selection out = faceOf(selection);
    // Off every region the id becomes empty, which turns a region pick back into a pick of the
    // face.
    out.itemId = regionAt(*face, point);
    return out;
}

cmd::api::Call regionAngleCall(const Selection& selection, double angle)
{
    // The inner remainder may be negative, so a full turn is added and reduced again to reach 0 up
    // to 360. Thus -90 becomes 270 and then -90 below, 190 becomes -170, and 540 becomes 180 and
    // stays.
    double a = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
    if (a > 180.0) a -= 360.0;
    return surfaceCall(faceOf(selection), "region.edit", {{"region", selection.itemId}, {"angle", a}});
}

cmd::api::Call regionOriginCall(const model::ResolvedSurface& face, const Selection& selection, double dx, double dy)
{
    const std::optional<layout::LayoutParams> laid = regionLayoutOf(face, selection.itemId);
    // A region without laid parameters is moved from (0, 0).
    const geom::Vec2 o = laid ? laid->origin : geom::Vec2{};
    // The call sends the new absolute origin, not the shift: 12.34 moved by 0.03 is 12.37, sent as
    // 12.4.
    const nlohmann::json origin = {std::round((o.x + dx) * 10.0) / 10.0, std::round((o.y + dy) * 10.0) / 10.0};
    return surfaceCall(faceOf(selection), "region.edit", {{"region", selection.itemId}, {"origin", origin}});
}

}  // namespace qor::desktop
