#include "room/plan_checks.h"

#include <cmath>

#include "base/translation.h"
#include "room/plan_room_openings.h"
#include "room/surface_kinds.h"

namespace qor::model {
namespace {

// The largest bulge accepted: an arc of about 357.7 degrees; beyond it the radius and centre of
// the arc lose all precision.
constexpr double kMaxBulge = 100.0;

bool validPoint(geom::Vec2 point) { return isValidCoordinate(point.x) && isValidCoordinate(point.y); }

// The plan is checked after every edit and nearly always passes, so each element is first tested
// here without building any text, and only one that fails is checked again for its message. A
// number is usable as isValidCoordinate tells, written out so that the test of a whole plan is a
// plain loop: the comparison fails for NaN and for both infinities too.
bool usable(double v) { return std::fabs(v) <= 1e9; }

bool usablePoints(const geom::Polygon& points)
{
    for (const geom::Vec2& p : points)
        if (!usable(p.x) || !usable(p.y)) return false;
    return true;
}

bool usableBulge(double bulge) { return std::fabs(bulge) <= kMaxBulge; }

bool usableWall(const Wall& wall)
{
    if (!usablePoints(wall.points) || !usable(wall.thickness) || !usable(wall.height)) return false;
    for (const double bulge : wall.bulges)
        if (!usableBulge(bulge)) return false;
    return true;
}

bool usableOpening(const PlanOpening& o)
{
    return usable(o.along) && usable(o.w) && usable(o.h) && usable(o.y) && usable(o.revealDepth);
}

// The label is only translated for a point that fails: plans are checked after every edit.
template <class Label>
std::string checkPoints(const geom::Polygon& points, const Label& label)
{
    for (std::size_t k = 0; k < points.size(); ++k)
        if (!validPoint(points[k])) return checkPlanPoint(points[k], trArgs("%1, точка %2", label(), k + 1));
    return {};
}

}  // namespace

std::string badNumberText()
{
    return tr(": недопустимое значение координаты или размера (не число или больше 10⁹ мм по модулю)");
}

std::string checkPlanPoint(geom::Vec2 point, const std::string& label)
{
    if (validPoint(point)) return {};
    return label + badNumberText();
}

std::string planWallTitle(const Wall& wall)
{
    return titledText(wall.name, tr("Стена"), "Стена", "Стена «%1»");
}

std::string checkPlanWall(const Wall& wall)
{
    const auto label = [&wall] { return planWallTitle(wall); };
    std::string text = checkPoints(wall.points, label);
    if (!text.empty()) return text;
    for (std::size_t k = 0; k < wall.bulges.size(); ++k) {
        const double bulge = wall.bulges[k];
        if (!usableBulge(bulge))
            return trArgs("%1, сегмент %2: недопустимая кривизна дуги", label(), k + 1);
    }
    if (!isValidCoordinate(wall.thickness)) return trArgs("%1, толщина%2", label(), badNumberText());
    if (!isValidCoordinate(wall.height)) return trArgs("%1, высота%2", label(), badNumberText());
    return {};
}

std::string checkPlanColumn(const Column& column)
{
    return checkPoints(column.polygon, [&column] {
        return titledText(column.name, tr("Колонна"), "Колонна", "Колонна «%1»");
    });
}

std::string checkPlanOpening(const PlanOpening& opening)
{
    for (const double v : {opening.along, opening.w, opening.h, opening.y, opening.revealDepth}) {
        if (isValidCoordinate(v)) continue;
        // Translated only for an opening that fails, as for walls and columns.
        return planOpeningLabel(opening) + badNumberText();
    }
    return {};
}

std::string checkPlan(const FloorPlan& plan)
{
    if (!isValidCoordinate(plan.height)) return trArgs("Высота этажа%1", badNumberText());
    if (!isValidCoordinate(plan.joinTolerance) || plan.joinTolerance < 0)
        return trArgs("Допуск узлов стен%1", badNumberText());
    for (const Wall& wall : plan.walls)
        if (!usableWall(wall)) return checkPlanWall(wall);
    for (const Column& column : plan.columns)
        if (!usablePoints(column.polygon)) return checkPlanColumn(column);
    for (const PlanOpening& opening : plan.openings)
        if (!usableOpening(opening)) return checkPlanOpening(opening);
    return {};
}

}  // namespace qor::model
