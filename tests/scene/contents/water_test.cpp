// Water surfaces: where the water lies by fixture kind and size, the disc written into the one
// water material (lift, level, extents, vertex count), and the ripple of its normals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/catalog.h"
#include "scene/build/builder.h"
#include "scene/contents/water.h"
#include "scene/scene_fixture.h"
#include "scene/shell_fixture.h"

namespace qor::scene::detail {
namespace {

using test::catalogAsset;

// Checks water at three levels: waterBodyOf turns a fixture's kind and size into an outline and a
// level in the fixture's own millimetres, waterNormal gives the ripple at a plan point, and
// Builder::addWater places the outlines by each fixture's turn and position and the room's origin.
// The surfaces are appended to a single mesh, found by the key water. The Builder's origin and
// floorFinish are read at the call and must be set before it. surfaceOf undoes the scene's axes so
// that expected values stay in plan millimetres.
model::Object placed(const std::string& id, const std::string& asset, std::array<double, 3> pos, double rot = 0.0)
{
    model::Object o;
    o.id = id;
    o.asset = asset;
    o.pos = pos;
    o.rot = rot;
    return o;
}

TEST(WaterBody, ByKindAndSize)
{
    model::Asset basinWithDrain = catalogAsset("b", "basin", {600, 450, 180});
    // Fixture y runs from 0 at the back to negative at the front. The drain at −200 replaces the
    // middle of the depth, −225, so the two basin cases differ in centreY alone.
    basinWithDrain.anchors.push_back({"drain", {0, -200, 0}});
    struct Case {
        const char* what;
        model::Asset asset;
        std::array<double, 3> size;
        bool water;
        WaterBody body;
    };
    // The bath's half extents are half its size less 75: 850 − 75 = 775 and 375 − 75 = 300. A bath
    // 200 deep is left with 25, hence no water. Basins take 0.34 of the width and 0.28 of the
    // depth. The level 392 is 0.7 of 560, but at 160 high that share would be 112 and the expected
    // level is only 10. An exponent of 2 gives an ellipse, 8 and 10 nearly a rectangle.
    const Case cases[] = {
        {"bath", catalogAsset("x", "bath", {}), {1700, 750, 560}, true, {0, -375, 775, 300, 8, 392}},
        {"shallow bath: a thin layer", catalogAsset("x", "bath", {}), {1700, 750, 160}, true, {0, -375, 775, 300, 8, 10}},
        {"bath too low", catalogAsset("x", "bath", {}), {1700, 750, 140}, false, {}},
        {"basin on its drain", basinWithDrain, {600, 450, 180}, true, {0, -200, 204, 126, 2, 126}},
        {"basin without drain", catalogAsset("x", "basin", {}), {600, 450, 180}, true, {0, -225, 204, 126, 2, 126}},
        {"vanity", catalogAsset("x", "vanity", {}), {1000, 500, 850}, true, {0, -250, 220, 135, 2, 790}},
        {"shower tray", catalogAsset("x", "shower_tray", {}), {900, 900, 40}, true, {0, -450, 420, 420, 10, 40.6}},
        {"basin 140 wide", catalogAsset("x", "basin", {}), {140, 450, 180}, false, {}},
        {"basin 149 deep", catalogAsset("x", "basin", {}), {600, 149, 180}, false, {}},
        {"tray 19 high", catalogAsset("x", "shower_tray", {}), {900, 900, 19}, false, {}},
        {"narrow bath: half extent under 40", catalogAsset("x", "bath", {}), {1700, 200, 560}, false, {}},
        {"toilet", catalogAsset("x", "toilet", {}), {400, 600, 800}, false, {}},
        {"other", catalogAsset("x", "other", {}), {1700, 750, 560}, false, {}},
    };
    for (const Case& c : cases) {
        const std::optional<WaterBody> body = waterBodyOf(c.asset, c.size);
        ASSERT_EQ(body.has_value(), c.water) << c.what;
        if (!body) continue;
        EXPECT_NEAR(body->centreX, c.body.centreX, 1e-9) << c.what;
        EXPECT_NEAR(body->centreY, c.body.centreY, 1e-9) << c.what;
        EXPECT_NEAR(body->a, c.body.a, 1e-9) << c.what;
        EXPECT_NEAR(body->b, c.body.b, 1e-9) << c.what;
        EXPECT_EQ(body->exponent, c.body.exponent) << c.what;
        EXPECT_NEAR(body->level, c.body.level, 1e-9) << c.what;
    }
}

TEST(WaterNormal, RipplesAroundTheVertical)
{
    double lowest = 1.0;
    for (double x = 0; x < 2000; x += 37)
        for (double y = 0; y < 2000; y += 41) {
            const std::array<double, 3> n = waterNormal(x, y);
            EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-12);
            lowest = std::min(lowest, n[2]);
        }
    // An upward component of 0.99999 is a tilt of about 0.26°, and 0.999 one of about 2.6°; the
    // steepest sampled point has to lie between them.
    EXPECT_LT(lowest, 0.99999) << "the waves tilt the normal";
    EXPECT_GT(lowest, 0.999) << "but only slightly";
    // At the origin: sx = −0.02·10·0.18·Σ kx·cos(phase), likewise sy.
    const double sx = -0.036 * (0.071 - 0.031 * std::cos(1.7) + 0.052 * std::cos(4.1));
    // At (0, 0) the position drops out of the phases and leaves 0, 1.7 and 4.1. The slopes come to
    // about −0.0016 and −0.0017, and the normal is (sx, sy, 1) divided by its length.
    const double sy = -0.036 * (0.023 + 0.083 * std::cos(1.7) - 0.061 * std::cos(4.1));
    const double d = std::sqrt(sx * sx + sy * sy + 1.0);
    const std::array<double, 3> n = waterNormal(0, 0);
    EXPECT_NEAR(n[0], sx / d, 1e-15);
    EXPECT_NEAR(n[1], sy / d, 1e-15);
}

struct Water : ::testing::Test {
    model::Catalog catalog;
    model::Room room = test::boxRoom("r", 3000, 2000);

