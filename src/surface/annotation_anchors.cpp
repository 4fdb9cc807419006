/*
 * Computes where the points of an annotation lie now, from the current room and the reference each
 * point carries. The two public resolving functions build a View and hand points to resolvePoint,
 * which picks a resolver by the kind of reference; the resolver answers in plan coordinates, in
 * (position along the wall, height) or in the coordinates of a face, depending on the view. What
 * cannot be resolved goes through fail, which marks the Outcome. bindPointsToFaces works the other
 * way round and ties free points to walls.
 */
#include "surface/annotation_anchors.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/translation.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/object_geometry.h"
#include "room/room_walls.h"
#include "room/wall_runs.h"
#include "surface/annotation_values.h"
#include "surface/face_list.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The view the points of one annotation are resolved in; its faces are built on first need.
struct View {
    // A reference, so the AnchorRef has to outlive the View. room and catalog may be null:
    // resolvePoint tests room before it calls a resolver, and resolveObject tests catalog itself.
    const AnchorRef& anchor;
    const Room* room;
    const Catalog* catalog;
    std::optional<std::vector<Surface>> faces;
};

// Whether one point resolved, and why not.
struct Outcome {
    bool ok = true;
    std::string reason;
};

// The reasons an opening or a niche point does not resolve, translated.
struct ItemTexts {
    std::string gone;
    std::string noWall;
    std::string moved;
    std::string notHere;
};

ItemTexts openingTexts()
{
    return {tr("проём удалён"), tr("проём на несуществующей стене"), tr("проём перенесён на другую стену"),
            tr("проём — не на этом виде")};
}

ItemTexts nicheTexts()
{
    return {tr("ниша удалена"), tr("ниша на несуществующей стене"), tr("ниша перенесена на другую стену"),
            tr("ниша — не на этом виде")};
}

// Widens before adding, so even the largest int index does not overflow in a message that counts
// from 1.
std::int64_t oneBased(int index) { return static_cast<std::int64_t>(index) + 1; }

// Marks the outcome and returns the stored coordinates, so that a resolver can report and return
// in one expression.
Vec2 fail(const AnnotationPoint& point, Outcome& out, std::string reason)
{
    out.ok = false;
    out.reason = std::move(reason);
    return point.at;
}

