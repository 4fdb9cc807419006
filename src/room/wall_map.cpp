#include "room/wall_map.h"

#include "room/contour_walls.h"
#include "room/wall_fit.h"
#include "room/wall_runs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace qor::model {
namespace {

constexpr double kZeroLength = 1e-9;

// How an old wall and a new wall belong together: by the plan wall or column they come from, by
// lying on the same line, or not at all.
enum class Grade : std::int32_t { None = 0, SameLine = 1, SameSource = 2 };

struct Candidate {
    Grade grade = Grade::None;
    WallPiece piece;
};

// Wall i of a contour in its frame, measured from point i + 1 as every wall position is.
WallFrame frameOf(const geom::Polygon& contour, std::size_t i)
{
    return contourWallFrame(contour, static_cast<int>(i));
}

// A split plan wall keeps its id, side and arc in every part, so the segment is left out.
bool sameSource(const WallSource& s, const WallSource& t)
{
    if (!s.wall.empty() && s.wall == t.wall && s.side == t.side && s.arc == t.arc) return true;
    return !s.column.empty() && s.column == t.column;
}

// Whether both sources name one segment of a plan wall that the edit turned about an end it kept.
bool turnedAboutEnd(const std::vector<TurnedSegment>& turned, const WallSource& s, const WallSource& t)
{
    return !s.wall.empty() && s.segment == t.segment &&
           std::any_of(turned.begin(), turned.end(),
                       [&s](const TurnedSegment& g) { return g.wall == s.wall && g.segment == s.segment; });
}

// Compares old wall i with new wall j. A wall of the same plan wall's face goes on as the old one
// while it turned by less than about 45 degrees, or whatever its turn where its plan segment turned
// about an end it kept (`turned`); such a wall carries what stands along it as a wall turned about
// a point of its line does (turnedCarryShift), the same both ways of the edit.
Candidate compare(const WallFrame& oldWall, const WallFrame& newWall, int j, const WallSource* oldSource,
                  const WallSource* newSource, const std::vector<TurnedSegment>& turned = {})
{
    const double ta = newWall.position(oldWall.end());
    const double tb = newWall.position(oldWall.origin);
    const double overlap = std::min(std::max(ta, tb), newWall.length) - std::max(std::min(ta, tb), 0.0);
    const double cosine = geom::dot(oldWall.along, newWall.along);
    const double sine = geom::cross(oldWall.along, newWall.along);
    const double distance = std::abs(newWall.depth(oldWall.end()));
    const bool turnedWall = oldSource && newSource && sameSource(*oldSource, *newSource) &&
                            turnedAboutEnd(turned, *oldSource, *newSource);
    const double shift = turnedWall ? turnedCarryShift(oldWall, newWall) : carryShift(oldWall, newWall);

    Candidate c;
    c.piece = {j, shift, overlap, -shift, newWall.length - shift};
    if (oldSource && newSource && sameSource(*oldSource, *newSource) && (cosine > 0.7 || turnedWall))
        c.grade = Grade::SameSource;
    else if (std::abs(sine) < 0.02 && cosine > 0.0 && distance < 5.0 && overlap > 1.0)
        c.grade = Grade::SameLine;
    return c;
}

// Keeps the candidates of the best grade that overlap by more than 1 mm, else the one of that grade
// overlapping most (the lowest new wall among equals), sorted along the old wall. A grade none of
// whose candidates overlaps gives way to one that does: a face of the same plan wall left beside the
// old wall's stretch, on its line, does not take it from the face now along that stretch.
std::vector<WallPiece> keepBest(const std::vector<Candidate>& candidates)
{
    Grade best = Grade::None, bestOverlapping = Grade::None;
    for (const Candidate& c : candidates) {
        best = std::max(best, c.grade);
        if (c.piece.overlap > 1.0) bestOverlapping = std::max(bestOverlapping, c.grade);
    }
    if (bestOverlapping != Grade::None) best = bestOverlapping;
    if (best == Grade::None) return {};
    std::vector<WallPiece> kept;
    const Candidate* widest = nullptr;
    for (const Candidate& c : candidates) {
        if (c.grade != best) continue;
        if (c.piece.overlap > 1.0) kept.push_back(c.piece);
        if (!widest || c.piece.overlap > widest->piece.overlap) widest = &c;
    }
    if (kept.empty()) kept.push_back(widest->piece);
    std::stable_sort(kept.begin(), kept.end(), [](const WallPiece& p, const WallPiece& q) { return p.from < q.from; });
    return kept;
}

// Whether the two room walls run along the same face of one plan segment, straight on one side and
// an arc on the other: the edit turned that segment into an arc, or straightened it.
bool turnedSegment(const WallSource& s, const WallSource& t)
{
    return !s.wall.empty() && s.wall == t.wall && s.side == t.side && s.segment >= 0 && s.segment == t.segment &&
           s.arc.empty() != t.arc.empty();
}

// A curved wall seen from the straight wall in its place: its segments from the left end, each with
// its distance along the curve from that end, and where its ends lie along the straight wall.
struct CurvedWall {
    struct Segment {
        int wall = 0;
        WallFrame frame;
        double offset = 0.0;  ///< along the curve from its left end to the segment's left end
    };
    std::vector<Segment> segments;
    double length = 0.0;  ///< along the curve
    double start = 0.0;   ///< position of the curve's left end along the straight wall
    double end = 0.0;     ///< position of its right end
};

// The segments of a contour of n walls, left to right seen from inside as the straight wall runs, laid
// end to end. Where the contour runs through them one after another, they keep that order: a deep
// curve's face may turn back past the line across the straight wall's end, so where a segment lies
// along the straight wall does not give its place along the curve. Only the runs of them a column's
// face parts go in order of where they lie along the straight wall.
CurvedWall curvedWall(const WallFrame& straight, std::vector<CurvedWall::Segment> segments, std::size_t n)
{
    using Segments = std::vector<CurvedWall::Segment>;
    CurvedWall curve;
    const auto middle = [&straight](const CurvedWall::Segment& s) { return straight.position(s.frame.at(s.frame.length / 2, 0)); };
    std::stable_sort(segments.begin(), segments.end(),
                     [](const CurvedWall::Segment& a, const CurvedWall::Segment& b) { return a.wall < b.wall; });
    std::vector<Segments> runs;
    for (const CurvedWall::Segment& s : segments) {
        if (runs.empty() || s.wall != runs.back().back().wall + 1) runs.emplace_back();
        runs.back().push_back(s);
    }
    // A run through the contour's last wall goes on at its first.
    if (runs.size() > 1 && runs.front().front().wall == 0 && runs.back().back().wall + 1 == static_cast<int>(n)) {
        runs.back().insert(runs.back().end(), runs.front().begin(), runs.front().end());
        runs.erase(runs.begin());
    }
    for (Segments& run : runs)
        if (middle(run.front()) > middle(run.back())) std::reverse(run.begin(), run.end());
    std::stable_sort(runs.begin(), runs.end(),
                     [&middle](const Segments& a, const Segments& b) { return middle(a.front()) < middle(b.front()); });
    segments.clear();
    for (const Segments& run : runs) segments.insert(segments.end(), run.begin(), run.end());
    // Where a column stands against the curve, its face leaves a gap between two segments; the gap
    // counts in the length along the curve, so that the curve is never shorter than the stretch of
    // the straight wall between its ends and a point keeps the same place both ways.
    for (std::size_t k = 0; k < segments.size(); ++k) {
        if (k > 0) curve.length += geom::distance(segments[k - 1].frame.end(), segments[k].frame.origin);
        segments[k].offset = curve.length;
        curve.length += segments[k].frame.length;
    }
    curve.segments = std::move(segments);
    if (!curve.segments.empty()) {
        curve.start = straight.position(curve.segments.front().frame.origin);
        curve.end = straight.position(curve.segments.back().frame.end());
    }
    return curve;
}

// A straight wall and the curve that replaces it, or the other way round, have both ends in common
// but not their length: whatever stands on them keeps its distance from the nearer end. On the
// straight wall that is the end on its side of the middle between the curve's ends; on the curve,
// the end on its side of the curve's middle. So a point goes there and back to where it was.
//
// The parts of a straight old wall carried by the segments of the curve now in its place. The curve's
// first segment stands for the whole curve (its face is the curved wall's), so it is the main piece.
std::vector<WallPiece> piecesOnCurve(const CurvedWall& curve)
{
    const double middle = (curve.start + curve.end) / 2;
    const double leftReach = middle - curve.start;                // curve positions kept from the left end
    const double rightFrom = middle - curve.end + curve.length;  // and those kept from the right end
    std::vector<WallPiece> pieces;
    for (const CurvedWall::Segment& s : curve.segments) {
        const double a = s.offset, b = s.offset + s.frame.length;
        if (a < leftReach) {
            const double to = std::min(b, leftReach);
            pieces.push_back({s.wall, -curve.start - a, to - a, curve.start + a, curve.start + to});
        }
        if (b > rightFrom) {
            const double from = std::max(a, rightFrom);
            const double back = curve.end - curve.length;  // from a curve position to the straight wall's
            pieces.push_back({s.wall, -back - a, b - from, from + back, b + back});
        }
    }
    if (!pieces.empty()) pieces.front().overlap = curve.length;
    std::stable_sort(pieces.begin(), pieces.end(), [](const WallPiece& p, const WallPiece& q) { return p.from < q.from; });
    return pieces;
}

// The parts of one old segment of a curve carried by the straight wall now in its place, in the
// segment's own positions. The first segment of a curved wall holds, in its positions, what stands
// along that whole wall (openings, niches, the finish), so its parts reach over the whole wall, and
// it is the piece that gives the straight wall its finish. A column's face may part the curve into
// two walls, each with its own first segment; `run` is the curved wall the old segment belongs to.
std::vector<WallPiece> piecesOffCurve(int straightWall, const CurvedWall& curve, int oldWall, const WallRun* run)
{
    const auto it = std::find_if(curve.segments.begin(), curve.segments.end(),
                                 [oldWall](const CurvedWall::Segment& s) { return s.wall == oldWall; });
    if (it == curve.segments.end()) return {};
    const bool first = run ? run->first == oldWall : it == curve.segments.begin();
    const double a = it->offset;
    const double b = !first ? a + it->frame.length : run ? a + run->length : curve.length;
    const double middle = curve.length / 2;
    std::vector<WallPiece> pieces;
    if (a < middle) {
        const double to = std::min(b, middle);
        pieces.push_back({straightWall, curve.start + a, first ? curve.length : to - a, 0.0, to - a});
    }
    if (b > middle) {
        const double from = std::max(a, middle);
        pieces.push_back({straightWall, curve.end - curve.length + a, b - from, from - a, b - a});
    }
    return pieces;
}

// The segments of a contour whose sources the test picks, as parts of a curve.
std::vector<CurvedWall::Segment> segmentsWhere(const geom::Polygon& contour, const std::vector<WallSource>& sources,
                                               const std::function<bool(const WallSource&)>& test)
{
    std::vector<CurvedWall::Segment> segments;
    for (std::size_t j = 0; j < contour.size() && j < sources.size(); ++j) {
        if (!test(sources[j])) continue;
        const WallFrame f = frameOf(contour, j);
        if (f.length >= kZeroLength) segments.push_back({static_cast<int>(j), f, 0.0});
    }
    return segments;
}

// The pieces of a straight old wall, or of a stretch of one, when the edit turned the plan segment it
// runs along into an arc; none when it did not.
std::vector<WallPiece> piecesOntoCurve(const WallMap& map, const WallFrame& oldWall, const WallSource& s,
                                       const std::vector<WallSource>& newSources)
{
    const auto onCurve = [&s](const WallSource& t) { return turnedSegment(s, t); };
    const std::vector<CurvedWall::Segment> segments = segmentsWhere(map.newContour, newSources, onCurve);
    if (segments.empty()) return {};
    return piecesOnCurve(curvedWall(oldWall, segments, map.newContour.size()));
}

// Whether new wall j runs, along a stretch of it, along the straight plan segment the curved old wall
// with source `s` ran along: a wall along plan walls drawn in line names only one of them.
bool stretchTurned(const WallStretches& newStretches, std::size_t j, const WallSource& s)
{
    return j < newStretches.size() && std::any_of(newStretches[j].begin(), newStretches[j].end(),
                                                  [&s](const WallStretch& t) { return turnedSegment(t.source, s); });
}

// The pieces of old wall i when the edit turned its plan segment into an arc or straightened it;
// none when it did not.
std::vector<WallPiece> turnedPieces(const WallMap& map, std::size_t i, const std::vector<WallSource>& oldSources,
                                    const std::vector<WallSource>& newSources, const std::vector<WallRun>& oldRuns,
                                    const WallStretches& newStretches)
{
    if (i >= oldSources.size()) return {};
    const WallSource& s = oldSources[i];
    const WallFrame oldWall = frameOf(map.oldContour, i);
    if (oldWall.length < kZeroLength) return {};
    if (s.arc.empty()) return piecesOntoCurve(map, oldWall, s, newSources);
    std::vector<std::size_t> parts;
    for (std::size_t j = 0; j < map.newContour.size() && j < newSources.size(); ++j)
        if ((turnedSegment(newSources[j], s) || stretchTurned(newStretches, j, s)) &&
            frameOf(map.newContour, j).length >= kZeroLength)
            parts.push_back(j);
    std::vector<WallPiece> pieces;
    for (const std::size_t j : parts) {
        const WallFrame straight = frameOf(map.newContour, j);
        const auto sameArc = [&s](const WallSource& t) { return t.wall == s.wall && t.side == s.side && t.arc == s.arc; };
        const CurvedWall curve =
            curvedWall(straight, segmentsWhere(map.oldContour, oldSources, sameArc), map.oldContour.size());
        const WallRun* run = findWallRun(oldRuns, static_cast<int>(i));
        for (WallPiece p : piecesOffCurve(static_cast<int>(j), curve, static_cast<int>(i), run)) {
            // A straight face in parts (a column stands against it) takes from the curve only what
            // lands on each part, so each thing goes to the part it lands on.
            if (parts.size() > 1) {
                p.from = std::max(p.from, -p.shift);
                p.to = std::min(p.to, straight.length - p.shift);
                if (p.to - p.from <= 1.0) continue;
                p.overlap = std::min(p.overlap, p.to - p.from);
            }
            pieces.push_back(p);
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const WallPiece& p, const WallPiece& q) { return p.from < q.from; });
    return pieces;
}

// The stretch of new wall j along the same face of the same plan wall as source s; null for none.
const WallSource* stretchAlong(const WallStretches& newStretches, std::size_t j, const WallSource* s)
{
    if (!s || j >= newStretches.size()) return nullptr;
    const auto it = std::find_if(newStretches[j].begin(), newStretches[j].end(),
                                 [s](const WallStretch& t) { return sameSource(*s, t.source); });
    return it == newStretches[j].end() ? nullptr : &it->source;
}

// The pieces of an old wall, or of a stretch of one, with its source (null: none) among the new
// walls, which are measured once for all old walls. A new wall along plan walls drawn in line names
// one of them: an old wall along another of them goes on as that wall all the same, as the part of a
// split wall moved back in line with the other does.
std::vector<WallPiece> piecesOf(const WallFrame& oldWall, const WallSource* s, const std::vector<WallFrame>& newWalls,
                                const std::vector<WallSource>& newSources, const std::vector<TurnedSegment>& turned,
                                const WallStretches& newStretches = {})
{
    if (oldWall.length < kZeroLength) return {};
    std::vector<Candidate> candidates;
    for (std::size_t j = 0; j < newWalls.size(); ++j) {
        const WallFrame& newWall = newWalls[j];
        if (newWall.length < kZeroLength) continue;
        const WallSource* t = j < newSources.size() ? &newSources[j] : nullptr;
        if (const WallSource* along = stretchAlong(newStretches, j, s)) t = along;
        const Candidate c = compare(oldWall, newWall, static_cast<int>(j), s, t, turned);
        if (c.grade != Grade::None) candidates.push_back(c);
    }
    return keepBest(candidates);
}

// The pieces of one stretch of an old wall, in the whole wall's positions, reaching from the stretch's
// boundary with the one before (`lo`) to that with the one after (`hi`), so that every position of
// the stretch goes to a piece of its own; an outer end of the wall keeps the pieces' own reach.
std::vector<WallPiece> stretchPieces(const WallMap& map, const WallFrame& whole, const WallStretch& stretch, double lo,
                                     double hi, const std::vector<WallFrame>& newWalls,
                                     const std::vector<WallSource>& newSources,
                                     const std::vector<TurnedSegment>& turned)
{
    WallFrame part = whole;
    part.origin = whole.at(stretch.from, 0.0);
    part.length = stretch.to - stretch.from;
    if (part.length < kZeroLength) return {};
    std::vector<WallPiece> pieces;
    if (stretch.source.arc.empty()) pieces = piecesOntoCurve(map, part, stretch.source, newSources);
    if (pieces.empty()) pieces = piecesOf(part, &stretch.source, newWalls, newSources, turned);
    if (pieces.empty()) return pieces;
    const WallPiece* widest = &pieces.front();
    std::vector<WallPiece> kept;
    for (WallPiece& p : pieces) {
        if (p.overlap > widest->overlap) widest = &p;
        p.shift -= stretch.from;
        p.from += stretch.from;
        p.to += stretch.from;
    }
    for (const WallPiece& p : pieces)
        if (std::max(p.from, lo) <= std::min(p.to, hi)) kept.push_back(p);
    // None of them reaches into the stretch: the one carrying most of it takes it all the same.
    if (kept.empty()) kept.push_back(*widest);
    kept.front().from = std::isfinite(lo) ? lo : std::min(kept.front().from, hi);
    kept.back().to = std::isfinite(hi) ? hi : std::max(kept.back().to, lo);
    for (WallPiece& p : kept) {
        p.from = std::max(p.from, lo);
        p.to = std::min(p.to, hi);
    }
    return kept;
}

// Whether the pieces carry every position as the others do: the same new walls with the same
// shifts in turn, once adjacent pieces that carry alike are taken as one.
bool carriesAlike(const std::vector<WallPiece>& pieces, const std::vector<WallPiece>& others)
{
    std::vector<const WallPiece*> runs;
    for (const WallPiece& p : pieces)
        if (runs.empty() || runs.back()->newWall != p.newWall || std::abs(runs.back()->shift - p.shift) > 1e-6)
            runs.push_back(&p);
    if (runs.size() != others.size()) return false;
    for (std::size_t k = 0; k < runs.size(); ++k)
        if (runs[k]->newWall != others[k].newWall || std::abs(runs[k]->shift - others[k].shift) > 1e-6) return false;
    return true;
}

// The one piece of old wall i when every stretch of it goes on as the same new wall and that wall is
// the old one moved whole, both ends by one step: its plan walls drawn in line all moved alike, so
// what stands along any of them goes by that step, as along a wall moved whole; none otherwise.
std::optional<WallPiece> movedWhole(const WallMap& map, std::size_t i, const std::vector<WallPiece>& parts)
{
    if (parts.empty()) return std::nullopt;
    const int j = parts.front().newWall;
    if (std::any_of(parts.begin(), parts.end(), [j](const WallPiece& p) { return p.newWall != j; }))
        return std::nullopt;
    const WallFrame from = frameOf(map.oldContour, i), to = frameOf(map.newContour, static_cast<std::size_t>(j));
    if (heldEnds(from.origin, from.end(), to.origin, to.end()) != HeldEnds::Whole) return std::nullopt;
    return compare(from, to, j, nullptr, nullptr).piece;
}

// The pieces of old wall i: stretch by stretch where it ran along several plan walls and they carry
// it otherwise than its own source does (the map then keeps its stretches), else as that source
// carries it, or as a wall moved whole where they all moved alike.
std::vector<WallPiece> wallPieces(WallMap& map, std::size_t i, const std::vector<WallFrame>& newWalls,
                                  const std::vector<WallSource>& oldSources, const std::vector<WallSource>& newSources,
                                  const std::vector<WallRun>& oldRuns, const WallStretches& stretches,
                                  const WallStretches& newStretches, const std::vector<TurnedSegment>& turned)
{
    std::vector<WallPiece> pieces = turnedPieces(map, i, oldSources, newSources, oldRuns, newStretches);
    if (pieces.empty())
        pieces = piecesOf(frameOf(map.oldContour, i), i < oldSources.size() ? &oldSources[i] : nullptr, newWalls,
                          newSources, turned, newStretches);
    if (i >= stretches.size() || stretches[i].size() < 2) return pieces;
    const WallFrame whole = frameOf(map.oldContour, i);
    const std::vector<WallStretch>& own = stretches[i];
    std::vector<WallPiece> parts;
    for (std::size_t k = 0; k < own.size(); ++k) {
        const double lo = k == 0 ? -HUGE_VAL : own[k].from;
        const double hi = k + 1 == own.size() ? HUGE_VAL : own[k].to;
        for (const WallPiece& p : stretchPieces(map, whole, own[k], lo, hi, newWalls, newSources, turned))
            parts.push_back(p);
    }
    if (carriesAlike(parts, pieces)) return pieces;
    if (const std::optional<WallPiece> whole = movedWhole(map, i, parts)) return {*whole};
    map.stretches.resize(map.oldContour.size());
    map.stretches[i] = own;
    return parts;
}

// How far the point lies off the line of either wall, the more of the two: within
// kWallContactTolerance, whatever touches one of the walls there touches the other too.
double offBothLines(const WallFrame& a, const WallFrame& b, geom::Vec2 q)
{
    return std::max(std::abs(a.depth(q)), std::abs(b.depth(q)));
}

// The point of the contour, from the end of wall `ending` to the start of wall `starting` a few walls
// on, where the two make their corner through the sliver between them, and how far it lies off the
// line of either wall (offBothLines): the point nearest to lying on both lines; where the sliver is
// the face of a third plan wall at their joint and one of the two is a curve or the joint at a curve's
// end (`endingCurved`, `startingCurved`), the straight wall's end, from which the corner's point goes
// along the straight wall onto the curve's face.
std::pair<int, double> sliverCorner(const geom::Polygon& contour, int ending, int starting, bool joint,
                                    bool endingCurved, bool startingCurved)
{
    const int m = static_cast<int>(contour.size());
    const WallFrame a = frameOf(contour, static_cast<std::size_t>(ending));
    const WallFrame b = frameOf(contour, static_cast<std::size_t>(starting));
    if (!a.valid || !b.valid) return {-1, HUGE_VAL};
    if (joint && endingCurved != startingCurved) return {endingCurved ? starting : (ending + 1) % m, 0.0};
    int corner = -1;
    double most = 0.0, nearest = HUGE_VAL;
    for (int j = (ending + 1) % m; j != (starting + 1) % m; j = (j + 1) % m) {
        const double off = offBothLines(a, b, contour[static_cast<std::size_t>(j)]);
        most = std::max(most, off);
        if (off < nearest) {
            nearest = off;
            corner = j;
        }
    }
    return {corner, joint ? 0.0 : most};
}

// Whether wall j is of the joint of a curve's face and the face beside it (WallMap::oldJoints,
// newJoints): the curve's end.
bool ofCurveJoint(const std::vector<char>& joints, int j)
{
    return j >= 0 && static_cast<std::size_t>(j) < joints.size() && joints[static_cast<std::size_t>(j)];
}

// Whether every wall of the contour after `ending` and before `starting` is a joint's face (`faces`).
bool jointBetween(const std::vector<char>& faces, int m, int ending, int starting)
{
    if (faces.size() != static_cast<std::size_t>(m) || (ending + 1) % m == starting) return false;
    for (int j = (ending + 1) % m; j != starting; j = (j + 1) % m)
        if (!faces[static_cast<std::size_t>(j)]) return false;
    return true;
}

// The corner of the new outline where new wall `last` meets new wall `first`, the one after it or one
// further on; -1 where they do not meet. Between them the faces of the two walls may meet through a
// sliver that belongs to neither, where a third plan wall's face shows between their ends: when every
// point of it lies within kWallContactTolerance of both walls' lines (offBothLines), or when it is
// that third wall's face at the joint where all three end (newJointFaces), the two still make the
// corner (sliverCorner), a joint at a curve's end (newJoints) being of the curve.
int cornerBetween(const WallMap& map, int last, int first)
{
    const int m = map.newWallCount;
    if ((last + 1) % m == first) return first;
    const bool joint = jointBetween(map.newJointFaces, m, last, first);
    const auto curved = [&map](int j) { return map.sameCurve(j, j) || ofCurveJoint(map.newJoints, j); };
    const auto [corner, off] = sliverCorner(map.newContour, last, first, joint, curved(last), curved(first));
    return off > kWallContactTolerance ? -1 : corner;
}

// The new corner old corner k goes on as, made by the old walls `ending` (the one before it) and
// `starting`; -1 for none.
int cornerOf(const WallMap& map, int ending, int starting)
{
    const int m = map.newWallCount;
    const auto before = map.pieces[static_cast<std::size_t>(ending)];
    const auto after = map.pieces[static_cast<std::size_t>(starting)];
    if (before.empty() || after.empty()) return -1;
    const WallPiece* reaching = &after.front();
    for (const WallPiece& p : after)
        if (p.to > reaching->to) reaching = &p;
    const int last = before.front().newWall, first = reaching->newWall;
    if (first == (last + 1) % m) return first;
    if (map.sameOldCurve(ending, starting) || map.sameCurve(last, first)) return -1;
    const auto same = [&map](int a, int b) { return map.sameCurve(a, b); };
    return cornerBetween(map, curveEnds(m, last, same).second, curveEnds(m, first, same).first);
}

// Whether a wall of a contour follows no plan wall (nor a column).
bool followsNoWall(const WallSource& s) { return s.wall.empty() && s.column.empty(); }

// The joint of a curve's face and the face of the straight wall beside it: the walls of a contour
// that follow no plan wall between a segment of a curve and one of no curve (`curved`), one after
// another from the curve's end. One wall where the curve ends square to the wall beside it; two where
// it ends slantwise to it, the end faces of both walls left bare between them. Where the curved
// wall's end pokes past the face of the wall beside, the room sees a stretch of the curved wall's
// other face beyond its end face: that stretch is the curve's end too, the joint's wall furthest from
// the curve. Empty unless wall i is the one nearest the curve; `before` gets whether the curve comes
// before the joint.
std::vector<int> curveJointFrom(const std::vector<WallSource>& sources, int i, const std::function<bool(int)>& curved,
                                bool& before)
{
    const int n = static_cast<int>(sources.size());
    const auto bare = [&sources, n](int k) { return followsNoWall(sources[static_cast<std::size_t>((k + n) % n)]); };
    if (n < 3 || i < 0 || i >= n || !bare(i)) return {};
    // The walls following no plan wall in a row with i, from `first` to `last`.
    int first = i, last = i;
    for (int k = 0; k < n && bare(first - 1); ++k) first = (first + n - 1) % n;
    for (int k = 0; k < n && bare(last + 1); ++k) last = (last + 1) % n;
    const int prev = (first + n - 1) % n, next = (last + 1) % n;
    if (bare(prev) || curved(prev) == curved(next)) return {};
    before = curved(prev);
    if (i != (before ? first : last)) return {};
    std::vector<int> joint{i};
    // More than two such walls are no joint of the curve's end: only the one at the curve is lent.
    if ((last - first + n) % n + 1 > 2) return joint;
    for (int k = i; k != (before ? last : first);) {
        k = before ? (k + 1) % n : (k + n - 1) % n;
        joint.push_back(k);
    }
    const WallSource& curve = sources[static_cast<std::size_t>(before ? prev : next)];
    const WallSource& beyond = sources[static_cast<std::size_t>(before ? next : prev)];
    if (!curve.arc.empty() && beyond.wall == curve.wall && beyond.arc == curve.arc && beyond.side != curve.side)
        joint.push_back(before ? next : prev);
    return joint;
}

// Where a curve's face does not reach the face of the straight wall beside it (a thick wall bowed
// deep meets that wall nearly along it), the outline joins the two through a short joint that follows
// no plan wall, so no old wall goes on as it, nor does it go on as a new one. It is the end of the
// curved wall's face: bowed, the old wall goes on as it at the curve's end, beyond the curve's last
// piece; straightened, the joint goes on as what the curve's end segment goes on as, beyond it. So
// the corner there goes on where the curve meets the straight wall, and what stands against the
// joint stays bound to the curved wall. A joint of two walls is lent so wall by wall from the curve
// out, each beyond the one before. (Positions run from each wall's end back to its start.)
void lendJoints(WallMap& map, std::vector<std::vector<WallPiece>>& pieces, const std::vector<WallSource>& oldSources,
                const std::vector<WallSource>& newSources)
{
    const int n = static_cast<int>(pieces.size()), m = map.newWallCount;
    if (n < 3 || m < 3 || static_cast<int>(oldSources.size()) != n || static_cast<int>(newSources.size()) != m) return;
    const auto oldCurved = [&map](int k) { return map.sameOldCurve(k, k); };
    const auto newCurved = [&map](int k) { return map.sameCurve(k, k); };
    map.oldJoints.assign(static_cast<std::size_t>(n), 0);
    map.newJoints.assign(static_cast<std::size_t>(m), 0);
    std::vector<std::pair<std::vector<int>, bool>> oldJoints, newJoints;
    for (int i = 0; i < n; ++i) {
        bool before = false;
        std::vector<int> joint = curveJointFrom(oldSources, i, oldCurved, before);
        for (const int k : joint) map.oldJoints[static_cast<std::size_t>(k)] = 1;
        if (!joint.empty()) oldJoints.emplace_back(std::move(joint), before);
    }
    for (int j = 0; j < m; ++j) {
        bool before = false;
        std::vector<int> joint = curveJointFrom(newSources, j, newCurved, before);
        for (const int k : joint) map.newJoints[static_cast<std::size_t>(k)] = 1;
        if (!joint.empty()) newJoints.emplace_back(std::move(joint), before);
    }
    // An old joint beside a curve straightened: on as the new wall the curve's end segment goes on as.
    for (const auto& [joint, before] : oldJoints) {
        const int first = joint.front();
        const std::vector<WallPiece>& end = pieces[static_cast<std::size_t>(before ? (first + n - 1) % n : (first + 1) % n)];
        if (end.empty()) continue;
        const WallPiece& q = before ? end.front() : end.back();
        if (q.newWall < 0 || newCurved(q.newWall)) continue;
        // Where on the new wall the curve's end is, and so each wall of the joint's end nearer to it.
        double reach = before ? q.from + q.shift : q.to + q.shift;
        for (const int i : joint) {
            std::vector<WallPiece>& own = pieces[static_cast<std::size_t>(i)];
            if (!own.empty()) break;
            const double length = frameOf(map.oldContour, static_cast<std::size_t>(i)).length;
            const double shift = before ? reach - length : reach;
            own.push_back({q.newWall, shift, length, -shift, length});
            reach = before ? reach - length : reach + length;
        }
    }
    // A new joint beside a straight wall bowed: the old wall goes on as it beyond the curve's end.
    std::vector<char> carried(static_cast<std::size_t>(m), 0);
    for (const std::vector<WallPiece>& own : pieces)
        for (const WallPiece& p : own)
            if (p.newWall >= 0 && p.newWall < m) carried[static_cast<std::size_t>(p.newWall)] = 1;
    for (const auto& [joint, before] : newJoints) {
        int curve = before ? (joint.front() + m - 1) % m : (joint.front() + 1) % m;
        for (const int j : joint) {
            if (carried[static_cast<std::size_t>(j)]) break;
            const double length = frameOf(map.newContour, static_cast<std::size_t>(j)).length;
            bool lent = false;
            for (int i = 0; i < n && !lent; ++i) {
                std::vector<WallPiece>& own = pieces[static_cast<std::size_t>(i)];
                if (own.empty() || oldCurved(i)) continue;
                // The curve's end segment, or the joint's wall before this one, is the old wall's first
                // piece (the curve ends at its end) or its last.
                const WallPiece& q = before ? own.front() : own.back();
                if (q.newWall != curve) continue;
                if (before) own.insert(own.begin(), WallPiece{j, length - q.from, length, q.from - length, q.from});
                else own.push_back({j, -q.to, length, q.to, q.to + length});
                lent = true;
            }
            if (!lent) break;
            curve = j;
        }
    }
}

// A corner survives when the new wall ending at it and the new wall starting at it are consecutive:
// the first piece of the wall before the corner ends there, the furthest-reaching piece of the wall
// after it starts there. A curve laid out anew (its chord longer or shorter) carries each point on it
// from the end that stayed, so the segment at its other end goes on as one further along the new
// curve: the corner there is still where the curve meets the wall beside it, the new curve's end
// (cornerBetween, which also takes the corner through a sliver of neither wall between them); old
// walls whose faces met through such a sliver go on as the corner they made (cornerWalls).
void mapCorners(WallMap& map)
{
    const int m = map.newWallCount;
    const int n = static_cast<int>(map.pieces.size());
    if (m <= 0) return;
    for (int k = 0; k < n; ++k) {
        map.cornerMap[static_cast<std::size_t>(k)] = cornerOf(map, (k + n - 1) % n, k);
        // Old walls whose faces met through a sliver of neither go on as the corner they made.
        const auto [ending, starting] = cornerWalls(map, k);
        if (map.cornerMap[static_cast<std::size_t>(k)] < 0 && ending >= 0 && starting != k)
            map.cornerMap[static_cast<std::size_t>(k)] = cornerOf(map, ending, starting);
    }
}

// Per wall of the contour, the first segment of the run it is part of, else -1.
std::vector<int> curveStarts(const geom::Polygon& contour, const std::vector<WallRun>& runs)
{
    std::vector<int> starts(contour.size(), -1);
    for (const WallRun& run : runs)
        for (const int segment : run.segments) starts[static_cast<std::size_t>(segment)] = run.first;
    return starts;
}

// Whether walls a and b are segments of one run, by the runs' first segments per wall.
bool inOneRun(const std::vector<int>& starts, int a, int b)
{
    const auto start = [&starts](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < starts.size() ? starts[static_cast<std::size_t>(i)] : -1;
    };
    return start(a) >= 0 && start(a) == start(b);
}

WallMap emptyMap(const geom::Polygon& oldContour, const geom::Polygon& newContour)
{
    WallMap map;
    map.oldContour = oldContour;
    map.newContour = newContour;
    map.newWallCount = static_cast<int>(newContour.size());
    map.cornerMap.assign(oldContour.size(), -1);
    return map;
}

}  // namespace

