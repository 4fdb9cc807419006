// Labelled targets of faces, regions, whole shower zones and whole solids.
#include "base/ids.h"
#include "base/translation.h"
#include "desktop/interact/plan_geometry.h"
#include "geom/polygon.h"
#include "room/surface_kinds.h"
#include "surface/face_links.h"

namespace qor::desktop {

// Builds the target of a single face or region. The area must already be in square metres, so
// callers holding a polygon in mm² divide by 1e6 first: 2000 × 500 mm becomes 1 m².
BrushTarget makeTarget(const std::string& roomId, const std::string& key, const std::string& regionId,
                       const std::string& name, double squareMetres)
{
    return {roomId, key, regionId, {}, name + " · " + areaLabel(squareMetres)};
}

BrushTarget PlanGeometry::faceTarget(const model::Surface& face) const
{
    // One face of a shower zone stands for the whole zone, so the pick widens to a target listing
    // all its faces. When no zone has the id, the face falls through to a target of its own.
    if (face.key.starts_with("shower:")) {
        const std::string id = model::keyPart(face.key, "shower:", ":");
        for (const model::ShowerZone& zone : room.showerZones)
            if (zone.id == id) return zoneTarget(zone);
    }
    return makeTarget(room.id, face.key, {}, faceName(face), faceArea(face));
}

BrushTarget PlanGeometry::zoneTarget(const model::ShowerZone& zone) const
{
    const std::string name = model::titledText(zone.name, tr("Душевая зона"), "Душевая зона", "Душевая зона «%1»");
    BrushTarget target = makeTarget(room.id, "shower:" + zone.id, {}, name, geom::absArea(zone.polygon) / 1e6);
    // The closing colon keeps zone "1" from also collecting the faces of zone "12".
    const std::string prefix = "shower:" + zone.id + ":";
    for (const model::Surface& face : faces)
        if (face.key.starts_with(prefix)) target.zone.push_back(face.key);
    // A zone with no face in the geometry gives an empty target, although its name and area are
    // known.
    return target.zone.empty() ? BrushTarget{} : target;
}

BrushTarget PlanGeometry::regionTarget(const model::Surface& face, const model::Region& region) const
{
    const std::string name = model::titledText(region.name, tr("Область"), "Область", "Область «%1»");
    return makeTarget(room.id, face.key, region.id, name, geom::absArea(region.polygon) / 1e6);
}

BrushTarget PlanGeometry::targetForKey(const std::string& key) const
{
    const model::Surface* face = findFace(key);
    return face ? faceTarget(*face) : BrushTarget{};
}

BrushTarget PlanGeometry::wholeSolidTarget(const std::string& key) const
{
    if (!key.starts_with("solid:")) return targetForKey(key);
    // From "solid:b1:side:2" this makes "solid:b1:", which matches the solid's faces whatever
    // follows the id.
    const std::string prefix = "solid:" + model::keyPart(key, "solid:", ":") + ":";
    BrushTarget target{room.id, prefix + "*", {}, {}, {}};
    double area = 0.0;
    for (const model::Surface& face : faces)
        if (face.key.starts_with(prefix)) {
            target.zone.push_back(face.key);
            area += faceArea(face);
        }
    if (target.zone.empty()) return {};
    std::string name = tr("Короб");
    // Takes the id back out by dropping the 6 characters of "solid:" and the last colon:
    // "solid:b1:" has 9 characters, and 9 - 7 leaves the 2 of "b1".
    const std::string id = prefix.substr(6, prefix.size() - 7);
    for (const model::Solid& solid : room.solids)
        if (solid.id == id) {
            name = solid.name.empty() ? model::solidKindTitle(solid.kind) : solid.name;
            break;
        }
    target.label = trArgs("%1 целиком · %2", name, areaLabel(area));
    return target;
}

BrushTarget targetForSelection(const PlanGeometry& geometry, const Selection& selection)
{
    // A geometry without a room id matches nothing, not even a selection whose room id is empty
    // too.
    if (geometry.room.id.empty() || geometry.room.id != selection.roomId) return {};
    // The region id of the pick is not passed on, so a region pick gives the target of its face.
    if (selection.kind == 2) return geometry.targetForKey(selection.surface);
    if ((selection.kind == 3 || selection.kind == 8) && selection.index >= 0)
        return geometry.targetForKey(model::wallKey(selection.index));
    return {};
}

}  // namespace qor::desktop