    Water()
    {
        // The mirror has the basin's size, so its kind alone must keep it dry.
        for (const model::Asset& a : {catalogAsset("bath", "bath", {1700, 750, 560}),
                                      catalogAsset("basin", "basin", {600, 450, 180}),
                                      catalogAsset("mirror", "mirror", {600, 450, 180}),
                                      catalogAsset("wc", "toilet", {400, 600, 800})})
            catalog.assets[a.id] = a;
        catalog.assets["basin"].anchors.push_back({"drain", {0, -200, 0}});
    }

    const Mesh& water(const Builder& b) const
    {
        return b.scene.meshes.at(static_cast<std::size_t>(b.materialIndex.at("water")));
    }
};

// Heights (mm) of the vertices from .. to of a water mesh, and their plan box.
struct Surface {
    double low = 1e300;
    double high = -1e300;
    geom::Box box;
};

// Takes vertices from up to, but not including, to. Scene y is the height and scene z the negated
// plan y, both in metres. The result still contains the Builder's origin and lift.
Surface surfaceOf(const Mesh& mesh, std::size_t from, std::size_t to)
{
    Surface s;
    for (std::size_t v = from; v < to; ++v) {
        const double h = mesh.positions[3 * v + 1] * 1000.0;
        s.low = std::min(s.low, h);
        s.high = std::max(s.high, h);
        s.box.expand({mesh.positions[3 * v] * 1000.0, -mesh.positions[3 * v + 2] * 1000.0});
    }
    return s;
}

TEST_F(Water, BathOnTheFloorStandsOnTheFinish)
{
    room.objects = {placed("b", "bath", {1500, 1900, 0})};
    Builder b(&catalog, SceneOptions{});
    b.floorFinish = 10;
    b.addWater(room);
    const Mesh& mesh = water(b);
    ASSERT_EQ(mesh.positions.size(), 3U * 2112U);
    ASSERT_EQ(mesh.indices.size(), 2112U) << "704 triangles";
    // Indices simply count up, so no vertex is shared and a surface is one block of 2112 vertices;
    // the vertex ranges given to surfaceOf rely on that.
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) ASSERT_EQ(mesh.indices[i], i);
    const Surface s = surfaceOf(mesh, 0, 2112);
    EXPECT_NEAR(s.low, 402, 1e-3);
    EXPECT_NEAR(s.high, 402, 1e-3) << "the surface is flat";
    // 1550 × 600 around the middle of the bath, which spans y 1150 … 1900.
    EXPECT_NEAR(s.box.minX, 725, 1e-3);
    EXPECT_NEAR(s.box.maxX, 2275, 1e-3);
    EXPECT_NEAR(s.box.minY, 1225, 1e-3);
    EXPECT_NEAR(s.box.maxY, 1825, 1e-3);
    // Exponent 8 squares the corners: at 45° the rim lies at cos(45°)^(1/4) of each half extent.
    double corner = 0.0;
    // Takes the smaller of each vertex's two relative offsets; the largest of these is the rim on
    // the diagonal. Exponent 8 puts it at 0.917, where a plain ellipse would give 0.707.
    for (std::size_t v = 0; v < 2112; ++v)
        corner = std::max(corner, std::min(std::abs(mesh.positions[3 * v] * 1000.0 - 1500) / 775,
                                           std::abs(-mesh.positions[3 * v + 2] * 1000.0 - 1525) / 300));
    EXPECT_NEAR(corner, std::pow(std::sqrt(0.5), 0.25), 1e-5);
    // Normals ripple; texture coordinates are room metres.
    EXPECT_NE(mesh.normals[1], mesh.normals[3 * 1000 + 1]);
    EXPECT_NEAR(mesh.uvs[0], mesh.positions[0], 1e-6);
    EXPECT_NEAR(mesh.uvs[1], -mesh.positions[2], 1e-6);

