// Finding the regions of a plan again from those of the plan before it. Only around the footprints
// that differ are the walls united and cut out of a frame again, inside a window that holds every
// region the differing footprints touch; the other regions are the memo's. A region that nothing
// changed touches is the same region in both plans, since all that bounds it is unchanged.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/fnv_hash.h"
#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "geom/polygon_bits.h"
#include "room/plan_room_build.h"
#include "room/plan_rooms.h"

namespace qor::model {
namespace {

// Reach of a changed footprint, mm: regions whose bounds come this close are found again.
constexpr double kTouch = 1.0;
// Margin of the window beyond the regions it holds, mm, so that none of them reaches its frame.
constexpr double kWindowMargin = 10.0;

/// Where the shapes differ from the memo's.
struct ShapeChange {
    geom::Box box;          ///< bounds of every shape without an equal partner on the other side
    bool any = false;       ///< some shape has none
    bool wallKept = false;  ///< an unchanged shape has area, so the walls still unite to something
};

/// This plan's shapes with the booleans' inputs of them; per shape, the index of the memo's shape it
/// was taken over from, or -1 when it was worked out.
struct Footprints {
    std::vector<geom::Shape> shapes;
    std::vector<geom::Shape> inputs;
    std::vector<geom::Box> boxes;  ///< bounds of each shape's outline
    std::vector<int> from;
};

// Whether the column outline turned counter-clockwise has the outline's points bit for bit.
bool sameCcwBits(const geom::Polygon& polygon, const geom::Polygon& outline)
{
    if (geom::signedArea(polygon) >= 0.0) return geom::sameBits(polygon, outline);
    if (polygon.size() != outline.size()) return false;
    const geom::Polygon reversed(polygon.rbegin(), polygon.rend());
    return geom::sameBits(reversed, outline);
}

// The memo's shape of an equal cut segment, found by hash among those not taken yet; -1 when there is none.
int keptSegmentShape(const std::vector<std::pair<std::uint64_t, std::size_t>>& byHash, const PlanRegionMemo& memo,
                   const std::vector<char>& taken, const PlanSegment& piece)
{
    const std::uint64_t h = planSegmentHash(piece);
    auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair<std::uint64_t, std::size_t>{h, 0});
    for (; it != byHash.end() && it->first == h; ++it)
        if (!taken[it->second] && memo.pieces[it->second] == piece) return static_cast<int>(it->second);
    return -1;
}

// The memo's shape of an equal cut segment not taken yet at the index, shifted as the segments before
// it were, or a place or two off, updating the shift; -1 when there is none there.
int nearSegmentShape(const PlanRegionMemo& memo, const std::vector<char>& taken, const PlanSegment& piece,
                     std::size_t k, std::ptrdiff_t& shift)
{
    for (const std::ptrdiff_t step : {std::ptrdiff_t{0}, std::ptrdiff_t{-1}, std::ptrdiff_t{1}, std::ptrdiff_t{-2}, std::ptrdiff_t{2}}) {
        const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(k) + shift + step;
        if (i < 0 || i >= static_cast<std::ptrdiff_t>(memo.pieces.size())) continue;
        const auto at = static_cast<std::size_t>(i);
        if (taken[at] || !(memo.pieces[at] == piece)) continue;
        shift += step;
        return static_cast<int>(at);
    }
    return -1;
}

// boundingColumns through the memo of the last plan's columns, which then holds this plan's.
std::vector<int> boundingColumnsAgain(const FloorPlan& plan, std::vector<std::string>& messages,
                                      PlanRegionMemo::BoundingColumns& memo)
{
    if (!memo.seen || memo.language != currentLanguage() || memo.columns != plan.columns) {
        memo.messages.clear();
        memo.bounding = boundingColumns(plan, memo.messages);
        memo.language = currentLanguage();
        memo.seen = true;
    }
    // Equal columns too are taken as this plan's records, so the next plan finds them by identity.
    memo.columns.assignRecords(plan.columns);
    messages.insert(messages.end(), memo.messages.begin(), memo.messages.end());
    return memo.bounding;
}

// The shapes of wallAndColumnShapes with their boolean inputs, moved out of the memo for every cut
// segment equal to one of the last plan's (a footprint is made of the segment alone) and every column whose
// outline has the same bits; only the others are worked out. The column messages are added as
// wallAndColumnShapes adds them.
Footprints footprintsAgain(const FloorPlan& plan, const PlanRoomInputs& in, std::vector<std::string>& messages,
                           PlanRegionMemo& memo)
{
    const std::vector<PlanSegment>& pieces = in.pieces;
    Footprints f;
    // Columns that are the very records of the last plan's have the outlines their shapes were made of.
    const ColumnList& last = memo.columns.columns;
    std::vector<char> columnKept(plan.columns.size(), 0);
    for (std::size_t c = 0; c < plan.columns.size() && c < last.size(); ++c) columnKept[c] = last.sameRecord(c, plan.columns, c);
    const std::vector<int> columns = boundingColumnsAgain(plan, messages, memo.columns);
    if (memo.footprints.size() != memo.pieces.size() + memo.shapeColumns.size() ||
        memo.shapes.size() != memo.footprints.size() || memo.footprintBoxes.size() != memo.footprints.size()) {
        // Only a call cut short leaves the lists apart; nothing of them is taken over then.
        memo.pieces.clear();
        memo.piecesSerial = 0;
        memo.shapeColumns.clear();
        memo.footprints.clear();
        memo.shapes.clear();
        memo.footprintBoxes.clear();
    }
    const std::size_t count = pieces.size() + columns.size();
    std::vector<char> taken(memo.footprints.size(), 0);  // flags, read once or more per segment
    // The segments that the last call gave and this one gives unchanged pair without a comparison,
    // when the memo holds the last call's.
    const std::vector<int>* asLast = memo.piecesSerial != 0 && memo.piecesSerial == in.piecesLastSerial &&
                                             in.piecesAsLast && in.piecesAsLast->size() == pieces.size()
                                         ? in.piecesAsLast
                                         : nullptr;
    // Other segments equal at the same index, or a place or two off where the segments before them
    // left off, pair at once: a junction that comes or goes shifts the later ones. Only the others are
    // looked up by hash among the memo's segments not paired yet.
    std::vector<int> from(count, -1);
    std::ptrdiff_t shift = 0;
    bool unpaired = false;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (const int j = asLast ? (*asLast)[k] : -1;
            j >= 0 && static_cast<std::size_t>(j) < memo.pieces.size() && !taken[static_cast<std::size_t>(j)]) {
            from[k] = j;
            taken[static_cast<std::size_t>(j)] = 1;
            shift = static_cast<std::ptrdiff_t>(j) - static_cast<std::ptrdiff_t>(k);
            continue;
        }
        from[k] = nearSegmentShape(memo, taken, pieces[k], k, shift);
        if (from[k] >= 0) taken[static_cast<std::size_t>(from[k])] = 1;
        else unpaired = true;
    }
    if (unpaired) {
        std::vector<std::pair<std::uint64_t, std::size_t>> byHash;
        for (std::size_t j = 0; j < memo.pieces.size(); ++j)
            if (!taken[j]) byHash.emplace_back(planSegmentHash(memo.pieces[j]), j);
        std::sort(byHash.begin(), byHash.end());
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (from[k] >= 0 || byHash.empty()) continue;
            from[k] = keptSegmentShape(byHash, memo, taken, pieces[k]);
            if (from[k] >= 0) taken[static_cast<std::size_t>(from[k])] = 1;
        }
    }
    std::vector<int> shapeOfColumn(plan.columns.size(), -1);
    for (std::size_t e = 0; e < memo.shapeColumns.size(); ++e) {
        const auto c = static_cast<std::size_t>(memo.shapeColumns[e]);
        if (c < shapeOfColumn.size()) shapeOfColumn[c] = static_cast<int>(memo.pieces.size() + e);
    }
    for (std::size_t e = 0; e < columns.size(); ++e) {
        const auto c = static_cast<std::size_t>(columns[e]);
        const int i = shapeOfColumn[c];
        if (i >= 0 && !taken[static_cast<std::size_t>(i)] &&
            (columnKept[c] || sameCcwBits(plan.columns[c].polygon, memo.footprints[static_cast<std::size_t>(i)].outer)))
            from[pieces.size() + e] = i;
    }
    // The shape k worked out, with its boolean input and bounds.
    const auto workOut = [&](std::size_t k, geom::Shape& shape, geom::Shape& input, geom::Box& box) {
        shape = k < pieces.size()
                    ? geom::Shape{geom::ccw(segmentFootprint(pieces[k])), {}}
                    : geom::Shape{geom::ccw(plan.columns[static_cast<std::size_t>(columns[k - pieces.size()])].polygon), {}};
        input = geom::booleanInput(shape);
        box = geom::bounds(shape.outer);
    };
    bool inPlace = count == memo.footprints.size();
    for (std::size_t k = 0; inPlace && k < count; ++k) inPlace = from[k] < 0 || static_cast<std::size_t>(from[k]) == k;
    if (inPlace) {
        // Every shape taken over stands at its own index, as when no junction came or went: the memo's
        // lists are taken whole, the others worked out in their places, and the memo keeps the shapes
        // they replace for the comparison.
        f.shapes = std::move(memo.footprints);
        f.inputs = std::move(memo.shapes);
        f.boxes = std::move(memo.footprintBoxes);
        memo.shapes.assign(count, geom::Shape{});
        for (std::size_t k = 0; k < count; ++k) {
            if (from[k] >= 0) continue;
            memo.shapes[k] = std::move(f.inputs[k]);
            workOut(k, f.shapes[k], f.inputs[k], f.boxes[k]);
        }
    } else {
        f.shapes.reserve(count);
        f.inputs.reserve(count);
        f.boxes.reserve(count);
        for (std::size_t k = 0; k < count; ++k) {
            const int i = from[k];
            if (i >= 0) {
                f.shapes.push_back(std::move(memo.footprints[static_cast<std::size_t>(i)]));
                f.inputs.push_back(std::move(memo.shapes[static_cast<std::size_t>(i)]));
                f.boxes.push_back(memo.footprintBoxes[static_cast<std::size_t>(i)]);
                continue;
            }
            workOut(k, f.shapes.emplace_back(), f.inputs.emplace_back(), f.boxes.emplace_back());
        }
    }
    f.from = std::move(from);
    memo.pieces = pieces;
    memo.piecesSerial = in.piecesSerial;
    memo.shapeColumns = columns;
    return f;
}

