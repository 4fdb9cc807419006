// Trace scene preparation: textures decoded for colour and for data with their mip chains,
// material kinds and colours (the cutaway's copies seen through by the camera), long triangles
// split, lamps and their profiles.

#include <gtest/gtest.h>

#include "pathtrace/path_integrator.h"
#include "pathtrace/photo_scene_fixture.h"
#include "pathtrace/pixel_rng.h"
#include "pathtrace/trace_prepare.h"

using namespace qor;
using namespace qor::pathtrace;

namespace {

// A wall 3 wide and 2.7 high in the plane z = 0, facing +z. Its half extents of 1.5 and 1.35 are
// behind the radius that the splitting test expects.
scene::Scene wallScene()
{
    scene::Scene sc;
    sc.materials.push_back({});
    test::addSceneQuad(sc, {0, 1.35F, 0}, {1.5F, 0, 0}, {0, 1.35F, 0}, 0);
    return sc;
}

// e1 and e2 leave the same corner, so the third edge is their difference.
float longestEdge(const TriGeo& t) { return std::max({length(t.e1), length(t.e2), length(t.e2 - t.e1)}); }

}  // namespace

TEST(TracePrepare, LongTrianglesAreSplitKeepingNormalAndWinding)
{
    TraceScene out;
    convertMeshes(wallScene(), out);
    // The wall goes in as two triangles, so a count above two proves that splitting took place.
    ASSERT_GT(out.bvh.tris.size(), 2U);
    for (std::size_t k = 0; k < out.bvh.tris.size(); ++k) {
        const TriGeo& t = out.bvh.tris[k];
        EXPECT_LE(longestEdge(t), 0.35F + 1e-5F);
        // The tree keeps its triangles in an order of its own; primIndex leads from a place in it
        // to the attributes, which k alone would not.
        const TriAttr& a = out.triAttr[out.bvh.primIndex[k]];
        EXPECT_NEAR(a.geoNormal.z, 1.0F, 1e-6F);
        // A piece with two corners swapped would have its cross product pointing against the
        // stored normal.
        EXPECT_GT(dot(cross(t.e1, t.e2), a.geoNormal), 0.0F);
    }
    // The radius is half the wall's diagonal: 0.5 × √(9 + 7.29) ≈ 2.018.
    EXPECT_NEAR(out.sceneRadius, 0.5F * std::sqrt(3.0F * 3.0F + 2.7F * 2.7F), 1e-4F);
}

TEST(TracePrepare, EdgeOfExactlyTheLimitIsNotSplit)
{
    TraceScene out;
    auto at = [](V3 p) {
        TraceVertex v;
        v.p = p;
        v.n = {0, 0, 1};
        return v;
    };
    // The edge from a to b is exactly 0.35 long and the other two about 0.20, so only the first
    // can decide whether to split.
    const TraceVertex a = at({0, 0, 0}), b = at({0.35F, 0, 0}), c = at({0.175F, 0.1F, 0});
    splitTriangle(a, b, c, {0, 0, 1}, 0, 0.0F, out, 0);
    EXPECT_EQ(out.bvh.tris.size(), 1U);
    // At 0.36 the edge is cut once into halves of 0.18. The scene still holds the first triangle,
    // so the total becomes 1 + 2 = 3.
    const TraceVertex far = at({0.36F, 0, 0});
    splitTriangle(a, far, c, {0, 0, 1}, 0, 0.0F, out, 0);
    EXPECT_EQ(out.bvh.tris.size(), 3U);
}

TEST(TracePrepare, WrongAttributeCountsFallBack)
{
    scene::Scene sc = wallScene();
    // Five floats cannot be whole normals of three, and the texture coordinates lose one float.
    // Both sets must be dropped, not read past their end.
    sc.meshes[0].normals.assign(5, 0.0F);
    sc.meshes[0].uvs.pop_back();
    TraceScene out;
    convertMeshes(sc, out);
    for (const TriAttr& a : out.triAttr) {
        EXPECT_EQ(a.normal0, a.geoNormal);
        EXPECT_EQ(a.uvDensity, 0.0F);
        EXPECT_EQ(a.uv1[0], 0.0F);
    }
}