WallMap mapWalls(const geom::Polygon& oldContour, const std::vector<WallSource>& oldSources,
                 const geom::Polygon& newContour, const std::vector<WallSource>& newSources,
                 const WallStretches& oldStretches, const WallStretches& newStretches,
                 const std::vector<TurnedSegment>& turned, const std::vector<char>& oldJointFaces,
                 const std::vector<char>& newJointFaces)
{
    WallMap map = emptyMap(oldContour, newContour);
    if (oldJointFaces.size() == oldContour.size()) map.oldJointFaces = oldJointFaces;
    if (newJointFaces.size() == newContour.size()) map.newJointFaces = newJointFaces;
    std::vector<WallFrame> newWalls;
    newWalls.reserve(newContour.size());
    for (std::size_t j = 0; j < newContour.size(); ++j) newWalls.push_back(frameOf(newContour, j));
    const std::vector<WallRun> oldRuns = wallRuns(oldContour, oldSources);
    map.oldCurve = curveStarts(oldContour, oldRuns);
    map.newCurve = curveStarts(newContour, wallRuns(newContour, newSources));
    std::vector<std::vector<WallPiece>> pieces;
    for (std::size_t i = 0; i < oldContour.size(); ++i)
        pieces.push_back(
            wallPieces(map, i, newWalls, oldSources, newSources, oldRuns, oldStretches, newStretches, turned));
    lendJoints(map, pieces, oldSources, newSources);
    for (const std::vector<WallPiece>& own : pieces) map.pieces.append(own);
    map.turned = turned;
    mapCorners(map);
    return map;
}

