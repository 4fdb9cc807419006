// Placement snapping: the choice of the nearest align line per object axis, the grid for the axes
// left free, the guides and the caption.
#include "desktop/interact/placement_snap.h"

#include <cmath>

#include "model/catalog.h"
#include "model/object.h"
#include "model/rounding.h"
#include "room/object_geometry.h"

namespace qor::desktop {
namespace {

/// The best candidate of one axis so far and how far it moves the object.
struct AxisBest {
    const AlignLine* line = nullptr;
    double shift = 0.0;
};

/// The offset from `pos` along the axis of the object's line named by `side`.
double sideOffset(int axis, int side, double width, double depth)
{
    return axis == 0 ? side * width / 2.0 : (side - 1) * depth / 2.0;
}

/// Whether a candidate `shift` away should replace the best one: clearly nearer, or about as near
/// (within 0.5 mm) and of a higher priority.
bool beats(const AlignLine& c, double shift, const AxisBest& best)
{
    if (!best.line) return true;
    const double d = std::abs(shift);
    const double bestD = std::abs(best.shift);
    if (d < bestD - 0.5) return true;
    return std::abs(d - bestD) <= 0.5 && c.priority > best.line->priority;
}

bool isUnit(double v) { return std::abs(std::abs(v) - 1.0) <= 1e-9; }

double r10(double v) { return model::roundToStep(v, 10.0); }

/// Puts the coordinate the free axis runs along on the 10 mm grid; an oblique axis only when the
/// other one is free too.
void gridFreeAxis(geom::Vec2& p, geom::Vec2 axis, bool otherSnapped)
{
    if (isUnit(axis.x)) {
        p.x = r10(p.x);
    } else if (isUnit(axis.y)) {
        p.y = r10(p.y);
    } else if (!otherSnapped) {
        p = {r10(p.x), r10(p.y)};
    }
}

}  // namespace

std::pair<double, double> projectRange(const geom::Polygon& polygon, geom::Vec2 axis)
{
    std::pair<double, double> range{1e300, -1e300};
    for (const geom::Vec2& q : polygon) {
        const double v = geom::dot(q, axis);
        range.first = std::min(range.first, v);
        range.second = std::max(range.second, v);
    }
    return range;
}

std::string inGuillemets(const std::string& text) { return "\xC2\xAB" + text + "\xC2\xBB"; }

PlacementSnapResult placementSnap(const model::Room& room, const model::Catalog& catalog, const model::Object& object,
                                  geom::Vec2 p, double tolerance, bool noSnap)
{
    PlacementSnapResult result;
    result.point = p;
    if (noSnap) return result;
    const model::Asset* asset = catalog.findAsset(object.asset);
    if (!asset) {
        result.point = {r10(p.x), r10(p.y)};
        return result;
    }
    model::Object moved = object;
    moved.pos[0] = p.x;
    moved.pos[1] = p.y;
    const double rot = object.rot * geom::kDegree;
    const geom::Vec2 axes[2] = {{std::cos(rot), std::sin(rot)}, {-std::sin(rot), std::cos(rot)}};
    const std::vector<AlignLine> lines = alignLines(room, catalog, moved, axes[0], axes[1],
                                                    model::objectFootprint(moved, *asset));

    // The nearest line per axis; within 0.5 mm the higher priority.
    const auto [width, depth, height] = model::objectSize(object, *asset);
    AxisBest best[2];
    for (const AlignLine& c : lines) {
        const double shift = c.value - (geom::dot(axes[c.axis], p) + sideOffset(c.axis, c.side, width, depth));
        if (std::abs(shift) > tolerance || !beats(c, shift, best[c.axis])) continue;
        best[c.axis] = {&c, shift};
    }
    result.point = p + best[0].shift * axes[0] + best[1].shift * axes[1];
    result.snappedX = best[0].line != nullptr;
    result.snappedY = best[1].line != nullptr;
    if (best[1].line && best[1].line->wall >= 0 && best[1].line->side == 1) result.wall = best[1].line->wall;
    if (!result.snappedX) gridFreeAxis(result.point, axes[0], result.snappedY);
    if (!result.snappedY) gridFreeAxis(result.point, axes[1], result.snappedX);

    // Guides along each snapped line, past both the target and the object by 150 mm.
    moved.pos[0] = result.point.x;
    moved.pos[1] = result.point.y;
    const geom::Polygon placed = model::objectFootprint(moved, *asset);
    for (int axis = 0; axis < 2; ++axis) {
        const AlignLine* c = best[axis].line;
        if (!c) continue;
        const geom::Vec2 u = axes[axis];
        const geom::Vec2 v = axes[1 - axis];
        const auto [lo, hi] = projectRange(placed, v);
        const double s = std::min(c->from, lo) - 150.0;
        const double e = std::max(c->to, hi) + 150.0;
        result.guides.push_back({c->value * u + s * v, c->value * u + e * v});
    }
    // A wall or box on the depth axis names the snap over an object edge on the width axis.
    if (best[0].line) result.label = best[0].line->label;
    if (best[1].line && (result.label.empty() || best[1].line->priority > 0)) result.label = best[1].line->label;
    return result;
}

}  // namespace qor::desktop
