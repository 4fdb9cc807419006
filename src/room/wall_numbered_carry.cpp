// The room's lists numbered by wall or corner, carried through a wall map like the wall finishes:
// the skirting chosen for a wall ("skirting:" and the wall index) and the ceiling's corner heights.

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "geom/polygon.h"
#include "model/room.h"
#include "room/room_walls.h"
#include "room/wall_map.h"

namespace qor::model {
namespace {

// The key of a wall's skirting run, as the estimate's profile runs name it.
constexpr std::string_view kSkirting = "skirting:";

// The wall index of a skirting key; false for any other edge.
bool skirtingWall(std::string_view edge, int& wall)
{
    if (!edge.starts_with(kSkirting)) return false;
    const std::string_view digits = edge.substr(kSkirting.size());
    if (digits.empty() || digits.size() > 9) return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    std::from_chars(digits.data(), digits.data() + digits.size(), wall);
    return true;
}

}  // namespace

void Room::remapSkirting(const WallMap& map)
{
    // As with the finishes: a split wall gives its skirting to every part, and of several walls
    // merged into one the one sharing the longest stretch gives it.
    std::vector<EdgeProfile> remapped;
    std::vector<double> overlapOf;  // per remapped entry; -1 for an edge that is not a wall's
    for (const EdgeProfile& profile : profiles) {
        int wall = 0;
        if (!skirtingWall(profile.edge, wall)) {
            remapped.push_back(profile);
            overlapOf.push_back(-1.0);
            continue;
        }
        if (!map.hasPieces(wall)) continue;
        for (const WallPiece& piece : map.pieces[static_cast<std::size_t>(wall)]) {
            const std::string edge = std::string(kSkirting) + std::to_string(piece.newWall);
            const auto known = std::find_if(remapped.begin(), remapped.end(),
                                            [&edge](const EdgeProfile& p) { return p.edge == edge; });
            if (known == remapped.end()) {
                remapped.push_back({edge, profile.sku});
                overlapOf.push_back(piece.overlap);
                continue;
            }
            double& overlap = overlapOf[static_cast<std::size_t>(known - remapped.begin())];
            if (overlap >= piece.overlap) continue;
            known->sku = profile.sku;
            overlap = piece.overlap;
        }
    }
    profiles = std::move(remapped);
}

void Room::carryCornerHeights(const WallMap& map)
{
    const std::size_t n = contour.size();
    if (n == 0 || cornerHeights.size() != n) return;
    // The map counts corners counter-clockwise; the heights follow the contour as stored.
    const bool reversed = geom::signedArea(contour) < 0.0;
    const std::size_t m = map.newContour.size();
    std::vector<double> heights(m, -1.0);
    for (std::size_t k = 0; k < n && k < map.cornerMap.size(); ++k) {
        const int j = map.cornerMap[k];
        if (j >= 0 && static_cast<std::size_t>(j) < m) heights[static_cast<std::size_t>(j)] = cornerHeights[reversed ? n - 1 - k : k];
    }
    // A new corner gets the height the ceiling has there, so the ceiling stays where it was.
    const bool apply = hasCornerHeights();
    for (std::size_t j = 0; j < m; ++j)
        if (heights[j] < 0.0) heights[j] = apply ? baseCeilingHeightAt(*this, map.newContour[j]) : 0.0;
    cornerHeights = std::move(heights);
}

}  // namespace qor::model
