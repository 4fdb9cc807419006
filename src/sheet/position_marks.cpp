// Placing the position labels of laid faces: the candidate points of each article, the choice of a
// free point and the label itself.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "estimate/estimate_inputs.h"
#include "estimate/estimate_model.h"
#include "geom/polygon.h"
#include "layout/layout_result.h"
#include "sheet/position_marks.h"
#include "sheet/stroke_font.h"
#include "sheet/surface_tiles.h"
#include "sheet/text_clearance.h"
#include "surface/resolve_surface.h"

namespace qor::sheet {
namespace {

constexpr std::size_t kMaxCandidates = 60;

geom::Vec2 pieceCentre(const layout::LaidTile& piece)
{
    // The middle of a cut piece's bounds may lie outside an L-shaped remainder, which is why
    // candidates tests it against the parts.
    if (piece.whole) return vertexMean(piece.outline);
    return {(piece.bounds.minX + piece.bounds.maxX) / 2, (piece.bounds.minY + piece.bounds.maxY) / 2};
}

// Candidates of one article's pieces: whole pieces nearest the area-weighted centre first, else the
// cut pieces whose part holds their centre, largest first.
std::vector<geom::Vec2> candidates(const std::vector<const layout::LaidTile*>& group)
{
    double total = 0;
    geom::Vec2 weighted;
    for (const layout::LaidTile* piece : group) {
        total += piece->area;
        weighted = weighted + pieceCentre(*piece) * piece->area;
    }
    if (total <= 0) return {};
    const geom::Vec2 centre = weighted * (1.0 / total);
    // The sort key is a distance for whole pieces and a negated area for cut ones. The two are not
    // mixed, because cut pieces are added only when no whole one exists, so one ascending sort
    // serves both: areas 4 and 9 become −4 and −9, and the larger comes first.
    std::vector<std::pair<double, geom::Vec2>> ranked;
    for (const layout::LaidTile* piece : group)
        if (piece->whole) ranked.emplace_back(geom::distance(pieceCentre(*piece), centre), pieceCentre(*piece));
    if (ranked.empty())
        for (const layout::LaidTile* piece : group)
            for (const geom::Shape& shape : piece->parts)
                if (geom::contains(shape.outer, pieceCentre(*piece))) ranked.emplace_back(-piece->area, pieceCentre(*piece));
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<geom::Vec2> points;
    for (std::size_t i = 0; i < ranked.size() && i < kMaxCandidates; ++i) points.push_back(ranked[i].second);
    return points;
}

}  // namespace

// catalog may be null: tilePositions then prints ids in place of articles and names and leaves the
// format blank.
PositionMarks::PositionMarks(const model::ProjectEstimate& estimate, const model::Catalog* catalog)
    : numbers(positionNumbers(estimate)), catalog(catalog)
{
}

std::map<std::string, int> positionNumbers(const model::ProjectEstimate& estimate)
{
    std::map<std::string, int> numbers;
    // A repeated key keeps its first number and leaves no gap, as a failed emplace does not grow
    // the map: keys a, b, a, c give a 1, b 2 and c 3.
    for (const model::EstimateLine* line : model::tileLines(estimate))
        numbers.emplace(line->key, static_cast<int>(numbers.size()) + 1);
    return numbers;
}

std::string positionLabel(int number) { return trArgs("П%1", number); }

// Bounds of a text with some room below the baseline and above the capitals: width 10 and size
// 2.5, centred at (50, 20), give x 45 to 55 and y 19.25 to 22.75.
geom::Box textBox(const Text& text)
{
    const double w = textWidth(text.text, text.size);
    const double d = text.anchor == 1 ? -w / 2 : text.anchor == 2 ? -w : 0;
    const double x = text.position.x;
    const double y = text.position.y;
    const double s = text.size;
    geom::Box box;
    if (std::abs(std::abs(text.rotation) - 90) < 1) {
        box.expand({x - 1.2 * s, y + d});
        box.expand({x + 0.2 * s, y + d + w});
    } else {
        box.expand({x + d, y - 0.3 * s});
        box.expand({x + d + w, y + 1.1 * s});
    }
    return box;
}

bool boxesOverlap(const geom::Box& a, const geom::Box& b)
{
    // Strict comparisons, so boxes that merely share an edge do not overlap.
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

bool boxTouchesAny(const geom::Box& box, const std::vector<geom::Polygon>& polygons)
{
    // An approximate test at the corners and the centre: a polygon lying between these points is
    // not reported.
    const geom::Vec2 probes[] = {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY},
                                 {box.minX, box.maxY}, {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2}};
    for (const geom::Polygon& polygon : polygons)
        for (geom::Vec2 p : probes)
            if (geom::contains(polygon, p)) return true;
    return false;
}

// Also true for a segment wholly inside the box, but not for one that only touches an edge or
// corner. From (0, 0) to (10, 0) through a box with x 4 to 6 and y −1 to 1, the range shrinks to
// 0.4–0.6, so it crosses.
bool segmentCrossesBox(geom::Vec2 a, geom::Vec2 b, const geom::Box& box)
{
    // Liang–Barsky: clip the segment's parameter range to each slab of the box.
    double lo = 0.0, hi = 1.0;
    const geom::Vec2 d = b - a;
    const double starts[] = {a.x, a.y};
    const double steps[] = {d.x, d.y};
    const double mins[] = {box.minX, box.minY};
    const double maxs[] = {box.maxX, box.maxY};
    for (int k = 0; k < 2; ++k) {
        // A segment parallel to the slab would divide by zero; it passes only when strictly
        // between the two sides.
        if (std::abs(steps[k]) < 1e-12) {
            if (starts[k] <= mins[k] || starts[k] >= maxs[k]) return false;
            continue;
        }
        double t0 = (mins[k] - starts[k]) / steps[k];
        double t1 = (maxs[k] - starts[k]) / steps[k];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo >= hi) return false;
    }
    return true;
}

