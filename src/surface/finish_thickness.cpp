#include "surface/finish_thickness.h"

#include <algorithm>
#include <cmath>

#include "base/ids.h"
#include "geom/polygon.h"

namespace qor::model {
namespace {

// A tile whose thickness the catalogue leaves unset counts as an ordinary 8 mm tile.
constexpr double kUnsetTileThickness = 8.0;
constexpr double kAdhesive = 3.0;

void takeThickest(const std::vector<std::string>& slots, const Catalog& catalog, double& t)
{
    for (const std::string& id : slots) {
        if (id.empty()) continue;
        const Sku* sku = findSku(catalog, id);
        if (!sku) continue;
        t = std::max(t, sku->thickness > 0 ? sku->thickness : kUnsetTileThickness);
    }
}

geom::Vec2 unitOf(geom::Vec2 v)
{
    return v * (1.0 / std::max(std::hypot(v.x, v.y), 1e-9));
}

// The inward normal: the direction turned a quarter toward the inside of the contour.
geom::Vec2 inwardNormal(geom::Vec2 d, bool counterClockwise)
{
    return counterClockwise ? geom::Vec2{-d.y, d.x} : geom::Vec2{d.y, -d.x};
}

double toTenth(double v)
{
    return std::round(v * 10.0) / 10.0;
}

}  // namespace

double finishThickness(const SurfaceFinish& finish, const Catalog& catalog)
{
    double t = 0.0;
    takeThickest(finish.skuSlots, catalog, t);
    for (const Region& region : finish.regions) takeThickest(region.skuSlots, catalog, t);
    if (t <= 0) return 0.0;
    return std::clamp(t, 2.0, 30.0) + kAdhesive;
}

double surfaceFinishThickness(const Room& room, const Catalog& catalog, const std::string& key)
{
    const auto it = room.finishes.find(key);
    return it == room.finishes.end() ? 0.0 : finishThickness(it->second, catalog);
}

double dropBelowCeiling(const Room& room, const Catalog& catalog, double gap)
{
    return surfaceFinishThickness(room, catalog, ceilingKey()) + gap;
}

geom::Polygon finishedContour(const Room& room, const Catalog& catalog, double gap)
{
    const geom::Polygon& c = room.contour;
    const std::size_t n = c.size();
    if (n < 3) return {};
    const bool counterClockwise = geom::signedArea(c) > 0;

    // Offset of every wall: its own finish plus the gap.
    std::vector<double> offset(n);
    for (std::size_t i = 0; i < n; ++i)
        offset[i] = surfaceFinishThickness(room, catalog, wallKey(static_cast<int>(i))) + gap;

    // Each corner moves along the incoming wall's normal, then along that wall until it also lies
    // on the moved outgoing wall; parallel walls need no slide.
    geom::Polygon result;
    result.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t prev = (i + n - 1) % n;
        const geom::Vec2 d1 = unitOf(c[i] - c[prev]);
        const geom::Vec2 d2 = unitOf(c[(i + 1) % n] - c[i]);
        const geom::Vec2 n1 = inwardNormal(d1, counterClockwise);
        const geom::Vec2 n2 = inwardNormal(d2, counterClockwise);
        const double o1 = offset[prev];
        const double o2 = offset[i];
        const double e = geom::dot(n2, d1);
        const double f = std::abs(e) < 1e-6 ? 0.0 : (o2 - geom::dot(n2, n1) * o1) / e;
        const geom::Vec2 p = c[i] + n1 * o1 + d1 * f;
        result.push_back({toTenth(p.x), toTenth(p.y)});
    }
    if (!counterClockwise) std::reverse(result.begin(), result.end());
    return result;
}

}  // namespace qor::model
