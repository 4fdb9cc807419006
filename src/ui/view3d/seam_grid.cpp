/*
 * Builds the line segments that show tile joints and surface borders in the 3D view. For each room
 * the resolved surfaces are walked, tile rings are widened to the middle of the joint, and the
 * segments are lifted off the face along its normal. SeamContext carries the target grid, the line
 * limit and the face data through the helpers. Lines are made in room-local millimetres and turned
 * into scene metres per room, before the rooms are merged into one grid.
 */
#include "ui/view3d/seam_grid.h"

#include <algorithm>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "geom/view_matrix.h"
#include "scene/build/room_origin.h"
#include "surface/finish_thickness.h"
#include "layout/regions.h"
#include "surface/resolve_surface.h"

namespace qor::desktop {

namespace {

// Applied to each room separately, with joints and borders counted together; the merged grid of
// several rooms can hold more.
constexpr std::size_t kRoomLineLimit = 400000;

std::size_t lineCount(const SeamGrid& grid) { return grid.joints.size() + grid.borders.size(); }

geom::Vec3 facePoint(const model::Surface& face, geom::Vec2 p)
{
    return face.origin + face.axisU * p.x + face.axisV * p.y;
}

geom::Vec2 unitOrZero(geom::Vec2 v)
{
    // A repeated point gives an edge of zero length; the zero vector avoids dividing by it.
    const double len = geom::length(v);
    return len < 1e-12 ? geom::Vec2{} : v * (1.0 / len);
}

// A plan point (z the height) in scene metres.
geom::Vec3 toSceneMetres(geom::Vec3 p, geom::Vec2 origin) { return viewport::toScene({p.x, p.y}, p.z, origin); }

// The joint lines the tiles give before any limit: one per edge of each ring.
std::size_t jointLineCount(const std::vector<layout::LaidTile>& tiles)
{
    // Picks rings as addTileLines does, the parts if there are any and otherwise the outline, so
    // the sum fits the reserve in roomSeamLines. The two have to change together.
    std::size_t count = 0;
    for (const layout::LaidTile& tile : tiles) {
        if (tile.parts.empty()) count += tile.outline.size();
        for (const geom::Shape& part : tile.parts) count += part.outer.size();
    }
    return count;
}

}  // namespace

void addOutlineLines(SeamContext& context, std::vector<SeamLine>& list, const geom::Polygon& ring)
{
    // The list has to be the joints or the borders of context.grid, because the limit is checked
    // against that grid. The check runs before each segment, so a ring can end unfinished.
    const geom::Vec3 lift = context.normal * context.offset;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (lineCount(context.grid) >= context.limit) return;
        const geom::Vec3 a = facePoint(context.face, ring[i]) + lift;
        const geom::Vec3 b = facePoint(context.face, ring[(i + 1) % ring.size()]) + lift;
        list.push_back({a, b, context.normal});
    }
}

void addTileLines(SeamContext& context, const std::vector<layout::LaidTile>& tiles, double joint)
{
    for (const layout::LaidTile& tile : tiles) {
        if (lineCount(context.grid) >= context.limit) return;
        if (tile.parts.empty()) {
            // Half the joint on each side puts the lines of two neighbours in the same place: with
            // a 2 mm joint both rings move out by 1 mm and meet at its middle.
            addOutlineLines(context, context.grid.joints, growPolygon(tile.outline, joint / 2.0));
            continue;
        }
        for (const geom::Shape& part : tile.parts) {
            addOutlineLines(context, context.grid.joints, growPolygon(part.outer, joint / 2.0));
        }
    }
}

geom::Polygon growPolygon(const geom::Polygon& ring, double g)
{
    const std::size_t n = ring.size();
    if (n < 3 || !(g > 0.0)) return ring;
    // The sign of the winding makes the edge normals below point outwards for clockwise and
    // counter-clockwise rings alike.
    const double c = geom::signedArea(ring) >= 0.0 ? 1.0 : -1.0;
    geom::Polygon out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const geom::Vec2 p = ring[(i + n - 1) % n], v = ring[i], next = ring[(i + 1) % n];
        const geom::Vec2 ea = unitOrZero(v - p), eb = unitOrZero(next - v);
        const geom::Vec2 na{c * ea.y, -c * ea.x}, nb{c * eb.y, -c * eb.x};
        const geom::Vec2 m = na + nb;
        // This is 1 plus the cosine of the turn at the corner. At a square corner with normals (0,
        // -1) and (1, 0), m is (1, -1) and k is 1, so g = 1 moves the corner by (1, -1). The bound
        // of 0.25 is reached at a turn of about 139 degrees and keeps a mitre under about 2.83 g.
        const double k = geom::dot(m, na);
        // Both edges moved out by g meet at the mitre; a corner turning almost back keeps one edge's offset.
        out[i] = k > 0.25 ? v + m * (g / k) : v + na * g;
    }
    return out;
}