// Several items may share an id after a bad merge; the latest opening or niche is the one shown.
template <typename Item>
const Item* lastWithId(const std::vector<Item>& items, const std::string& id)
{
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

Vec2 faceCorner(const AnnotationPoint& point, View& view, Outcome& out)
{
    // The list is kept in the View, so several points on one face cost one call of surfacesOf;
    // this is why the view is passed as non-const.
    if (!view.faces) view.faces = surfacesOf(*view.room);
    for (const Surface& face : *view.faces) {
        if (face.key != view.anchor.surfaceKey) continue;
        const int index = point.ref.index;
        // The face may have fewer vertices than when the point was tied, so the index is tested
        // against the present outline.
        if (index >= 0 && index < static_cast<int>(face.outline.size())) return face.outline[index];
        return fail(point, out, trArgs("вершина %1 грани удалена", oneBased(index)));
    }
    return fail(point, out, tr("грань удалена"));
}

// Places a room corner on the elevation of the anchor's wall. The axis starts at point wall + 1,
// so that corner has position 0 and point wall lies at the run length. In a room of four points,
// wall 3 accepts corner 0 at position 0 and corner 3 at the far end; corners 1 and 2 are reported
// as not on this wall.
Vec2 wallCorner(const AnnotationPoint& point, const View& view, int n, Outcome& out)
{
    const int wall = view.anchor.wall;
    const WallFrame axis = wallElevationAxis(*view.room, wall);
    if (!axis.valid) return fail(point, out, tr("стена удалена"));
    double position = 0.0;
    if (point.ref.index == wall)
        position = view.room->runLength(wall);
    else if (point.ref.index != (wall + 1) % n)
        return fail(point, out, trArgs("угол %1 не на этой стене", oneBased(point.ref.index)));
    // Part 1 is the top of the wall at that end, which can differ between the two ends; other
    // parts lie on the floor.
    return {position, point.ref.part == 1 ? wallHeightAt(*view.room, wall, position) : 0.0};
}

// The line a chain along a contour segment measures on, from its left end to its right end: the
// segment's own, or the chord of the curved wall the segment belongs to.
std::pair<Vec2, Vec2> wallLine(const Room& room, const geom::Polygon& contour, int segment)
{
    const int n = static_cast<int>(contour.size());
    const std::vector<WallRun> runs = wallRuns(room);
    // first is the segment that holds the left end and the last listed segment holds the right
    // end. With first = 5 and a list ending in 3, the chord goes from point 6 to point 3, provided
    // the contour has more than 6 points.
    if (const WallRun* run = findWallRun(runs, segment))
        return {contour[(run->first + 1) % n], contour[run->segments.back()]};
    return {contour[(segment + 1) % n], contour[segment]};
}

// An outer corner taken onto the line of the wall it ends (part 9: the wall whose left end it is,
// part 10: the one whose right end it is), so that it follows the wall's length and the thickness
// of the wall beyond the corner.
Vec2 outerCornerOnWallLine(const Room& room, const geom::Polygon& contour, int index, int part)
{
    const int n = static_cast<int>(contour.size());
    const geom::Polygon outline = roomWallSegments(room);
    // An outline with another number of points cannot be matched by index, so the inner corner is
    // used instead.
    const Vec2 corner = static_cast<int>(outline.size()) == n ? outline[index] : contour[index];
    // Segment i has point i + 1 as its left end, so part 9 needs the segment before the corner.
    // Adding n keeps the remainder from going negative: index 0 of 4 points gives segment 3.
    const auto [a, b] = wallLine(room, contour, part == 9 ? (index + n - 1) % n : index);
    const double length = geom::length(b - a);
    // A line without length has no direction to project on, and the division below needs a real
    // length.
    if (length < 1e-9) return corner;
    const Vec2 d = (b - a) * (1.0 / length);
    // Drops the offset across the wall and keeps the distance along it, also beyond the ends: on a
    // line from (0, 0) to (4000, 0) the corner (4200, 150) becomes (4200, 0).
    return a + d * geom::dot(corner - a, d);
}

Vec2 resolveCorner(const AnnotationPoint& point, View& view, Outcome& out)
{
    // Decided before the contour is looked at, because on a face the index counts vertices of the
    // face outline, not corners of the room.
    if (view.anchor.kind == AnchorKind::Surface) return faceCorner(point, view, out);
    // Corner numbers refer to the counter-clockwise order, the same one wallElevationAxis uses;
    // the contour as stored could number them differently.
    const geom::Polygon contour = geom::ccw(view.room->contour);
    const int n = static_cast<int>(contour.size());
    const int index = point.ref.index;
    if (index < 0 || index >= n) return fail(point, out, trArgs("угол %1 помещения удалён", oneBased(index)));
    if (view.anchor.kind == AnchorKind::Wall) return wallCorner(point, view, n, out);
    if (point.ref.part == 9 || point.ref.part == 10)
        return outerCornerOnWallLine(*view.room, contour, index, point.ref.part);
    if (point.ref.part == 8) {
        const geom::Polygon outline = roomWallSegments(*view.room);
        // If the counts differ, the outer corner has no counterpart and the inner one below is
        // returned without a failure.
        if (static_cast<int>(outline.size()) == n) return outline[index];
    }
    return contour[index];
}

template <typename Item>
Vec2 resolveItem(const AnnotationPoint& point, const View& view, const std::vector<Item>& items,
                 const ItemTexts& texts, Outcome& out)
{
    // The item is looked up by id rather than by position in the list, so adding or removing
    // others does not shift the reference.
    const Item* item = lastWithId(items, point.ref.target);
    if (!item) return fail(point, out, texts.gone);
    const Vec2 at = itemPartPoint(item->x, item->y, item->w, item->h, point.ref.part);
    // On the plan only at.x counts and the height drops out, so the lower and upper corners of one
    // side give the same point.
    if (view.anchor.kind == AnchorKind::Plan) {
        // Along the whole run on a curved wall, where an item's position is measured.
        const WallPoint on = wallPointAt(*view.room, item->wall, at.x);
        return on.valid ? on.point : fail(point, out, texts.noWall);
    }
    // An elevation shows one wall, and the item's own coordinates are already those of that wall's
    // elevation, so they are used without conversion.
    if (view.anchor.kind == AnchorKind::Wall) return item->wall == view.anchor.wall ? at : fail(point, out, texts.moved);
    return fail(point, out, texts.notHere);
}

// A plan point shown on the elevation of the anchor's wall at the given height.
Vec2 onElevation(const AnnotationPoint& point, const View& view, Vec2 q, double height, Outcome& out)
{
    const WallFrame axis = wallElevationAxis(*view.room, view.anchor.wall);
    if (!axis.valid) return fail(point, out, tr("стена удалена"));
    // The projection drops the distance from the wall. With the origin at (4000, 0) and the
    // direction (-1, 0), the plan point (1000, 600) lands at position 3000.
    return {geom::dot(q - axis.origin, axis.along), height};
}

Vec2 resolveSolid(const AnnotationPoint& point, const View& view, Outcome& out)
{
    const Solid* solid = findInById(view.room->solids, point.ref.target);
    if (!solid) return fail(point, out, tr("короб удалён"));
    const int index = point.ref.index;
    if (index < 0 || index >= static_cast<int>(solid->footprint.size()))
        return fail(point, out, trArgs("вершина %1 короба удалена", oneBased(index)));
    const Vec2 q = solid->footprint[index];
    if (view.anchor.kind == AnchorKind::Plan) return q;
    if (view.anchor.kind == AnchorKind::Surface) return fail(point, out, tr("короб — не на этом виде"));
    // Part 1 is the top: elevation 300 and height 500 give 800. The plan branch above returns
    // earlier, as the height makes no difference there.
    const double height = point.ref.part == 1 ? solid->elevation + solid->height : solid->elevation;
    return onElevation(point, view, q, height, out);
}

Vec2 resolveObject(const AnnotationPoint& point, const View& view, Outcome& out)
{
    const Object* object = findInById(view.room->objects, point.ref.target);
    if (!object) return fail(point, out, tr("изделие удалено"));
    Vec2 q{object->pos[0], object->pos[1]};
    if (point.ref.part == 1) {
        const Asset* asset = view.catalog ? view.catalog->findAsset(object->asset) : nullptr;
        if (asset) {
            // The front edge is found from the object's current placement and asset size, so it
            // follows a change of either.
            q = objectToRoom(*object, {0.0, -objectSize(*object, *asset)[1]});
        } else {
            // Without the asset the front edge is unknown: keep the stored point, or fall back to
            // the object's position for a point that was never placed.
            fail(point, out,
                 view.catalog ? tr("изделия нет в каталоге — передняя кромка неизвестна")
                              : tr("нет каталога — передняя кромка изделия неизвестна"));
            // The value returned by fail is dropped on purpose and only its mark counts: the point
            // is reported as lost even when the code goes on with the object's position. Stored
            // coordinates of exactly (0, 0) count as never placed.
            if (!(point.at == Vec2{})) return point.at;
        }
    }
    if (view.anchor.kind == AnchorKind::Plan) return q;
    if (view.anchor.kind == AnchorKind::Surface) return fail(point, out, tr("изделие — не на этом виде"));
    return onElevation(point, view, q, object->pos[2], out);
}

Vec2 resolvePoint(const AnnotationPoint& point, View& view, Outcome& out)
{
    // Free points come first and never fail, so an annotation without ties needs no room.
    if (point.ref.kind == RefKind::None) return point.at;
    if (view.anchor.kind == AnchorKind::Sheet || view.anchor.kind == AnchorKind::None)
        return fail(point, out, tr("ссылка на модель вне вида помещения"));
    // The resolvers below use the room without testing it again.
    if (!view.room) return fail(point, out, tr("помещение удалено"));
    switch (point.ref.kind) {
    case RefKind::Corner: return resolveCorner(point, view, out);
    case RefKind::Opening: return resolveItem(point, view, view.room->openings, openingTexts(), out);
    case RefKind::Niche: return resolveItem(point, view, view.room->niches, nicheTexts(), out);
    case RefKind::Solid: return resolveSolid(point, view, out);
    case RefKind::Object: return resolveObject(point, view, out);
    case RefKind::None: break;
    }
    return point.at;
}

}  // namespace

