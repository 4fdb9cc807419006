// Cut-piece numbers: the label point is searched on a 16 × 16 grid over the piece's largest part,
// scored by its clearance from the part's edges, so that an L-shaped piece or one cut around a pipe
// gets its number inside the material.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "estimate/estimate_model.h"
#include "geom/polygon.h"
#include "layout/layout_result.h"
#include "model/room.h"
#include "sheet/cut_numbers.h"
#include "sheet/stroke_font.h"
#include "sheet/text_clearance.h"
#include "surface/resolve_surface.h"

namespace qor::sheet {
namespace {

// Chooses the place and size of each cut piece's number, then either writes it or reports the box
// it takes. Both uses go through pieceLabel, so they agree as long as they get the same map and
// the same face. The search runs in face mm and only its result is mapped to the sheet. A piece is
// tied to its laid tile by bounding box alone, and without a match the box middle serves. Callers
// must drop pieces without a box first, since pieceLabel does not test for them. kGrid squared,
// 256, is the number of points tried on a part.
constexpr int kGrid = 16;

// A box with minX above maxX means that the piece has none; a box of zero width still counts.
bool hasBox(const model::CutPiece& piece) { return piece.bounds.minX <= piece.bounds.maxX; }

bool sameBox(const geom::Box& a, const geom::Box& b)
{
    // Each side is compared by itself: 100.00 and 100.04 agree, 100.00 and 100.06 do not.
    return std::abs(a.minX - b.minX) < 0.05 && std::abs(a.minY - b.minY) < 0.05 && std::abs(a.maxX - b.maxX) < 0.05 &&
           std::abs(a.maxY - b.maxY) < 0.05;
}

// The main layout is searched before the regions and the first match wins. The pointer leads into
// face, so it lasts only as long as that layout stays unchanged.
const layout::LaidTile* matchingTile(const model::ResolvedSurface& face, const geom::Box& box)
{
    auto match = [&](const std::vector<layout::LaidTile>& pieces) -> const layout::LaidTile* {
        for (const layout::LaidTile& t : pieces)
            if (!t.whole && !t.parts.empty() && sameBox(t.bounds, box)) return &t;
        return nullptr;
    };
    if (const layout::LaidTile* t = match(face.layout.main.pieces)) return t;
    for (const layout::RegionLayout& region : face.layout.regions)
        if (const layout::LaidTile* t = match(region.result.pieces)) return t;
    return nullptr;
}

double ringDistance(const geom::Polygon& ring, geom::Vec2 p)
{
    double d = 1e300;
    // The modulo joins the last corner to the first, so the closing edge counts too. An empty ring
    // leaves the distance at 1e300.
    for (std::size_t i = 0; i < ring.size(); ++i) d = std::min(d, geom::segmentDistance(p, ring[i], ring[(i + 1) % ring.size()]));
    return d;
}

// A point of a piece and how far it lies from the piece's edges, in face mm.
struct Spot {
    geom::Vec2 point;
    double clearance = 0.0;
};

// The grid point of the shape with the best clearance, slightly preferring points near c.
Spot clearestPoint(const geom::Shape& shape, geom::Vec2 c)
{
    const geom::Box b = geom::bounds(shape.outer);
    const double w = b.maxX - b.minX;
    const double h = b.maxY - b.minY;
    // If no grid point falls inside the material, as can happen with a thin slanted sliver, the
    // box middle is returned with clearance 0.
    Spot best{c, 0.0};
    double bestScore = -1;
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            // Samples sit in the middle of the grid's cells, off the box's edges: a width of 160
            // is tried at 5, 15 and so on up to 155.
            const geom::Vec2 p{b.minX + (i + 0.5) * w / kGrid, b.minY + (j + 0.5) * h / kGrid};
            if (!geom::contains(shape.outer, p)) continue;
            if (std::any_of(shape.holes.begin(), shape.holes.end(), [&](const geom::Polygon& hole) { return geom::contains(hole, p); }))
                continue;
            double d = ringDistance(shape.outer, p);
            for (const geom::Polygon& hole : shape.holes) d = std::min(d, ringDistance(hole, p));
            // Nearness mostly settles near ties: at 20 mm clearance, points 50 and 10 mm from c
            // score 19.95 and 19.99, so the nearer wins.
            const double score = d - 0.001 * geom::distance(p, c);
            if (score > bestScore) {
                bestScore = score;
                // The true clearance is kept, not the score, because labelSpot builds the home
                // square from it.
                best = {p, d};
            }
        }
    }
    return best;
}

// The number's point, and the part of the piece about it that a leader may start from: the square
// inside the point's clearance, or the whole box of a piece drawn as its box.
struct LabelSpot {
    geom::Vec2 point;
    geom::Box home;
};

