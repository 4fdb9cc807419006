/*
 * Builds the lines a layout start point on one wall can snap to. wallStartTargets projects room
 * items into that wall's frame: positions along the wall become vertical lines, heights become
 * horizontal ones. It appends to the caller's list without clearing it, taking openings and niches
 * first, then objects, then solids. Axes carry weight 3 and edges weight 2, and startLine gives
 * both the same form.
 */
#include "desktop/interact/start_targets.h"

#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "desktop/interact/selection_helpers.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "surface/surface.h"

namespace qor::desktop {

layout::AnchorPoint startLine(bool vertical, double value, std::string label, int weight)
{
    return {0, vertical, value, {}, std::move(label), weight};
}

namespace {

using geom::Vec2;
using layout::AnchorPoint;

std::string openingWord(model::OpeningKind kind)
{
    if (kind == model::OpeningKind::Door) return tr("двери");
    if (kind == model::OpeningKind::Window) return tr("окна");
    return tr("проёма");
}

std::string solidWord(const model::Solid& solid)
{
    return solid.kind == model::SolidKind::Installation ? tr("инсталляции") : tr("короба");
}

void openingTargets(std::vector<AnchorPoint>& out, const model::Room& room, int wall)
{
    for (const model::Opening& o : room.openings) {
        if (o.wall != wall) continue;
        const std::string word = openingWord(o.kind);
        out.push_back(startLine(true, o.x, trArgs("край %1", word), 2));
        out.push_back(startLine(true, o.x + o.w, trArgs("край %1", word), 2));
        // An opening at x 800 and 900 wide gives edges at 800 and 1700 and its axis at 1250.
        out.push_back(startLine(true, o.x + o.w / 2.0, trArgs("ось %1", word), 3));
        // An opening that starts at floor level, within 1 mm, gets no lower line.
        if (o.y > 1.0)
            out.push_back(startLine(false, o.y, o.kind == model::OpeningKind::Door ? tr("порог") : trArgs("низ %1", word), 2));
        out.push_back(startLine(false, o.y + o.h, trArgs("верх %1", word), 2));
    }
    for (const model::Niche& n : room.niches) {
        if (n.wall != wall) continue;
        out.push_back(startLine(true, n.x, tr("край ниши"), 2));
        out.push_back(startLine(true, n.x + n.w, tr("край ниши"), 2));
        out.push_back(startLine(true, n.x + n.w / 2.0, tr("ось ниши"), 3));
        out.push_back(startLine(false, n.y, tr("низ ниши"), 2));
        out.push_back(startLine(false, n.y + n.h, tr("верх ниши"), 2));
    }
}

}  // namespace

std::string fixtureAxisLabel(const std::string& kind)
{
    if (kind == "toilet") return tr("ось унитаза");
    if (kind == "basin") return tr("ось раковины");
    if (kind == "vanity") return tr("ось тумбы");
    if (kind == "bath") return tr("ось ванны");
    if (kind == "shower_tray") return tr("ось поддона");
    if (kind == "mirror") return tr("ось зеркала");
    return tr("ось изделия");
}

void wallStartTargets(std::vector<AnchorPoint>& out, const model::Room& room, const model::Catalog& catalog,
                      const geom::Polygon& contour, int wall)
{
    // An index outside the contour leaves the list as it was.
    if (wall < 0 || wall >= static_cast<int>(contour.size())) return;
    const model::WallFrame frame = model::contourWallFrame(contour, wall);
    openingTargets(out, room, wall);
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        const Vec2 pos{object.pos[0], object.pos[1]};
        // An object attached to another wall, or to none, still counts when its position lies
        // within 60 mm of this wall's line, on either side. One whose asset is not in the catalog
        // is skipped, as its kind is needed for the label.
        if (!asset || (object.wall != wall && std::abs(frame.depth(pos)) > 60.0)) continue;
        out.push_back(startLine(true, frame.position(pos), fixtureAxisLabel(asset->kind), 3));
    }
    for (const model::Solid& solid : room.solids) {
        if (solid.footprint.empty()) continue;
        double lo = 1e300;
        double hi = -1e300;
        bool touches = false;
        for (const Vec2 p : solid.footprint) {
            lo = std::min(lo, frame.position(p));
            hi = std::max(hi, frame.position(p));
            // One footprint point within 5 mm of the wall's line is enough to touch, yet lo and hi
            // span the whole footprint, including points farther away.
            touches = touches || std::abs(frame.depth(p)) < 5.0;
        }
        if (!touches || hi - lo < 1.0) continue;
        const std::string word = solidWord(solid);
        out.push_back(startLine(true, lo, trArgs("край %1", word), 2));
        out.push_back(startLine(true, hi, trArgs("край %1", word), 2));
        // A solid 1200 high raised by 300 gives its top at 1500 and its bottom at 300; one
        // standing on the floor gives only the top.
        out.push_back(startLine(false, solid.height + solid.elevation, trArgs("верх %1", word), 2));
        if (solid.elevation > 1.0) out.push_back(startLine(false, solid.elevation, trArgs("низ %1", word), 2));
    }
}

}  // namespace qor::desktop
