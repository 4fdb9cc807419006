#include "surface/drains.h"

#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/bath_accessories.h"
#include "surface/linear_drain.h"
#include "surface/point_drain.h"
#include "surface/shower_helpers.h"

namespace qor::model {

using geom::Vec2;

namespace {

// A point grate may overhang the zone by rounding noise; more than this the user must see.
constexpr double kPointOverhang = 0.5;
// The area a linear grate may leave outside the zone before it counts as sticking out, mm².
constexpr double kLinearOverhangArea = 1.0;

// How far the farthest corner of the grate lies outside the zone outline; 0 when all lie inside.
double cornerOverhang(const geom::Polygon& outline, const geom::Polygon& grate)
{
    double overhang = 0.0;
    for (const Vec2 corner : grate) overhang = std::max(overhang, distanceToPolygon(outline, corner));
    return overhang;
}

}  // namespace

bool solvePointDrain(const ShowerZone& zone, ShowerGeometry& geometry, double edgeHeight, double slope)
{
    const Vec2 at = zone.drain.at;
    const double g = std::max(zone.drain.grate, 1.0);

    // The drain must stand in the zone, and its grate must not stick out of it.
    if (!geom::contains(geometry.outline, at)) {
        geometry.error = tr("трап вне душевой зоны — перенесите его внутрь");
        return false;
    }
    const geom::Polygon square = orientedRect(at, {1.0, 0.0}, g, g);
    const double overhang = cornerOverhang(geometry.outline, square);
    if (overhang > kPointOverhang) {
        geometry.error = trArgs("решётка трапа %1×%2 выходит за душевую зону на %3 мм — сдвиньте трап к центру зоны",
                                decimalText(g, 0), decimalText(g, 0), decimalText(std::ceil(overhang), 0));
        return false;
    }

    // The sides seen from the drain fix the drain top; the envelope planes fall from them to it.
    PointDrainSides sides;
    if (!classifyPointDrainSides(geometry.outline, at, g, edgeHeight, slope, sides, geometry.error)) return false;
    geometry.drainTop = sides.drainTop;
    geometry.grate = square;
    pointEnvelopePlanes(geometry.outline, at, sides.pressed, sides.owners, edgeHeight, geometry);
    geometry.marks.push_back({at, geometry.drainTop, tr("верх трапа")});
    return true;
}

bool solveLinearDrain(const ShowerZone& zone, ShowerGeometry& geometry, double edgeHeight, double slope)
{
    const ShowerDrain& drain = zone.drain;
    const double length = std::hypot(drain.b.x - drain.a.x, drain.b.y - drain.a.y);
    if (length < 1.0) {
        geometry.error = tr("задайте начало и конец решётки линейного трапа");
        return false;
    }

    // The grate stays stored even when it sticks out, so the plan can still draw it.
    const GrateFrame frame = drainGrateFrame(zone);
    geometry.grate = orientedRect(frame.centre, frame.axis, frame.length, frame.width);

    // The area outside the zone over the grate's smaller side estimates how far it sticks out.
    const double outside = geom::absArea(geometry.grate) - geom::overlapArea({geometry.outline, {}}, geometry.grate);
    if (outside > kLinearOverhangArea) {
        geometry.error = trArgs("решётка трапа выходит за душевую зону на %1 мм — сдвиньте трап или укоротите решётку",
                                decimalText(outside / std::min(frame.width, frame.length), 0));
        return false;
    }

    if (drain.envelope) return solveLinearEnvelope(zone, geometry, edgeHeight, slope);
    solveLinearSlopes(zone, geometry, edgeHeight, slope);
    geometry.marks.push_back({frame.centre, geometry.drainTop, tr("верх трапа")});
    return true;
}

std::string drainKindTitle(int kind)
{
    return kind == static_cast<int>(DrainKind::Linear) ? tr("Линейный трап") : tr("Точечный трап");
}

std::string slopeValueText(double percent) { return "i=" + decimalText(percent, 1) + "%"; }

bool isShowerTrayAsset(const Asset& asset) { return asset.kind == "shower_tray"; }

}  // namespace qor::model
