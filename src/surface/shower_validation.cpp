#include "surface/shower_geometry.h"

#include <string>
#include <vector>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/surface_kinds.h"
#include "surface/shower_helpers.h"

namespace qor::model {

namespace {

// Overlaps up to this area (mm²) are rounding of the polygon booleans, not a real overlap.
constexpr double kOverlapArea = 1.0;
// The allowed slope range in percent, with room for rounding of typed values.
constexpr double kMinSlopePct = 0.999999999;
constexpr double kMaxSlopePct = 2.000000001;

bool boxesMeet(const geom::Polygon& a, const geom::Polygon& b)
{
    const geom::Box p = geom::bounds(a);
    const geom::Box q = geom::bounds(b);
    return p.minX <= q.maxX && q.minX <= p.maxX && p.minY <= q.maxY && q.minY <= p.maxY;
}

// The area two polygons share; boxes that do not meet share nothing, which spares the boolean.
double overlap(const geom::Polygon& a, const geom::Polygon& b)
{
    if (!boxesMeet(a, b)) return 0.0;
    return geom::area(geom::intersect({{geom::ccw(a), {}}}, {{geom::ccw(b), {}}}));
}

// The slope, the room walls, and the recess, podium and curb values of one zone.
void checkZoneValues(const Room& room, const ShowerZone& zone, const std::string& label, std::vector<std::string>& out)
{
    if (zone.slopePct < kMinSlopePct || zone.slopePct > kMaxSlopePct)
        out.push_back(trArgs("%1: уклон %2 % вне допустимых 1–2 % — обычно %3 %", label, decimalText(zone.slopePct, 2),
                             decimalText(1.5, 1)));
    if (room.contour.size() >= 3 && geom::absArea(zone.polygon) - overlap(zone.polygon, room.contour) > kOverlapArea)
        out.push_back(trArgs("%1 выходит за стены помещения — сдвиньте её внутрь", label));
    if (zone.recess < 0.0) out.push_back(trArgs("%1: заглубление не может быть отрицательным", label));
    if (zone.podium < 0.0) out.push_back(trArgs("%1: высота подиума не может быть отрицательной", label));
    if (zone.podium > 0.0 && zone.recess > 0.0)
        out.push_back(trArgs("%1: подиум и заглубление вместе не бывают — оставьте что-то одно", label));
    if (zone.podium > 0.0 && zone.curb.height > 0.0)
        out.push_back(trArgs("%1: на подиуме бортик не нужен — уберите бортик или подиум", label));
    if (zone.curb.height < 0.0 || (zone.curb.height > 0.0 && zone.curb.width <= 0.0))
        out.push_back(trArgs("%1: у бортика высота и ширина должны быть больше нуля", label));
}

// The solved floor: its error, a skewed linear drain, and planes steeper than 2 %.
void checkZoneGeometry(const ShowerZone& zone, const std::string& label, std::vector<std::string>& out)
{
    const ShowerGeometry geometry = showerGeometry(zone);
    if (!geometry.error.empty()) {
        out.push_back(label + ": " + geometry.error);
        return;
    }
    if (isLinearDrainSkewed(zone))
        out.push_back(trArgs("%1: линейный трап повёрнут не вдоль сторон зоны — края зоны выйдут на разной высоте; "
                             "поверните трап вдоль стороны или выберите «Конверт под линейный трап»",
                             label));
    // A zone slope out of range is already reported; its planes would only repeat it.
    if (zone.slopePct > kMaxSlopePct) return;
    for (const SlopePlane& plane : geometry.planes)
        if (plane.slopePct > kMaxPlaneSlopePct)
            out.push_back(trArgs("%1: грань %2 получается с уклоном %3 % — больше 2 %: сдвиньте трап ближе к центру "
                                 "зоны или уменьшите уклон",
                                 label, plane.index + 1, decimalText(plane.slopePct, 1)));
}

// Floor-standing solids and the zones after this one; each overlapping pair of zones is reported once.
void checkZoneNeighbours(const Room& room, std::size_t index, const std::string& label, std::vector<std::string>& out)
{
    const ShowerZone& zone = room.showerZones[index];
    for (const Solid& solid : room.solids) {
        if (solid.elevation >= 1.0 || solid.footprint.size() < 3) continue;
        if (overlap(zone.polygon, solid.footprint) > kOverlapArea)
            out.push_back(trArgs("%1 пересекается с объёмом «%2» — уменьшите зону или сдвиньте объём", label,
                                 solid.name.empty() ? solidKindTitle(solid.kind) : solid.name));
    }
    for (std::size_t k = index + 1; k < room.showerZones.size(); ++k) {
        const ShowerZone& later = room.showerZones[k];
        if (later.polygon.size() < 3) continue;
        if (overlap(zone.polygon, later.polygon) > kOverlapArea)
            out.push_back(trArgs("%1 и %2 пересекаются — разведите их", label, showerZoneLabel(later)));
    }
}

}  // namespace

std::vector<std::string> checkShowerZones(const Room& room)
{
    std::vector<std::string> messages;
    for (std::size_t i = 0; i < room.showerZones.size(); ++i) {
        const ShowerZone& zone = room.showerZones[i];
        const std::string label = showerZoneLabel(zone);
        if (zone.polygon.size() < 3 || geom::absArea(zone.polygon) < kMinShowerZoneArea) {
            messages.push_back(trArgs("%1: контур зоны не задан — нарисуйте зону на плане", label));
            continue;
        }
        checkZoneValues(room, zone, label, messages);
        checkZoneGeometry(zone, label, messages);
        checkZoneNeighbours(room, i, label, messages);
    }
    return messages;
}

}  // namespace qor::model
