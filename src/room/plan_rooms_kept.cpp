// Rooms of the plan given again from those of the plan before. A room is built from its region and
// from the plan items whose index boxes touch it: every lookup of a room asks for boxes inside the
// region's bounds. The wall segments cut at junctions are paired with equal ones of the last plan,
// other items are compared with those of the last plan at the same index; where an item differs, its
// boxes in both plans mark where rooms may differ. A region equal to one of the last plan gives the room and
// messages it gave then when no such box is near it, or when none meets a lookup the room was built
// with.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/fnv_hash.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "geom/polygon_bits.h"
#include "room/plan_room_build.h"

namespace qor::model {
namespace {

using Built = KeptPlanRooms::Built;

// The cells of the cut wall segments cost about as much to make as some fifty scans of all their
// boxes: lookups that would try more boxes than that use cells. A room makes one lookup per edge and
// hole, so a room along an arc wall, with an edge per chord of its face, counts by its edges.
constexpr std::size_t kSegmentLookupsByScan = 50;

// Where the boxes of the items that differ from the last plan's lie, by the index they belong to:
// of item i, its box in the last plan and in this one.
struct InputChanges {
    std::vector<geom::Box> segmentReach, segmentMiddle, columnReach, lowBoxes, openingReach;
    BoxGrid all;  ///< every box above
    WallsSame walls;  ///< per wall index of either plan

    static void note(bool same, std::size_t i, const std::vector<geom::Box>& before,
                     const std::vector<geom::Box>& now, std::vector<geom::Box>& into)
    {
        if (same) return;
        if (i < before.size()) into.push_back(before[i]);
        if (i < now.size()) into.push_back(now[i]);
    }
};

// An opening entry as the rooms read it: the opening and wall it names, and its segment bit for bit.
bool sameBits(const OpeningEntry& a, const OpeningEntry& b)
{
    const WallSegment& g = a.segment;
    const WallSegment& h = b.segment;
    return a.opening == b.opening && a.wall == b.wall && g.arc == h.arc && geom::sameBits(g.start, h.start) &&
           geom::sameBits(g.end, h.end) && geom::sameBits(g.center, h.center) && geom::sameBits(g.radius, h.radius) &&
           geom::sameBits(g.startAngle, h.startAngle) && geom::sameBits(g.sweep, h.sweep);
}

// Whether both lists have an item of the same bits at the index; one record the lists share is the
// same unread. An item equal to the kept one but for the sign of a zero is changed: the rooms built
// of it carry its zero, as a fresh derivation gives it.
template <class List>
bool sameItemAt(const List& before, const List& now, std::size_t i)
{
    return i < before.size() && i < now.size() && (&before[i] == &now[i] || sameBits(before[i], now[i]));
}

// Cut segments are paired by content rather than by index: a junction that appears or goes cuts or
// joins the segments of the walls it lies on and shifts the indices of every cut segment after them,
// though those are unchanged. A room sees the cut segments near it in ascending index, and unchanged
// ones keep their order (they follow their walls, segments and places along them), so a room with
// no unpaired one near it sees the same ones in the same order. A segment pairs with one whose faces
// are the same, of a wall the same in all else a room reads through it, even when the wall changed
// elsewhere (a wall dragged at one end keeps its other cut segments): the room reads nothing else of
// either. Those equal at the same index pair at once; only the others are looked up by hash.
void noteSegmentChanges(const KeptPlanRooms& kept, const PlanRoomInputs& in, const std::vector<int>& pairs,
                        InputChanges& c)
{
    const std::vector<bool>& facesSame = c.walls.faces;
    const auto sameWall = [&](const PlanSegment& p) { return facesSame[static_cast<std::size_t>(p.wall)]; };
    std::vector<char> paired(kept.pieces.size(), 0);
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < in.pieces.size(); ++k) {
        // The pair the boxes were taken by, when no other segment took it first.
        if (const int i = k < pairs.size() ? pairs[k] : -1; i >= 0 && !paired[static_cast<std::size_t>(i)])
            paired[static_cast<std::size_t>(i)] = 1;
        else if (k < kept.pieces.size() && !paired[k] && sameSegmentFaces(kept.pieces[k], in.pieces[k]) && sameWall(in.pieces[k]))
            paired[k] = 1;
        else
            open.push_back(k);
    }
    if (!open.empty()) {
        std::unordered_multimap<std::uint64_t, std::size_t> unpaired;
        for (std::size_t k = 0; k < kept.pieces.size(); ++k)
            if (!paired[k] && sameWall(kept.pieces[k])) unpaired.emplace(segmentFacesHash(kept.pieces[k]), k);
        for (const std::size_t k : open) {
            const PlanSegment& piece = in.pieces[k];
            const auto [first, last] = unpaired.equal_range(segmentFacesHash(piece));
            const auto same =
                std::find_if(first, last, [&](const auto& e) { return sameSegmentFaces(kept.pieces[e.second], piece); });
            if (same != last) {
                paired[same->second] = 1;
                unpaired.erase(same);
                continue;
            }
            c.segmentReach.push_back(in.pieceReach.boxes[k]);
            c.segmentMiddle.push_back(in.pieceMiddle.boxes[k]);
        }
    }
    for (std::size_t k = 0; k < kept.pieces.size(); ++k) {
        if (paired[k]) continue;
        c.segmentReach.push_back(kept.pieceReach[k]);
        c.segmentMiddle.push_back(kept.pieceMiddle[k]);
    }
}

std::vector<OpeningEntry> openingEntries(const PlanRoomInputs& in)
{
    std::vector<OpeningEntry> entries;
    entries.reserve(in.openings.size());
    for (const ResolvedOpening& r : in.openings)
        entries.push_back({r.openingIndex, r.wallIndex, r.segment});
    return entries;
}

std::vector<geom::Box> columnBoxesByPlanIndex(const std::vector<int>& checked, const std::vector<geom::Box>& boxes,
                                              std::size_t columns)
{
    std::vector<geom::Box> byIndex(columns);
    for (std::size_t e = 0; e < checked.size(); ++e) byIndex[static_cast<std::size_t>(checked[e])] = boxes[e];
    return byIndex;
}

// Whether rooms may be kept from the last plan's: they are of this plan's language and storey height.
bool keepable(const KeptPlanRooms& kept, const FloorPlan& plan)
{
    return kept.filled && kept.language == currentLanguage() &&
           geom::sameBits(kept.height, plan.height);
}

// Whether a room reads the same of the walls through their cut segments.
bool sameFaceWall(const Wall& a, const Wall& b)
{
    return a.id == b.id && a.name == b.name && geom::sameBits(a.thickness, b.thickness) && a.material == b.material;
}

// Per wall index of either plan: how the wall compares with the kept one.
WallsSame sameWalls(const KeptPlanRooms& kept, const FloorPlan& plan)
{
    WallsSame same;
    const std::size_t n = std::max(kept.walls.size(), plan.walls.size());
    same.whole.resize(n);
    same.faces.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        same.whole[i] = sameItemAt(kept.walls, plan.walls, i);
        same.faces[i] = same.whole[i] ||
                        (i < kept.walls.size() && i < plan.walls.size() && sameFaceWall(kept.walls[i], plan.walls[i]));
    }
    return same;
}

