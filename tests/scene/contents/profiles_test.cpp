// Edge and corner profiles: the material of each article by its kind, the bars standing on the
// floor finish or not, one cutaway range per piece, and articles missing from the catalogue.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimate/estimate_profiles.h"
#include "model/catalog.h"
#include "scene/build/builder.h"
#include "scene/shell_fixture.h"

namespace qor::scene::detail {
namespace {

// Gives a room runs, each a place such as skirting:1, threshold:d or solid:b paired with an
// article id, and checks what Builder::profiles draws from them. The catalogue supplies the
// article's name, colour and material, while the kind of run decides the finish and whether the
// bar rides on the floor finish. Pieces of one article share a material and a mesh, found by the
// key profile: plus its id. floorFinish is read during the call, so it has to be set first.
model::Sku profileSku(const std::string& id, const std::string& name, const std::string& color = "",
                      const std::string& material = "")
{
    model::Sku s;
    s.id = id;
    s.name = name;
    s.kind = "profile";
    s.color = color;
    s.material = material;
    return s;
}

struct Profiles : ::testing::Test {
    model::Catalog catalog;
    model::Room room = test::boxRoom("r", 3000, 2000);

    Profiles()
    {
        // A box 400 by 400 mm in plan and clear of the walls, so that solid:b has edges to run
        // along.
        model::Solid box;
        box.id = "b";
        box.footprint = {{1000, 800}, {1400, 800}, {1400, 1200}, {1000, 1200}};
        box.height = 1000;
        room.solids.push_back(box);
    }

