// The studio and the preview triangles of an unusual model (all index widths, an interleaved view,
// made normals, a mirrored child node, a metal, a glaze and a glass) equal those of the reference
// build exactly, for a toilet, a mirror and a stretched cabinet.
#include <cmath>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "desktop/present/asset_studio.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "scene/digest.h"
#include "scene/model/model_cache.h"
#include "scene/unusual_model.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

// Feeds the scene into the digest in a fixed order: the meshes, then five properties of each
// material, then the name of the environment image. The recorded hex strings hold for this choice
// of fields. Material properties not listed here, such as transmission, do not reach the digest,
// so a change to them alone goes unnoticed by it.
void addScene(scene::test::Digest& d, const scene::Scene& s)
{
    for (const scene::Mesh& mesh : s.meshes) d.mesh(mesh);
    for (const scene::Material& m : s.materials) {
        d.text(m.name);
        d.array(m.color);
        d.number(m.metallic);
        d.number(m.roughness);
        d.number(m.firstHitMask);
    }
    d.text(s.environment.hdri);
}

TEST(StudioDigest, StudioAndTrianglesEqualTheReference)
{
    TempFolder folder;
    const std::vector<std::uint8_t> glb = scene::test::unusualModelGlb();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // assetStudio looks for the file.
    std::ofstream(folder.file("odd.glb"), std::ios::binary).write(reinterpret_cast<const char*>(glb.data()), glb.size());
    struct Case {
        const char* kind;
        std::array<double, 3> size;
        bool fit;
        double mount;
        const char* studio;
        const char* triangles;
    };
    // The toilet and the mirror share one size and differ in kind and mounting height; only the
    // cabinet sets modelFit. Each case has one digest for the studio and another for the preview
    // triangles.
    for (const Case& c : {Case{"toilet", {500, 400, 450}, false, 0, "6033cf65048e4def", "ae095a596a57e9fb"},
                          Case{"mirror", {500, 400, 450}, false, 1100, "a6331be00d2c1ca3", "48084bd9266ed275"},
                          Case{"cabinet", {700, 300, 900}, true, 0, "9a3e54a772bfcbda", "8109ed76ac5d651f"}}) {
        model::Catalog catalog;
        model::Asset asset;
        asset.id = "odd";
        asset.kind = c.kind;
        asset.size = c.size;
        asset.modelFit = c.fit;
        asset.mountHeight = c.mount;
        asset.model = "odd.glb";
        catalog.assets[asset.id] = asset;
        // Through a model cache and without one: the same result.
        for (const std::shared_ptr<scene::ModelCache>& cache : {std::shared_ptr<scene::ModelCache>{}, scene::makeModelCache()}) {
            // The first pass hands over a null cache, the second a cache made anew for this case,
            // which assetPreviewTriangles below then shares.
            const AssetStudio studio = assetStudio(asset, catalog, {folder.path()}, cache);
            // Three points for each of 91 triangles. Checked before the digests, so that a changed
            // triangle count shows as a number and not just as another hash.
            ASSERT_EQ(studio.points.size(), 3 * 91U) << c.kind;
            scene::test::Digest s;
            addScene(s, studio.scene);
            addScene(s, studio.backdrop);
            s.list(studio.points);
            s.number(studio.eye.x), s.number(studio.eye.y), s.number(studio.eye.z);
            s.number(studio.target.x), s.number(studio.target.y), s.number(studio.target.z);
            s.number(studio.wall), s.number(studio.floor);
            EXPECT_EQ(s.hex(), c.studio) << c.kind;
            scene::test::Digest t;
            t.list(assetPreviewTriangles(asset, catalog, {folder.path()}, cache));
            EXPECT_EQ(t.hex(), c.triangles) << c.kind;
        }
    }
}