WallMap mapWallsByIndex(const geom::Polygon& oldContour, const geom::Polygon& newContour)
{
    WallMap map = emptyMap(oldContour, newContour);
    for (std::size_t i = 0; i < oldContour.size(); ++i) {
        const WallFrame oldWall = frameOf(oldContour, i);
        const WallFrame newWall = frameOf(newContour, i);
        if (oldWall.length < kZeroLength || newWall.length < kZeroLength) {
            map.pieces.append({});
            continue;
        }
        map.pieces.append({compare(oldWall, newWall, static_cast<int>(i), nullptr, nullptr).piece});
    }
    mapCorners(map);
    return map;
}

std::pair<int, int> cornerWalls(const WallMap& map, int k)
{
    const geom::Polygon& contour = map.oldContour;
    const int n = static_cast<int>(contour.size());
    if (k < 0 || k >= n) return {-1, -1};
    // The face of a third plan wall at the joint, from point k or to it: the walls on either side of
    // it make the corner, at the point of it where they make it.
    const auto joint = [&map, n](int j) {
        return map.oldJointFaces.size() == static_cast<std::size_t>(n) && map.oldJointFaces[static_cast<std::size_t>((j + n) % n)];
    };
    if (n >= 4 && (joint(k) || joint(k - 1))) {
        int ending = joint(k) ? k : (k + n - 1) % n, starting = ending;
        for (int c = 0; c < n && joint(ending); ++c) ending = (ending + n - 1) % n;
        for (int c = 0; c < n && joint(starting); ++c) starting = (starting + 1) % n;
        // Past those faces, the joint of a curve's face to them is the curve's end: the curve makes
        // the corner.
        const auto pastCurveJoint = [&map, n](int j, int step) {
            int w = j;
            for (int c = 0; c < n && ofCurveJoint(map.oldJoints, w); ++c) w = (w + step + n) % n;
            return w != j && map.sameOldCurve(w, w) ? w : j;
        };
        ending = pastCurveJoint(ending, -1);
        starting = pastCurveJoint(starting, 1);
        if (!joint(ending) && !joint(starting) && ending != starting) {
            const int corner = sliverCorner(contour, ending, starting, true, map.sameOldCurve(ending, ending),
                                            map.sameOldCurve(starting, starting)).first;
            if (corner >= 0) return corner == k ? std::pair{ending, starting} : std::pair{-1, -1};
        }
    }
    // A sliver from point k, then one to it, within touch of both walls' lines: the walls on either
    // side of it make the corner, at the sliver's end where both lines pass nearest.
    for (const int sliver : {k, (k + n - 1) % n}) {
        if (n < 4) break;
        const int ending = (sliver + n - 1) % n, starting = (sliver + 1) % n;
        const auto [corner, off] = sliverCorner(contour, ending, starting, false, false, false);
        if (corner < 0 || off > kWallContactTolerance) continue;
        if (corner != k) return {-1, -1};
        return {ending, starting};
    }
    return {(k + n - 1) % n, k};
}

