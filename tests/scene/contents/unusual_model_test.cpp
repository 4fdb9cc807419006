// A model with every index width, an interleaved view, normalised texture coordinates, made normals
// and nested, mirrored nodes: read and placed exactly as the reference build read and placed it.
#include <gtest/gtest.h>

#include "model/asset.h"
#include "model/object.h"
#include "scene/build/builder.h"
#include "scene/digest.h"
#include "scene/model/loaded_model.h"
#include "scene/unusual_model.h"

namespace qor::scene::detail {
namespace {

TEST(UnusualModel, ReadsAndPlacesExactlyAsBefore)
{
    const std::shared_ptr<const LoadedModel> m = loadModel(test::unusualModelGlb());
    ASSERT_TRUE(m);
    ASSERT_EQ(m->primitives.size(), 4U);
    test::Digest read;
    for (const ModelPrimitive& p : m->primitives) {
        read.number(p.material);
        for (const ModelVertex& v : p.vertices) {
            read.array(v.position);
            read.array(v.normal);
            read.number(v.u);
            read.number(v.v);
        }
        read.list(p.indices);
    }
    read.array(m->bounds.min);
    read.array(m->bounds.max);
    EXPECT_EQ(read.hex(), "1915d80e89765134") << "the primitives as read";

    // Placements: plain, mirrored and turned, resized and lifted, a mirror's flat glass, a stretch fit.
    struct Placement {
        bool mirrored;
        double rot;
        std::array<double, 3> size;
        double z;
        const char* kind;
        bool fit;
    };
    Builder b{nullptr, SceneOptions{}};
    b.origin = {120, -40};
    int n = 0;
    for (const Placement& p : {Placement{false, 0, {0, 0, 0}, 0, "toilet", false},
                               Placement{true, 30, {0, 0, 0}, 0, "basin", false},
                               Placement{false, -75, {800, 250, 600}, 900, "basin", false},
                               Placement{true, 90, {0, 0, 0}, 1200, "mirror", false},
                               Placement{false, 10, {0, 0, 0}, 0, "cabinet", true}}) {
        model::Asset asset;
        asset.id = "A" + std::to_string(n);
        asset.kind = p.kind;
        asset.size = p.fit ? std::array<double, 3>{700, 300, 900} : std::array<double, 3>{500, 400, 450};
        asset.modelFit = p.fit;
        model::Object object;
        object.id = "o" + std::to_string(n++);
        object.mirrored = p.mirrored;
        object.rot = p.rot;
        object.size = p.size;
        object.pos = {1000.0 * n, 700, p.z};
        ASSERT_TRUE(b.addModel(object, asset, *m));
    }
    test::Digest placed;
    for (const Mesh& mesh : b.scene.meshes) placed.mesh(mesh);
    for (const Material& material : b.scene.materials) placed.number(material.glowArea);
    EXPECT_EQ(placed.hex(), "928048f3c49e22f4") << "the placed meshes";
}

}  // namespace
}  // namespace qor::scene::detail
