// Water surfaces: a flat, glossy, transparent superellipse laid into baths, basins, vanities and
// shower trays, its normals rippled by three fixed waves. All fixtures share one water material.
#include "scene/contents/water.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "room/object_geometry.h"
#include "scene/build/builder.h"

namespace qor::scene::detail {
namespace {

// The grid holds (6 + 1)·(64 + 1) = 455 points. addWaterSurface turns them into 64 triangles
// around the centre and 2·64 for each of the five outer rings, 704 per surface.
constexpr int kRings = 6;
constexpr int kSectors = 64;

// The drain anchor of the asset in its frame, else the middle of the object's plan.
geom::Vec2 waterCentre(const model::Asset& asset, double depth)
{
    // Only the plan position of the anchor is used; the water level comes from the height of the
    // fixture.
    if (const model::AssetAnchor* drain = model::findInById(asset.anchors, "drain"))
        return {drain->pos[0], drain->pos[1]};
    // The local y runs from 0 at the back edge to −depth at the front, so the middle is at −depth
    // / 2.
    return {0.0, -depth / 2.0};
}

// sign(c)·|c|^e: the superellipse coordinate of a cosine or sine.
double shaped(double c, double e) { return std::copysign(std::pow(std::abs(c), e), c); }

}  // namespace

std::optional<WaterBody> waterBodyOf(const model::Asset& asset, const std::array<double, 3>& size)
{
    const double w = size[0];
    const double d = size[1];
    const double h = size[2];
    if (w < 150.0 || d < 150.0 || h < 20.0) return std::nullopt;
    WaterBody body;
    if (asset.kind == "bath") {
        // The level is 0.7 of the height but at least 150 mm under the rim: 600 mm gives min(420,
        // 450) = 420, 400 mm gives min(280, 250) = 250.
        body = {0.0, -d / 2.0, w / 2.0 - 75.0, d / 2.0 - 75.0, 8.0, std::min(0.7 * h, h - 150.0)};
    } else if (asset.kind == "shower_tray") {
        // A film 0.6 mm above the tray's height, so it does not coincide with a top face at h.
        body = {0.0, -d / 2.0, w / 2.0 - 30.0, d / 2.0 - 30.0, 10.0, h + 0.6};
    } else if (asset.kind == "basin" || asset.kind == "vanity") {
        const geom::Vec2 c = waterCentre(asset, d);
        // The drop below the rim is 0.3 of the height, at least 35 mm: h = 150 gives level 105, h
        // = 100 gives 65.
        if (asset.kind == "basin")
            body = {c.x, c.y, 0.34 * w, 0.28 * d, 2.0, h - std::max(0.3 * h, 35.0)};
        else
            body = {c.x, c.y, std::min(0.3 * w, 220.0), std::min(0.27 * d, 140.0), 2.0, h - 60.0};
    } else {
        return std::nullopt;
    }
    // With the 75 mm margin a bath needs 230 mm in both plan directions to reach the half extent
    // of 40. The level test drops shallow fixtures, such as a vanity of 60 mm or less.
    if (body.a < 40.0 || body.b < 40.0 || body.level <= 0.0) return std::nullopt;
    return body;
}

// The normal is (−∂h/∂x, −∂h/∂y, 1) normalised, where h is a sum of three sines of amplitude
// 10·0.18·0.02 = 0.036 mm. The tilt stays within about half a degree. Only the normals ripple;
// addWaterSurface keeps the geometry flat.
std::array<double, 3> waterNormal(double x, double y)
{
    struct Wave {
        double kx, ky, phase;
    };
    static constexpr Wave kWaves[] = {{0.071, 0.023, 0.0}, {-0.031, 0.083, 1.7}, {0.052, -0.061, 4.1}};
    double sx = 0.0;
    double sy = 0.0;
    for (const Wave& wave : kWaves) {
        const double c = 0.18 * std::cos(wave.kx * x + wave.ky * y + wave.phase);
        sx += 10.0 * c * wave.kx;
        sy += 10.0 * c * wave.ky;
    }
    sx *= -0.02;
    sy *= -0.02;
    const double d = std::sqrt(sx * sx + sy * sy + 1.0);
    return {sx / d, sy / d, 1.0 / d};
}

int Builder::waterMaterial()
{
    return material("water", [] {
        Material m;
        m.name = "Вода";
        m.color = {0.93F, 0.97F, 0.98F, 1.0F};
        m.roughness = 0.02F;
        m.transmission = 1.0F;
        m.ior = 1.333F;
        // addWaterSurface winds its triangles alike for every object, without the swap addBox
        // makes for mirrored ones, so visibility must not depend on the facing side.
        m.doubleSided = true;
        return m;
    });
}

void Builder::addWater(const model::Room& room)
{
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog ? catalog->findAsset(object.asset) : nullptr;
        if (!asset) continue;
        // A fixture with its base less than 1 mm above zero rises by floorFinish, and its water
        // must rise equally.
        const bool raised = object.pos[2] < 1.0 && asset->kind != "mirror" && asset->kind != "mixer";
        if (const std::optional<WaterBody> body = waterBodyOf(*asset, model::objectSize(object, *asset)))
            addWaterSurface(object, *body, raised ? floorFinish : 0.0);
    }
}

void Builder::addWaterSurface(const model::Object& object, const WaterBody& body, double lift)
{
    // The material number is also the index of its mesh. Asking here, after the body is known,
    // means a room without water never requests the material.
    const int m = waterMaterial();
    const double height = lift + object.pos[2] + body.level;
    // Room points of the rings (scale j / 6) and sectors; sector 64 closes the ring.
    const double e = 2.0 / body.exponent;
    std::vector<geom::Vec2> grid;
    grid.reserve((kRings + 1) * (kSectors + 1));
    for (int j = 0; j <= kRings; ++j)
        for (int k = 0; k <= kSectors; ++k) {
            // Ring 0 has scale 0, so its 65 points all fall on the centre.
            const double s = static_cast<double>(j) / kRings;
            const double t = k * 2.0 * std::numbers::pi / kSectors;
            grid.push_back(model::objectToRoom(object, {body.centreX + s * body.a * shaped(std::cos(t), e),
                                                        body.centreY + s * body.b * shaped(std::sin(t), e)}));
        }
    Mesh& mesh = scene.meshes[static_cast<std::size_t>(m)];
    const auto corner = [&](int j, int k) {
        const geom::Vec2 r = grid[static_cast<std::size_t>(j * (kSectors + 1) + k)];
        // The normal depends on the room point alone, so corners shared by neighbouring triangles
        // get equal normals and the shading has no seams.
        const std::array<double, 3> n = waterNormal(r.x, r.y);
        pushVertex(mesh, {r.x, r.y, height}, origin, {n[0], n[1], n[2]}, {r.x / 1000.0, r.y / 1000.0});
    };
    for (int j = 0; j < kRings; ++j)
        for (int k = 0; k < kSectors; ++k) {
            corner(j, k);
            corner(j + 1, k);
            corner(j + 1, k + 1);
            if (j == 0) continue;  // the centre ring's inner corners coincide
            corner(j, k);
            corner(j + 1, k + 1);
            corner(j, k + 1);
        }
}

}  // namespace qor::scene::detail
