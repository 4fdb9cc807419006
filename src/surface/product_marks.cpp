/*
 * Places marks greedily, one object after another. autoMarks walks the room's objects once, and
 * for each one bestLabel tries a fixed grid of spots in front of it, drops those markSpotFree
 * refuses and keeps the cheapest by markSpotCost. The MarkPlacement they share starts with the
 * contour and the footprints, then grows by one label and one leader per mark. The result
 * therefore depends on object order: an earlier object never moves to make way for a later one.
 */
#include "surface/product_marks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "geom/polygon.h"
#include "model/anchor_ref.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "surface/auto_dimensions.h"

namespace qor::model {
namespace {

using geom::Vec2;

constexpr double kLabelGap = 400.0;
// Added to a leader's length in the cost. The candidate spots lie between 250 and about 1101 from
// the front point, so a single crossing outweighs any difference in length, and length decides
// only between equal crossing costs.
constexpr double kLeaderCrossing = 3000.0;
constexpr double kFootprintCrossing = 1500.0;

std::string decimal(std::size_t value)
{
    // Twenty digits are enough for a 64-bit value, so the conversion cannot run out of room.
    // to_chars writes no terminator, hence the string is built up to the returned end.
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

// The given order, or the room's distinct asset ids in byte order.
std::vector<std::string> assetOrder(const Room& room, const AutoDimContext& context)
{
    // A given list is used even when it is empty, and then no object gets a mark.
    if (context.assetIds) return *context.assetIds;
    std::vector<std::string> ids;
    for (const Object& object : room.objects) ids.push_back(object.asset);
    std::sort(ids.begin(), ids.end());
    // unique drops only adjacent repeats, so it relies on the sort above. Objects with assets b,
    // a, b give the order a, b and the marks 2, 1, 2.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Objects with a known asset first, in object order, then the solids.
std::vector<MarkFootprint> footprintsOf(const Room& room, const Catalog& catalog)
{
    // The entries point into room.objects, so the room must outlive them unchanged. Solids carry a
    // null object and so never pass for the marked object itself.
    std::vector<MarkFootprint> footprints;
    for (const Object& object : room.objects)
        if (const Asset* asset = catalog.findAsset(object.asset))
            footprints.push_back({&object, objectFootprint(object, *asset)});
    for (const Solid& solid : room.solids) footprints.push_back({nullptr, solid.footprint});
    return footprints;
}

// Candidates in front of the object: further out first varies slowest, then sideways both ways.
Vec2 bestLabel(const MarkPlacement& placement, const Object& object, Vec2 front, Vec2 out)
{
    constexpr double kAhead[] = {250, 350, 600, 850};
    constexpr double kAside[] = {0, 250, -250, 350, -350, 700, -700};
    const Vec2 side{-out.y, out.x};
    // The fallback when no candidate is free, so a returned label may still break the spacing or
    // footprint rules.
    Vec2 best = front + 350.0 * out;
    double bestCost = 0.0;
    bool found = false;
    for (const double a : kAhead)
        for (const double b : kAside) {
            const Vec2 candidate = front + a * out + b * side;
            if (!markSpotFree(placement, candidate)) continue;
            const double cost = markSpotCost(placement, object, front, candidate);
            // Equal costs keep the earlier candidate. In an open room the first one, 250 straight
            // ahead, costs 250 and wins.
            if (found && cost >= bestCost) continue;
            best = candidate;
            bestCost = cost;
            found = true;
        }
    return best;
}

Annotation markAnnotation(const std::string& view, const Object& object, std::size_t number, Vec2 label)
{
    Annotation mark = makeAutoAnnotation(AnnotationKind::Mark, view, "plan:mark:" + object.id, DimOrient::Aligned,
                                         10.0, {objectRef(object.id, 1), freeAnchorRef(label)}, 0.0);
    mark.text = decimal(number);
    mark.leaderEnd = LeaderEnd::Dot;
    return mark;
}

}  // namespace

bool insideFootprint(Vec2 position, const geom::Polygon& footprint)
{
    return footprint.size() >= 3 && geom::contains(footprint, position);
}

bool markSpotFree(const MarkPlacement& placement, Vec2 position)
{
    if (!geom::contains(placement.contour, position)) return false;
    for (const Vec2 label : placement.labels)
        if (distance(label, position) < kLabelGap) return false;
    for (const MarkFootprint& footprint : placement.footprints)
        if (insideFootprint(position, footprint.outline)) return false;
    return true;
}

double markSpotCost(const MarkPlacement& placement, const Object& object, Vec2 front, Vec2 position)
{
    double cost = distance(front, position);
    for (const auto& [from, to] : placement.leaders)
        if (geom::segmentsCross(front, position, from, to)) cost += kLeaderCrossing;
    for (const MarkFootprint& footprint : placement.footprints) {
        // The leader starts at the object's own front, so its own outline is left out of the cost.
        if (footprint.object == &object || footprint.outline.size() < 3) continue;
        if (geom::segmentCrossesPolygon(front, position, footprint.outline)) cost += kFootprintCrossing;
    }
    return cost;
}

void autoMarks(const Room& room, const std::string& view, const AutoDimContext& context,
               const geom::Polygon& ccwContour, std::vector<Annotation>& out)
{
    if (!context.catalog) return;
    const Catalog& catalog = *context.catalog;
    const std::vector<std::string> order = assetOrder(room, context);
    MarkPlacement placement{ccwContour, footprintsOf(room, catalog), {}, {}};
    for (const Object& object : room.objects) {
        const Asset* asset = catalog.findAsset(object.asset);
        const auto listed = std::find(order.begin(), order.end(), object.asset);
        // An object skipped for not being in the order still blocks labels if its asset is known,
        // because its footprint is already in the placement.
        if (!asset || listed == order.end()) continue;
        // The local y axis points from the front to the wall, so the front edge lies at -depth.
        const Vec2 back = objectToRoom(object, {0.0, 0.0});
        const Vec2 front = objectToRoom(object, {0.0, -objectSize(object, *asset)[1]});
        // An object without depth has front and back at one point, and the fallback direction then
        // keeps the candidates spread out.
        const Vec2 outward = geom::unitOr(front - back, {0.0, -1.0});
        const Vec2 label = bestLabel(placement, object, front, outward);
        // Must be recorded before the next object is handled, or its label could land on this one.
        placement.labels.push_back(label);
        placement.leaders.emplace_back(front, label);
        out.push_back(markAnnotation(view, object, static_cast<std::size_t>(listed - order.begin()) + 1, label));
    }
}

}  // namespace qor::model
