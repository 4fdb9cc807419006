#pragma once
// Material section hatches: the six kinds (metal, boards, wood, brick, concrete, glass), the kind of
// each wall substrate, the hatch geometry of a region clipped exactly to its rings (even-odd), and
// the drawing of a hatched section on a sheet. The geometry knows nothing of sheets, so the plan
// view draws the same hatches on screen.

#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/enums.h"

namespace qor::sheet {

struct Sheet;

/// The elements of one hatch, in the units of its rings.
struct HatchGeometry {
    std::vector<std::vector<geom::Vec2>> lines;  ///< open polylines
    std::vector<geom::Polygon> polygons;         ///< closed rings: the triangles of concrete
    std::vector<geom::Vec2> dots;
};

/// The hatch kind that tells the substrate on a section (5, concrete, for any unknown value).
int hatchKindOf(model::BaseMaterial substrate);
/// The legend text of a kind, translated; empty outside 1–6.
std::string hatchLegendText(int kind);
/// The hatch of the region at the base spacing; empty for no rings, no area, no spacing or kind 0.
HatchGeometry hatchGeometry(const std::vector<geom::Polygon>& rings, int kind, double spacing);
/// Even-odd test of the point against all the rings together.
bool insideRings(const std::vector<geom::Polygon>& rings, geom::Vec2 point);
/// The pieces of the segment a→b inside the rings, joined onto the last line where they continue it.
void clipSegment(const std::vector<geom::Polygon>& rings, geom::Vec2 a, geom::Vec2 b,
                 std::vector<std::vector<geom::Vec2>>& out);
/// The deterministic jitter in [0, 1) of a concrete cell and channel.
double hatchNoise(std::int64_t i, std::int64_t j, std::uint32_t k);

/// Appends the hatch of the rings: lines, triangles and dots in 0x1F1F1F.
void drawHatch(Sheet& sheet, const std::vector<geom::Polygon>& rings, int kind, double spacing);
/// One section: white ground, hatch and black outline, or solid dark when thinner than 2 mm on paper.
void addHatch(Sheet& sheet, const std::vector<geom::Polygon>& rings, int kind, double paperThickness, double spacing,
              double outlineWidth);

}  // namespace qor::sheet