// Rings are taken as closed, the last point joining the first. Only outlines count: a box wholly
// within a ring does not cross it.
bool boxCrossesRings(const geom::Box& box, const std::vector<geom::Polygon>& rings)
{
    for (const geom::Polygon& ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i)
            if (segmentCrossesBox(ring[i], ring[(i + 1) % ring.size()], box)) return true;
    return false;
}

bool boxCrossesStrokes(const geom::Box& box, const Sheet& sheet, std::uint32_t colour)
{
    for (const Path& path : sheet.paths) {
        if (!path.stroked || path.stroke.colour != colour) continue;
        for (const std::vector<geom::Vec2>& ring : path.rings) {
            // Fewer than two points give no side, which also keeps size() − 1 from wrapping on an
            // empty ring; four points give four sides when closed and three when open.
            const std::size_t sides = ring.size() < 2 ? 0 : path.closed ? ring.size() : ring.size() - 1;
            for (std::size_t i = 0; i < sides; ++i)
                if (segmentCrossesBox(ring[i], ring[(i + 1) % ring.size()], box)) return true;
        }
    }
    return false;
}

std::optional<geom::Vec2> freeTextSpot(const Sheet& sheet, const std::string& text, double size,
                                       const std::vector<geom::Vec2>& candidates, double margin,
                                       const std::vector<geom::Polygon>& lines)
{
    for (geom::Vec2 p : candidates) {
        geom::Box box = textBox({p, text, size, 0, 0, false, 0});
        box.expand({box.minX - margin, box.minY - margin});
        box.expand({box.maxX + margin, box.maxY + margin});
        const bool taken = std::any_of(sheet.texts.begin(), sheet.texts.end(),
                                       [&](const Text& other) { return boxesOverlap(box, textBox(other)); });
        if (!taken && !boxCrossesRings(box, lines)) return p;
    }
    return std::nullopt;
}