// The boxes of every item that differs from the kept plan's. The indexes taken over from the kept
// rooms were made of unchanged items, so nothing of them differs.
InputChanges inputChanges(const KeptPlanRooms& kept, const PlanRoomInputs& in, const std::vector<OpeningEntry>& entries,
                          WallsSame walls, const KeptIndexes& taken)
{
    const FloorPlan& plan = *in.plan;
    InputChanges c;
    c.walls = std::move(walls);
    noteSegmentChanges(kept, in, taken.pieces, c);
    if (!taken.columns) {
        const std::size_t columns = std::max(kept.columns.size(), plan.columns.size());
        const std::vector<geom::Box> before =
            columnBoxesByPlanIndex(kept.checkedColumns, kept.columnReach.boxes, columns);
        const std::vector<geom::Box> now = columnBoxesByPlanIndex(in.columns, in.columnReach.boxes, columns);
        for (std::size_t i = 0; i < columns; ++i)
            c.note(sameItemAt(kept.columns, plan.columns, i), i, before, now, c.columnReach);
    }
    for (std::size_t e = 0; e < std::max(kept.lowUnions.size(), in.lowUnions.size()); ++e) {
        const bool same = e < kept.lowUnions.size() && e < in.lowUnions.size() &&
                          kept.lowUnions[e].wall == in.lowUnions[e].wall &&
                          kept.lowUnions[e].shapes == in.lowUnions[e].shapes &&
                          c.walls.whole[static_cast<std::size_t>(in.lowUnions[e].wall)];
        c.note(same, e, kept.lowBoxes, in.lowBoxes.boxes, c.lowBoxes);
    }
    if (!taken.openings) {
        for (std::size_t e = 0; e < std::max(kept.openingEntries.size(), entries.size()); ++e) {
            const bool same = sameItemAt(kept.openingEntries, entries, e) &&
                              sameItemAt(kept.openings, plan.openings, entries[e].opening) &&
                              c.walls.whole[entries[e].wall];
            c.note(same, e, kept.openingReach.boxes, in.openingReach.boxes, c.openingReach);
        }
    }
    std::vector<geom::Box> all;
    for (const auto* boxes : {&c.segmentReach, &c.segmentMiddle, &c.columnReach, &c.lowBoxes, &c.openingReach})
        all.insert(all.end(), boxes->begin(), boxes->end());
    c.all = makeBoxGrid(std::move(all));
    return c;
}

