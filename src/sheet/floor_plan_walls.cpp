// The walls cut by a floor plan: the ring between the outer wall contour and the room contour,
// doorways cut out, split by substrate and hatched; the legend of the kinds drawn; and the plan
// symbols of the room's openings with the breaks they make in the floor outline.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/opening_outline.h"
#include "room/room_walls.h"
#include "room/wall_runs.h"
#include "sheet/floor_plan_walls.h"
#include "sheet/hatches.h"
#include "sheet/shower_draw.h"
#include "surface/doorway_floor.h"

namespace qor::sheet {

namespace {

// Such a door cuts a gap through the wall ring in drawWallSections; a door set higher leaves the
// ring whole.
bool isFloorDoor(const model::Opening& o) { return o.kind == model::OpeningKind::Door && o.y <= 1 && o.w > 0; }

void drawOpeningSymbol(Sheet& sheet, const PointMap& map, const model::Room& room, const model::Opening& opening)
{
    const model::OpeningPlacement placement = model::openingPlacement(room, opening);
    for (const model::SymbolLine& line : model::openingSymbol(placement, opening.kind, opening.doorType, opening.style)) {
        Path path{{mapPoints(map, line.points)}, line.closed, {0, 0.25, 0}, true, {}};
        // The white fill hides the floor and wall lines already drawn under a closed door leaf.
        if (line.style == model::SymbolStyle::LeafOutline && line.closed) path.fill = {0xFFFFFF, true};
        if (line.style == model::SymbolStyle::Dashed) path.stroke.dash = 1;
        if (line.style == model::SymbolStyle::SolidFrame) path.stroke.width = 0.3;
        addPath(sheet, std::move(path));
    }
}

}  // namespace

// The flat list no longer tells holes from outer rings. The hatching does not need to know:
// insideRings counts crossings, so a hole stays empty whichever way it runs.
std::vector<geom::Polygon> mapShapes(const std::vector<geom::Shape>& shapes, const PointMap& map)
{
    std::vector<geom::Polygon> rings;
    for (const geom::Shape& shape : shapes) {
        rings.push_back(mapPoints(map, shape.outer));
        for (const geom::Polygon& hole : shape.holes) rings.push_back(mapPoints(map, hole));
    }
    return rings;
}

// The parts never share area, because each kind takes its piece only from what the lower kinds
// left. Where two walls' quadrilaterals overlap, the lower kind number wins.
std::vector<int> drawMaterialSections(Sheet& sheet, const PointMap& map, const std::vector<geom::Shape>& area,
                                      const std::map<int, KindSections>& kinds)
{
    std::vector<geom::Shape> remaining = area;
    std::vector<std::pair<int, std::vector<geom::Shape>>> kept;
    for (const auto& [kind, sections] : kinds) {
        // A kind without shapes takes the whole remainder, which leaves nothing for the kinds
        // after it.
        std::vector<geom::Shape> part =
            sections.shapes.empty() ? remaining : geom::intersect(remaining, sections.shapes);
        remaining = geom::subtract(remaining, part);
        // A kind that got no area is dropped here, so it is not returned and gets no legend entry.
        if (!part.empty()) kept.emplace_back(kind, std::move(part));
    }
    // Area that no wall claimed joins the lowest kept kind, so the ring has no unhatched gaps. It
    // must come after the loop, when the remainder is final.
    if (!kept.empty() && !remaining.empty()) kept.front().second = geom::unite(kept.front().second, remaining);
    std::vector<int> drawn;
    for (const auto& [kind, part] : kept) {
        // The thinnest wall decides for its whole kind: if it is under 2 mm on paper, addHatch
        // fills every wall of that kind solid.
        addHatch(sheet, mapShapes(part, map), kind, kinds.at(kind).thinnest, 1.5, 0.6);
        drawn.push_back(kind);
    }
    return drawn;
}

std::vector<int> drawWallSections(Sheet& sheet, const PointMap& map, const model::Room& room, double scale)
{
    const geom::Polygon inner = geom::ccw(room.contour);
    const geom::Polygon outer = model::roomWallSegments(room);
    std::vector<geom::Shape> area{{outer, {inner}}};
    for (const model::Opening& opening : room.openings)
        if (isFloorDoor(opening) && opening.wall >= 0 && opening.wall < static_cast<int>(inner.size())) {
            const geom::Polygon cut = model::doorwayThroughWall(room, opening);
            if (!cut.empty()) area = geom::subtract(area, {{cut, {}}});
        }
    // The quadrilaterals below pair inner and outer corners by index. With different corner counts
    // that is impossible, so the whole ring becomes kind 5, and the huge thickness keeps it
    // hatched instead of solid.
    if (outer.size() != inner.size()) {
        addHatch(sheet, mapShapes(area, map), 5, 1e9, 1.5, 0.6);
        return {5};
    }
    std::map<int, KindSections> kinds;
    const std::size_t n = inner.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double thickness = room.wallThicknessAt(static_cast<int>(i));
        // Written this way the test also skips a NaN thickness. The wall adds no quadrilateral,
        // and any ring area it has falls to the remainder rule.
        if (!(thickness > 0)) continue;
        // A wall beyond the end of the material list counts as concrete.
        const model::BaseMaterial substrate =
            i < room.wallMaterial.size() ? room.wallMaterial[i] : model::BaseMaterial::Concrete;
        KindSections& sections = kinds[hatchKindOf(substrate)];
        const std::size_t j = (i + 1) % n;
        sections.shapes.push_back({geom::ccw({inner[i], inner[j], outer[j], outer[i]}), {}});
        // Dividing by the scale gives paper millimetres: at 1:20 a 100 mm wall is 5 mm and gets
        // hatched, a 30 mm one is 1.5 mm and gets filled solid.
        sections.thinnest = std::min(sections.thinnest, thickness / scale);
    }
    return drawMaterialSections(sheet, map, area, kinds);
}

