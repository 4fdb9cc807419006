#pragma once
// The cut walls of a floor plan: the wall ring split by material and hatched, the legend of the
// materials drawn, and the plan symbols of doors and windows.

#include <map>
#include <vector>

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::model {
struct Opening;
struct Room;
}  // namespace qor::model

namespace qor::sheet {

/// The walls of one hatch kind: their quadrilaterals and the thinnest of them on paper (mm).
struct KindSections {
    std::vector<geom::Shape> shapes;
    double thinnest = 1e300;
};

/// Every outer contour and hole of the shapes, mapped, outer ring first, shape after shape.
std::vector<geom::Polygon> mapShapes(const std::vector<geom::Shape>& shapes, const PointMap& map);
/// Splits the area by the kinds' shapes in ascending kind order and hatches each part; returns the kinds drawn.
std::vector<int> drawMaterialSections(Sheet& sheet, const PointMap& map, const std::vector<geom::Shape>& area,
                                      const std::map<int, KindSections>& kinds);
/// The room's cut walls hatched by substrate; returns the hatch kinds drawn, each once.
std::vector<int> drawWallSections(Sheet& sheet, const PointMap& map, const model::Room& room, double scale);
/// The legend row of the wall hatches along the bottom of the sheet.
void drawWallMaterialLegend(Sheet& sheet, const std::vector<int>& kinds);
/// The doors, windows, vents and hatches of the room on the plan.
void drawPlanOpenings(Sheet& sheet, const PointMap& map, const model::Room& room);

}  // namespace qor::sheet