// Whether a lookup made in building the room can meet an item that differs: an edge midpoint in
// the reaches of the cut segments and columns, a hole in the column reaches and segment midpoints,
// the outline's bounds in the low-wall and opening boxes. Each lookup is grown by a millimetre, to err on the side
// of building the room again.
bool seesChange(const PlanRoom& room, const InputChanges& c)
{
    const auto meets = [](const std::vector<geom::Box>& changed, const geom::Box& lookup) {
        const geom::Box q = grownBox(lookup, 1.0);
        return std::any_of(changed.begin(), changed.end(), [&](const geom::Box& b) { return boxesTouch(b, q); });
    };
    const std::size_t n = room.contour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const geom::Box middle = pointBox((room.contour[i] + room.contour[(i + 1) % n]) * 0.5);
        if (meets(c.segmentReach, middle) || meets(c.columnReach, middle)) return true;
    }
    for (const geom::Polygon& hole : room.holes) {
        const geom::Box b = geom::bounds(hole);
        if (meets(c.columnReach, b) || meets(c.segmentMiddle, b)) return true;
    }
    const geom::Box outline = geom::bounds(room.contour);
    return meets(c.lowBoxes, outline) || meets(c.openingReach, outline);
}

using BuiltNode = decltype(KeptPlanRooms::byRegion)::node_type;

// The kept room of a region equal to this one whose building met no changed item, taken out of the
// kept rooms with its entry, which moves on to this plan's without being made again; an empty
// entry when there is no such region. A region without a room was built without lookups.
BuiltNode takeKept(KeptPlanRooms& kept, std::uint64_t key, const geom::Shape& region, const geom::Box& bounds,
                   const InputChanges& changes)
{
    const bool near = anyBoxNear(changes.all, grownBox(bounds, 1.0));
    const auto [first, last] = kept.byRegion.equal_range(key);
    const auto it = std::find_if(first, last, [&](const auto& entry) { return entry.second.region == region; });
    if (it == last) return {};
    if (near && it->second.room && seesChange(*it->second.room, changes)) return {};
    return kept.byRegion.extract(it);
}

Built buildAnew(const PlanRoomInputs& in, const geom::Shape& region, std::vector<std::string>& messages)
{
    Built built{region, nullptr, {}};
    const std::size_t said = messages.size();
    built.room = buildPlanRoom(in, region, messages);
    built.messages.assign(messages.begin() + static_cast<std::ptrdiff_t>(said), messages.end());
    return built;
}

// Takes this plan's inputs as the kept ones; the inputs' segments and indexes are moved, as nothing
// reads them after the rooms are built.
void rememberInputs(KeptPlanRooms& kept, PlanRoomInputs& in, std::vector<OpeningEntry> entries)
{
    const FloorPlan& plan = *in.plan;
    kept.language = currentLanguage();
    kept.height = plan.height;
    // The plan's records, taken where they differ, so that the next plan finds them by identity.
    kept.walls.assignRecords(plan.walls);
    kept.columns.assignRecords(plan.columns);
    kept.openings.assignRecords(plan.openings);
    kept.pieces = std::move(in.pieces);
    kept.piecesSerial = in.piecesSerial;
    kept.checkedColumns = in.columns;
    kept.lowUnions = in.lowUnions;
    kept.openingEntries = std::move(entries);
    kept.pieceReach = std::move(in.pieceReach.boxes);
    kept.pieceMiddle = std::move(in.pieceMiddle.boxes);
    kept.columnReach = std::move(in.columnReach);
    kept.lowBoxes = in.lowBoxes.boxes;
    kept.openingReach = std::move(in.openingReach);
    kept.filled = true;
}

// FNV-1a over the bits of a cut segment's wall and segment indices, then of what is added, each as a
// 64-bit word.
struct SegmentHash {
    std::uint64_t h = kFnvOffsetBasis;

    explicit SegmentHash(const PlanSegment& p)
    {
        add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.wall)));
        add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.segment)));
    }
    void add(std::uint64_t v) { h = fnv1a(h, std::string_view(reinterpret_cast<const char*>(&v), sizeof v)); }
    void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
    void add(geom::Vec2 v)
    {
        add(v.x);
        add(v.y);
    }
};

}  // namespace

