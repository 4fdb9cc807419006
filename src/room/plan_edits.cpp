#include "room/plan_edits.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/translation.h"
#include "room/plan_checks.h"
#include "room/plan_walls.h"

namespace qor::model {
namespace {

using geom::Vec2;

// Joined ends for segment moves and lengths; never zero, so ends that merely rounded apart still join.
double segmentJoinTolerance(const FloorPlan& plan) { return std::max(1e-6, plan.joinTolerance); }

bool hasSegment(const Wall& wall, int i) { return i >= 0 && i < segmentCount(wall); }

// distance(a, b) <= tolerance. A plan edit asks it of every wall point, and nearly all are far off
// along one axis: the distance is never below either coordinate's difference, so those are told
// apart without the distance, and the rest get the same answer from the same distance.
bool within(Vec2 a, Vec2 b, double tolerance)
{
    return std::fabs(b.x - a.x) <= tolerance && std::fabs(b.y - a.y) <= tolerance && distance(a, b) <= tolerance;
}

// The checks on the segment itself that moving it and setting its length share, in their order.
std::string straightSegmentError(const WallSegment& s, const std::string& arcMessage)
{
    if (s.arc) return arcMessage;
    if (s.length() < 1e-6) return tr("Участок стены нулевой длины");
    return {};
}

// Where an end of a moved segment goes: along its single neighbour's line until it meets the moved
// segment's line, so that the neighbour keeps its direction; by the plain normal offset when there
// is no such neighbour, several, or one parallel to the segment. `far` is the far end of the
// neighbour it slides along, when it does.
struct MovedEnd {
    Vec2 at;
    Vec2 plain;
    std::optional<Vec2> far;
};

MovedEnd movedEnd(const FloorPlan& plan, Vec2 end, Vec2 u, double h, std::string_view wallId, int segment)
{
    const Vec2 plain = end + h * Vec2{-u.y, u.x};
    const std::vector<Vec2> far = plan.jointNeighbours(end, segmentJoinTolerance(plan), wallId, segment);
    if (far.size() != 1) return {plain, plain, std::nullopt};
    const Vec2 v = far[0] - end;
    const double c = geom::cross(u, v);
    // "<=" also catches a neighbour of zero length, which gives no direction to slide along.
    if (std::fabs(c) <= distance({}, v) * 1e-9) return {plain, plain, std::nullopt};
    return {end + (h / c) * v, plain, far[0]};
}

// Whether the wall from `from` to `to` keeps at least 1 mm of its length the way `was` ran.
bool keepsItsWay(Vec2 from, Vec2 to, Vec2 was)
{
    const double length = distance({}, was);
    return length > 0 && geom::dot(to - from, was) >= length;
}

// An end slides along its neighbour only while that keeps the neighbour and the moved segment
// running their ways: a neighbour nearly in line with the segment sends its end many times the
// offset along it, and past the neighbour's far end, or past the segment's other end, the slide
// would draw that wall back through its end and keep no direction of it. Such an end moves by the
// plain normal offset, as at a neighbour in line. (A neighbour that also ends at the segment's other
// end moves with it and is not measured.)
Vec2 boundedEnd(const MovedEnd& moved, Vec2 end, Vec2 otherMoved, Vec2 a, Vec2 b, double t, bool first)
{
    if (!moved.far || within(*moved.far, a, t) || within(*moved.far, b, t)) return moved.at;
    const bool neighbourKept = keepsItsWay(moved.at, *moved.far, *moved.far - end);
    const bool segmentKept = first ? keepsItsWay(moved.at, otherMoved, b - a) : keepsItsWay(otherMoved, moved.at, b - a);
    return neighbourKept && segmentKept ? moved.at : moved.plain;
}

// Changes every wall point the test holds for. Only the walls with such a point are taken for change,
// so the others keep the records they share with copies of the plan.
template <typename Test, typename Change>
void changePoints(WallList& walls, const Test& test, const Change& change)
{
    editEach(
        walls, [&](const Wall& w) { return std::any_of(w.points.begin(), w.points.end(), test); },
        [&](Wall& w) {
            for (Vec2& p : w.points)
                if (test(p)) change(p);
        });
}

}  // namespace

void fitBulgesToSegments(Wall& wall)
{
    wall.bulges.resize(static_cast<std::size_t>(segmentCount(wall)), 0.0);
}

std::vector<Vec2> FloorPlan::jointNeighbours(Vec2 point, double tolerance, std::string_view skipWall,
                                             int skipSegment) const
{
    std::vector<Vec2> far;
    for (const Wall& wall : walls) {
        const int segments = segmentCount(wall);
        for (int k = 0; k < segments; ++k) {
            const Vec2 a = wall.points[k];
            const Vec2 b = wall.points[k + 1];
            const bool atA = within(a, point, tolerance);
            if (!atA && !within(b, point, tolerance)) continue;
            if (k == skipSegment && wall.id == skipWall) continue;
            far.push_back(atA ? b : a);
        }
    }
    return far;
}

std::string FloorPlan::moveSegment(std::string_view wallId, int segment, Vec2 offset)
{
    // Checks, before anything changes.
    const Wall* wall = findWall(wallId);
    if (!wall) return tr("Стена не найдена");
    if (!hasSegment(*wall, segment)) return trArgs("У стены нет участка %1", segment + 1);
    std::string error = checkPlanPoint(offset, tr("Сдвиг стены"));
    if (!error.empty()) return error;
    const WallSegment s = wallSegment(*wall, segment);
    error = straightSegmentError(s, tr("Дуговую стену двигайте за точки на концах"));
    if (!error.empty()) return error;

    // Only the part of the offset across the segment counts.
    const Vec2 a = s.start;
    const Vec2 b = s.end;
    const Vec2 u = (b - a) * (1.0 / s.length());
    const double h = geom::dot(Vec2{-u.y, u.x}, offset);
    const MovedEnd movedA = movedEnd(*this, a, u, h, wallId, segment);
    const MovedEnd movedB = movedEnd(*this, b, u, h, wallId, segment);
    if (!(distance(movedA.at, movedB.at) >= 1.0)) return tr("Стена схлопывается — сдвиньте меньше");
    const double t = segmentJoinTolerance(*this);
    const Vec2 newA = boundedEnd(movedA, a, movedB.at, a, b, t, true);
    const Vec2 newB = boundedEnd(movedB, b, movedA.at, a, b, t, false);
    if (!keepsItsWay(newA, newB, b - a)) return tr("Стена схлопывается — сдвиньте меньше");

    // Every point joined at an old end follows it.
    changePoints(
        walls, [&](const Vec2& p) { return within(p, a, t) || within(p, b, t); },
        [&](Vec2& p) { p = within(p, a, t) ? newA : newB; });
    return {};
}

std::string FloorPlan::movePoint(std::string_view wallId, int index, Vec2 position, bool moveJoined)
{
    Wall* wall = findWall(wallId);
    if (!wall) return tr("Стена не найдена");
    if (index < 0 || static_cast<std::size_t>(index) >= wall->points.size())
        return trArgs("У стены нет точки %1", index + 1);
    std::string error = checkPlanPoint(position, tr("Точка стены"));
    if (!error.empty()) return error;

    Vec2& moved = wall->points[static_cast<std::size_t>(index)];
    const Vec2 old = moved;
    moved = position;
    if (!moveJoined) return {};
    changePoints(
        walls, [&](const Vec2& p) { return &p != &moved && within(p, old, joinTolerance); },
        [&](Vec2& p) { p = position; });
    return {};
}

std::string FloorPlan::setSegmentLength(std::string_view wallId, int segment, double length)
{
    // Checks, before anything changes.
    const Wall* wall = findWall(wallId);
    if (!wall) return tr("Стена не найдена");
    if (!hasSegment(*wall, segment)) return trArgs("У стены нет участка %1", segment + 1);
    if (!(length > 0) || !isValidCoordinate(length)) return tr("Длина должна быть больше нуля");
    const WallSegment s = wallSegment(*wall, segment);
    const std::string error =
        straightSegmentError(s, tr("Длина дуги задаётся её концами — потяните точку мышью"));
    if (!error.empty()) return error;

    // The end moves along the segment; a single neighbour there shifts whole with it, unless it
    // leads back to this segment.
    const double t = segmentJoinTolerance(*this);
    const Vec2 a = s.start;
    const Vec2 b = s.end;
    const std::vector<Vec2> far = jointNeighbours(b, t, wallId, segment);
    const bool carry = far.size() == 1 && distance(far[0], a) > t && distance(far[0], b) > t;
    const Vec2 delta = (b - a) * ((length - s.length()) / s.length());
    changePoints(
        walls, [&](const Vec2& p) { return within(p, b, t) || (carry && within(p, far[0], t)); },
        [&](Vec2& p) { p = p + delta; });
    return {};
}

}  // namespace qor::model
