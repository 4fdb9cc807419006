#include "room/clearance.h"

#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "base/length_format.h"
#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "model/room.h"
#include "room/door_swing.h"
#include "room/furniture.h"
#include "room/laundry_fit.h"
#include "room/object_geometry.h"

namespace qor::model {
namespace {

using geom::Polygon;
using geom::Vec2;

// Areas up to 1 mm² are touching edges or rounding slivers, not overlaps.
constexpr double kAreaTolerance = 1.0;

// An object whose product was found, with what every test reads of it.
struct Placed {
    const Object* object = nullptr;
    const Asset* asset = nullptr;
    Polygon footprint;
    double z = 0.0;  ///< elevation of the underside
    double h = 0.0;  ///< effective height

    double top() const { return z + h; }
};

std::string quoted(const std::string& name) { return "«" + name + "»"; }

// Whether more than 1 mm² of the polygon lies outside the room.
bool sticksOut(const Polygon& polygon, const Polygon& roomPolygon)
{
    return geom::absArea(polygon) - overlapArea(polygon, roomPolygon) > kAreaTolerance;
}

bool overlaps(const Polygon& a, const Polygon& b) { return overlapArea(a, b) > kAreaTolerance; }

// Whether object x stands in an appliance niche of the laundry furniture y and fits it.
bool standsInNicheOf(const Object& x, const Asset& xAsset, const Object& y, const Asset& yAsset)
{
    const int slot = laundryStackSlot(x, xAsset, y, yAsset);
    if (slot < 0) return false;
    const FurnitureNiche niche =
        laundryCounterNiches(effectiveFurniture(y, yAsset), objectSize(y, yAsset))[static_cast<std::size_t>(slot)];
    const auto [w, d, h] = objectSize(x, xAsset);
    // Appliance sizes are nominal: a millimetre more than the niche still goes in.
    return niche.x1 - niche.x0 + 1.0 >= w && h <= niche.z1 - niche.z0 + 1.0;
}

bool exempt(const Placed& q, const Placed& r) { return nicheExempt(*q.object, *q.asset, *r.object, *r.asset); }

// The free zone of one clearance record in the object's local frame; none for an unknown side.
std::optional<Polygon> localZone(std::string_view side, const Clearance& c, double w, double d)
{
    if (side == "left") return c.fromAxis ? geom::rect(-c.mm, -d, c.mm, d) : geom::rect(-w / 2 - c.mm, -d, c.mm, d);
    if (side == "right") return c.fromAxis ? geom::rect(0.0, -d, c.mm, d) : geom::rect(w / 2, -d, c.mm, d);
    if (side == "front") return geom::rect(-w / 2, -d - c.mm, w, c.mm);
    return std::nullopt;
}

// What blocks the zone: the wall, then any other object, then any construction; the last hit wins.
std::string zoneBlocker(const Room& room, const Polygon& roomPolygon, const std::vector<Placed>& placed,
                        const Placed& q, const Polygon& zone)
{
    std::string blocker;
    if (sticksOut(zone, roomPolygon)) blocker = tr("стена");
    for (const Placed& r : placed) {
        if (&r == &q) continue;
        // Only the blocker's underside counts: a wall cabinet above a toilet's top leaves its zone free.
        if (r.z < q.top() && overlaps(zone, r.footprint) && !exempt(q, r)) blocker = quoted(r.asset->name);
    }
    for (const Solid& s : room.solids)
        if (s.hostObject != q.object->id && s.elevation < q.top() && overlaps(zone, s.footprint))
            blocker = quoted(s.name);
    return blocker;
}

void checkZones(const Room& room, const Polygon& roomPolygon, const std::vector<Placed>& placed, const Placed& q,
                std::vector<ObjectIssue>& issues)
{
    const auto [w, d, h] = objectSize(*q.object, *q.asset);
    for (const Clearance& c : q.asset->clearances) {
        if (!(c.mm > 0.0)) continue;
        // A mirrored product has its sides exchanged, and so has the message.
        std::string_view side = c.side;
        if (q.object->mirrored && side == "left") side = "right";
        else if (q.object->mirrored && side == "right") side = "left";
        const std::optional<Polygon> local = localZone(side, c, w, d);
        if (!local) continue;
        const std::string blocker = zoneBlocker(room, roomPolygon, placed, q, polygonToRoom(*q.object, *local));
        if (blocker.empty()) continue;
        issues.push_back({q.object->id,
                          trArgs("%1: %2 нужно %3 мм%4, мешает %5%6", q.asset->name, sideWord(side), formatMm(c.mm),
                                 c.fromAxis ? tr(" от оси") : std::string(), blocker,
                                 c.rule.empty() ? std::string() : " (" + tr(c.rule) + ")"),
                          true});
    }
}

// Collisions of object i with the later objects and with the constructions of the room.
void checkCollisions(const Room& room, const std::vector<Placed>& placed, std::size_t i,
                     std::vector<ObjectIssue>& issues)
{
    const Placed& q = placed[i];
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
        const Placed& r = placed[j];
        if (q.z < r.top() && r.z < q.top() && overlaps(q.footprint, r.footprint) && !exempt(q, r))
            issues.push_back({q.object->id, trArgs("%1 пересекается с «%2»", q.asset->name, r.asset->name), false});
    }
    for (const Solid& s : room.solids) {
        // A box built for the object (an installation frame behind a toilet) belongs to it.
        if (!s.hostObject.empty() && s.hostObject == q.object->id) continue;
        if (q.z < s.elevation + s.height && s.elevation < q.top() && overlaps(q.footprint, s.footprint))
            issues.push_back(
                {q.object->id, trArgs("%1 пересекается с конструкцией «%2»", q.asset->name, s.name), false});
    }
}

}  // namespace