WallFrame wallElevationAxis(const Room& room, int wall)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    if (n < 3 || wall < 0 || wall >= n) return {};
    WallFrame axis = contourWallFrame(contour, wall);
    // Clears only the directions of an invalid frame; its other fields stay as contourWallFrame
    // set them.
    if (!axis.valid) axis.along = axis.inward = {};
    return axis;
}

// Interpolates linearly between the profile points, which have to be ordered by x, and holds the
// end heights beyond them. With (0, 2500) and (4000, 3000), position 1000 gives 2500 + 500 * 1000
// / 4000 = 2625.
double wallHeightAt(const Room& room, int wall, double position)
{
    const std::vector<Vec2> profile = wallTopProfile(room, wall);
    if (profile.empty()) return room.height;
    if (position <= profile.front().x || profile.size() == 1) return profile.front().y;
    for (std::size_t k = 1; k < profile.size(); ++k) {
        const Vec2 c = profile[k];
        // Stops at the first point not left of the position. At a vertical step, two points with
        // the same x, a position exactly on it therefore gets the height of the left side.
        if (c.x < position) continue;
        const Vec2 d = profile[k - 1];
        // Avoids dividing by a width that is practically zero.
        if (c.x - d.x < 1e-9) return c.y;
        return d.y + (c.y - d.y) * (position - d.x) / (c.x - d.x);
    }
    return profile.back().y;
}