void drawWallMaterialLegend(Sheet& sheet, const std::vector<int>& kinds)
{
    // Entries are 52 mm apart, so the first three start at 24, 76 and 128. A skipped kind 0 takes
    // no place in the row.
    double x = 24;
    for (const int kind : kinds) {
        if (kind == 0) continue;
        // The thickness of 4 is above addHatch's 2 mm limit, so the sample always shows its
        // pattern.
        addHatch(sheet, {geom::rect(x, 15, 8, 4)}, kind, 4, 1.0, 0.25);
        addText(sheet, {x + 9.5, 15.8}, hatchLegendText(kind), 2.5, 0, 0, false, 0x1F1F1F);
        x += 52;
    }
}

void drawPlanOpenings(Sheet& sheet, const PointMap& map, const model::Room& room)
{
    for (const model::Opening& opening : room.openings) {
        // Its x runs along the whole wall, round a curved one too; it stands on the chord between its ends.
        const model::WallSpan span = model::wallSpan(room, opening.wall, opening.x, opening.w);
        if (!span.valid) continue;  // also a wall index outside the contour
        const geom::Vec2 d = span.direction;
        const geom::Vec2 a = map(span.start);
        const geom::Vec2 b = map(span.end);
        const bool window = opening.kind == model::OpeningKind::Window;
        const bool floorDoor = opening.kind == model::OpeningKind::Door && opening.y < 1;
        // The white line, 1.2 mm wide, breaks the 0.6 mm outlines under it, so openings must be
        // drawn after the walls and floor outline.
        if (!floorDoor) addLine(sheet, a, b, {0xFFFFFF, 1.2, 0});
        if (window || floorDoor) {
            drawOpeningSymbol(sheet, map, room, opening);
            continue;
        }
        addLine(sheet, a, b, {0, 0.25, 1});
        // The label stands 3 mm off the line along its normal, then 1 mm lower: for a direction of
        // (1, 0) that is 2 mm above the line. The direction is in room axes, so this relies on map
        // not turning the plan.
        const geom::Vec2 at = (a + b) * 0.5 + geom::Vec2{-d.y, d.x} * 3 - geom::Vec2{0, 1};
        const double angle = uprightAngle(std::atan2(d.y, d.x) * 180 / std::numbers::pi);
        const bool door = opening.kind == model::OpeningKind::Door;
        addText(sheet, at, door ? tr("дверь") : tr("окно"), 2.5, 1, angle, false, 0x555555);
    }
}

}  // namespace qor::sheet