void placeLabel(PositionMarks& marks, Sheet& sheet, const std::string& sku, const std::vector<geom::Vec2>& points,
                const std::vector<geom::Polygon>& avoid)
{
    const auto number = marks.numbers.find(sku);
    if (number == marks.numbers.end() || points.empty()) return;
    // An article is labelled at most once per groupKey. The pair is recorded only after the check
    // for points, so an article without candidates in one region can still be labelled from the
    // next.
    if (!marks.placed.emplace(marks.groupKey, sku).second) return;
    const std::string label = positionLabel(number->second);
    const double w = textWidth(label, 2.5) + 2;
    std::vector<geom::Box> taken;
    taken.reserve(sheet.texts.size());
    for (const Text& text : sheet.texts) taken.push_back(textBox(text));
    const auto free = std::find_if(points.begin(), points.end(), [&](geom::Vec2 p) {
        const geom::Box b = labelBox(p, w);
        return !boxTouchesAny(b, avoid) &&
               std::none_of(taken.begin(), taken.end(), [&](const geom::Box& t) { return boxesOverlap(b, t); });
    });
    const bool known = std::find(marks.labelled.begin(), marks.labelled.end(), sku) != marks.labelled.end();
    // Where no point is free, an article already in labelled is left out here; one without a label
    // yet takes its best-ranked point despite the overlap, so that the drawing and the legend
    // still name it.
    if (free == points.end() && known) return;
    const geom::Vec2 p = free == points.end() ? points.front() : *free;
    const geom::Box b = labelBox(p, w);
    const std::size_t firstPath = sheet.paths.size();
    Path box;
    box.rings.push_back(geom::rect(b.minX, b.minY, w, 4.2));
    box.closed = true;
    box.stroke = {0x000000, 0.18, 0};
    box.fill = {0xFFFFFF, true};
    addPath(sheet, std::move(box));
    addText(sheet, {p.x, p.y - 1}, label, 2.5, 1, 0, true);
    notePlacedText(sheet, firstPath, p, false);
    if (!known) marks.labelled.push_back(sku);
}

void markLayout(PositionMarks& marks, Sheet& sheet, const PointMap& map, const std::vector<layout::LaidTile>& pieces,
                const std::vector<std::string>& slots, const std::vector<geom::Polygon>& avoid)
{
    std::map<std::string, std::vector<const layout::LaidTile*>> groups;
    // Pieces whose slot has no entry in slots are skipped. Slots that share an article form one
    // group and get one label.
    for (const layout::LaidTile& piece : pieces)
        if (piece.slot >= 0 && piece.slot < static_cast<int>(slots.size()))
            groups[slots[static_cast<std::size_t>(piece.slot)]].push_back(&piece);
    for (const auto& [sku, group] : groups) {
        std::vector<geom::Vec2> points = candidates(group);
        // Ranking is done in face coordinates; avoid and the sheet's texts are in sheet
        // coordinates, so the points are mapped before placing.
        for (geom::Vec2& p : points) p = map(p);
        placeLabel(marks, sheet, sku, points, avoid);
    }
}

void markSurface(PositionMarks& marks, Sheet& sheet, const PointMap& map, const model::ResolvedSurface& face,
                 const std::vector<geom::Polygon>& avoid, const std::string& key)
{
    // A non-empty key lets several faces share one group, and so one label per article; the face's
    // own key is the default.
    marks.groupKey = key.empty() ? face.surface.key : key;
    // The main layout goes first, then the regions and insets: an article found in more than one
    // of them is labelled in the earliest that offers a point.
    markLayout(marks, sheet, map, face.layout.main.pieces, face.finish.skuSlots, avoid);
    for (std::size_t i = 0; i < face.layout.regions.size() && i < face.finish.regions.size(); ++i)
        markLayout(marks, sheet, map, face.layout.regions[i].result.pieces, face.finish.regions[i].skuSlots, avoid);
    std::map<std::string, std::vector<geom::Vec2>> insets;
    for (const model::Inset& inset : face.finish.insets) {
        if (inset.sku.empty()) continue;
        for (const layout::DecorPiece& outline : face.layout.decor)
            if (outline.id == inset.id) insets[inset.sku].push_back(map(vertexMean(outline.polygon)));
    }
    for (const auto& [sku, points] : insets) placeLabel(marks, sheet, sku, points, avoid);
}

}  // namespace qor::sheet
