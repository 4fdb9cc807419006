// The recess faces of niches and of openings with tiled reveals: back, reveals and shelf tops.

#include "surface/niche_faces.h"

#include <iterator>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "room/surface_kinds.h"

namespace qor::model {
namespace {

using geom::Vec2;
using geom::Vec3;

constexpr Vec3 kUp{0.0, 0.0, 1.0};

Vec3 flat(Vec2 v) { return {v.x, v.y, 0.0}; }

// The direction from the host face into the host, against its normal.
Vec3 inward(const RecessFrame& host) { return {-host.normal.x, -host.normal.y, 0.0}; }

Vec3 hostPoint(const RecessFrame& host, double u, double v)
{
    return Vec3{host.origin.x, host.origin.y, host.z0} + u * flat(host.axis) + v * kUp;
}

SurfaceLink hostLink(const std::string& hostKey, double offsetU, double offsetV, bool followU, bool followV)
{
    SurfaceLink link;
    link.sourceKey = hostKey;
    link.offsetU = offsetU;
    link.offsetV = offsetV;
    link.followU = followU;
    link.followV = followV;
    return link;
}

// One reveal lying at (u, v) on the host. A horizontal reveal continues the host's vertical joints,
// a vertical one its horizontal joints.
void appendReveal(std::vector<Surface>& faces, const RecessFrame& host, const Recess& r, const char* side,
                  const char* word, Vec2 at, bool horizontal, bool backFacing)
{
    Surface face;
    face.key = r.prefix + ":" + side;
    face.name = r.nameBase + ", " + tr(word);
    face.kind = SurfaceKind::Reveal;
    face.origin = hostPoint(host, at.x, at.y);
    face.backFacing = backFacing;
    if (horizontal) {
        face.outline = geom::rect(0.0, 0.0, r.w, r.depth);
        face.axisU = flat(host.axis);
        face.axisV = inward(host);
        face.link = hostLink(r.hostKey, at.x, 0.0, true, false);
    } else {
        face.outline = geom::rect(0.0, 0.0, r.depth, r.h);
        face.axisU = inward(host);
        face.axisV = kUp;
        face.link = hostLink(r.hostKey, 0.0, at.y, false, true);
    }
    faces.push_back(std::move(face));
}

std::string nicheNameBase(const Niche& niche) { return nicheTitle(niche); }

// The recess faces of one niche, whose lower edge lies at y in host coordinates: back, reveals and
// shelves. A niche whose reveals are not tiled with the host is laid on its own: its faces keep no link.
void appendNiche(std::vector<Surface>& faces, const RecessFrame& host, const std::string& hostKey, const Niche& niche,
                 double y, bool withBottom)
{
    const std::size_t first = faces.size();
    recessFaces(faces, host,
                {hostKey, "niche:" + niche.id, nicheNameBase(niche), niche.x, y, niche.w, niche.h, niche.depth, true,
                 withBottom});
    if (!niche.tiledReveals)
        for (std::size_t k = first; k < faces.size(); ++k) faces[k].link.reset();
    nicheShelfFaces(faces, host, niche);
}

}  // namespace

void recessFaces(std::vector<Surface>& faces, const RecessFrame& host, const Recess& r)
{
    if (r.withBack) {
        Surface back;
        back.key = r.prefix + ":back";
        back.name = trArgs("%1, задняя стенка", r.nameBase);
        back.kind = SurfaceKind::NicheBack;
        back.outline = geom::rect(0.0, 0.0, r.w, r.h);
        back.origin = hostPoint(host, r.x, r.y) + r.depth * inward(host);
        back.axisU = flat(host.axis);
        back.axisV = kUp;
        back.link = hostLink(r.hostKey, r.x, r.y, true, true);
        faces.push_back(std::move(back));
    }
    // The top and right reveals face back toward the recess, so every reveal is seen from inside.
    if (r.withBottom) appendReveal(faces, host, r, "bottom", "откос снизу", {r.x, r.y}, true, false);
    appendReveal(faces, host, r, "top", "откос сверху", {r.x, r.y + r.h}, true, true);
    appendReveal(faces, host, r, "left", "откос слева", {r.x, r.y}, false, false);
    appendReveal(faces, host, r, "right", "откос справа", {r.x + r.w, r.y}, false, true);
}

void nicheShelfFaces(std::vector<Surface>& faces, const RecessFrame& host, const Niche& niche)
{
    for (const NicheShelf& shelf : nicheShelves(niche)) {
        Surface face;
        face.key = nicheShelfKey(niche, shelf.number);
        face.name = trArgs("Ниша%1, полка %2", quotedName(niche.name, tr("Ниша")), shelf.number);
        face.kind = SurfaceKind::Shelf;
        face.outline = geom::rect(0.0, 0.0, niche.w, niche.depth);
        // Shelf heights are already above the floor, so the host's lower edge is not added.
        face.origin = Vec3{host.origin.x, host.origin.y, 0.0} + niche.x * flat(host.axis) +
                      (shelf.bottom + shelf.thickness) * kUp;
        face.axisU = flat(host.axis);
        face.axisV = inward(host);
        faces.push_back(std::move(face));
    }
}

void wallRecessFaces(const Room& room, const geom::Polygon& contour, int wall, std::vector<Surface>& faces)
{
    const WallFrame axis = contourWallFrame(contour, wall);
    const RecessFrame host{axis.origin, axis.along, axis.inward, 0.0};
    const std::string hostKey = wallKey(wall);
    for (const Niche& niche : room.niches) {
        if (niche.solid.empty() && niche.wall == wall && niche.depth > 0.0)
            appendNiche(faces, host, hostKey, niche, niche.y, true);
    }
    for (const Opening& opening : room.openings) {
        if (opening.wall != wall || !opening.tiledReveals || !(opening.revealDepth > 0.0)) continue;
        // A hatch tiled over with the wall has no reveals.
        if (opening.kind == OpeningKind::Hatch && opening.tiledHatch) continue;
        // A door's threshold and an opening down to the floor have no bottom reveal.
        const bool withBottom = opening.kind != OpeningKind::Door && opening.y > 0.0;
        recessFaces(faces, host,
                    {hostKey, "reveal:" + opening.id, openingKindTitle(opening.kind) + quotedName(opening.name, openingKindTitle(opening.kind)),
                     opening.x, opening.y, opening.w, opening.h, opening.revealDepth, false, withBottom});
    }
}

void solidSideNicheFaces(const Room& room, const Solid& solid, int side, const RecessFrame& frame,
                         Surface sideFace, std::vector<Surface>& faces)
{
    std::vector<geom::Polygon> cutouts;
    std::vector<Surface> recesses;
    for (const Niche& niche : room.niches) {
        // A wall niche names no solid, even where a solid's id is empty too.
        if (niche.solid.empty() || niche.solid != solid.id || niche.side != side || !(niche.depth > 0.0)) continue;
        // The side face's heights start at the solid's underside.
        const double y = niche.y - solid.elevation;
        cutouts.push_back(geom::rect(niche.x, y, niche.w, niche.h));
        // At the foot of a solid standing on the floor, the floor is the recess's bottom.
        const bool withBottom = !(solid.elevation < 1.0 && niche.y <= solid.elevation + 0.5);
        appendNiche(recesses, frame, sideFace.key, niche, y, withBottom);
    }
    sideFace.holes = clipHoles(sideFace.outline, cutouts);
    faces.push_back(std::move(sideFace));
    faces.insert(faces.end(), std::make_move_iterator(recesses.begin()), std::make_move_iterator(recesses.end()));
}

}  // namespace qor::model