    const Material& m = b.scene.materials.at(static_cast<std::size_t>(b.materialIndex.at("water")));
    EXPECT_EQ(m.name, "Вода");
    EXPECT_EQ(m.color, (std::array<float, 4>{0.93F, 0.97F, 0.98F, 1.0F}));
    EXPECT_EQ(m.roughness, 0.02F);
    EXPECT_EQ(m.transmission, 1.0F);
    EXPECT_EQ(m.ior, 1.333F);
    EXPECT_TRUE(m.doubleSided);
    EXPECT_EQ(m.metallic, 0.0F);
}

TEST_F(Water, TurnedWallHungBasinOnItsDrain)
{
    // A basin turned a quarter: its drain (0, −200) lands at (1200 + 200, 800).
    room.objects = {placed("s", "basin", {1200, 800, 850}, 90)};
    Builder b(&catalog, SceneOptions{});
    // Set to show that it is ignored here: the level is 850 + 126 = 976, not 986, because the
    // basin does not stand at height 0.
    b.floorFinish = 10;
    b.origin = {5000, 0};
    b.addWater(room);
    const Surface s = surfaceOf(water(b), 0, 2112);
    EXPECT_NEAR(s.low, 850 + 126, 1e-3) << "a wall-hung basin is not lifted";
    // A quarter turn takes (x, y) to (−y, x), so the drain's offset becomes (200, 0) and the
    // centre is 1400 once the origin is taken off.
    EXPECT_NEAR((s.box.minX + s.box.maxX) / 2 - 5000, 1400, 1e-3);
    EXPECT_NEAR((s.box.minY + s.box.maxY) / 2, 800, 1e-3);
    EXPECT_NEAR(s.box.maxX - s.box.minX, 2 * 126, 1e-3) << "the depth's half extent now runs along x";
    EXPECT_NEAR(s.box.maxY - s.box.minY, 2 * 204, 1e-3);
}

TEST_F(Water, MirrorsToiletsAndMissingAssetsHoldNoWater)
{
    room.objects = {placed("m", "mirror", {1000, 1000, 0}), placed("w", "wc", {1000, 1000, 0}),
                    placed("g", "gone", {1000, 1000, 0})};
    Builder b(&catalog, SceneOptions{});
    b.addWater(room);
    // The material is not made in advance, so a room without water leaves the list empty.
    EXPECT_TRUE(b.scene.materials.empty());
    Builder none(nullptr, SceneOptions{});
    none.addWater(room);
    EXPECT_TRUE(none.scene.materials.empty());
}

TEST_F(Water, TwoRoomsShareTheOneWaterMesh)
{
    room.objects = {placed("b", "bath", {1500, 1900, 0})};
    model::Room second = test::boxRoom("r2", 2000, 2000);
    second.objects = {placed("c", "bath", {1000, 1900, 0})};
    Builder b(&catalog, SceneOptions{});
    b.addWater(room);
    // Changed between the calls: the first room's vertices have to keep their old place and lift,
    // while the second room gets the new ones.
    b.origin = {4000, 0};
    b.floorFinish = 12;
    b.addWater(second);
    ASSERT_EQ(b.scene.materials.size(), 1U);
    const Mesh& mesh = water(b);
    ASSERT_EQ(mesh.indices.size(), 2U * 2112U);
    // The second disc's indices start at 2112, after the first one's vertices; without that offset
    // they would draw the first bath again.
    EXPECT_EQ(mesh.indices.back(), 2U * 2112U - 1U);
    EXPECT_NEAR(surfaceOf(mesh, 0, 2112).low, 392, 1e-3);
    const Surface s = surfaceOf(mesh, 2112, 4224);
    EXPECT_NEAR(s.low, 404, 1e-3);
    EXPECT_NEAR((s.box.minX + s.box.maxX) / 2, 5000, 1e-3) << "the second room's origin";
}

}  // namespace
}  // namespace qor::scene::detail