// Where this plan's shapes differ from the memo's, as a whole list against a whole list: a shape
// taken over from the memo pairs with the one it came from (equal segments give equal footprints), the
// others pair by hash with an equal one not paired yet. Which of several equal shapes pairs makes no
// difference, as they are equal.
ShapeChange compareShapes(const std::vector<geom::Shape>& before, const Footprints& now)
{
    const std::vector<geom::Shape>& after = now.inputs;
    std::vector<char> paired(before.size(), 0);
    ShapeChange change;
    const auto note = [&change](const geom::Shape& s) {
        change.any = true;
        for (const geom::Vec2 p : s.outer) change.box.expand(p);
    };
    for (std::size_t k = 0; k < after.size(); ++k) {
        if (now.from[k] < 0) continue;
        paired[static_cast<std::size_t>(now.from[k])] = true;
        if (!change.wallKept && geom::absArea(after[k].outer) >= 1.0) change.wallKept = true;
    }
    std::vector<std::pair<std::uint64_t, std::size_t>> byHash;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!paired[i]) byHash.emplace_back(shapeHash(before[i]), i);
    std::sort(byHash.begin(), byHash.end());
    for (std::size_t k = 0; k < after.size(); ++k) {
        if (now.from[k] >= 0) continue;
        const geom::Shape& s = after[k];
        const std::uint64_t h = shapeHash(s);
        auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair<std::uint64_t, std::size_t>{h, 0});
        while (it != byHash.end() && it->first == h && (paired[it->second] || !(before[it->second] == s))) ++it;
        if (it == byHash.end() || it->first != h) {
            note(s);
            continue;
        }
        paired[it->second] = true;
        if (!change.wallKept && geom::absArea(s.outer) >= 1.0) change.wallKept = true;
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!paired[i]) note(before[i]);
    return change;
}