double overlapArea(const Polygon& a, const Polygon& b) { return geom::overlapArea(geom::Shape{a, {}}, b); }

bool nicheExempt(const Object& x, const Asset& xAsset, const Object& y, const Asset& yAsset)
{
    return standsInNicheOf(x, xAsset, y, yAsset) || standsInNicheOf(y, yAsset, x, xAsset);
}

std::string sideWord(std::string_view side)
{
    if (side == "left") return tr("слева");
    if (side == "right") return tr("справа");
    if (side == "front") return tr("спереди");
    return {};
}

std::vector<ObjectIssue> checkClearances(const Room& room, const Catalog& catalog)
{
    std::vector<ObjectIssue> issues;

    // Catalogue: an object without its product is reported and takes part in nothing else.
    std::vector<Placed> placed;
    for (const Object& object : room.objects) {
        const Asset* asset = catalog.findAsset(object.asset);
        if (!asset) {
            issues.push_back(
                {object.id, trArgs("Изделие %1 не найдено в каталоге (пакет удалён?)", object.asset), false});
            continue;
        }
        placed.push_back({&object, asset, objectFootprint(object, *asset), object.pos[2], objectSize(object, *asset)[2]});
    }

    // Per object: through the walls, collisions, blocked free zones.
    const Polygon roomPolygon = geom::ccw(room.contour);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& q = placed[i];
        if (geom::absArea(q.footprint) > 0.0 && sticksOut(q.footprint, roomPolygon))
            issues.push_back({q.object->id, trArgs("%1: выходит за стены помещения", q.asset->name), false});
        checkCollisions(room, placed, i, issues);
        checkZones(room, roomPolygon, placed, q, issues);
    }

    // Doors opening into the room, last.
    std::vector<ObjectIssue> doors = doorCollisions(room, catalog);
    issues.insert(issues.end(), doors.begin(), doors.end());
    return issues;
}

std::vector<std::string> newClearanceConflicts(const Room& before, const Room& after, const Catalog& catalog)
{
    std::multiset<std::string> known;
    for (ObjectIssue& issue : checkClearances(before, catalog)) known.insert(std::move(issue.text));
    std::vector<std::string> added;
    for (ObjectIssue& issue : checkClearances(after, catalog)) {
        const auto it = known.find(issue.text);
        if (it != known.end()) known.erase(it);
        else added.push_back(std::move(issue.text));
    }
    return added;
}

}  // namespace qor::model