geom::Vec3 faceNormal(const model::Surface& face)
{
    const geom::Vec3 w = geom::cross(face.axisU, face.axisV);
    const double len = geom::length(w);
    // Axes that are parallel or zero give a zero normal, so the lines of such a face are not
    // lifted.
    if (len < 1e-12) return {};
    return w * ((face.backFacing ? -1.0 : 1.0) / len);
}

SeamGrid roomSeamLines(const std::vector<model::ResolvedSurface>& surfaces, double lift, std::size_t limit,
                       const model::Catalog& catalog)
{
    SeamGrid grid;
    // A room of mosaic gives hundreds of thousands of lines: room for them is made once.
    std::size_t joints = 0;
    for (const model::ResolvedSurface& s : surfaces) {
        joints += jointLineCount(s.layout.main.pieces);
        for (const layout::RegionLayout& region : s.layout.regions) joints += jointLineCount(region.result.pieces);
    }
    // Capped by the limit, as no more lines than that are added however many the tiles would give.
    grid.joints.reserve(std::min(joints, limit));
    for (const model::ResolvedSurface& s : surfaces) {
        // The finish thickness is added to the lift so that the lines lie in front of the finish
        // and not inside it.
        const double offset = lift + model::finishThickness(s.finish, catalog);
        SeamContext context{grid, limit, s.surface, faceNormal(s.surface), offset};
        addTileLines(context, s.layout.main.pieces, s.params.joint);
        for (std::size_t i = 0; i < s.layout.regions.size(); ++i) {
            // A region without parameters of its own gets a joint of 0, for which growPolygon
            // returns the ring unchanged.
            const double joint = i < s.regionParams.size() ? s.regionParams[i].joint : 0.0;
            addTileLines(context, s.layout.regions[i].result.pieces, joint);
        }
        // Borders follow the joints of the same surface, so once the limit is reached this
        // surface's borders and whatever comes after it are left out.
        addOutlineLines(context, grid.borders, s.surface.outline);
        for (const geom::Polygon& hole : s.surface.holes) addOutlineLines(context, grid.borders, hole);
    }
    return grid;
}

SeamGrid seamGridLines(Session& session, double lift)
{
    SeamGrid grid;
    if (!session.projectOpen) return grid;
    const model::Project& project = session.project;
    for (std::size_t n = 0; n < project.rooms.size(); ++n) {
        const geom::Vec2 origin = scene::roomOrigin(project, n, scene::SceneOptions{});
        SeamGrid room = roomSeamLines(session.surfaces(project.rooms[n]), lift, kRoomLineLimit, session.catalog);
        // A normal turns as the points do: plan y along -z, the height along +y.
        const auto convert = [&](SeamLine& l) {
            // The right side is built in full before it is assigned, so the old normal is still
            // read. It is only turned, not scaled or shifted: (0, 1, 0) becomes (0, 0, -1).
            l = {toSceneMetres(l.a, origin), toSceneMetres(l.b, origin), {l.normal.x, l.normal.z, -l.normal.y}};
        };
        std::for_each(room.joints.begin(), room.joints.end(), convert);
        std::for_each(room.borders.begin(), room.borders.end(), convert);
        if (grid.joints.empty() && grid.borders.empty()) {
            // The first room with lines hands over its storage instead of being copied; later
            // rooms are appended, joints to joints and borders to borders.
            grid = std::move(room);
            continue;
        }
        grid.joints.insert(grid.joints.end(), room.joints.begin(), room.joints.end());
        grid.borders.insert(grid.borders.end(), room.borders.begin(), room.borders.end());
    }
    return grid;
}

}  // namespace qor::desktop
