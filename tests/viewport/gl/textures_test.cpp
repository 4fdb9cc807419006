// Texture keys, decoding limits, the upload pump's budgets, landscape staging and the texture step
// of setScene, with pictures made in the test.
#include <chrono>

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "shader_cache_folder.h"
#include "viewport/gl_rules.h"
#include "viewport/gl_textures.h"

namespace qor::viewport {
namespace {

std::shared_ptr<const std::vector<std::uint8_t>> encoded(int width, int height, QColor colour, const char* format = "PNG")
{
    QImage image(width, height, QImage::Format_RGBA8888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

scene::Texture textureOf(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
{
    scene::Texture t;
    t.bytes = std::move(bytes);
    return t;
}

// A scene whose material i shows texture i; normal maps are named by material i + n.
scene::Scene pictureScene(std::vector<scene::Texture> textures)
{
    scene::Scene s;
    s.textures = std::move(textures);
    for (std::size_t i = 0; i < s.textures.size(); ++i) {
        scene::Material m;
        m.tex = int(i);
        s.materials.push_back(m);
    }
    return s;
}

bool pumpUntilDone(GlBackend& b, const scene::Scene& s, int& calls)
{
    for (calls = 1; calls < 2000; ++calls) {
        if (b.pumpUploads(s, 6.0)) return true;
        QThread::msleep(2);
    }
    return false;
}

TEST(TextureKeys, ContentKeysTintsAndDerivedMaps)
{
    EXPECT_EQ(contentKey({'a', 'b', 'c'}), "3:16242233503745875709");
    EXPECT_EQ(contentKey({}), "0:1469598103934665603");
    GlBackend b;
    scene::Texture none;
    EXPECT_EQ(b.textureKey(none), "0:1469598103934665603");
    scene::Texture red = textureOf(std::make_shared<const std::vector<std::uint8_t>>(1024, 7));
    red.recolor = true;
    red.recolorRgb = {255, 0, 0};
    const std::string key = b.textureKey(red);
    EXPECT_TRUE(key.starts_with("1024:")) << key;
    EXPECT_TRUE(key.ends_with("|16711680")) << key;
    scene::Texture rough = red;
    rough.recolor = false;
    rough.derived = 2;
    rough.derivedParams = {0.5F, 10.0F, 200.0F};
    EXPECT_TRUE(b.textureKey(rough).ends_with("|r0.500000:10.000000:200.000000")) << b.textureKey(rough);
    rough.derived = 1;
    EXPECT_NE(b.textureKey(rough).find("|n0.5"), std::string::npos);
    // The content key is remembered by the address of the bytes.
    EXPECT_EQ(b.textureKeys.size(), 2U);
    EXPECT_EQ(b.textureKeys.at(red.bytes->data()).key, key.substr(0, key.find('|')));
}

TEST(TextureKeys, SizeLimitsAndAverage)
{
    struct Case {
        int w, h;
        std::uint8_t derived;
        int outW, outH;
    };
    for (const Case& c : {Case{5000, 2500, 0, 4096, 2048}, Case{2000, 2000, 2, 1024, 1024}, Case{300, 200, 0, 300, 200}}) {
        scene::Texture t = textureOf(encoded(c.w, c.h, QColor(128, 128, 128)));
        t.derived = c.derived;
        const QImage image = decodeTexture(t);
        EXPECT_EQ(image.width(), c.outW);
        EXPECT_EQ(image.height(), c.outH);
        EXPECT_EQ(image.format(), QImage::Format_RGBA8888);
    }
    const Float3 avg = averageColor(decodeTexture(textureOf(encoded(16, 16, QColor(255, 0, 188)))));
    EXPECT_NEAR(avg[0], 1.0F, 1e-4F);
    EXPECT_NEAR(avg[1], 0.0F, 1e-4F);
    EXPECT_NEAR(avg[2], 0.5029F, 2e-3F);
    EXPECT_TRUE(decodeTexture(textureOf(std::make_shared<const std::vector<std::uint8_t>>(10, 1))).isNull());
}

TEST(TexturePump, SharedKeysFailedPicturesAndTheTextureStep)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->pumpUploads(scene::Scene{}, 6.0));
    const auto bytes = encoded(64, 64, QColor(200, 100, 50));
    scene::Scene s = pictureScene({textureOf(bytes), textureOf(bytes), textureOf(encoded(8, 8, Qt::blue)),
                                   textureOf(std::make_shared<const std::vector<std::uint8_t>>(40, 3))});
    s.materials[2].normalTex = 2;
    int calls = 0;
    ASSERT_TRUE(pumpUntilDone(*b, s, calls));
    EXPECT_GE(calls, 2);  // the failed picture counts as present only once its job has finished
    EXPECT_EQ(b->failedTextures.size(), 1U);
    EXPECT_TRUE(b->pumpUploads(s, 6.0));
    b->setScene(s);
    ASSERT_EQ(b->colorTextures.size(), 4U);
    EXPECT_NE(b->colorTextures[0], 0U);
    EXPECT_EQ(b->colorTextures[0], b->colorTextures[1]);
    EXPECT_NE(b->dataTextures[2], 0U);
    EXPECT_EQ(b->dataTextures[0], 0U);
    EXPECT_EQ(b->colorTextures[3], 0U);
    EXPECT_EQ(b->textureAverages[3], (Float3{1.0F, 1.0F, 1.0F}));
    EXPECT_GT(b->textureAverages[0][0], b->textureAverages[0][2]);

    // A new scene without the blue picture frees its GL texture and forgets its key address.
    const GLuint blue = b->colorTextures[2];
    scene::Scene next = pictureScene({textureOf(bytes)});
    b->setScene(next);
    EXPECT_FALSE(b->gl->glIsTexture(blue));
    EXPECT_EQ(b->textureCache.size(), 1U);
    EXPECT_EQ(b->textureKeys.size(), 1U);
    EXPECT_TRUE(test::glContext().errors.empty());
}

TEST(TexturePump, FirstUploadAlwaysAndTheLinearCopyLater)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    // 3000 × 2000 counts 32 million bytes: more than the 24 million of 6 ms.
    scene::Scene s = pictureScene({textureOf(encoded(3000, 2000, QColor(90, 90, 90))), textureOf(encoded(32, 32, Qt::red))});
    s.materials[0].normalTex = 0;
    b->setScene(scene::Scene{});
    const std::string big = b->textureKey(s.textures[0]);
    b->textureJobs().wait(*b->textureJobs().request(big, s.textures[0]));
    b->textureJobs().wait(*b->textureJobs().request(b->textureKey(s.textures[1]), s.textures[1]));
    EXPECT_FALSE(b->pumpUploads(s, 6.0));
    EXPECT_NE(b->textureCache[big].color, 0U);
    EXPECT_EQ(b->textureCache[big].data, 0U);  // left for a later call
    EXPECT_FALSE(b->isUploaded(b->textureKey(s.textures[1]), false));  // nothing after the first upload
    EXPECT_FALSE(b->pumpUploads(s, 6.0));
    EXPECT_NE(b->textureCache[big].data, 0U);  // the next call's first upload
    int calls = 0;
    EXPECT_TRUE(pumpUntilDone(*b, s, calls));
}

TEST(TextureStep, WaitsForQueuedJobsAndDecodesTheRestInBatches)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    for (const unsigned threads : {8U, 1U}) {
        b->hardwareThreads = threads;
        std::vector<scene::Texture> pictures;
        for (int i = 0; i < 7; ++i) pictures.push_back(textureOf(encoded(40 + i, int(threads) + 40, QColor(10 * i, 20, 30))));
        const scene::Scene s = pictureScene(pictures);
        b->textureJobs().request(b->textureKey(s.textures[0]), s.textures[0]);  // queued, maybe not finished
        b->setScene(s);
        for (std::size_t i = 0; i < 7; ++i) EXPECT_NE(b->colorTextures[i], 0U) << threads << " " << i;
        EXPECT_EQ(b->texJobs->find(b->textureKey(s.textures[0])), nullptr);
    }
    b->hardwareThreads = 0;
}

// A floor of millimetre tiles seen almost edge-on: every pixel's footprint covers thousands of texels
// of a picture with anisotropic filtering asked for. Mesa's software renderer walks the whole
// footprint in its anisotropic filter, which took it minutes per frame (a 3D view that never drew
// again); on it the picture is filtered by its mipmaps alone, and the frame is drawn at once.
TEST(TexturePump, AFarTiledFloorSeenEdgeOnDrawsInAFrameOfItsOwn)
{
    // Timed: the driver's cache is empty, as on a machine that never ran the tests.
    ASSERT_TRUE(qor::gltest::emptyShaderCache()) << "the run has no shader cache folder of its own";
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    scene::Scene s = pictureScene({textureOf(encoded(64, 64, QColor(180, 120, 60)))});
    scene::Mesh floor;
    floor.material = 0;
    constexpr float kHalf = 60.0F, kTilesPerMetre = 1000.0F;
    for (const float x : {-kHalf, kHalf})
        for (const float z : {-kHalf, kHalf}) {
            floor.positions.insert(floor.positions.end(), {x, 0.0F, z});
            floor.normals.insert(floor.normals.end(), {0.0F, 1.0F, 0.0F});
            floor.uvs.insert(floor.uvs.end(), {x * kTilesPerMetre, z * kTilesPerMetre});
        }
    floor.indices = {0, 1, 2, 2, 1, 3};
    s.meshes.push_back(floor);
    b->setScene(s);
    const std::string key = b->textureKey(s.textures[0]);
    ASSERT_NE(b->textureCache[key].color, 0U);
    GLfloat anisotropy = 0.0F;
    b->gl->glBindTexture(GL_TEXTURE_2D, b->textureCache[key].color);
    b->gl->glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    const std::string renderer = reinterpret_cast<const char*>(b->gl->glGetString(GL_RENDERER));
    EXPECT_EQ(anisotropy > 1.0F, anisotropicFilterBounded(renderer)) << renderer << ": " << anisotropy;

    FrameInput frame = test::frameOf(160, 120, Box3{{-kHalf, -0.1, -kHalf}, {kHalf, 0.1, kHalf}});
    frame.camera.target = {0.0, 0.0, 0.0};
    frame.camera.distance = 4.0;
    frame.camera.pitch = 4.0;
    const auto began = std::chrono::steady_clock::now();
    const QImage image = test::renderImage(*b, frame);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Generous for a loaded machine: the frame takes well under a second on the software renderer.
    EXPECT_LT(seconds, 20.0) << renderer;
    EXPECT_FALSE(image.isNull());
    b->setScene(scene::Scene{});
}

}  // namespace
}  // namespace qor::viewport