// Part codes 1 to 5 name corners and edge middles, while 6 and 7 are the two sides taken down to
// the floor whatever y is. Any other code gives the lower left corner. For x 1000, y 900, w 800, h
// 1400, part 5 is (1400, 2300).
Vec2 itemPartPoint(double x, double y, double w, double h, int part)
{
    switch (part) {
    case 1: return {x + w, y};
    case 2: return {x + w / 2.0, y};
    case 3: return {x, y + h};
    case 4: return {x + w, y + h};
    case 5: return {x + w / 2.0, y + h};
    case 6: return {x, 0.0};
    case 7: return {x + w, 0.0};
    default: return {x, y};
    }
}

Vec2 resolveAnnotationAnchor(const AnnotationPoint& point, const AnchorRef& anchor, const Room* room,
                             const Catalog* catalog, bool& ok, std::string* reason)
{
    View view{anchor, room, catalog, std::nullopt};
    Outcome out;
    const Vec2 at = resolvePoint(point, view, out);
    ok = out.ok;
    // On success *reason is left untouched, so the caller should go by ok.
    if (!out.ok && reason) *reason = out.reason;
    return at;
}

void bindPointsToFaces(Annotation& annotation, const Room& room)
{
    // A snapped point lies on the face up to rounding; one at a corner lies on two faces and stays free.
    constexpr double kOnFace = 0.5;
    // Keeps corner points out: on a face 4000 long, only positions between 1 and 3999, both
    // excluded, bind.
    constexpr double kOffEnds = 1.0;
    const AnchorRef view = parseAnchorRef(annotation.view);
    if (annotation.kind != AnnotationKind::Linear || view.kind != AnchorKind::Plan || view.roomId != room.id) return;
    const geom::Polygon contour = geom::ccw(room.contour);
    for (AnnotationPoint& point : annotation.points) {
        if (point.ref.kind != RefKind::None) continue;
        // An earlier binding is dropped first, so a point dragged off its wall does not stay tied
        // to it. The loop below ends at the first face that fits.
        point.wall = -1;
        for (int i = 0; i < static_cast<int>(contour.size()) && point.wall < 0; ++i) {
            const WallFrame face = contourWallFrame(contour, i);
            const double s = face.position(point.at);
            if (face.valid && std::abs(face.depth(point.at)) <= kOnFace && s > kOffEnds && s < face.length - kOffEnds)
                point.wall = i;
        }
    }
}

Annotation reportAnchorLoss(const Annotation& annotation, const Room* room, const Catalog* catalog,
                            std::vector<std::string>* report)
{
    Annotation copy = annotation;
    // Needs a name of its own, since the View keeps a reference to it through the whole loop.
    const AnchorRef anchor = parseAnchorRef(annotation.view);
    View view{anchor, room, catalog, std::nullopt};
    for (AnnotationPoint& point : copy.points) {
        // A fresh outcome for each point; a shared one would carry the first failure over to the
        // points after it.
        Outcome out;
        // Only the coordinates of the copy change. The references stay, so a point reported now
        // can resolve again once its feature is back.
        point.at = resolvePoint(point, view, out);
        if (!out.ok && report)
            report->push_back(
                trArgs("%1: %2 — оставлено по прежним координатам", annotationLabel(annotation), out.reason));
    }
    return copy;
}

}  // namespace qor::model
