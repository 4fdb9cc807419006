// Cutting and joining the plan walls again from the memo of the last plan: only the segments whose
// cuts or nodes can differ from the memo's are cut or joined again, the others are the memo's.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <set>
#include <utility>

#include "geom/polygon_bits.h"
#include "room/plan_room_index.h"
#include "room/wall_footprint.h"
#include "room/wall_joining.h"

namespace qor::model {
namespace {

using geom::Vec2;
using namespace wall_joining;

bool inBox(const geom::Box& b, Vec2 p) { return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY; }

// The stations where ends of other segments cut segment k, by the tests of junctionCuts.
std::vector<JunctionCut> cutsOn(const std::vector<PlanSegment>& pieces, std::size_t k, double t)
{
    const WallSegment& g = pieces[k].geometry;
    const geom::Box reach = grownBox(axisBox(g), t);
    std::vector<JunctionCut> cuts;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i == k) continue;
        for (const Vec2 p : {pieces[i].geometry.start, pieces[i].geometry.end}) {
            if (!inBox(reach, p) || distance(p, g.start) <= t || distance(p, g.end) <= t) continue;
            const double s = g.project(p);
            if (t < s && s < g.length() - t && distance(g.pointAt(s), p) <= t) cuts.push_back({s, p});
        }
    }
    return cuts;
}

// Whether the memo holds the segments of the same walls in the same order, each perhaps moved.
bool sameSegmentList(const std::vector<PlanSegment>& a, const std::vector<PlanSegment>& b)
{
    const auto sameSource = [](const PlanSegment& x, const PlanSegment& y) {
        return x.wall == y.wall && x.segment == y.segment;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameSource);
}

// Per uncut segment, whether its cuts may differ from the memo's: it changed, or an end of a changed
// segment that moved, where it was or where it is, comes within its reach. The memo's cuts become
// this plan's.
std::vector<bool> segmentsToCutAgain(const std::vector<PlanSegment>& uncut, const std::vector<std::size_t>& changed,
                                   double t, PlanSegmentMemo& memo)
{
    std::vector<Vec2> moved;
    for (const std::size_t c : changed) {
        const WallSegment& now = uncut[c].geometry;
        const WallSegment& was = memo.uncut[c].geometry;
        if (!geom::sameBits(now.start, was.start)) moved.insert(moved.end(), {now.start, was.start});
        if (!geom::sameBits(now.end, was.end)) moved.insert(moved.end(), {now.end, was.end});
    }
    geom::Box movedBounds;
    for (const Vec2 p : moved) movedBounds.expand(p);
    std::vector<bool> recut(uncut.size(), false);
    for (const std::size_t c : changed) recut[c] = true;
    for (std::size_t k = 0; k < uncut.size(); ++k) {
        if (!recut[k]) {
            // The bounds of the moved ends first: most segments lie far from all of them.
            const geom::Box reach = grownBox(axisBox(uncut[k].geometry), t);
            if (!boxesTouch(reach, movedBounds) ||
                std::none_of(moved.begin(), moved.end(), [&](Vec2 p) { return inBox(reach, p); }))
                continue;
        }
        std::vector<JunctionCut> cuts = cutsOn(uncut, k, t);
        if (recut[k] || !sameCuts(cuts, memo.cuts[k])) {
            recut[k] = true;
            memo.cuts[k] = std::move(cuts);
        }
    }
    return recut;
}

// Whether a node meets exactly the ends it met in the memo: every end is of a segment kept from it, was
// at a node of the same point there, and that node had as many ends. Nodes lie more than the
// tolerance apart, so such a node is the memo's node and its corners are the memo's.
bool sameNode(const std::vector<PlanSegment>& pieces, const std::vector<char>& kept,
              const std::vector<std::array<std::size_t, 2>>& nodeEnds, const NodeIndex& index, std::size_t n)
{
    for (std::size_t k = index.firstEnd[n]; k < index.firstEnd[n + 1]; ++k) {
        const auto i = static_cast<std::size_t>(index.ends[k] / 2);
        const bool atStart = index.ends[k] % 2 == 0;
        const Vec2 was = atStart ? pieces[i].startNode : pieces[i].endNode;
        if (!kept[i] || !(was == index.points[n]) || nodeEnds[i][atStart ? 0 : 1] != index.size(n)) return false;
    }
    return true;
}

