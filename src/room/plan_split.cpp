#include <algorithm>
#include <cmath>
#include <utility>

#include "base/translation.h"
#include "room/plan_checks.h"
#include "room/plan_edits.h"
#include "room/plan_room_openings.h"
#include "room/plan_walls.h"

namespace qor::model {
namespace {

using geom::Vec2;

// Where a wall is cut: at an axis point (`vertex` >= 0) or inside segment `segment` at `along`.
struct Cut {
    int vertex = -1;
    int segment = 0;
    double along = 0.0;
};

template <typename T>
std::vector<T> slice(const std::vector<T>& v, std::size_t from, std::size_t to)
{
    return {v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Cuts inside a segment at arc length `along`; the two arc parts keep the segment's circle.
void cutInside(Wall& first, Wall& second, const WallSegment& s, const Cut& cut)
{
    const Vec2 p = s.pointAt(cut.along);
    double b1 = 0.0;
    double b2 = 0.0;
    if (s.arc) {
        const double e = (s.sweep >= 0 ? 1.0 : -1.0) * cut.along / s.radius;
        b1 = std::tan(e / 4.0);
        b2 = std::tan((s.sweep - e) / 4.0);
    }
    const auto i = static_cast<std::size_t>(cut.segment);
    const std::vector<Vec2> points = first.points;
    const std::vector<double> bulges = first.bulges;
    first.points = slice(points, 0, i + 1);
    first.points.push_back(p);
    first.bulges = slice(bulges, 0, i);
    first.bulges.push_back(b1);
    second.points = slice(points, i, points.size());
    second.points.front() = p;
    second.bulges = slice(bulges, i, bulges.size());
    second.bulges.front() = b2;
}

// Cuts at inner axis point n: both walls keep that point.
void cutAtVertex(Wall& first, Wall& second, int n)
{
    const auto k = static_cast<std::size_t>(n);
    second.points = slice(first.points, k, first.points.size());
    second.bulges = slice(first.bulges, k, first.bulges.size());
    first.points.resize(k + 1);
    first.bulges.resize(k);
}

// The opening of the wall that the cut inside a segment would run through, or null: a door or a
// window cannot stand over the end of a wall.
const PlanOpening* openingAcross(const PlanOpeningList& openings, std::string_view wallId, const Cut& cut)
{
    if (cut.vertex >= 0) return nullptr;
    for (const PlanOpening& o : openings)
        if (o.wall == wallId && o.segment == cut.segment && o.along - o.w / 2.0 < cut.along - 1e-6 &&
            cut.along + 1e-6 < o.along + o.w / 2.0)
            return &o;
    return nullptr;
}

// Openings beyond the cut go to the second wall, their segment counted from the cut.
void moveOpenings(PlanOpeningList& openings, const std::string& wallId, const std::string& newId, const Cut& cut)
{
    const auto beyond = [&](const PlanOpening& o) {
        if (o.wall != wallId) return false;
        if (cut.vertex >= 0) return o.segment >= cut.vertex;
        return !(o.segment < cut.segment || (o.segment == cut.segment && o.along < cut.along));
    };
    editEach(openings, beyond, [&](PlanOpening& o) {
        if (cut.vertex >= 0) {
            o.segment -= cut.vertex;
        } else {
            if (o.segment == cut.segment) o.along -= cut.along;
            o.segment -= cut.segment;
        }
        o.wall = newId;
    });
}

}  // namespace

std::string FloorPlan::splitAt(std::string_view wallId, int segment, Vec2 point, const std::string& newId)
{
    // Checks, before anything changes.
    const std::size_t at = wallIndex(wallId);
    if (at == walls.size()) return tr("Стена не найдена");
    Wall* wall = &walls.edit(at);
    if (segment < 0 || segment >= segmentCount(*wall)) return trArgs("У стены нет сегмента %1", segment + 1);
    const std::string error = checkPlanPoint(point, tr("Точка деления"));
    if (!error.empty()) return error;

    // A point within the end tolerance of an axis point cuts there.
    const WallSegment s = wallSegment(*wall, segment);
    const double along = s.project(point);
    const double e = std::max(1.0, joinTolerance);
    Cut cut{-1, segment, along};
    if (along <= e)
        cut.vertex = segment;
    else if (along >= s.length() - e)
        cut.vertex = segment + 1;
    if (cut.vertex == 0 || cut.vertex == segmentCount(*wall))
        return tr("Точка деления совпадает с концом стены — выберите точку внутри");
    if (const PlanOpening* across = openingAcross(openings, wallId, cut))
        return trArgs("Точка деления приходится на %1 — выберите точку в стороне от него", planOpeningLabel(*across));

    // Cut, move the openings beyond the cut, and put the second wall right after the first.
    const std::string id(wall->id);
    fitBulgesToSegments(*wall);
    Wall second = *wall;
    second.id = newId;
    if (cut.vertex >= 0)
        cutAtVertex(*wall, second, cut.vertex);
    else
        cutInside(*wall, second, s, cut);
    moveOpenings(openings, id, newId, cut);
    walls.insert(walls.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::move(second));
    return {};
}

}  // namespace qor::model
