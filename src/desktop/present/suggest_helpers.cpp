// The small decisions the suggestion rules share: what stands along the room's walls, which side of
// a footprint is open, what stays inside the room, which tile to offer, and how numbers and point
// lists are written.

#include <charconv>
#include <cmath>
#include <limits>

#include "desktop/present/suggest_rules.h"
#include "estimate/material_library.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/finish_base.h"

namespace qor::desktop {
namespace {

constexpr double kAlongContour = 20.0;
constexpr double kInsideRoom = 1.5;

// Decorated tiles drop out through decorKindOf, and both sides must reach 250 mm: 300 × 600
// passes, 200 × 600 does not.
bool eligibleTile(const model::Sku& sku)
{
    return sku.kind == "tile" && model::decorKindOf(sku).empty() && sku.shape == "rect" && sku.size[0] >= 250.0 &&
           sku.size[1] >= 250.0;
}

}  // namespace

bool nearContour(const model::Room& room, geom::Vec2 p, double tolerance)
{
    const geom::Polygon& c = room.contour;
    // The modulo joins the last point back to the first; an empty contour skips the loop and gives
    // false.
    for (std::size_t i = 0; i < c.size(); ++i)
        if (tolerance >= segmentDistance(p, c[i], c[(i + 1) % c.size()])) return true;
    return false;
}

bool segmentAlongContour(const model::Room& room, geom::Vec2 a, geom::Vec2 b)
{
    // The middle is tested because a segment cutting across a corner has both ends on walls: from
    // (0, 1000) to (1000, 0) at a corner in (0, 0), the middle (500, 500) is 500 mm from either
    // wall.
    return nearContour(room, a, kAlongContour) && nearContour(room, b, kAlongContour) &&
           nearContour(room, 0.5 * (a + b), kAlongContour);
}

bool hasEdgeAlongContour(const model::Room& room, const geom::Polygon& polygon)
{
    for (std::size_t i = 0; i < polygon.size(); ++i)
        if (segmentAlongContour(room, polygon[i], polygon[(i + 1) % polygon.size()])) return true;
    return false;
}

std::optional<OpenSide> openSide(const model::Room& room, const geom::Polygon& polygon)
{
    // Counter-clockwise order puts the interior on the left of an edge, so the right-hand normal
    // below points outward: a bottom edge from (0, 0) to (1000, 0) gives (0, -1).
    const geom::Polygon p = geom::ccw(polygon);
    std::optional<OpenSide> best;
    double bestLength = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const geom::Vec2 a = p[i], b = p[(i + 1) % p.size()];
        const double length = geom::length(b - a);
        // As bestLength starts at 0, zero-length edges are dropped here, before the division by
        // length.
        if (!(length > bestLength) || segmentAlongContour(room, a, b)) continue;
        best = OpenSide{a, b, {(b.y - a.y) / length, -(b.x - a.x) / length}};
        bestLength = length;
    }
    return best;
}

bool insideRoom(const model::Room& room, const geom::Polygon& polygon)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    for (geom::Vec2 p : polygon)
        if (!geom::contains(contour, p) && !nearContour(room, p, kInsideRoom)) return false;
    return true;
}

bool hasFinishPrefix(const model::Room& room, const std::string& prefix)
{
    // Keys beginning with the prefix follow it directly in key order.
    const auto it = room.finishes.lower_bound(prefix);
    return it != room.finishes.end() && it->first.starts_with(prefix);
}

bool catalogHasMaterial(const SuggestContext& context, const std::string& material)
{
    return context.catalog && model::findMaterial(*context.catalog, material);
}

std::string roomTileSku(const model::Room& room, const model::Catalog& catalog, bool floor)
{
    // Finishes whose first slot is empty are passed over. The result is empty when the catalogue
    // has no eligible tile either, so callers must test it before use.
    const char* prefix = floor ? "floor" : "wall:";
    for (const auto& [key, finish] : room.finishes)
        if (key.starts_with(prefix) && !finish.skuSlots.empty() && !finish.skuSlots.front().empty())
            return finish.skuSlots.front();
    return pickCatalogTile(catalog, floor);
}

std::string pickCatalogTile(const model::Catalog& catalog, bool floor)
{
    const char* word = floor ? "Пол" : "Стена";
    std::string best;
    // Starting below 0 lets a tile without the preferred word win when nothing better exists. The
    // strict comparison keeps the earliest of equals: scores 0, 10, 10 pick the second tile.
    int bestScore = -1;
    for (const auto& [id, sku] : catalog.skus) {
        if (!eligibleTile(sku)) continue;
        const int score = sku.name.starts_with(word) ? 10 : 0;
        if (score > bestScore) {
            best = id;
            bestScore = score;
        }
    }
    return best;
}

nlohmann::json pointListJson(const geom::Polygon& points)
{
    // Created as an array so that an empty polygon gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (geom::Vec2 p : points) list.push_back({p.x, p.y});
    return list;
}

std::string wholeMm(double value)
{
    // Room for every finite double written without exponent: its digits, a sign and no decimals.
    std::string text(std::numeric_limits<double>::max_exponent10 + 8, '\0');
    // Rounds instead of truncating, so 49.6 becomes "50", and ignores the locale, so no grouping
    // marks enter the text.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 0).ptr;
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

}  // namespace qor::desktop