// Whether a piece as cut is the memo's joined piece before its joining: the same source, axis and
// offsets, so that where its nodes are the memo's its corners are too.
bool sameBeforeJoining(const PlanSegment& piece, const PlanSegment& joined)
{
    PlanSegment probe = piece;
    probe.startLeft = joined.startLeft;
    probe.startRight = joined.startRight;
    probe.endLeft = joined.endLeft;
    probe.endRight = joined.endRight;
    probe.startNode = joined.startNode;
    probe.endNode = joined.endNode;
    probe.startLeftStep = joined.startLeftStep;
    probe.startRightStep = joined.startRightStep;
    probe.endLeftStep = joined.endLeftStep;
    probe.endRightStep = joined.endRightStep;
    return probe == joined;
}

// The ends whose nodes may differ from the memo's, ascending: those of the pieces not kept, those
// within t of them or of where a dropped piece of the memo ended, and so on until no end outside
// lies within t of one inside. Ends outside then meet, among themselves, exactly the memo's nodes,
// and the nodes of the ends inside come out as joining all ends would make them.
std::vector<int> endsToJoinAgain(const std::vector<PlanSegment>& pieces, const std::vector<char>& kept,
                                 std::vector<Vec2> seeds, double t)
{
    const int endCount = 2 * static_cast<int>(pieces.size());
    std::vector<char> inside(static_cast<std::size_t>(endCount), 0);
    for (int end = 0; end < endCount; ++end) {
        if (kept[static_cast<std::size_t>(end / 2)]) continue;
        inside[static_cast<std::size_t>(end)] = 1;
        seeds.push_back(endPoint(pieces, end));
    }
    std::vector<Vec2> found;
    while (!seeds.empty()) {
        geom::Box reach;
        for (const Vec2 p : seeds) reach.expand(p);
        reach = grownBox(reach, t);
        found.clear();
        for (int end = 0; end < endCount; ++end) {
            if (inside[static_cast<std::size_t>(end)]) continue;
            const Vec2 p = endPoint(pieces, end);
            if (!inBox(reach, p) || std::none_of(seeds.begin(), seeds.end(), [&](Vec2 q) { return distance(p, q) <= t; }))
                continue;
            inside[static_cast<std::size_t>(end)] = 1;
            found.push_back(p);
        }
        std::swap(seeds, found);
    }
    std::vector<int> ends;
    for (int end = 0; end < endCount; ++end)
        if (inside[static_cast<std::size_t>(end)]) ends.push_back(end);
    return ends;
}

// The joined segments with what the memo knew of each, as they are gathered for this plan: per
// segment, whether it is the memo's, the ends its nodes had there and whether a face of it ran
// backwards. Byte flags, as they are read and written once or more per segment.
struct Gathered {
    std::vector<PlanSegment> joined;
    std::vector<std::array<std::size_t, 2>> nodeEnds;
    std::vector<char> kept;
    std::vector<char> reversing;
    std::vector<std::size_t> firstCut;  ///< per uncut segment, its first entry in `joined`; one more at the end
    std::vector<Vec2> dropped;          ///< where the memo's segments not kept ended
    std::vector<int> source;            ///< per segment, its index in the memo's `joined`, or -1
};

