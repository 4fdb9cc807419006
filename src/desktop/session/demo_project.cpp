#include "desktop/session/demo_project.h"

#include <cmath>

#include "base/ids.h"
#include "base/translation.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "room/mount/placing.h"
#include "room/object_geometry.h"
#include "room/room_templates.h"

namespace qor::desktop {
namespace {

using geom::Vec2;

/// Gap between a placed product's back and the wall or box behind it, mm.
constexpr double kDemoGap = 12.0;
/// Thickness of the demo's walls and of the hall wall behind the bathroom's door wall, mm.
constexpr double kDemoWall = 120.0;

/// A tiled finish of the first available tile of the list, in the pattern, with a 2 mm joint.
model::SurfaceFinish demoFinish(const model::Catalog& catalog, const std::vector<std::string>& ids,
                                const std::string& pattern)
{
    model::SurfaceFinish finish;
    const std::string id = pickDemoTile(catalog, ids);
    finish.skuSlots = {id};
    finish.params.patternId = pattern;
    finish.params.joint = 2.0;
    if (const model::Sku* sku = model::findSku(catalog, id)) {
        finish.params.tileL = sku->size[0];
        finish.params.tileW = sku->size[1];
    }
    return finish;
}

/// The shower niche on wall 1.
model::Niche demoNiche()
{
    model::Niche niche;
    niche.id = model::newId();
    niche.name = tr("Душ");
    niche.wall = 1;
    niche.x = 500.0;
    niche.y = 1100.0;
    niche.w = 600.0;
    niche.h = 400.0;
    niche.depth = 100.0;
    niche.shelves = 0;
    niche.shelfThickness = 8.0;
    niche.tiledReveals = true;
    niche.edgeJoint = model::EdgeJoint::Miter;
    niche.side = -1;
    niche.led = false;
    return niche;
}

/// The shower zone in the corner away from the door, with a point drain in its middle.
model::ShowerZone demoShowerZone()
{
    model::ShowerZone zone;
    zone.id = model::newId();
    zone.name = tr("Душ");
    zone.polygon = geom::rect(1400.0, 800.0, 800.0, 900.0);
    zone.drain.kind = model::DrainKind::Point;
    zone.drain.at = {1800.0, 1250.0};
    return zone;
}

/// The WC in front of the first box, the vanity and its mirror on wall 3, as far as the catalogue has them.
void addDemoObjects(const model::Catalog& catalog, model::Room& bath)
{
    const model::Asset* wc = catalog.findAsset("DS-WC-01");
    if (wc && !bath.solids.empty()) {
        model::Object object;
        object.id = model::newId();
        object.asset = wc->id;
        if (model::placeOnSolidFace(object, bath, bath.solids.front(), *wc, kDemoGap)) {
            model::decideMount(bath, &object, {bath.solids.front().id}, &catalog);
            bath.objects.push_back(std::move(object));
        }
    }
    const model::Asset* vanity = catalog.findAsset("DS-VAN-60");
    if (!vanity) return;
    for (const model::Asset* asset : {vanity, catalog.findAsset("DS-MIR-60")}) {
        if (!asset) break;
        model::Object object = model::objectOnWall(bath, 3, 400.0, *asset, kDemoGap);
        object.group = "washbasin";
        model::decideMount(bath, &object, {}, &catalog);
        bath.objects.push_back(std::move(object));
    }
}

/// The combined bathroom with its walls, finishes, niche, products and shower zone.
model::Room demoBathroom(const model::Catalog& catalog)
{
    std::string ignored;
    model::Room bath = model::applyTemplate("bath_combined", {{"W", 2200.0}, {"D", 1700.0}, {"H", 2500.0}}, ignored);
    bath.name = tr("Санузел");
    bath.wallThickness = {kDemoWall, kDemoWall, kDemoWall, kDemoWall};
    bath.wallMaterial = {model::BaseMaterial::AeratedConcrete, model::BaseMaterial::AeratedConcrete,
                         model::BaseMaterial::Brick, model::BaseMaterial::Gypsum};
    if (!bath.openings.empty()) {
        bath.openings.front().revealDepth = kDemoWall;
        bath.openings.front().tiledReveals = true;
    }
    bath.niches.push_back(demoNiche());
    const model::SurfaceFinish walls = demoFinish(catalog, {"DEMO-W3060-WG"}, "bond_1_2");
    for (int wall = 0; wall < 4; ++wall) bath.finishes[model::wallKey(wall)] = walls;
    bath.finishes[model::floorKey()] = demoFinish(catalog, {"USR-MARBLE", "DEMO-F6060-GM"}, "straight");
    addDemoObjects(catalog, bath);
    bath.showerZones.push_back(demoShowerZone());
    model::decideMount(bath, &bath.showerZones.back());
    return bath;
}

/// The unit direction of the outline's edge from point i to the next; false for an edge under 1 mm.
bool edgeDirection(const geom::Polygon& outline, std::size_t i, Vec2& direction)
{
    const Vec2 e = outline[(i + 1) % outline.size()] - outline[i];
    const double len = length(e);
    if (!(len >= 1.0)) return false;
    direction = e * (1.0 / len);
    return true;
}

}  // namespace

std::string pickDemoTile(const model::Catalog& catalog, const std::vector<std::string>& ids)
{
    for (const std::string& id : ids)
        if (model::findSku(catalog, id)) return id;
    for (const auto& [id, sku] : catalog.skus)
        if (sku.kind == "tile") return id;
    return {};
}

model::Project demoProject(const Session& session)
{
    const model::Catalog& catalog = session.catalog;
    model::Project project;
    project.name = tr("Санузел клиента (демо)");
    project.client.name = tr("Иванов Иван Иванович");
    project.client.manager = tr("Анна");

    const model::Room bath = demoBathroom(catalog);
    project.rooms.push_back(bath);

    model::Room hall = model::rectRoom(tr("Холл"), 3600.0, 2800.0, 2700.0);
    hall.type = model::RoomKind::Hall;
    hall.finishes[model::floorKey()] = demoFinish(catalog, {"USR-OAK", "DEMO-HB6015", "DEMO-F3030"}, "bond_1_3");
    addPassageOpening(bath, hall);
    project.rooms.push_back(std::move(hall));
    return project;
}

void addPassageOpening(const model::Room& bathroom, model::Room& hall)
{
    const model::Opening* door = nullptr;
    for (const model::Opening& opening : bathroom.openings)
        if (opening.kind == model::OpeningKind::Door) door = &opening;
    if (!door || hall.contour.size() < 3) return;

    const geom::Polygon outline = geom::ccw(bathroom.contour);
    const int n = static_cast<int>(outline.size());
    Vec2 direction;
    if (door->wall < 0 || door->wall >= n || !edgeDirection(outline, static_cast<std::size_t>(door->wall), direction) ||
        std::abs(direction.x - 1.0) > 1e-6)
        return;
    const Vec2 start = outline[door->wall];
    const Vec2 end = outline[(door->wall + 1) % n];
    const double thickness = bathroom.wallThicknessAt(door->wall);
    // Door positions run from the wall's end back towards its start.
    const double left = end.x - (door->x + door->w);
    const double right = end.x - door->x;

    const geom::Box box = geom::bounds(hall.contour);
    const Vec2 shift{(left + right) / 2 - (box.minX + box.maxX) / 2, start.y - thickness - kDemoWall - box.maxY};
    for (Vec2& p : hall.contour) p = p + shift;
    hall.wallThickness.assign(hall.contour.size(), kDemoWall);

    const geom::Polygon hallOutline = geom::ccw(hall.contour);
    for (std::size_t j = 0; j < hallOutline.size(); ++j) {
        if (!edgeDirection(hallOutline, j, direction) || std::abs(direction.x + 1.0) > 1e-6) continue;
        model::Opening passage;
        passage.id = model::newId();
        passage.kind = model::OpeningKind::Door;
        passage.name = tr("Проход в санузел");
        passage.wall = static_cast<int>(j);
        passage.x = left - hallOutline[(j + 1) % hallOutline.size()].x;
        passage.y = 0.0;
        passage.w = door->w;
        passage.h = door->h;
        passage.revealDepth = 0.0;
        passage.tiledReveals = false;
        passage.doorType = model::DoorType::Arch;
        passage.threshold = model::Threshold::Leaf;
        hall.openings.push_back(std::move(passage));
        return;
    }
}

}  // namespace qor::desktop
