#pragma once
// The view transform of the plan and wall views fitted to a drawing, and the grid step, drawing scale
// and scale bar that follow the zoom.

#include "geom/geometry.h"

namespace qor::desktop {

/// A model point (x, y) in mm is shown at pixel (offsetX + x·scale, offsetY − y·scale).
struct ViewTransform {
    double scale = 1.0;  ///< pixels per mm
    double offsetX = 0.0;
    double offsetY = 0.0;
};

/// Centres the box in the view with the margin, the scale kept within 0.005 … 20 px/mm; false,
/// transform untouched, for an empty box or a margin that leaves no room.
bool fitBoxToView(const geom::Box& box, double width, double height, double margin, ViewTransform& view);
/// Zooms by the factor about the pixel (x, y), the scale kept within 0.005 … 20 px/mm, so that the
/// model point under the pixel stays there.
void zoomAbout(ViewTransform& view, double x, double y, double factor);
/// The first of 10, 50, 100, 500, 1000, 5000, 10000 mm at least the least spacing apart on screen.
double gridStep(double scale, double leastSpacing);
/// N of the drawing scale 1:N on a screen of the resolution; 0 for a scale not above 0.
double scaleDenominator(double scale, double dotsPerInch);
/// The largest 1, 2 or 5 × 10^k mm (1 … 5·10^6) that fits the longest bar; 0 for a scale not above 0.
double scaleBarLength(double scale, double longestBar);

}  // namespace qor::desktop
