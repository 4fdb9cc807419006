// The helpers of gizmo drags: snapping, the displacement a handle keeps, captions and lookups.
#include <cmath>

#include "base/number_format.h"
#include "base/translation.h"
#include "model/project.h"
#include "ui/view3d/gizmo_drag.h"

namespace qor::ui {

double snapMm(double value, bool free)
{
    // The step scales the value before rounding: 25 becomes 2.5, then 3, then 30 mm; when free it
    // stays 25.
    const double step = free ? 1.0 : 10.0;
    return std::round(value / step) * step;
}

geom::Vec3 GizmoDrag::planDelta(geom::Vec2 a, geom::Vec2 b) const
{
    // Each component is snapped along its own axis.
    const bool keepA = part != 2 && part != 3 && part != 6;
    // Parts 1 and 5 keep only a, 2 and 6 only b, 3 neither; 0 and 4 keep both.
    const bool keepB = part != 1 && part != 3 && part != 5;
    // The dot product is a length only if a and b are unit vectors: a = (0.6, 0.8) with dx 30, dy
    // 50 gives 58, snapped to 60, so the move is (36, 48).
    const double along = keepA ? snapMm(dxMm * a.x + dyMm * a.y, free) : 0.0;
    const double across = keepB ? snapMm(dxMm * b.x + dyMm * b.y, free) : 0.0;
    const double up = part == 3 || part == 5 || part == 6 ? snapMm(dzMm, free) : 0.0;
    return {along * a.x + across * b.x, along * a.y + across * b.y, up};
}

std::string mmText(double value)
{
    // Rounding comes before the sign test, so -0.4 reads "0" without a minus.
    const long long mm = std::llround(value);
    const std::string digits = integerText(mm < 0 ? -mm : mm);
    return mm < 0 ? "\u2212" + digits : digits;
}

std::string signedMmText(double value) { return (std::llround(value) > 0 ? "+" : "") + mmText(value); }

std::string dragLabel(int part, double distance, double height)
{
    if (part == 3) return trArgs("Высота %1 мм", mmText(height));
    if (part == 5 || part == 6) {
        return trArgs("%1 мм · высота %2 мм", signedMmText(distance), mmText(height));
    }
    return trArgs("%1 мм", signedMmText(distance));
}

// The pointer refers into project.rooms and lasts only while that vector is unchanged.
std::pair<const model::Room*, std::size_t> roomById(const model::Project& project, const std::string& id)
{
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        if (project.rooms[i].id == id) return {&project.rooms[i], i};
    }
    return {nullptr, project.rooms.size()};
}

bool samePath(const std::vector<geom::Vec2>& a, const std::vector<geom::Vec2>& b)
{
    // Equal sizes keep b[i] in range below; two empty paths count as the same.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].x - b[i].x) > 1e-9 || std::abs(a[i].y - b[i].y) > 1e-9) return false;
    }
    return true;
}

}  // namespace qor::ui