// The segments marked in recut cut at the memo's stations, the memo's cut segments of the others, and
// of the cut ones those the cutting gives back as they were.
Gathered gatherAgain(const std::vector<PlanSegment>& uncut, const std::vector<bool>& recut, double t,
                     PlanSegmentMemo& memo)
{
    Gathered g;
    std::vector<char> known(memo.joined.size(), 0);
    for (const std::size_t j : memo.reversing)
        if (j < known.size()) known[j] = 1;
    // The parts of the segments cut again, first: when each gives as many as it gave before, as while
    // a wall is dragged without a junction coming or going, they go into the memo's lists in place.
    std::vector<std::pair<std::size_t, std::vector<PlanSegment>>> cut;
    bool inPlace = true;
    for (std::size_t i = 0; i < uncut.size(); ++i) {
        if (!recut[i]) continue;
        std::vector<PlanSegment>& parts = cut.emplace_back(i, std::vector<PlanSegment>{}).second;
        if (memo.cuts[i].empty()) parts.push_back(uncut[i]);
        else appendSplit(uncut[i], memo.cuts[i], t, parts);
        inPlace = inPlace && parts.size() == memo.firstCut[i + 1] - memo.firstCut[i];
    }
    if (inPlace) {
        const std::size_t n = memo.joined.size();
        g.joined = std::move(memo.joined);
        g.nodeEnds = std::move(memo.nodeEnds);
        g.reversing = std::move(known);
        g.kept.assign(n, 1);
        g.source.resize(n);
        for (std::size_t k = 0; k < n; ++k) g.source[k] = static_cast<int>(k);
        g.firstCut = memo.firstCut;
        // A part that is the memo's segment before joining keeps it; the others take its place.
        for (const auto& [i, parts] : cut) {
            for (std::size_t a = 0; a < parts.size(); ++a) {
                const std::size_t k = memo.firstCut[i] + a;
                if (sameBeforeJoining(parts[a], g.joined[k])) continue;
                g.dropped.insert(g.dropped.end(), {g.joined[k].geometry.start, g.joined[k].geometry.end});
                g.joined[k] = parts[a];
                g.nodeEnds[k] = {};
                g.reversing[k] = 0;
                g.kept[k] = 0;
                g.source[k] = -1;
            }
        }
        return g;
    }
    std::size_t next = 0;  // the next entry of `cut`
    g.joined.reserve(memo.joined.size() + uncut.size());
    g.nodeEnds.reserve(g.joined.capacity());
    g.kept.reserve(g.joined.capacity());
    g.reversing.reserve(g.joined.capacity());
    g.firstCut.reserve(uncut.size() + 1);
    // The memo's joined segments from j to last, taken as they are, in one go.
    const auto keep = [&](std::size_t j, std::size_t last) {
        const auto from = static_cast<std::ptrdiff_t>(j);
        const auto to = static_cast<std::ptrdiff_t>(last);
        g.joined.insert(g.joined.end(), memo.joined.begin() + from, memo.joined.begin() + to);
        g.nodeEnds.insert(g.nodeEnds.end(), memo.nodeEnds.begin() + from, memo.nodeEnds.begin() + to);
        g.reversing.insert(g.reversing.end(), known.begin() + from, known.begin() + to);
        g.kept.resize(g.joined.size(), 1);
        for (std::size_t k = j; k < last; ++k) g.source.push_back(static_cast<int>(k));
    };
    const auto drop = [&](std::size_t j) {
        g.dropped.insert(g.dropped.end(), {memo.joined[j].geometry.start, memo.joined[j].geometry.end});
    };
    std::size_t run = 0;  // the first uncut segment of the run of those not cut again
    const auto keepRun = [&](std::size_t end) {
        if (run == end) return;
        const std::size_t base = g.joined.size() - memo.firstCut[run];
        for (std::size_t i = run; i < end; ++i) g.firstCut.push_back(memo.firstCut[i] + base);
        keep(memo.firstCut[run], memo.firstCut[end]);
    };
    for (std::size_t i = 0; i < uncut.size(); ++i) {
        if (!recut[i]) continue;
        keepRun(i);
        run = i + 1;
        g.firstCut.push_back(g.joined.size());
        std::size_t j = memo.firstCut[i];
        const std::size_t last = memo.firstCut[i + 1];
        for (const PlanSegment& part : cut[next++].second) {
            std::size_t m = j;
            while (m < last && !sameBeforeJoining(part, memo.joined[m])) ++m;
            if (m == last) {
                g.joined.push_back(part);
                g.nodeEnds.emplace_back();
                g.reversing.push_back(0);
                g.kept.push_back(0);
                g.source.push_back(-1);
                continue;
            }
            for (; j < m; ++j) drop(j);
            keep(m, m + 1);
            j = m + 1;
        }
        for (; j < last; ++j) drop(j);
    }
    keepRun(uncut.size());
    g.firstCut.push_back(g.joined.size());
    return g;
}

// Cuts the segments marked in recut at the memo's stations and keeps the memo's cut segments of the
// others, and of those the cutting gives back as they were, then joins every node that is not the
// memo's; the memo then holds the result.
void cutAndJoin(const std::vector<PlanSegment>& uncut, const std::vector<bool>& recut, double t,
                PlanSegmentMemo& memo)
{
    Gathered g = gatherAgain(uncut, recut, t, memo);
    // A segment whose corners are all the memo's runs backwards as it did there.
    std::vector<char> rejoined(g.joined.size(), 0);
    for (std::size_t k = 0; k < g.joined.size(); ++k) rejoined[k] = !g.kept[k];
    const NodeIndex index = indexNodes(g.joined, endsToJoinAgain(g.joined, g.kept, std::move(g.dropped), t), t);
    for (std::size_t n = 0; n < index.points.size(); ++n) {
        if (sameNode(g.joined, g.kept, g.nodeEnds, index, n)) continue;
        Node node = nodeAt(g.joined, index, n);
        joinNode(g.joined, node);
        writeNode(g.joined, node);
        for (const NodeEnd& e : node.ends) {
            g.nodeEnds[static_cast<std::size_t>(e.piece)][e.atStart ? 0 : 1] = node.ends.size();
            rejoined[static_cast<std::size_t>(e.piece)] = 1;
        }
    }
    memo.reversing.clear();
    memo.asLast.assign(g.joined.size(), -1);
    for (std::size_t k = 0; k < g.joined.size(); ++k) {
        if (rejoined[k] ? faceReversed(g.joined[k]) : g.reversing[k] != 0) memo.reversing.push_back(k);
        // Neither joined again nor closed otherwise than it was: the memo's segment as it came out.
        if (!rejoined[k]) memo.asLast[k] = g.source[k];
    }
    memo.joined = std::move(g.joined);
    memo.nodeEnds = std::move(g.nodeEnds);
    memo.firstCut = std::move(g.firstCut);
}

