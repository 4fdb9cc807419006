// The widget-free rules of the niche, block and base rows: the copy search's step and sides, the
// shelves and row step a niche proposes, the niche count a row takes and the base area hint.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/expression.h"
#include "geom/polygon.h"
#include "surface/finish_base.h"
#include "ui/properties/panel_logic.h"
#include "ui/tr_qt.h"

namespace qor::ui::detail {

double copyStep(const geom::Polygon& footprint)
{
    const geom::Box box = geom::bounds(footprint);
    return std::max(box.maxX - box.minX, box.maxY - box.minY) + 50.0;
}

std::vector<std::pair<double, double>> copyOffsets(double step)
{
    return {{step, 0.0}, {0.0, step}, {-step, 0.0}, {0.0, -step}};
}

int proposedShelves(double nicheHeight)
{
    const double n = std::trunc(nicheHeight / 350.0);
    return n < 1.0 ? 1 : n > 5.0 ? 5 : int(n);
}

double proposedRowStep(double nicheWidth) { return std::ceil((nicheWidth + 150.0) / 50.0) * 50.0; }

QString baseAreaHint(model::FinishBase base, double areaMm2)
{
    return trq2("%1: %2 м² — в раскладку и смету плитки не входит", QString::fromStdString(model::finishBaseTitle(base)),
                decimalQ(areaMm2 / 1e6, 2));
}

}  // namespace qor::ui::detail
