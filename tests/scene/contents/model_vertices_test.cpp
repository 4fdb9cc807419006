// A model's vertices placed all at once (two at a time, the odd last one alone) come out to the bit
// as placing each through the fit and addObjectVertex does, under every kind of fit and frame.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "model/asset.h"
#include "model/object.h"
#include "scene/build/builder.h"
#include "scene/model/loaded_model.h"

namespace qor::scene::detail {
namespace {

bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    // memcmp must not see the null data of an empty vector.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

std::vector<ModelVertex> vertices(std::size_t count, std::mt19937& random)
{
    std::uniform_real_distribution<double> at(-800, 800), unit(-1, 1);
    std::vector<ModelVertex> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i].position = {at(random), at(random), at(random)};
        out[i].normal = {unit(random), unit(random), unit(random)};
        out[i].u = static_cast<float>(unit(random));
        out[i].v = static_cast<float>(unit(random));
    }
    // A zero normal, one along an axis that a zero scale leaves alone, and one that is not a number.
    if (count > 3) out[1].normal = {0, 0, 0}, out[2].normal = {0, 0, 1};
    if (count > 4) out[4].normal = {std::numeric_limits<double>::quiet_NaN(), 0, 1};
    return out;
}

TEST(ModelVertices, PlacedTogetherEqualPlacedOneByOne)
{
    struct Case {
        const char* what;
        ModelFit fit;
        bool mirrored;
        double rot;
        std::array<double, 3> size;  ///< the object's; zero: the asset's
        bool brushed;                ///< the material takes tangents
    };
    const ModelFit plain;
    const ModelFit stretched{{1.7, 0.4, 2.5}, {12, -300, 5}, 1};
    const ModelFit flat{{0.001, 0, 1}, {0, 0, 0}, 0.001};
    std::mt19937 random(11);
    for (const Case& c : {Case{"plain", plain, false, 0, {0, 0, 0}, false},
                          Case{"mirrored and turned", plain, true, 30, {0, 0, 0}, false},
                          Case{"stretched fit, resized", stretched, false, -75, {800, 250, 600}, false},
                          Case{"a zero scale", flat, true, 90, {0, 0, 0}, false},
                          Case{"brushed metal", stretched, true, 10, {300, 900, 450}, true}}) {
        model::Asset asset;
        asset.size = {500, 400, 450};
        model::Object object;
        object.mirrored = c.mirrored;
        object.rot = c.rot;
        object.size = c.size;
        object.pos = {1200, 700, 350};
        const ObjectFrame frame = objectFrame(object, asset);
        for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64}}) {
            const std::vector<ModelVertex> list = vertices(count, random);
            Builder b{nullptr, SceneOptions{}};
            b.origin = {120, -40};
            b.objectLift = 12;
            b.scene.materials.resize(1);
            b.scene.materials[0].aniso = c.brushed ? 0.8F : 0.0F;
            Mesh together, alone;
            // Something there already: the vertices go after it.
            for (Mesh* m : {&together, &alone}) {
                m->material = 0;
                m->positions = {1, 2, 3};
                m->normals = {0, 0, 1};
                m->uvs = {0.5F, 0.5F};
                if (c.brushed) m->tangents = {1, 0, 0, 1};
            }
            b.addModelVertices(together, object, frame, c.fit, list);
            for (const ModelVertex& v : list) {
                const std::array<double, 3> p{c.fit.scale[0] * v.position[0] + c.fit.offset[0],
                                              c.fit.scale[1] * v.position[1] + c.fit.offset[1],
                                              c.fit.scale[2] * v.position[2] + c.fit.offset[2]};
                b.addObjectVertex(alone, object, frame, p, c.fit.normal(v.normal), v.u, v.v);
            }
            EXPECT_TRUE(sameBits(together.positions, alone.positions)) << c.what << ", " << count;
            EXPECT_TRUE(sameBits(together.normals, alone.normals)) << c.what << ", " << count;
            EXPECT_TRUE(sameBits(together.uvs, alone.uvs)) << c.what << ", " << count;
            EXPECT_TRUE(sameBits(together.tangents, alone.tangents)) << c.what << ", " << count;
            EXPECT_EQ(together.positions.size(), 3 * (count + 1)) << c.what;
        }
    }
}

}  // namespace
}  // namespace qor::scene::detail