// The uncut segments of the full-height walls with their messages, those of a wall equal to the one
// at its index in the memo taken from the memo's: they depend on the wall, its index and the storey
// height alone. A wall whose segments spoke is made again, so its messages come in the language of
// now and in their place. The memo then holds this plan's walls and where their segments start.
std::vector<PlanSegment> uncutPiecesAgain(const FloorPlan& plan, PlanSegmentMemo& memo, std::vector<std::string>* messages)
{
    const bool comparable = memo.seen && memo.wallFirst.size() == memo.walls.size() + 1 &&
                            memo.wallSpoke.size() == memo.walls.size() && memo.wallFirst.back() == memo.uncut.size() &&
                            geom::sameBits(memo.height, plan.height);
    std::vector<PlanSegment> pieces;
    pieces.reserve(memo.uncut.size() + 8);
    std::vector<std::size_t> first;
    first.reserve(plan.walls.size() + 1);
    std::vector<bool> spoke(plan.walls.size(), false);
    std::vector<bool> same(plan.walls.size(), false);
    std::vector<std::string> said;
    for (int i = 0; i < static_cast<int>(plan.walls.size()); ++i) {
        const auto w = static_cast<std::size_t>(i);
        first.push_back(pieces.size());
        same[w] = comparable && w < memo.walls.size() &&
                  (memo.walls.sameRecord(w, plan.walls, w) || std::as_const(memo.walls)[w] == plan.walls[w]);
        if (!plan.walls[w].isFullHeight(plan)) continue;
        if (same[w] && !memo.wallSpoke[w]) {
            pieces.insert(pieces.end(), memo.uncut.begin() + static_cast<std::ptrdiff_t>(memo.wallFirst[w]),
                          memo.uncut.begin() + static_cast<std::ptrdiff_t>(memo.wallFirst[w + 1]));
            continue;
        }
        said.clear();
        addWallPieces(plan, i, true, pieces, &said);
        spoke[w] = !said.empty();
        if (messages) messages->insert(messages->end(), said.begin(), said.end());
    }
    first.push_back(pieces.size());
    memo.walls.assignRecords(plan.walls);
    memo.wallFirst = std::move(first);
    memo.wallSpoke = std::move(spoke);
    memo.height = plan.height;
    return pieces;
}

}  // namespace

std::vector<PlanSegment> planWallsToSegmentsAgain(const FloorPlan& plan, PlanSegmentMemo& memo,
                                                  std::vector<std::string>* messages)
{
    std::vector<PlanSegment> uncut = uncutPiecesAgain(plan, memo, messages);
    const double t = plan.joinTolerance;
    // Only with a positive tolerance are nodes told apart by their points.
    const bool comparable = memo.seen && t > 0 && t == memo.tolerance && sameSegmentList(uncut, memo.uncut);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; comparable && i < uncut.size(); ++i)
        if (!(uncut[i] == memo.uncut[i])) changed.push_back(i);
    if (!comparable) {
        // Nothing of the memo's joining is taken: every segment is cut and joined afresh.
        memo.cuts = junctionCuts(uncut, t);
        memo.joined.clear();
        memo.nodeEnds.clear();
        memo.reversing.clear();
        memo.firstCut.assign(uncut.size() + 1, 0);
        cutAndJoin(uncut, std::vector<bool>(uncut.size(), true), t, memo);
    } else if (!changed.empty()) {
        cutAndJoin(uncut, segmentsToCutAgain(uncut, changed, t, memo), t, memo);
    } else {
        memo.asLast.resize(memo.joined.size());
        for (std::size_t k = 0; k < memo.asLast.size(); ++k) memo.asLast[k] = static_cast<int>(k);
    }
    memo.uncut = std::move(uncut);
    memo.tolerance = t;
    memo.seen = true;
    static std::atomic<std::uint64_t> serials{0};
    memo.lastSerial = memo.serial;
    memo.serial = serials.fetch_add(1, std::memory_order_relaxed) + 1;
    // Only the segments known to run backwards are closed; the others would stay as they are.
    std::vector<PlanSegment> pieces = memo.joined;
    std::set<int> reported;
    for (const std::size_t k : memo.reversing) closePiece(plan, pieces[k], reported, messages);
    return pieces;
}
}  // namespace qor::model