TEST(TracePrepare, MaterialKindsAndColours)
{
    struct Case {
        float alpha, metallic, roughness, transmission;
        int kind;
    };
    // The first row shows that an alpha below one makes glass even of a metal. Rows two and three
    // lie on either side of the roughness limit between mirror and metal, and row four becomes
    // glass by transmission alone.
    const Case cases[] = {{0.5F, 1.0F, 0.5F, 0.0F, MAT_GLASS}, {1.0F, 1.0F, 0.03F, 0.0F, MAT_MIRROR},
                          {1.0F, 1.0F, 0.05F, 0.0F, MAT_METAL}, {1.0F, 0.0F, 0.5F, 0.6F, MAT_GLASS},
                          {1.0F, 0.0F, 0.5F, 0.0F, MAT_PLASTIC}};
    scene::Scene sc;
    for (const Case& c : cases) {
        scene::Material m;
        m.color = {1.0F, 1.0F, 1.0F, c.alpha};
        m.metallic = c.metallic;
        m.roughness = c.roughness;
        m.transmission = c.transmission;
        sc.materials.push_back(m);
    }
    // The alpha stays 0.5, so the kind is still glass; only the grey is new, to give the colour
    // formula something to work on.
    sc.materials[0].color = {0.5F, 0.5F, 0.5F, 0.5F};
    TraceScene out;
    convertMaterials(sc, {}, {}, out);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(out.materials[i].kind, cases[i].kind) << i;
    const float c = std::pow((0.5F + 0.055F) / 1.055F, 2.4F);
    // Grey 0.5 is about 0.214 in linear light. Mixed half and half with white it gives 0.607, and
    // the stored colour is the root of that, about 0.779.
    EXPECT_NEAR(out.materials[0].color.x, std::sqrt(0.5F * c + 0.5F), 1e-6F);
    // White plastic is held to 0.88, while the white mirror below keeps its full 1.
    EXPECT_FLOAT_EQ(out.materials[4].color.x, 0.88F);
    EXPECT_FLOAT_EQ(out.materials[1].color.x, 1.0F);
    // The lobe's alpha is the roughness squared: 0.05 × 0.05 = 0.0025.
    EXPECT_FLOAT_EQ(out.materials[2].alpha, 0.0025F);
}

// The cutaway keeps the near walls it removes as copies with a marked material: camera rays pass
// through them into the room, so a photo from outside shows the room and not the wall's outside.
TEST(TracePrepare, CutawayCopiesAreSeenThroughByTheCamera)
{
    scene::Scene sc;
    scene::Material wall;
    wall.color = {0.8F, 0.2F, 0.2F, 1.0F};
    scene::Material cutWall = wall;
    cutWall.cut = true;
    scene::Material back;
    back.color = {0.2F, 0.8F, 0.2F, 1.0F};
    sc.materials = {wall, cutWall, back};
    // The cut wall stands at distance 1 and the green back wall at 3, so the depth alone tells
    // which one the ray met.
    test::addSceneQuad(sc, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 1);
    test::addSceneQuad(sc, {0, 0, -3}, {1, 0, 0}, {0, 1, 0}, 2);
    TraceScene out;
    convertMaterials(sc, {}, {}, out);
    convertMeshes(sc, out);
    ASSERT_EQ(out.materials.size(), 3U);
    EXPECT_EQ(out.materials[0].cameraHidden, 0);
    EXPECT_EQ(out.materials[1].cameraHidden, 1);
    EXPECT_EQ(out.materials[2].cameraHidden, 0);

    PathIntegrator in;
    in.scene = &out;
    PixelRng rng;
    rngInit(rng, 1, 17);
    const PathResult through = tracePath(in, {0.1F, 0.2F, 0}, {0, 0, -1}, rng);
    EXPECT_NEAR(through.depth, 3.0F, 1e-5F) << "the camera stops at the cut wall";
    // The back wall is more green than red and the cut wall the reverse, so the albedo confirms
    // the surface hit.
    EXPECT_GT(through.albedo.y, through.albedo.x);
}