void WallPieces::append(const std::vector<WallPiece>& pieces)
{
    if (start_.empty()) start_.push_back(0);
    all_.insert(all_.end(), pieces.begin(), pieces.end());
    start_.push_back(all_.size());
}

bool WallMap::hasPieces(int oldWall) const
{
    return oldWall >= 0 && static_cast<std::size_t>(oldWall) < pieces.size() && !pieces[oldWall].empty();
}

const WallPiece* WallMap::pieceAt(int oldWall, double position) const
{
    if (!hasPieces(oldWall)) return nullptr;
    const WallPiece* chosen = nullptr;
    double best = 1e300;
    for (const WallPiece& p : pieces[oldWall]) {
        const double d = position < p.from ? p.from - position : position > p.to ? position - p.to : 0.0;
        if (d < best - 1e-9) {
            best = d;
            chosen = &p;
        }
    }
    return chosen;
}

int WallMap::mainStretch(int oldWall, double lo, double hi) const
{
    if (oldWall < 0 || static_cast<std::size_t>(oldWall) >= stretches.size()) return -1;
    const std::vector<WallStretch>& own = stretches[static_cast<std::size_t>(oldWall)];
    int chosen = -1;
    double most = -1e300;
    for (std::size_t k = 0; k < own.size(); ++k) {
        const double overlap = std::min(hi, own[k].to) - std::max(lo, own[k].from);
        if (overlap > most) {
            most = overlap;
            chosen = static_cast<int>(k);
        }
    }
    return chosen;
}

