// The shower zones of a room on its floor plan, drawn as on the detail sheet without face numbers,
// and the drain symbol with its level of every shower tray placed in the room.
#include <cmath>
#include <numbers>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "sheet/shower_draw.h"
#include "surface/annotation_values.h"
#include "surface/drains.h"
#include "surface/shower_geometry.h"

namespace qor::sheet {

namespace {

// The detail sheet writes this same colour as a literal, so a change here needs one there to keep
// both alike.
constexpr std::uint32_t kErrorRed = 0xB71C1C;

// The outlet point gives the place through x and y and the label through its height z.
void drawTrayDrain(Sheet& sheet, const PointMap& map, const model::Object& object, const model::Asset& asset)
{
    const geom::Vec3 drain = model::drainOutletPoint(object, asset);
    const geom::Vec2 c = map({drain.x, drain.y});
    geom::Polygon circle;
    for (int k = 0; k < 24; ++k) {
        const double a = k * 15 * std::numbers::pi / 180;
        // The 2 mm radius is added after mapping, so the symbol has the same size on paper at any
        // scale; 24 points at 15° close the circle. The cross lines reach 0.8 mm beyond it.
        circle.push_back(c + geom::Vec2{std::cos(a), std::sin(a)} * 2.0);
    }
    const Stroke dark{0x263238, 0.18, 0};
    addPath(sheet, {{circle}, true, {0x263238, 0.25, 0}, true, {0xCFD8DC, true}});
    addLine(sheet, c - geom::Vec2{2.8, 0}, c + geom::Vec2{2.8, 0}, dark);
    addLine(sheet, c - geom::Vec2{0, 2.8}, c + geom::Vec2{0, 2.8}, dark);
    drawLevelLabel(sheet, c, c + geom::Vec2{3.5, 3.5}, model::levelMarkText(drain.z), false, false);
}

}  // namespace

void drawShowerZones(Sheet& sheet, const PointMap& map, const model::Room& room, const model::Catalog& catalog,
                     const std::vector<model::ResolvedSurface>& surfaces, const model::ProjectEstimate& estimate,
                     bool numberPieces, bool tileColours, const std::vector<geom::Polygon>& keepOff)
{
    // A zone that failed does not stop the others: its outline and reason are drawn and the loop
    // goes on. With fewer than three corners there is no outline to draw, so nothing appears for
    // it.
    for (const model::ShowerZone& zone : room.showerZones) {
        const model::ShowerGeometry geometry = model::showerGeometry(zone);
        if (!geometry.error.empty()) {
            if (zone.polygon.size() < 3) continue;
            const geom::Polygon ring = mapPoints(map, geom::ccw(zone.polygon));
            addPath(sheet, {{ring}, true, {kErrorRed, 0.5, 1}, true, {}});
            // The ring is already mapped, so its centroid is a point of the sheet.
            addText(sheet, centroid(ring), "! " + geometry.error, 2.5, 1, 0, false, kErrorRed);
            continue;
        }
        // The list starts anew for each zone with what its body occupies. The level marks need it,
        // so the body has to be drawn first.
        std::vector<geom::Polygon> occupied =
            drawZoneBody(sheet, map, room, zone, geometry, surfaces, estimate, numberPieces, false,
                         tileColours ? &catalog : nullptr, keepOff);
        drawLevelMarks(sheet, map, geometry, false, occupied);
    }
    for (const model::Object& object : room.objects) {
        // An object whose asset is not in the catalogue is passed over, and so is everything that
        // is not a shower tray.
        const model::Asset* asset = catalog.findAsset(object.asset);
        if (asset && model::isShowerTrayAsset(*asset)) drawTrayDrain(sheet, map, object, *asset);
    }
}

}  // namespace qor::sheet