TEST(TracePrepare, TextureUsedBothWaysIsDecodedTwice)
{
    scene::Scene sc;
    scene::Texture t;
    t.bytes = test::flatPicture(4, 2, 128);
    sc.textures = {t, t};
    sc.textures[1].bytes = nullptr;  // refused by the decoder
    scene::Material colour;
    colour.tex = 0;
    scene::Material rough;
    // Texture 0 now serves as colour and as roughness, while texture 1 is used as data only.
    rough.roughTex = 0;
    rough.normalTex = 1;
    sc.materials = {colour, rough};
    TraceScene out;
    std::vector<int> ci, di;
    decodeTextures(sc, test::flatDecoder, out, ci, di);
    ASSERT_EQ(out.textures.size(), 2U);
    // Both lists are indexed by scene texture and give the place in out.textures, or -1 where
    // there is none: ci for colour use, di for data use.
    EXPECT_EQ(ci, (std::vector<int>{0, -1}));
    EXPECT_EQ(di, (std::vector<int>{1, -1}));
    // The colour copy is turned from sRGB to linear, 128 / 255 becoming about 0.216; the data copy
    // keeps 0.502 as stored.
    EXPECT_NEAR(out.textures[0].texels[0], std::pow((128 / 255.0F + 0.055F) / 1.055F, 2.4F), 1e-6F);
    EXPECT_FLOAT_EQ(out.textures[1].texels[0], 128 / 255.0F);
    ASSERT_EQ(out.textures[0].mips.size(), 2U);  // 4 × 2 → 2 × 1 → 1 × 1
    EXPECT_EQ(out.textures[0].mips[1].width, 1);
    EXPECT_EQ(out.textures[0].mips[1].height, 1);
    convertMaterials(sc, ci, di, out);
    // Material indices are translated through di: roughness 0 becomes 1, and the refused normal
    // map becomes -1.
    EXPECT_EQ(out.materials[1].roughTex, 1);
    EXPECT_EQ(out.materials[1].normalTex, -1);
    TraceScene none;
    // With no decoder at all the scene simply has no textures.
    decodeTextures(sc, {}, none, ci, di);
    EXPECT_TRUE(none.textures.empty());
}

TEST(TracePrepare, LampsFramesAndProfiles)
{
    scene::Scene sc;
    scene::Light spot;
    spot.intensity = 100.0F;
    spot.profile.assign(180, 1.0F);
    scene::Light rect;
    rect.kind = LIGHT_RECT;
    rect.intensity = 10.0F;
    rect.halfLength = 0.5F;
    rect.halfWidth = 0.1F;
    rect.axis = {1, 0.5F, 0};
    scene::Light dark;
    scene::Light glowing = spot;
    glowing.glows = true;
    // Only the first two come through: the third keeps its default intensity, and the last differs
    // from the spot only in its glows flag.
    sc.lights = {spot, rect, dark, glowing};
    TraceScene out;
    convertLights(sc, out);
    ASSERT_EQ(out.lights.size(), 2U);
    EXPECT_EQ(out.lights[0].profile.size(), 181U);
    // The 180 ones given are not padded out to 181, or entry 60 would still be 1; another profile
    // takes their place.
    EXPECT_NE(out.lights[0].profile[60], 1.0F);
    EXPECT_NEAR(dot(out.lights[0].t, out.lights[0].n), 0.0F, 1e-6F);
    EXPECT_NEAR(length(out.lights[0].b), 1.0F, 1e-5F);
    // The axis given leans towards y; the lamp's tangent loses that part and is brought back to
    // unit length.
    EXPECT_EQ(out.lights[1].t, (V3{1, 0, 0}));
    // The sides are twice the half sizes: 1.0 × 0.2 = 0.2.
    EXPECT_FLOAT_EQ(out.lights[1].area, 0.2F);
    EXPECT_TRUE(out.lights[1].profile.empty());
}

TEST(TracePrepare, EmptySceneHasNoTrianglesAndRadiusTen)
{
    TraceScene out;
    std::string warning;
    prepareTraceScene(scene::Scene{}, {}, {}, out, warning);
    EXPECT_TRUE(out.bvh.tris.empty());
    // With no geometry to measure, the radius falls back to a fixed 10, and the environment below
    // is still built.
    EXPECT_FLOAT_EQ(out.sceneRadius, 10.0F);
    EXPECT_GT(out.env.width, 0);
}
