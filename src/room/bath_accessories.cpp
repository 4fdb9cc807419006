#include "room/bath_accessories.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/translation.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "room/wall_fit.h"

namespace qor::model {
namespace {

using geom::Vec2;

constexpr double kScreenFromWall = 12.0;  // gap between an end screen and the wall it stands against, mm

// The screen lifted onto the rim and tied to its bath.
AccessoryPlacement onRim(Object screen, const BathSpot& spot, std::string label)
{
    screen.pos[2] = spot.top;
    return {std::move(screen), std::move(label), spot.object.id};
}

// A screen across the end at local x = t, standing against that end's wall.
AccessoryPlacement screenAtEndWall(const Room& room, const Asset& screen, const BathSpot& spot, int wall, double t,
                                   const BathSnapOptions& options)
{
    const Vec2 p = objectToRoom(spot.object, {t, options.rimInset - spot.depth});
    Object object = objectOnWall(room, wall, wallPosition(room, wall, p), screen, kScreenFromWall);
    return onRim(std::move(object), spot, tr("на борт ванны у стены"));
}

// A screen across the free end, standing against the wall behind the bath, just inside the rim.
std::optional<AccessoryPlacement> screenAtFreeEnd(const Room& room, const Asset& screen, const BathSpot& spot,
                                                  double s, double t, const BathSnapOptions& options)
{
    const WallHit behind = nearestWallOf(room, objectToRoom(spot.object, {0.0, 0.0}));
    if (behind.wall < 0 || behind.distance > options.wallTolerance) return std::nullopt;
    const Vec2 p = objectToRoom(spot.object, {t - s * options.rimInset, -spot.depth / 2});
    Object object = objectOnWall(room, behind.wall, wallPosition(room, behind.wall, p), screen, kScreenFromWall);
    return onRim(std::move(object), spot, tr("на свободный борт ванны"));
}

}  // namespace

int bathAccessoryKind(const Asset& asset)
{
    if (asset.kind == "bath_screen") return 1;
    if (asset.kind == "curtain") return 2;
    return 0;
}

std::optional<AccessoryPlacement> snapToBath(const Room& room, const Catalog& catalog, const Asset& product,
                                             Vec2 point, const BathSnapOptions& options)
{
    const int kind = bathAccessoryKind(product);
    if (kind == 0 || !(product.size[0] > 0.0) || !(product.size[1] > 0.0)) return std::nullopt;
    const std::optional<BathSpot> spot = findBathNear(room, catalog, point, options);
    if (!spot || (!spot->leftAtWall && !spot->rightAtWall)) return std::nullopt;
    return kind == 1 ? placeBathScreen(room, product, *spot, point, options)
                     : placeCurtainRod(product, *spot, options);
}

std::optional<BathSpot> findBathNear(const Room& room, const Catalog& catalog, Vec2 point,
                                     const BathSnapOptions& options)
{
    // The nearest bath closer than the limit; equal distances keep the first.
    const Object* bath = nullptr;
    const Asset* bathAsset = nullptr;
    double best = options.maxDistance;
    for (const Object& object : room.objects) {
        const Asset* asset = catalog.findAsset(object.asset);
        if (!asset || !isBathAsset(*asset)) continue;
        const double dist = distanceToPolygon(objectFootprint(object, *asset), point);
        if (!(dist < best)) continue;
        bath = &object;
        bathAsset = asset;
        best = dist;
    }
    if (!bath) return std::nullopt;

    // Its size, rim height and the walls at the middles of its two ends.
    BathSpot spot;
    spot.object = *bath;
    spot.asset = *bathAsset;
    const auto [w, d, h] = objectSize(*bath, *bathAsset);
    spot.width = w;
    spot.depth = d;
    spot.top = h + bath->pos[2];
    const WallHit left = nearestWallOf(room, objectToRoom(*bath, {-w / 2, -d / 2}));
    const WallHit right = nearestWallOf(room, objectToRoom(*bath, {w / 2, -d / 2}));
    spot.leftWall = left.wall;
    spot.rightWall = right.wall;
    spot.leftAtWall = left.wall >= 0 && left.distance < options.wallTolerance;
    spot.rightAtWall = right.wall >= 0 && right.distance < options.wallTolerance;
    return spot;
}

std::optional<AccessoryPlacement> placeBathScreen(const Room& room, const Asset& screen, const BathSpot& spot,
                                                  Vec2 point, const BathSnapOptions& options)
{
    const double w = spot.width;
    const double d = spot.depth;

    // A panel wider than deep stands along the front rim, its centre line on the rim line.
    if (screen.size[0] > screen.size[1]) {
        const Vec2 rim = objectToRoom(spot.object, {0.0, options.rimInset - d});
        Object object;
        object.asset = screen.id;
        object.rot = spot.object.rot;
        const Vec2 p = rim - rotateDeg(spot.object.rot, {0.0, -screen.size[1] / 2});
        object.pos = {p.x, p.y, 0.0};
        return onRim(std::move(object), spot, tr("на передний борт ванны"));
    }

    // Otherwise across the end nearer to the point; the left end wins ties.
    const Vec2 leftMiddle = objectToRoom(spot.object, {-w / 2, -d / 2});
    const Vec2 rightMiddle = objectToRoom(spot.object, {w / 2, -d / 2});
    const double s = distance(point, rightMiddle) < distance(point, leftMiddle) ? 1.0 : -1.0;
    const double t = s * w / 2;
    const bool atWall = s > 0 ? spot.rightAtWall : spot.leftAtWall;
    if (atWall) return screenAtEndWall(room, screen, spot, s > 0 ? spot.rightWall : spot.leftWall, t, options);
    return screenAtFreeEnd(room, screen, spot, s, t, options);
}

std::optional<AccessoryPlacement> placeCurtainRod(const Asset& curtain, const BathSpot& spot,
                                                  const BathSnapOptions& options)
{
    const AssetAnchor* rod = findInById(curtain.anchors, "rod");
    if (!rod) return std::nullopt;
    const double w = spot.width;
    Object object;
    object.asset = curtain.id;
    object.rot = spot.object.rot;
    object.pos[2] = curtain.mountHeight;

    // A rod anchored in its left quarter is L-shaped; its branch goes over the one free end.
    const bool lShaped = rod->pos[0] < -0.25 * curtain.size[0];
    Vec2 target{0.0, options.rodInset - spot.depth};
    if (lShaped) {
        if (spot.leftAtWall == spot.rightAtWall) return std::nullopt;
        object.mirrored = spot.rightAtWall;
        target.x = spot.rightAtWall ? w / 2 : -w / 2;
    } else if (std::abs(w / curtain.size[0] - 1.0) <= options.stretchTolerance) {
        object.size[0] = w;
    }

    // Move the rod so that its anchor, as stretched and mirrored, lies over the target point.
    const Vec2 c = objectToRoom(spot.object, target);
    const std::array<double, 3> a = objectAnchor(object, curtain, rod->pos);
    const Vec2 p = c - rotateDeg(spot.object.rot, {a[0], a[1]});
    object.pos[0] = p.x;
    object.pos[1] = p.y;
    const std::string label = lShaped ? tr("штанга над ванной, ветвь над свободным торцом") : tr("штанга над ванной");
    return AccessoryPlacement{std::move(object), label, spot.object.id};
}

double distanceToPolygon(const geom::Polygon& polygon, Vec2 point)
{
    const std::size_t n = polygon.size();
    if (n < 2) return 1e300;
    if (n >= 3 && geom::contains(polygon, point)) return 0.0;
    double best = geom::segmentDistance(point, polygon[n - 1], polygon[0]);
    for (std::size_t k = 1; k < n; ++k) best = std::min(best, geom::segmentDistance(point, polygon[k - 1], polygon[k]));
    return best;
}

double wallPosition(const Room& room, int wall, Vec2 point)
{
    Vec2 origin, direction;
    if (!room.wallAxis(wall, origin, direction)) return 0.0;
    return geom::dot(point - origin, direction);
}

Vec2 rotateDeg(double angle, Vec2 v)
{
    const double a = angle * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace qor::model
