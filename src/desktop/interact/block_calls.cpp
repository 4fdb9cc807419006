// Block presets, the calls that create a block, the inside frame of a room wall and the elevation
// rectangle tool.
#include "desktop/interact/block_calls.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "model/room.h"
#include "room/wall_fit.h"

namespace qor::desktop {

using geom::Vec2;

// Holds no state: block presets, the two call builders and the wall helpers are plain functions
// that the drawing tools combine. A tool starts from a block template, works out a footprint or a
// span on a wall, and passes both to a builder that writes the JSON parameters. The rectangle tool
// does all of this in one step, from wall frame to finished call.
BlockTemplate blockPreset(const std::string& kind)
{
    struct Preset {
        const char* kind;
        double height, elevation, depth;
    };
    static constexpr Preset kPresets[] = {
        {"countertop", 40, 850, 600}, {"shelf", 30, 1200, 250}, {"bathScreen", 1500, 0, 20},
        {"step", 150, 0, 400},        {"podium", 200, 0, 600},  {"box", 1200, 0, 600},
    };
    for (const Preset& p : kPresets)
        if (kind == p.kind) return {p.kind, p.height, p.elevation, p.depth, {}};
    return {"installation", 1200, 0, 200, {}};
}

cmd::api::Call solidAddCall(const std::string& roomId, const geom::Polygon& polygon, const BlockTemplate& block)
{
    // An explicit array, so an empty polygon is sent as [] and not null. Each point becomes an
    // inner pair, such as [[0,0],[600,0],[600,400]].
    nlohmann::json points = nlohmann::json::array();
    for (const Vec2& p : polygon) points.push_back({p.x, p.y});
    nlohmann::json params{{"room", roomId}, {"polygon", points}, {"kind", block.kind}, {"height", block.height}};
    if (block.elevation > 0) params["elevation"] = block.elevation;
    if (!block.name.empty()) params["name"] = block.name;
    return {"solid.add", params};
}

cmd::api::Call solidAddOnWallCall(const std::string& roomId, int wall, double start, double end, double depth,
                                  double bottom, double height, const BlockTemplate& block)
{
    // The span is sent as a start and a width: start 500 and end 1700 give x 500 and w 1200, so
    // callers must pass start ≤ end. Of the template only the kind and name are read here; depth,
    // bottom and height come from the arguments.
    nlohmann::json params{{"room", roomId}, {"wall", wall},   {"x", start},        {"w", end - start},
                          {"depth", depth}, {"h", height},    {"kind", block.kind}};
    if (bottom > 0) params["y"] = bottom;
    if (!block.name.empty()) params["name"] = block.name;
    return {"solid.addOnWall", params};
}

WallFrame wallFrameInside(const model::Room& room, int wall)
{
    const model::WallFrame frame = model::wallFrameOf(room, wall);
    return {frame, frame.valid ? wall : -1};
}

DraftStep rectangleTool(const model::Room& room, int wall, Vec2 corner, Vec2 opposite, const BlockTemplate& block)
{
    const WallFrame frame = wallFrameInside(room, wall);
    if (!frame.valid) return {false, std::nullopt, tr("Нет такой стены")};
    // Taking the minimum first gives 0 even for a negative upper limit, where std::clamp would be
    // undefined.
    const auto limit = [](double v, double hi) { return std::max(0.0, std::min(v, hi)); };
    // The corners may come in any order. On a wall 3000 long in a room 2700 high, (3200, 900) and
    // (2400, 100) give left 2400, right 3000, bottom 100 and top 900.
    const double left = limit(std::min(corner.x, opposite.x), frame.length);
    const double right = limit(std::max(corner.x, opposite.x), frame.length);
    const double bottom = limit(std::min(corner.y, opposite.y), room.height);
    const double top = limit(std::max(corner.y, opposite.y), room.height);
    // Measured after limiting, so a drag wholly past the end of the wall counts as zero wide.
    if (right - left < cmd::api::kSmallestSide || top - bottom < cmd::api::kSmallestSide)
        return {false, std::nullopt, tr("Слишком маленький прямоугольник — протяните мышью")};
    return {true, solidAddOnWallCall(room.id, wall, left, right, block.depth, bottom, top - bottom, block), {}};
}

Vec2 unitDir(Vec2 v)
{
    const double len = geom::length(v);
    return len > 1e-12 ? Vec2{v.x / len, v.y / len} : Vec2{1, 0};
}

}  // namespace qor::desktop
