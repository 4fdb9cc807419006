#include "room/wall_map.h"

#include "room/contour_walls.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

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

// Compares old wall i with new wall j.
Candidate compare(const WallFrame& oldWall, const WallFrame& newWall, int j, const WallSource* oldSource,
                  const WallSource* newSource)
{
    const double ta = newWall.position(oldWall.end());
    const double tb = newWall.position(oldWall.origin);
    const double overlap = std::min(std::max(ta, tb), newWall.length) - std::max(std::min(ta, tb), 0.0);
    const double cosine = geom::dot(oldWall.along, newWall.along);
    const double sine = geom::cross(oldWall.along, newWall.along);
    const double distance = std::abs(newWall.depth(oldWall.end()));
    const double shift = carryShift(oldWall, newWall);

    Candidate c;
    c.piece = {j, shift, overlap, -shift, newWall.length - shift};
    if (oldSource && newSource && cosine > 0.7 && sameSource(*oldSource, *newSource))
        c.grade = Grade::SameSource;
    else if (std::abs(sine) < 0.02 && cosine > 0.0 && distance < 5.0 && overlap > 1.0)
        c.grade = Grade::SameLine;
    return c;
}

// Keeps the candidates of the best grade that overlap by more than 1 mm, else the one of that grade
// overlapping most (the lowest new wall among equals), sorted along the old wall.
std::vector<WallPiece> keepBest(const std::vector<Candidate>& candidates)
{
    Grade best = Grade::None;
    for (const Candidate& c : candidates) best = std::max(best, c.grade);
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

// The new walls are measured once for all old walls.
std::vector<WallPiece> piecesOf(const WallMap& map, std::size_t i, const std::vector<WallFrame>& newWalls,
                                const std::vector<WallSource>& oldSources, const std::vector<WallSource>& newSources)
{
    const WallFrame oldWall = frameOf(map.oldContour, i);
    if (oldWall.length < kZeroLength) return {};
    std::vector<Candidate> candidates;
    for (std::size_t j = 0; j < newWalls.size(); ++j) {
        const WallFrame& newWall = newWalls[j];
        if (newWall.length < kZeroLength) continue;
        const WallSource* s = i < oldSources.size() ? &oldSources[i] : nullptr;
        const WallSource* t = j < newSources.size() ? &newSources[j] : nullptr;
        const Candidate c = compare(oldWall, newWall, static_cast<int>(j), s, t);
        if (c.grade != Grade::None) candidates.push_back(c);
    }
    return keepBest(candidates);
}

// A corner survives when the new wall ending at it and the new wall starting at it are consecutive:
// the first piece of the wall before the corner ends there, the furthest-reaching piece of the wall
// after it starts there.
void mapCorners(WallMap& map)
{
    const int m = map.newWallCount;
    const std::size_t n = map.pieces.size();
    if (m <= 0) return;
    for (std::size_t k = 0; k < n; ++k) {
        const auto& before = map.pieces[(k + n - 1) % n];
        const auto& after = map.pieces[k];
        if (before.empty() || after.empty()) continue;
        const int j = (before.front().newWall + 1) % m;
        const WallPiece* reaching = &after.front();
        for (const WallPiece& p : after)
            if (p.to > reaching->to) reaching = &p;
        if (reaching->newWall == j) map.cornerMap[k] = j;
    }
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
                 const geom::Polygon& newContour, const std::vector<WallSource>& newSources)
{
    WallMap map = emptyMap(oldContour, newContour);
    std::vector<WallFrame> newWalls;
    newWalls.reserve(newContour.size());
    for (std::size_t j = 0; j < newContour.size(); ++j) newWalls.push_back(frameOf(newContour, j));
    for (std::size_t i = 0; i < oldContour.size(); ++i)
        map.pieces.append(piecesOf(map, i, newWalls, oldSources, newSources));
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

const WallPiece* WallMap::mainPiece(int oldWall) const
{
    if (!hasPieces(oldWall)) return nullptr;
    const WallPiece* chosen = &pieces[oldWall].front();
    for (const WallPiece& p : pieces[oldWall])
        if (p.overlap > chosen->overlap) chosen = &p;
    return chosen;
}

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
