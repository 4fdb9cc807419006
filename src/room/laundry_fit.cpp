#include "room/laundry_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "model/room.h"
#include "room/furniture.h"
#include "room/object_geometry.h"
#include "room/object_turns.h"

namespace qor::model {
namespace {

using geom::Vec2;

// An appliance stands at a niche's floor when the heights differ by less than this, mm.
constexpr double kNicheFloorTolerance = 30.0;
// An appliance stands on another when its bottom meets the other's top within this, mm.
constexpr double kStackTolerance = 5.0;
// Appliance sizes are nominal: a millimetre more than the niche still goes in.
constexpr double kFitTolerance = 1.0;

// A room point in the object's local frame: the inverse of objectToRoom.
Vec2 roomToLocal(const Object& object, Vec2 p)
{
    const Vec2 v = p - Vec2{object.pos[0], object.pos[1]};
    const double c = std::cos(-object.rot * geom::kDegree);
    const double s = std::sin(-object.rot * geom::kDegree);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool listed(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Whether the object stands on top of the appliance: its bottom on the top, its middle over the footprint.
bool restsOnTop(const Object& object, const Asset& asset, const Object& base, const Asset& baseAsset)
{
    if (!isLaundryAppliance(baseAsset)) return false;
    const double top = base.pos[2] + objectSize(base, baseAsset)[2];
    return std::abs(object.pos[2] - top) <= kStackTolerance &&
           geom::contains(objectFootprint(base, baseAsset), objectFootprintCentre(object, asset));
}

// Which appliance may stand on which: a washer stays on the floor or in a niche; a dryer goes on a
// washer or a stack kit, a stack kit on a washer or a dryer.
bool stacksOn(const std::string& upper, const std::string& lower)
{
    if (upper == "dryer") return lower == "washer" || lower == "stack_kit";
    if (upper == "stack_kit") return lower == "washer" || lower == "dryer";
    return false;
}

// The appliance being fitted, what rides on it, and the nearest place found so far.
struct Search {
    const Room& room;
    const Catalog& catalog;
    const Object& object;
    std::array<double, 3> size{};
    Vec2 middle;
    std::vector<std::string> riders;  ///< move with the appliance, so they can host nothing
    double bestDistance = 0.0;
    Object best;
    LaundryHost host;
    bool found = false;

    Search(const Room& r, const Catalog& c, const Object& o, const Asset& asset, double maxDistance)
        : room(r), catalog(c), object(o), size(objectSize(o, asset)), middle(objectFootprintCentre(o, asset)),
          bestDistance(maxDistance)
    {
        // Riders are what stands on the appliance where the room has it now, not where it is dropped.
        for (const Object& placed : r.objects)
            if (!o.id.empty() && placed.id == o.id) riders = appliancesRestingOn(r, c, placed);
    }

    bool ignored(const Object& o) const { return o.id == object.id || listed(riders, o.id); }

    void consider(const Object& placed, LaundryHost where)
    {
        const double distance = length(objectToRoom(placed, {0.0, -size[1] / 2}) - middle);
        if (!(distance < bestDistance)) return;  // the first of equally near places wins
        bestDistance = distance;
        best = placed;
        host = std::move(where);
        found = true;
    }

    // Another laundry appliance occupying niche i of the furniture.
    bool nicheTaken(const Object& furniture, const Asset& furnitureAsset, int i) const
    {
        for (const Object& o : room.objects) {
            const Asset* a = catalog.findAsset(o.asset);
            if (ignored(o) || o.id == furniture.id || !a || !isLaundryAppliance(*a)) continue;
            if (laundryStackSlot(o, *a, furniture, furnitureAsset) == i) return true;
        }
        return false;
    }

    // An appliance in a niche has the furniture right above it: nothing stacks on it there.
    bool inSomeNiche(const Object& appliance, const Asset& asset) const
    {
        for (const Object& o : room.objects) {
            const Asset* a = catalog.findAsset(o.asset);
            if (o.id != appliance.id && a && laundryStackSlot(appliance, asset, o, *a) >= 0) return true;
        }
        return false;
    }

    bool topTaken(const Object& base, const Asset& baseAsset) const
    {
        for (const Object& o : room.objects) {
            const Asset* a = catalog.findAsset(o.asset);
            if (ignored(o) || o.id == base.id || !a || !isLaundryAppliance(*a)) continue;
            if (restsOnTop(o, *a, base, baseAsset)) return true;
        }
        return false;
    }

    // The free niches of laundry furniture that the appliance fits, its front flush with the
    // furniture's front (its back at the furniture's back when it is the deeper one).
    void tryNiches(const Object& furniture, const Asset& furnitureAsset)
    {
        if (furnitureAsset.kind != "furniture") return;
        const std::array<double, 3> outer = objectSize(furniture, furnitureAsset);
        const std::vector<FurnitureNiche> niches =
            laundryCounterNiches(effectiveFurniture(furniture, furnitureAsset), outer);
        for (std::size_t k = 0; k < niches.size(); ++k) {
            const FurnitureNiche& n = niches[k];
            const int i = static_cast<int>(k);
            if (n.x1 - n.x0 + kFitTolerance < size[0] || size[2] > n.z1 - n.z0 + kFitTolerance) continue;
            if (nicheTaken(furniture, furnitureAsset, i)) continue;
            const Vec2 p = objectToRoom(furniture, {(n.x0 + n.x1) / 2, std::min(0.0, size[1] - outer[1])});
            Object placed = object;
            placed.pos = {p.x, p.y, furniture.pos[2] + n.z0};
            placed.rot = furniture.rot;
            consider(placed, {furniture.id, i});
        }
    }

    // The top of an appliance the object may stand on, back lines and axes aligned.
    void tryTop(const Object& base, const Asset& baseAsset, const Asset& asset)
    {
        if (!isLaundryAppliance(baseAsset) || !stacksOn(asset.kind, baseAsset.kind)) return;
        if (inSomeNiche(base, baseAsset) || topTaken(base, baseAsset)) return;
        Object placed = object;
        placed.pos = {base.pos[0], base.pos[1], base.pos[2] + objectSize(base, baseAsset)[2]};
        placed.rot = base.rot;
        consider(placed, {base.id, -1});
    }
};

}  // namespace

bool isLaundryAppliance(const Asset& asset)
{
    return asset.kind == "washer" || asset.kind == "dryer" || asset.kind == "stack_kit";
}

int laundryStackSlot(const Object& object, const Asset& asset, const Object& furniture, const Asset& furnitureAsset)
{
    if (furnitureAsset.kind != "furniture") return -1;
    const Furniture options = effectiveFurniture(furniture, furnitureAsset);
    if (!isLaundryFurniture(options)) return -1;
    const std::array<double, 3> size = objectSize(furniture, furnitureAsset);
    const Vec2 middle = roomToLocal(furniture, objectFootprintCentre(object, asset));
    if (!(middle.y >= -size[1] && middle.y <= 0.0)) return -1;
    const std::vector<FurnitureNiche> niches = laundryCounterNiches(options, size);
    for (std::size_t i = 0; i < niches.size(); ++i) {
        const FurnitureNiche& n = niches[i];
        if (n.x0 < middle.x && middle.x < n.x1 &&
            std::abs(object.pos[2] - (furniture.pos[2] + n.z0)) < kNicheFloorTolerance)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> appliancesRestingOn(const Room& room, const Catalog& catalog, const Object& object)
{
    std::vector<std::string> ids;
    std::vector<const Object*> bases{&object};
    // Breadth first: whatever stands on a found appliance rests on the object too.
    for (std::size_t k = 0; k < bases.size(); ++k) {
        const Object& base = *bases[k];
        const Asset* baseAsset = catalog.findAsset(base.asset);
        if (!baseAsset) continue;
        for (const Object& o : room.objects) {
            if (o.id == object.id || (!object.group.empty() && o.group == object.group) || listed(ids, o.id))
                continue;
            const Asset* a = catalog.findAsset(o.asset);
            if (!a || !isLaundryAppliance(*a)) continue;
            if (laundryStackSlot(o, *a, base, *baseAsset) < 0 && !restsOnTop(o, *a, base, *baseAsset)) continue;
            ids.push_back(o.id);
            bases.push_back(&o);
        }
    }
    return ids;
}

bool fitFurnitureToRoom(Object& object, const Room& room, const Catalog& catalog, double maxDistance,
                        LaundryHost* host)
{
    const Asset* asset = catalog.findAsset(object.asset);
    if (!asset || !isLaundryAppliance(*asset)) return false;
    Search search(room, catalog, object, *asset, maxDistance);
    for (const Object& o : room.objects) {
        const Asset* a = catalog.findAsset(o.asset);
        if (search.ignored(o) || !a) continue;
        search.tryNiches(o, *a);
        search.tryTop(o, *a, *asset);
    }
    if (!search.found) return false;
    object = search.best;
    if (host) *host = search.host;
    return true;
}

}  // namespace qor::model