bool insideFrame(const geom::Box& b, const geom::Box& frame)
{
    return b.minX > frame.minX + 0.001 && b.minY > frame.minY + 0.001 && b.maxX < frame.maxX - 0.001 &&
           b.maxY < frame.maxY - 0.001;
}

// The regions as the memo's, with their bounds and hashes: those of the regions taken over come in
// `boxes` and `hashes`, which the regions after them lack.
void keepRegions(std::vector<geom::Shape> regions, std::vector<geom::Box> boxes, std::vector<std::uint64_t> hashes,
                 bool inFoundOrder, PlanRegionMemo& memo)
{
    memo.regions = std::move(regions);
    memo.regionBoxes = std::move(boxes);
    memo.regionHashes = std::move(hashes);
    for (std::size_t r = memo.regionBoxes.size(); r < memo.regions.size(); ++r) {
        memo.regionBoxes.push_back(geom::bounds(memo.regions[r].outer));
        memo.regionHashes.push_back(shapeHash(memo.regions[r]));
    }
    memo.inFoundOrder = inFoundOrder;
}

void findAfresh(const std::vector<geom::Shape>& shapes, PlanRegionMemo& memo)
{
    const std::vector<geom::Shape> walls = geom::unite(shapes, {});
    memo.walled = !walls.empty();
    keepRegions(memo.walled ? enclosedRegions(walls) : std::vector<geom::Shape>{}, {}, {}, true, memo);
}

// Whether a box reaches past the extent of every wall and column: a connected area holding such a
// point is part of the plan's outside, which surrounds the extent.
bool beyondExtent(const geom::Box& b, const geom::Box& extent)
{
    return b.minX < extent.minX - kTouch || b.minY < extent.minY - kTouch || b.maxX > extent.maxX + kTouch ||
           b.maxY > extent.maxY + kTouch;
}