LabelSpot labelSpot(const model::CutPiece& piece, const model::ResolvedSurface* face)
{
    const geom::Vec2 c{(piece.bounds.minX + piece.bounds.maxX) / 2, (piece.bounds.minY + piece.bounds.maxY) / 2};
    const layout::LaidTile* tile = face ? matchingTile(*face, piece.bounds) : nullptr;
    if (!tile) return {c, piece.bounds};
    // A tile may be cut into several parts; the largest gets the number, and the earlier one on
    // equal areas.
    const geom::Shape* largest = &tile->parts.front();
    for (const geom::Shape& s : tile->parts)
        if (geom::area(s) > geom::area(*largest)) largest = &s;
    const Spot spot = clearestPoint(*largest, c);
    // Dividing by √2 puts the square's corners, not its sides, at the clearance: 10 mm gives a
    // half side of 7.07, so the square stays within the material.
    const double half = spot.clearance / std::numbers::sqrt2;
    return {spot.point, {spot.point.x - half, spot.point.y - half, spot.point.x + half, spot.point.y + half}};
}

}  // namespace

geom::Vec2 pieceLabelPoint(const model::CutPiece& piece, const model::ResolvedSurface* face)
{
    return labelSpot(piece, face).point;
}

std::optional<PieceLabel> pieceLabel(const PointMap& map, const model::CutPiece& piece,
                                     const model::ResolvedSurface* face)
{
    const geom::Vec2 lo = map({piece.bounds.minX, piece.bounds.minY});
    const geom::Vec2 hi = map({piece.bounds.maxX, piece.bounds.maxY});
    // The map may flip an axis, so the sizes are taken without sign.
    const double w = std::abs(hi.x - lo.x);
    const double h = std::abs(hi.y - lo.y);
    if (w < 3.5 || h < 2.5) return std::nullopt;
    // The height is 0.7 of the shorter side, at most 2.5: a piece of 5 × 3 mm on the sheet gets
    // 2.1.
    const double size = std::min(0.7 * std::min(w, h), 2.5);
    const LabelSpot spot = labelSpot(piece, face);
    const geom::Vec2 q = map(spot.point);
    geom::Box home;
    // Growing an empty box point by point keeps min below max even if the map swaps the corners,
    // and it takes in the number's own point.
    home.expand(q);
    home.expand(map({spot.home.minX, spot.home.minY}));
    home.expand(map({spot.home.maxX, spot.home.maxY}));
    // The position is a baseline, so it drops by 0.35 of the size to centre the digits on the
    // point: 0.7 mm for size 2.
    return PieceLabel{{q.x, q.y - 0.35 * size}, size, home};
}

std::vector<geom::Polygon> pieceLabelBoxes(const PointMap& map, const model::ProjectEstimate& estimate,
                                           const model::Room& room,
                                           const std::vector<model::ResolvedSurface>& surfaces,
                                           const std::function<bool(const std::string&)>& keyFilter)
{
    std::vector<geom::Polygon> boxes;
    for (const model::CutPiece& piece : estimate.cuts) {
        if (piece.roomId != room.id || !hasBox(piece) || !keyFilter(piece.surfaceKey)) continue;
        const auto face = std::find_if(surfaces.begin(), surfaces.end(),
                                       [&](const model::ResolvedSurface& s) { return s.surface.key == piece.surfaceKey; });
        // A piece whose face is not in the list is still reported, with its number at the box
        // middle.
        const auto label = pieceLabel(map, piece, face == surfaces.end() ? nullptr : &*face);
        if (!label) continue;
        const double g = textWidth(std::to_string(piece.number), label->size) / 2 + 0.3;
        // The box reaches 0.2 below the baseline and 0.75 of the size plus 0.2 above it: for size
        // 2, from -0.2 to 1.7.
        boxes.push_back(geom::rect(label->position.x - g, label->position.y - 0.2, 2 * g, 0.75 * label->size + 0.4));
    }
    return boxes;
}

void drawPieceNumbers(Sheet& sheet, const PointMap& map, const model::ProjectEstimate& estimate,
                      const std::string& roomId, const std::string& surfaceKey, const model::ResolvedSurface* face)
{
    for (const model::CutPiece& piece : estimate.cuts) {
        if (piece.roomId != roomId || piece.surfaceKey != surfaceKey || !hasBox(piece)) continue;
        if (const auto label = pieceLabel(map, piece, face)) {
            addText(sheet, label->position, std::to_string(piece.number), label->size, 1, 0, false, 0x0D47A1);
            // This has to follow addText directly, as it describes the text just written. The home
            // box is where a leader may start if the number is moved away.
            notePlacedText(sheet, sheet.paths.size(), label->home, true);
        }
    }
}

}  // namespace qor::sheet