// The framing as the plain projection computes it, one point at a time in single precision.
void referenceFit(const std::vector<std::array<float, 3>>& points, geom::Vec3 lo, geom::Vec3 hi, geom::Vec3& eye,
                  geom::Vec3& target)
{
    // The camera looks down from 18 degrees above the horizon, turned 32 degrees from the z axis
    // towards x.
    const double elevation = M_PI / 10, azimuth = 32.0 * M_PI / 180;
    const geom::Vec3 dir{std::sin(azimuth) * std::cos(elevation), std::sin(elevation), std::cos(azimuth) * std::cos(elevation)};
    // Tangent of half the 20 degree field of view, about 0.1763.
    const double t = std::tan(20.0 * M_PI / 360);
    target = (lo + hi) * 0.5;
    // The first distance makes half the box diagonal fill half the view. For a box of 0.6 x 0.8 x
    // 0.5 the half diagonal is 0.559, which gives about 3.17. The floor of 0.05 keeps a box
    // without extent from putting the eye on the target.
    double d = std::max(0.05, geom::length(hi - lo) / 2) / t;
    // Moving the camera changes the perspective and with it the projected extents, so centring and
    // distance are refined three times.
    for (int pass = 0; pass < 3; ++pass) {
        eye = target + dir * d;
        const auto [fwd, right, up] = lookAtBasis(eye, target);
        // Camera values are narrowed to float before they meet the points. Doing the sums in
        // double would round differently and break the exact comparison.
        auto f = [](double v) { return static_cast<float>(v); };
        float xlo = 1e9F, xhi = -1e9F, ylo = 1e9F, yhi = -1e9F;
        for (const auto& p : points) {
            const float dx = p[0] - f(eye.x), dy = p[1] - f(eye.y), dz = p[2] - f(eye.z);
            const float depth = dx * f(fwd.x) + dy * f(fwd.y) + dz * f(fwd.z);
            // Depth is held at 0.001 or more, so a point level with the eye or behind it neither
            // divides by zero nor flips sign.
            const float inverse = 1.0F / ((depth > 0.001F ? depth : 0.001F) * f(t));
            const float x = (dx * f(right.x) + dy * f(right.y) + dz * f(right.z)) * inverse;
            const float y = (dx * f(up.x) + dy * f(up.y) + dz * f(up.z)) * inverse;
            xlo = std::min(xlo, x), xhi = std::max(xhi, x), ylo = std::min(ylo, y), yhi = std::max(yhi, y);
        }
        // x and y are in units of the half view, so d * t turns their midpoint back into a scene
        // length. This must use the old d, the one the points were projected with.
        target = target + up * ((double(yhi) + ylo) / 2 * d * t) + right * ((double(xhi) + xlo) / 2 * d * t);
        const double big = std::max(double(yhi) - ylo, double(xhi) - xlo), small = std::min(double(yhi) - ylo, double(xhi) - xlo);
        // A projection at least three times as long as it is wide gets the narrower margin. The
        // 1e-6 avoids dividing by zero when the points project to a line.
        const double margin = big / std::max(small, 1e-6) >= 3 ? 0.08 : 0.12;
        // Scales the distance so that the larger half-span becomes 1 - 2 * margin. With margin
        // 0.12 and a half-span of 0.95 the factor is 0.95 / 0.76 = 1.25, so the camera moves back
        // by a quarter.
        d = d * (big / 2) / (1 - 2 * margin);
    }
    // The last pass changed both target and d after setting the eye, so the eye is derived once
    // more.
    eye = target + dir * d;
}

TEST(StudioDigest, FramingEqualsThePlainProjectionToTheBit)
{
    std::mt19937 random(3);
    struct Case {
        const char* what;
        std::array<float, 3> size;
        float offset;
        std::size_t count;
    };
    // With the repeated corners the cases have 13334, 6670, 1330, 26669 and 4 points, so even and
    // odd totals both occur.
    for (const Case& c : {Case{"a box", {0.6F, 0.8F, 0.5F}, 0, 10001}, Case{"a long rail", {3.0F, 0.02F, 0.03F}, 0, 5003},
                          Case{"a crumb", {0.001F, 0.002F, 0.001F}, 0.5F, 998}, Case{"far away", {40, 20, 30}, 1000, 20002},
                          Case{"three points", {0.3F, 0.3F, 0.3F}, 0, 3}}) {
        std::uniform_real_distribution<float> unit(0, 1);
        AssetStudio studio;
        for (std::size_t i = 0; i < c.count; ++i)
            studio.points.push_back({c.offset + c.size[0] * unit(random), c.size[1] * unit(random), c.size[2] * unit(random)});
        // Repeated corners, as the three corners of neighbouring triangles are.
        for (std::size_t i = 0; i < c.count / 3; ++i) studio.points.push_back(studio.points[i * 2 % c.count]);
        const auto [lo, hi] = pointBounds(studio.points);
        studio.fitCamera(lo, hi);
        geom::Vec3 eye, target;
        referenceFit(studio.points, lo, hi, eye, target);
        // EXPECT_EQ compares the doubles exactly; a tolerance would hide a changed rounding or
        // order of operations in fitCamera.
        EXPECT_EQ(studio.eye.x, eye.x) << c.what;
        EXPECT_EQ(studio.eye.y, eye.y) << c.what;
        EXPECT_EQ(studio.eye.z, eye.z) << c.what;
        EXPECT_EQ(studio.target.x, target.x) << c.what;
        EXPECT_EQ(studio.target.y, target.y) << c.what;
        EXPECT_EQ(studio.target.z, target.z) << c.what;
    }
}

}  // namespace
}  // namespace qor::desktop