// The regions found again around the change; false when a region there reaches the window's frame
// without reaching past the walls' extent (it may be enclosed beyond the window), or when a region has
// more than one hole. A region reaching past the extent is the outside, as a fresh derivation finds.
bool findAgain(const Footprints& now, const ShapeChange& change, PlanRegionMemo& memo)
{
    // The order of several holes in one region follows the union of the whole plan, even of a
    // region nothing touched, so such regions are only ever found afresh.
    if (std::any_of(memo.regions.begin(), memo.regions.end(), [](const geom::Shape& r) { return r.holes.size() > 1; }))
        return false;
    const geom::Box touched = grownBox(change.box, kTouch);
    std::vector<geom::Shape> regions;
    std::vector<geom::Box> boxes;
    std::vector<std::uint64_t> hashes;
    geom::Box window = touched;
    for (std::size_t r = 0; r < memo.regions.size(); ++r) {
        const geom::Box& b = memo.regionBoxes[r];
        if (boxesTouch(b, touched)) {
            window.expand({b.minX, b.minY});
            window.expand({b.maxX, b.maxY});
        } else {
            regions.push_back(std::move(memo.regions[r]));
            boxes.push_back(b);
            hashes.push_back(memo.regionHashes[r]);
        }
    }
    window = grownBox(window, kWindowMargin);
    std::vector<geom::Shape> near;
    geom::Box extent;
    for (std::size_t k = 0; k < now.shapes.size(); ++k) {
        const geom::Box& b = now.boxes[k];
        extent.expand({b.minX, b.minY});
        extent.expand({b.maxX, b.maxY});
        if (boxesTouch(b, window)) near.push_back(now.shapes[k]);
    }
    const geom::Polygon rect =
        geom::rect(window.minX, window.minY, window.maxX - window.minX, window.maxY - window.minY);
    for (geom::Shape& region : geom::subtract({{rect, {}}}, geom::unite(near, {}))) {
        // Regions away from the change were kept above; what reaches the frame there is the outside.
        const geom::Box b = geom::bounds(region.outer);
        if (!boxesTouch(b, touched)) continue;
        if (!insideFrame(b, window)) {
            if (beyondExtent(b, extent)) continue;
            return false;
        }
        if (region.holes.size() > 1) return false;
        regions.push_back(std::move(region));
    }
    keepRegions(std::move(regions), std::move(boxes), std::move(hashes), false, memo);
    return true;
}

}  // namespace

std::uint64_t shapeHash(const geom::Shape& s)
{
    std::uint64_t h = geom::polygonHash(kFnvOffsetBasis, s.outer);
    for (const geom::Polygon& hole : s.holes) h = geom::polygonHash(h, hole);
    return h;
}

PlanRooms roomsFromPlanAgain(const FloorPlan& plan, PlanRegionMemo& memo)
{
    std::vector<SharedPlanRoom> rooms;
    PlanRooms result = roomsFromPlanAgain(plan, memo, rooms);
    takeRoomsInto(result, rooms);
    return result;
}

PlanRooms roomsFromPlanAgain(const FloorPlan& plan, PlanRegionMemo& memo, std::vector<SharedPlanRoom>& rooms)
{
    PlanRooms result;
    rooms.clear();
    PlanRoomInputs in;
    readPlanSegments(plan, in, result, &memo.segments);
    // Compared as the booleans take them in, so that a footprint moved by less than their grid
    // (a wall's direction recomputed from a moved end) finds nothing again.
    Footprints now = footprintsAgain(plan, in, result.messages, memo);
    const ShapeChange change = memo.seen ? compareShapes(memo.shapes, now) : ShapeChange{};
    if (!memo.seen || change.any) {
        const bool again = memo.seen && memo.walled && change.wallKept && findAgain(now, change, memo);
        if (!again) findAfresh(now.shapes, memo);
    }
    memo.shapes = std::move(now.inputs);
    memo.footprints = std::move(now.shapes);
    memo.footprintBoxes = std::move(now.boxes);
    memo.seen = true;
    if (!memo.walled) return result;
    if (!memo.kept) memo.kept = std::make_shared<KeptPlanRooms>();
    const RegionFacts facts{memo.regionHashes, memo.regionBoxes};
    if (buildPlanRooms(in, memo.regions, result, rooms, memo.kept.get(), &facts) > 1 && !memo.inFoundOrder) {
        // Messages of several regions follow the order in which a fresh derivation finds them.
        memo.seen = false;
        return roomsFromPlanAgain(plan, memo, rooms);
    }
    return result;
}

}  // namespace qor::model
