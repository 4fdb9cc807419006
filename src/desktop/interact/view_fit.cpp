// Fitting the view transform and the zoom-dependent grid step, drawing scale and scale bar.
#include "desktop/interact/view_fit.h"

#include <algorithm>

namespace qor::desktop {

bool fitBoxToView(const geom::Box& box, double width, double height, double margin, ViewTransform& view)
{
    if (box.minX > box.maxX || 2 * margin >= width || 2 * margin >= height) return false;
    // Extents below 1 mm count as 1, so a flat or single-point box does not divide by zero.
    const double byHeight = (height - 2 * margin) / std::max(1.0, box.maxY - box.minY);
    const double byWidth = (width - 2 * margin) / std::max(1.0, box.maxX - box.minX);
    view.scale = std::clamp(std::min(byHeight, byWidth), 0.005, 20.0);
    view.offsetX = width / 2 - (box.minX + box.maxX) / 2 * view.scale;
    // Pixel y grows downwards, so the box's middle is added here where offsetX subtracts it.
    view.offsetY = (box.minY + box.maxY) / 2 * view.scale + height / 2;
    return true;
}

void zoomAbout(ViewTransform& view, double x, double y, double factor)
{
    const double zoomed = std::clamp(view.scale * factor, 0.005, 20.0);
    // The quotient is the model x under the pixel, so view.scale must keep its old value until
    // both offsets are done.
    view.offsetX = x - (x - view.offsetX) / view.scale * zoomed;
    view.offsetY = (view.offsetY - y) / view.scale * zoomed + y;
    view.scale = zoomed;
}

double gridStep(double scale, double leastSpacing)
{
    // At 0.1 px/mm and a least spacing of 20 px, 100 mm covers only 10 px, so the step is 500 mm.
    for (const double step : {10.0, 50.0, 100.0, 500.0, 1000.0, 5000.0, 10000.0})
        if (step * scale >= leastSpacing) return step;
    return 10000.0;
}

double scaleDenominator(double scale, double dotsPerInch)
{
    return scale > 0.0 ? dotsPerInch / 25.4 / scale : 0.0;
}

double scaleBarLength(double scale, double longestBar)
{
    if (scale <= 0.0) return 0.0;
    const double fits = longestBar / scale;
    double best = 1.0;
    // Candidates rise steadily, so the last that fits is the largest: for 750 mm of room the bar
    // is 500.
    for (double power = 1.0; power <= 1e6; power *= 10.0)
        for (const double m : {1.0, 2.0, 5.0})
            if (m * power <= fits) best = m * power;
    return best;
}

}  // namespace qor::desktop
