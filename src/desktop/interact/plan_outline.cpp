// Reveal strips, the region under a point and the highlight outlines of targets.
#include <algorithm>

#include "base/ids.h"
#include "desktop/interact/plan_geometry.h"
#include "desktop/interact/selection_helpers.h"
#include "geom/polygon.h"
#include "surface/face_links.h"

namespace qor::desktop {

namespace {

using geom::Vec2;

// The rectangle of an opening or niche in the wall's own coordinates. The base is the key its
// reveal faces share, up to the side word.
struct WallHole {
    std::string base;
    double x, y, w, h;
};

// The first shape wins over any segment, so the caption sits in the middle of a wall strip rather
// than on its base line. With neither, the centre is left untouched.
void setCentre(TargetOutline& out)
{
    if (!out.shapes.empty())
        out.centre = boundsCentre(out.shapes.front().outer);
    else if (!out.segments.empty())
        out.centre = (out.segments.front().a + out.segments.front().b) * 0.5;
}

geom::Polygon shifted(geom::Polygon poly, Vec2 by)
{
    for (Vec2& p : poly) p = p + by;
    return poly;
}

}  // namespace

std::vector<RevealStrip> PlanGeometry::revealStrips(int wall, double width) const
{
    std::vector<WallHole> holes;
    for (const model::Opening& o : room.openings)
        if (o.wall == wall) holes.push_back({"reveal:" + o.id, o.x, o.y, o.w, o.h});
    for (const model::Niche& n : room.niches)
        if (n.wall == wall) holes.push_back({"niche:" + n.id, n.x, n.y, n.w, n.h});
    std::vector<RevealStrip> strips;
    for (const WallHole& r : holes) {
        // A third of the smaller dimension caps the strip, so opposite strips leave the middle
        // free. With a width of 40, a 900 by 1200 window gets strips of 40 and a 90 by 300 niche
        // gets strips of 30. Where the cap does not apply, a width below 1 is raised to 1.
        const double third = std::min(r.w, r.h) / 3.0;
        const double g = third < width ? third : (width < 1.0 ? 1.0 : width);
        const std::pair<const char*, geom::Polygon> sides[] = {
            {"left", geom::rect(r.x, r.y, g, r.h)},
            {"right", geom::rect(r.x + r.w - g, r.y, g, r.h)},
            {"bottom", geom::rect(r.x, r.y, r.w, g)},
            {"top", geom::rect(r.x, r.y + r.h - g, r.w, g)},
        };
        for (const auto& [side, poly] : sides) {
            std::string key = r.base + ":" + side;
            // Only sides with a face among the kept ones get a strip, so faces must be filled
            // before this is called.
            if (findFace(key)) strips.push_back({std::move(key), poly});
        }
    }
    return strips;
}

// The point and the region polygons share the face's own coordinates. The pointer leads into the
// room's finishes and does not outlive a change to them.
const model::Region* PlanGeometry::regionUnder(const std::string& key, Vec2 point) const
{
    const auto finish = room.finishes.find(key);
    if (finish == room.finishes.end()) return nullptr;
    const model::Region* best = nullptr;
    for (const model::Region& region : finish->second.regions) {
        if (region.polygon.size() < 3 || !geom::contains(region.polygon, point)) continue;
        // Greater or equal lets the later region win a tie: of priorities 1, 3, 3 the third region
        // is returned.
        if (!best || region.priority >= best->priority) best = &region;
    }
    return best;
}

TargetOutline PlanGeometry::planOutline(const BrushTarget& target) const
{
    TargetOutline out;
    if (target.roomId.empty() || target.surfaceKey.empty()) return out;
    const model::Surface* face = findFace(target.surfaceKey);
    // The region id is looked at first and has no fallback: a region that is no longer in the
    // finish gives an empty outline, not the outline of its whole face.
    if (!target.regionId.empty()) {
        const auto finish = room.finishes.find(target.surfaceKey);
        if (face && finish != room.finishes.end())
            for (const model::Region& region : finish->second.regions)
                if (region.id == target.regionId) out.shapes.push_back(faceShapeInPlan(*face, {region.polygon, {}}));
    } else if (!target.zone.empty()) {
        // The added colon gives keyPart its end mark, as a zone key stops after the id:
        // "shower:z1" becomes "shower:z1:" and yields "z1".
        const std::string id = model::keyPart(target.surfaceKey + ":", "shower:", ":");
        for (const model::ShowerZone& zone : room.showerZones)
            if (!id.empty() && zone.id == id) out.shapes.push_back({geom::ccw(zone.polygon), {}});
    } else if (face && face->kind == model::SurfaceKind::Side) {
        out.segments.push_back(faceBaseSegment(*face));
    } else if (face && (face->kind == model::SurfaceKind::Wall || face->kind == model::SurfaceKind::NicheBack ||
                        face->kind == model::SurfaceKind::Reveal)) {
        // Niche backs and reveals get -1, which matches no wall strip, so only their base segment
        // is drawn. A wall also gets the strips with its index, which for an arc wall may be
        // several.
        const int wall = face->key.starts_with("wall:") ? wallIndexOfKey(face->key) : -1;
        for (const HitShape& item : drawing.walls)
            if (item.selection.index == wall) out.shapes.push_back({item.outline, {}});
        out.segments.push_back(faceBaseSegment(*face));
    } else if (face) {
        // What remains is laid flat into the plan with its holes.
        out.shapes.push_back(faceShapeInPlan(*face, faceShape(*face)));
    }
    setCentre(out);
    return out;
}

TargetOutline PlanGeometry::wallOutline(int wall, const BrushTarget& target) const
{
    TargetOutline out;
    // Whole zones and solids are not outlined on an elevation.
    if (target.roomId.empty() || target.surfaceKey.empty() || !target.zone.empty()) return out;
    const model::Surface* face = findFace(target.surfaceKey);
    if (!face) return out;
    Vec2 offset;
    // Region polygons are in face coordinates, so they are moved by where the face's origin lies
    // on the wall: with along 500 and height 300, (20, 50) becomes (520, 350). The wall's own face
    // is not in this list and needs no shift, as its coordinates are those of the elevation.
    for (const ElevationFace& e : elevationFaces(wall))
        if (e.key == target.surfaceKey) offset = {e.along, e.height};
    if (!target.regionId.empty()) {
        const auto finish = room.finishes.find(target.surfaceKey);
        if (finish != room.finishes.end())
            for (const model::Region& region : finish->second.regions)
                if (region.id == target.regionId) out.shapes.push_back({shifted(region.polygon, offset), {}});
    } else if (face->kind == model::SurfaceKind::Reveal) {
        // A reveal is seen edge-on from the front, so its pick strip, at most 40 mm wide, stands
        // in for it.
        for (RevealStrip& strip : revealStrips(wall, 40.0))
            if (strip.key == target.surfaceKey) out.shapes.push_back({std::move(strip.polygon), {}});
    } else if (target.surfaceKey == model::wallKey(wall)) {
        out.shapes.push_back(faceShape(*face));
    } else {
        // A face that is not drawn on this wall finds no entry here and leaves the outline empty.
        for (const ElevationFace& e : elevationFaces(wall))
            if (e.key == target.surfaceKey) out.shapes.push_back({e.outline, {}});
    }
    if (!out.shapes.empty()) out.centre = boundsCentre(out.shapes.front().outer);
    return out;
}

}  // namespace qor::desktop