bool sameSegmentFaces(const PlanSegment& a, const PlanSegment& b)
{
    const WallSegment& g = a.geometry;
    const WallSegment& h = b.geometry;
    using geom::sameBits;
    return a.wall == b.wall && a.segment == b.segment && a.hasFaces == b.hasFaces && sameBits(a.leftOffset, b.leftOffset) &&
           sameBits(a.rightOffset, b.rightOffset) && g.arc == h.arc && sameBits(g.start, h.start) && sameBits(g.end, h.end) &&
           sameBits(g.center, h.center) && sameBits(g.radius, h.radius) && sameBits(g.startAngle, h.startAngle) &&
           sameBits(g.sweep, h.sweep);
}

std::uint64_t segmentFacesHash(const PlanSegment& p)
{
    SegmentHash hash(p);
    hash.add(p.geometry.start);
    hash.add(p.geometry.end);
    hash.add(p.leftOffset);
    hash.add(p.rightOffset);
    return hash.h;
}

std::uint64_t planSegmentHash(const PlanSegment& p)
{
    SegmentHash hash(p);
    for (const geom::Vec2 v : {p.geometry.start, p.geometry.end, p.startLeft, p.startRight, p.endLeft, p.endRight})
        hash.add(v);
    for (const std::optional<geom::Vec2>& step : {p.startLeftStep, p.startRightStep, p.endLeftStep, p.endRightStep})
        if (step) hash.add(*step);
    return hash.h;
}

int buildKeptPlanRooms(PlanRoomInputs& in, const std::vector<geom::Shape>& regions, PlanRooms& result,
                       std::vector<SharedPlanRoom>& rooms, KeptPlanRooms& kept, const RegionFacts* facts)
{
    const bool known = facts && facts->hashes.size() == regions.size() && facts->boxes.size() == regions.size();
    const bool keep = keepable(kept, *in.plan);
    WallsSame wallSame = keep ? sameWalls(kept, *in.plan) : WallsSame{};
    KeptIndexes taken;
    if (keep) {
        taken = indexPlanRoomInputsAgain(in, kept, wallSame);
        // Until they are kept again, the kept inputs lack the indexes moved out of them.
        kept.filled = false;
    } else {
        indexPlanRoomInputs(in);
    }
    kept.openingsKept = keep && taken.openings;
    std::vector<OpeningEntry> entries = openingEntries(in);
    std::optional<InputChanges> changes;
    if (keep) changes = inputChanges(kept, in, entries, std::move(wallSame), taken);
    // The kept rooms first, so that the segment cells are made only when enough rooms are built to pay.
    std::vector<BuiltNode> nodes(regions.size());
    std::vector<std::uint64_t> keys(regions.size());
    std::size_t lookups = 0;
    geom::Box building;  // the bounds of the regions whose rooms are built, where every lookup lies
    for (std::size_t k = 0; k < regions.size(); ++k) {
        keys[k] = known ? facts->hashes[k] : shapeHash(regions[k]);
        const geom::Box bounds = known ? facts->boxes[k] : geom::bounds(regions[k].outer);
        if (changes) nodes[k] = takeKept(kept, keys[k], regions[k], bounds, *changes);
        if (nodes[k]) continue;
        lookups += regions[k].outer.size() + regions[k].holes.size();
        building.expand({bounds.minX, bounds.minY});
        building.expand({bounds.maxX, bounds.maxY});
    }
    // Every lookup lies inside the rooms being built, so it tries only the boxes near them.
    narrowSegmentScans(in, building);
    if (lookups * in.pieceReach.scanItems.size() > kSegmentLookupsByScan * in.pieceReach.boxes.size())
        fillSegmentCells(in);
    std::unordered_multimap<std::uint64_t, Built> built;
    built.reserve(regions.size());
    rooms.reserve(rooms.size() + regions.size());
    int speaking = 0;
    for (std::size_t k = 0; k < regions.size(); ++k) {
        BuiltNode& node = nodes[k];
        if (node) {
            const Built& room = node.mapped();
            result.messages.insert(result.messages.end(), room.messages.begin(), room.messages.end());
        }
        const auto it = node ? built.insert(std::move(node))
                             : built.emplace(keys[k], buildAnew(in, regions[k], result.messages));
        const Built& room = it->second;
        // The room is shared with the kept rooms, which never change it.
        if (room.room) rooms.push_back(room.room);
        if (!room.messages.empty()) ++speaking;
    }
    kept.byRegion = std::move(built);
    rememberInputs(kept, in, std::move(entries));
    return speaking;
}

}  // namespace qor::model