const WallPiece* WallMap::pieceAt(int oldWall, double position, int stretch) const
{
    if (stretch < 0 || static_cast<std::size_t>(oldWall) >= stretches.size() ||
        static_cast<std::size_t>(stretch) >= stretches[static_cast<std::size_t>(oldWall)].size() || !hasPieces(oldWall))
        return pieceAt(oldWall, position);
    const WallStretch& s = stretches[static_cast<std::size_t>(oldWall)][static_cast<std::size_t>(stretch)];
    const double at = std::clamp(position, s.from, s.to);
    const WallPiece* chosen = nullptr;
    double best = 1e300;
    for (const WallPiece& p : pieces[oldWall]) {
        // The pieces of the stretches beside it touch it at their ends only.
        if (!(p.to > s.from && p.from < s.to)) continue;
        const double d = at < p.from ? p.from - at : at > p.to ? at - p.to : 0.0;
        if (d < best - 1e-9) {
            best = d;
            chosen = &p;
        }
    }
    return chosen ? chosen : pieceAt(oldWall, position);
}

bool WallMap::stretchTurnedAboutEnd(int oldWall, double position) const
{
    if (oldWall < 0 || static_cast<std::size_t>(oldWall) >= stretches.size()) return false;
    for (const WallStretch& s : stretches[static_cast<std::size_t>(oldWall)])
        if (position >= s.from && position <= s.to && turnedAboutEnd(turned, s.source, s.source)) return true;
    return false;
}

const WallPiece* WallMap::mainPiece(int oldWall) const
{
    if (!hasPieces(oldWall)) return nullptr;
    const WallPiece* chosen = &pieces[oldWall].front();
    for (const WallPiece& p : pieces[oldWall])
        if (p.overlap > chosen->overlap) chosen = &p;
    return chosen;
}

bool WallMap::sameCurve(int a, int b) const { return inOneRun(newCurve, a, b); }

bool WallMap::sameOldCurve(int a, int b) const { return inOneRun(oldCurve, a, b); }

bool WallMap::isIdentity() const
{
    if (newWallCount != static_cast<int>(pieces.size()) || cornerMap.size() != pieces.size()) return false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].size() != 1) return false;
        const WallPiece& p = pieces[i].front();
        if (p.newWall != static_cast<int>(i) || std::abs(p.shift) > 1e-9) return false;
        if (cornerMap[i] != static_cast<int>(i)) return false;
    }
    return true;
}

double WallMap::oldWallPosition(int oldWall, geom::Vec2 point) const
{
    const WallFrame frame = contourWallFrame(oldContour, oldWall);
    return frame.length <= kZeroLength ? 0.0 : frame.position(point);
}

}  // namespace qor::model
