#include "room/plan_checks.h"

#include <cmath>

#include "base/translation.h"

namespace qor::model {
namespace {

// The largest bulge accepted: an arc of about 357.7 degrees; beyond it the radius and centre of
// the arc lose all precision.
constexpr double kMaxBulge = 100.0;

bool validPoint(geom::Vec2 point) { return isValidCoordinate(point.x) && isValidCoordinate(point.y); }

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
    return wall.name.empty() ? tr("Стена") : trArgs("Стена «%1»", wall.name);
}

std::string checkPlanWall(const Wall& wall)
{
    const auto label = [&wall] { return planWallTitle(wall); };
    std::string text = checkPoints(wall.points, label);
    if (!text.empty()) return text;
    for (std::size_t k = 0; k < wall.bulges.size(); ++k) {
        const double bulge = wall.bulges[k];
        if (!std::isfinite(bulge) || std::fabs(bulge) > kMaxBulge)
            return trArgs("%1, сегмент %2: недопустимая кривизна дуги", label(), k + 1);
    }
    if (!isValidCoordinate(wall.thickness)) return trArgs("%1, толщина%2", label(), badNumberText());
    if (!isValidCoordinate(wall.height)) return trArgs("%1, высота%2", label(), badNumberText());
    return {};
}

std::string checkPlanColumn(const Column& column)
{
    return checkPoints(column.polygon, [&column] {
        return column.name.empty() ? tr("Колонна") : trArgs("Колонна «%1»", column.name);
    });
}

std::string checkPlanOpening(const PlanOpening& opening)
{
    for (const double v : {opening.along, opening.w, opening.h, opening.y, opening.revealDepth}) {
        if (isValidCoordinate(v)) continue;
        // Translated only for an opening that fails, as for walls and columns.
        std::string label = opening.kind == OpeningKind::Window ? tr("Окно") : tr("Проём");
        if (!opening.name.empty()) label += " «" + opening.name + "»";
        return label + badNumberText();
    }
    return {};
}

std::string checkPlan(const FloorPlan& plan)
{
    if (!isValidCoordinate(plan.height)) return trArgs("Высота этажа%1", badNumberText());
    if (!isValidCoordinate(plan.joinTolerance) || plan.joinTolerance < 0)
        return trArgs("Допуск узлов стен%1", badNumberText());
    for (const Wall& wall : plan.walls)
        if (std::string text = checkPlanWall(wall); !text.empty()) return text;
    for (const Column& column : plan.columns)
        if (std::string text = checkPlanColumn(column); !text.empty()) return text;
    for (const PlanOpening& opening : plan.openings)
        if (std::string text = checkPlanOpening(opening); !text.empty()) return text;
    return {};
}

}  // namespace qor::model