    // Throws for an article that made no material, so a test fails here instead of reading some
    // other mesh. The material's index also serves as the mesh's.
    const Mesh& meshOf(const Builder& b, const std::string& sku) const
    {
        return b.scene.meshes.at(static_cast<std::size_t>(b.materialIndex.at("profile:" + sku)));
    }
};

TEST_F(Profiles, MaterialByKindAndColour)
{
    struct Case {
        const char* run;
        model::Sku sku;
        std::uint32_t rgb;
        float roughness;
        float metallic;
    };
    // Corner bars have metallic 0.9 when the article gives neither colour nor material, or when
    // the material is metal. A colour text without a material ends that default even if it cannot
    // be read: the last case falls back to 0xC9CBCD yet has metallic 0. Skirting stays at 0 even
    // when its material is metal.
    const Case cases[] = {
        {"skirting:0", profileSku("s", "Плинтус"), 0xF2F0EB, 0.6F, 0.0F},
        {"skirting:0", profileSku("s", "Плинтус", "#102030", "metal"), 0x102030, 0.6F, 0.0F},
        {"solid:b", profileSku("c", "Уголок"), 0xC9CBCD, 0.35F, 0.9F},
        {"solid:b", profileSku("c", "Уголок", "#FF8000", "metal"), 0xFF8000, 0.35F, 0.9F},
        {"solid:b", profileSku("c", "Уголок", "#FF8000", "pvc"), 0xFF8000, 0.35F, 0.0F},
        {"solid:b", profileSku("c", "Уголок", "not a colour"), 0xC9CBCD, 0.35F, 0.0F},
    };
    for (const Case& c : cases) {
        catalog.skus = {{c.sku.id, c.sku}};
        room.profiles = {{c.run, c.sku.id}};
        Builder b(&catalog, SceneOptions{});
        b.profiles(room);
        ASSERT_EQ(b.scene.materials.size(), 1U) << c.sku.color;
        const Material& m = b.scene.materials[0];
        EXPECT_EQ(m.name, c.sku.name);
        EXPECT_EQ(m.color, (std::array<float, 4>{((c.rgb >> 16) & 0xFF) / 255.0F, ((c.rgb >> 8) & 0xFF) / 255.0F,
                                                 (c.rgb & 0xFF) / 255.0F, 1.0F}))
            << c.sku.color;
        EXPECT_EQ(m.roughness, c.roughness) << c.sku.color;
        EXPECT_EQ(m.metallic, c.metallic) << c.sku.color << " " << c.sku.material;
        EXPECT_TRUE(m.doubleSided);
        EXPECT_EQ(b.materialIndex.count("profile:" + c.sku.id), 1U);
    }
}

TEST_F(Profiles, SkirtingAndThresholdsStandOnTheFloorFinishCornersDoNot)
{
    model::Opening door;
    door.id = "d";
    door.kind = model::OpeningKind::Door;
    door.wall = 0;
    door.x = 1000;
    door.w = 800;
    door.h = 2000;
    room.openings.push_back(door);
    catalog.skus = {{"s", profileSku("s", "Плинтус")}, {"t", profileSku("t", "Порог")}, {"c", profileSku("c", "Уголок")}};
    room.profiles = {{"skirting:1", "s"}, {"threshold:d", "t"}, {"solid:b", "c"}};
    // Computed apart from the Builder and without the floor finish, which is why the middle below
    // has to be raised by hand.
    const std::vector<model::ProfilePiece> pieces = model::profilesWithSku(room, catalog);
    Builder b(&catalog, SceneOptions{});
    b.floorFinish = 10;
    b.profiles(room);
    for (const char* sku : {"s", "t", "c"}) {
        const std::vector<test::PlanTriangle> triangles = test::planTriangles(meshOf(b, sku));
        double low = 1e300;
        double high = -1e300;
        for (const test::PlanTriangle& t : triangles)
            for (const geom::Vec3& p : t.p) {
                low = std::min(low, p.z);
                high = std::max(high, p.z);
            }
        const double lift = std::string(sku) == "c" ? 0.0 : 10.0;
        EXPECT_NEAR(low, lift, 1e-3) << sku;
        // Skirting 60 high, thresholds 4 thick, the corner profile along the box's 1000 mm edges.
        const double top = std::string(sku) == "s" ? 70.0 : std::string(sku) == "t" ? 14.0 : 1000.0 + 10.0;
        // The corner bar's 1010 is not a lifted height: its low end is at 0, while a lift would
        // give 10 and 1020.
        EXPECT_NEAR(high, top, 1e-3) << sku;
    }
    // Every face of a bar looks away from the bar's middle.
    for (const model::ProfilePiece& piece : pieces) {
        if (piece.sku != "s") continue;
        const geom::Vec3 lift{0, 0, 10};
        // a and b are the bar's ends, depth and width its cross vectors, so half the sum is the
        // centre. A bar from x 0 to 1000, 10 across and 60 high, gives (500, 5, 30).
        const geom::Vec3 middle = (piece.a + piece.b + piece.depth + piece.width) * 0.5 + lift;
        // The whole mesh is held against one piece's middle, which works because the run on wall 1
        // gives a single bar; faces of a second bar could look towards the first.
        for (const test::PlanTriangle& t : test::planTriangles(meshOf(b, "s"))) {
            const geom::Vec3 centre = (t.p[0] + t.p[1] + t.p[2]) * (1.0 / 3.0);
            EXPECT_GT(geom::dot(t.normal, centre - middle), 0.0);
        }
    }
}

TEST_F(Profiles, OneCutRangePerPieceInOneMeshPerArticle)
{
    catalog.skus = {{"s", profileSku("s", "Плинтус")}};
    room.profiles = {{"skirting:1", "s"}, {"skirting:2", "s"}, {"skirting:3", "gone"}};
    Builder b(&catalog, SceneOptions{});
    b.profiles(room);
    ASSERT_EQ(b.scene.materials.size(), 1U) << "the missing article draws nothing";
    ASSERT_EQ(b.scene.cutRanges.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        const CutRange& r = b.scene.cutRanges[i];
        EXPECT_EQ(r.mesh, 0);
        // Two triangles of three indices per quad make 36, so the second piece starts at 36 and
        // the mesh ends at 72.
        EXPECT_EQ(r.firstIndex, static_cast<int>(36 * i)) << "six quads a piece";
        EXPECT_EQ(r.indexCount, 36);
        EXPECT_EQ(r.group, -1);
        EXPECT_TRUE(r.grouped);
        EXPECT_EQ(r.dirX, 0.0F);
        EXPECT_EQ(r.offset, 0.0F);
    }
    EXPECT_EQ(b.scene.meshes[0].indices.size(), 72U);
    EXPECT_TRUE(b.scene.objectParts.empty());
    EXPECT_TRUE(b.scene.hostParts.empty());
}

TEST_F(Profiles, RoomWithoutRunsOrCatalogueAddsNothing)
{
    Builder b(&catalog, SceneOptions{});
    // Two separate ways to draw nothing: here a catalogue but no runs, below a run but a null
    // catalogue. This call must stay ahead of the assignment to room.profiles.
    b.profiles(room);
    room.profiles = {{"skirting:1", "s"}};
    Builder none(nullptr, SceneOptions{});
    none.profiles(room);
    EXPECT_TRUE(b.scene.materials.empty());
    EXPECT_TRUE(none.scene.materials.empty());
    EXPECT_TRUE(b.scene.cutRanges.empty());
}

}  // namespace
}  // namespace qor::scene::detail
