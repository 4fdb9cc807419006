#include "surface/shower_floor_layout.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "geom/boolean.h"
#include "layout/lay_pattern.h"
#include "layout/scoring.h"
#include "layout/start_anchor.h"
#include "surface/shower_geometry.h"

namespace qor::model {
namespace {

using geom::Vec2;
using layout::AnchorMode;

constexpr std::string_view kPlaneMarker = ":face:";
// Angles and joints closer than this count as equal when reusing a zone's parameters.
constexpr double kSameValue = 1e-6;
// The cost of a candidate that cannot be laid; a candidate must beat the best by more than kTie.
constexpr double kUnlaid = 1e300;
constexpr double kTie = 1e-6;

// Whether the stored parameters were computed for a finish laying the same lattice as this one.
bool sameLattice(const SurfaceFinish& stored, const SurfaceFinish& finish)
{
    return stored.skuSlots == finish.skuSlots && stored.params.patternId == finish.params.patternId &&
           std::abs(stored.params.angle - finish.params.angle) <= kSameValue &&
           std::abs(stored.params.joint - finish.params.joint) <= kSameValue;
}

// The parameters over the zone's whole floor, or nothing when its planes give no floor to lay.
std::optional<layout::LayoutParams> zoneParams(const ShowerZone& zone, const Surface& face, const Catalog& catalog,
                                               const SurfaceFinish& finish, const AutoStartSearch& search)
{
    const ShowerGeometry geometry = showerGeometry(zone);
    if (!geometry.error.empty()) return std::nullopt;
    std::vector<geom::Shape> regions;
    for (const SlopePlane& plane : geometry.planes) regions.push_back({plane.polygon, plane.holes});
    const std::vector<geom::Shape> floor = geom::unite(regions, {});
    const geom::Shape* largest = largestShape(floor);
    if (!largest) return std::nullopt;
    Surface whole = face;
    whole.outline = largest->outer;
    whole.holes = largest->holes;
    layout::LayoutParams params = resolveSurface(whole, finish, catalog, search).params;
    if (finish.autoStart) params.origin = bestDrainOrigin(zone, geometry, params);
    return params;
}

// Anchor points with their mode per axis, tried in this order.
std::vector<StartPoint> drainCandidates(const ShowerDrain& drain, double joint)
{
    const auto at = [](Vec2 p, AnchorMode x, AnchorMode y) { return StartPoint{p, x, y}; };
    const AnchorMode modes[] = {AnchorMode::Joint, AnchorMode::Center};
    std::vector<StartPoint> candidates;
    if (drain.kind != DrainKind::Linear) {
        // A joint crossing on the drain, a joint line through a tile, or a tile centre.
        for (AnchorMode x : modes)
            for (AnchorMode y : modes) candidates.push_back(at(drain.at, x, y));
        return candidates;
    }
    // Tile rows start half a joint beyond either edge of the grate, with a joint line or a tile
    // centre at the grate's middle.
    const Vec2 m = 0.5 * (drain.a + drain.b);
    const double g = drain.width * 0.5 + joint * 0.5;
    const bool alongX = std::abs(drain.b.x - drain.a.x) >= std::abs(drain.b.y - drain.a.y);
    for (AnchorMode mode : modes) {
        if (alongX) {
            candidates.push_back(at({m.x, m.y + g}, mode, AnchorMode::Min));
            candidates.push_back(at({m.x, m.y - g}, mode, AnchorMode::Max));
        } else {
            candidates.push_back(at({m.x + g, m.y}, AnchorMode::Min, mode));
            candidates.push_back(at({m.x - g, m.y}, AnchorMode::Max, mode));
        }
    }
    return candidates;
}

// The summed cost of laying every plane of the zone with the parameters.
double planesCost(const ShowerGeometry& geometry, const layout::LayoutParams& params)
{
    const layout::AutoWeights weights;  // the standard weights
    double sum = 0.0;
    for (const SlopePlane& plane : geometry.planes) {
        const layout::LayoutResult laid = layout::layPattern({plane.polygon, plane.holes}, params);
        sum += laid.error.empty() ? layout::scoreLayout(laid, params, layout::Visibility{}, weights).cost : kUnlaid;
    }
    return sum;
}

}  // namespace

std::string showerZoneIdOf(const std::string& key)
{
    if (!key.starts_with(kShowerPrefix)) return {};
    const std::size_t marker = key.find(kPlaneMarker, kShowerPrefix.size());
    if (marker == std::string::npos) return {};
    return key.substr(kShowerPrefix.size(), marker - kShowerPrefix.size());
}

bool shareShowerZoneLayout(const Room& room, const Surface& face, const Catalog& catalog,
                           std::map<std::string, ZoneLayout>& zones, SurfaceFinish& finish,
                           const AutoStartSearch& search)
{
    const std::string id = showerZoneIdOf(face.key);
    if (id.empty() || face.kind != SurfaceKind::Floor) return false;
    const auto known = zones.find(id);
    layout::LayoutParams params;
    if (known != zones.end() && sameLattice(known->second.finish, finish)) {
        params = known->second.params;
    } else {
        const ShowerZone* zone = nullptr;
        for (const ShowerZone& z : room.showerZones)
            if (z.id == id) zone = &z;
        if (!zone) return false;
        const std::optional<layout::LayoutParams> computed = zoneParams(*zone, face, catalog, finish, search);
        if (!computed) return false;
        params = *computed;
        zones[id] = ZoneLayout{finish, params};
    }
    // Every plane face lays the shared lattice as it is: no search of its own.
    finish.params = params;
    finish.autoStart = false;
    finish.start.reset();
    finish.params.anchor.reset();
    return true;
}

Vec2 bestDrainOrigin(const ShowerZone& zone, const ShowerGeometry& geometry, const layout::LayoutParams& params)
{
    double best = kUnlaid;
    Vec2 origin = params.origin;
    for (const StartPoint& candidate : drainCandidates(zone.drain, params.joint)) {
        layout::LayoutParams trial = params;
        trial.origin = layout::originForAnchor(params, candidate);
        const double cost = planesCost(geometry, trial);
        if (cost < best - kTie) {
            best = cost;
            origin = trial.origin;
        }
    }
    return origin;
}

}  // namespace qor::model
