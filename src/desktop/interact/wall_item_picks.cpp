// Clicks on walls turned into water outlet calls, and wall items dragged on an elevation.
#include "desktop/interact/wall_item_picks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "model/room.h"
#include "model/rounding.h"
#include "room/wall_fit.h"
#include "surface/room_layout.h"
#include "surface/water_outlets.h"

namespace qor::desktop {
namespace {

/// "wall:", the part that every wall key begins with.
std::string wallPrefix()
{
    // The key of wall 0 ends in its single digit, which is removed to leave the prefix.
    std::string key = model::wallKey(0);
    key.pop_back();
    return key;
}

/// The value limited to 0 … room, where room is taken as 0 when the item does not fit at all.
double keepWithin(double value, double room) { return std::clamp(value, 0.0, std::max(room, 0.0)); }

/// The size of a single outlet of the line; an unknown line is sized as cold water.
geom::Vec2 outletSize(const std::string& line)
{
    model::OutletLine parsed = model::OutletLine::Cold;
    model::parseOutlet(line, parsed);
    const model::WallItem item = model::fixtureOutlet("", parsed);
    return {item.rect[2], item.rect[3]};
}

}  // namespace

std::optional<int> leadingWallIndex(std::string_view key)
{
    const std::string prefix = wallPrefix();
    if (!key.starts_with(prefix)) return std::nullopt;
    const std::string_view rest = key.substr(prefix.size());
    // Checking the first character also keeps out a minus sign, which from_chars would accept.
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') return 0;
    int index = 0;
    // Parsing stops at the first character that is not a digit, so text after the index is
    // ignored; only a number too large for int fails here.
    if (std::from_chars(rest.data(), rest.data() + rest.size(), index).ec != std::errc{}) return std::nullopt;
    return index;
}

WallPick wallItemPick(const model::Room& room, const std::string& surfaceKey, geom::Vec2 point)
{
    if (surfaceKey.starts_with(wallPrefix())) {
        const std::optional<int> wall = leadingWallIndex(surfaceKey);
        // An index whose wall has no positive length yields an invalid pick.
        if (!wall || !(model::wallLength(room, *wall) > 0.0)) return {};
        // A click below the floor is raised to 0, because waterPlaceCall reads a negative y as a
        // pick without height.
        return {*wall, point.x, point.y > 0.0 ? point.y : 0.0, true};
    }
    const model::WallHit hit = model::nearestWallOf(room, point);
    if (hit.wall < 0) return {};
    return {hit.wall, hit.along, -1.0, true};
}

cmd::api::Call waterPlaceCall(const model::Room& room, const WallPick& pick, const std::string& fixture,
                              const std::string& line)
{
    // For a fixture x is its axis, so it is neither shifted by half a width nor limited to the
    // wall, and the line and the height are not used.
    if (!fixture.empty())
        return {"water.add", {{"room", room.id}, {"wall", pick.wall}, {"fixture", fixture}, {"x", std::round(pick.x)}}};
    const geom::Vec2 size = outletSize(line);
    nlohmann::json params{{"room", room.id}, {"wall", pick.wall}, {"kind", "water"}, {"line", line}};
    // The call takes the left edge while the pick is the centre. For an outlet 80 wide on a wall
    // of 2000, a pick at 1990 gives 1950, which is limited to 1920.
    params["x"] = std::round(keepWithin(pick.x - size.x / 2.0, model::wallLength(room, pick.wall) - size.x));
    // A pick from the plan sends no y at all.
    if (pick.y >= 0.0) params["y"] = std::round(keepWithin(pick.y - size.y / 2.0, room.height - size.y));
    return {"wallItem.add", std::move(params)};
}

geom::Vec2 wallItemDragTarget(const model::Room& room, const model::WallItem& item, geom::Vec2 offset, double step)
{
    const double w = item.rect[2];
    const double h = item.rect[3];
    const bool cabinet = item.kind == model::WallItemKind::BaseCabinet || item.kind == model::WallItemKind::WallCabinet;
    const geom::Vec2 anchorOffset = cabinet ? geom::Vec2{} : geom::Vec2{w / 2.0, h / 2.0};
    const geom::Vec2 anchor = geom::Vec2{item.rect[0], item.rect[1]} + anchorOffset + offset;
    // The anchor is rounded, not the corner: an item 100 wide at x 230 dragged by 33 has its
    // centre at 313, which a step of 50 takes to 300, so the corner lands on 250.
    const geom::Vec2 corner = geom::Vec2{model::roundToStep(anchor.x, step), model::roundToStep(anchor.y, step)} -
                              anchorOffset;
    // Limiting comes after rounding, so an item stopped by the wall's end or the ceiling may lie
    // off the step. An item larger than the wall goes to 0.
    return {keepWithin(corner.x, model::wallLength(room, item.wall) - w), keepWithin(corner.y, room.height - h)};
}

}  // namespace qor::desktop
