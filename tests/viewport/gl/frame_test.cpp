// Whole frames on the driver: a box room read back as PNG and checked by pixels, draft frames
// without occlusion, the empty frame's luminance, the fallback without a pre-pass, and no GL error
// reported by Mesa through start-up, upload, frames, release and a second start-up.
#include <cmath>

#include <QBuffer>
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "scene/cutaway_fixture.h"
#include "scene/png_check.h"
#include "test_data.h"

namespace qor::viewport {
namespace {

Box3 boundsOf(const scene::Scene& scene)
{
    Box3 box;
    for (const scene::Mesh& m : scene.meshes)
        for (std::size_t i = 0; i + 2 < m.positions.size(); i += 3) box.extend({m.positions[i], m.positions[i + 1], m.positions[i + 2]});
    return box;
}

// The room seen from outside wall 0 (scene z = 0, the +z side), above and a little to the side.
FrameInput roomFrame(const scene::Scene& scene, int width, int height)
{
    FrameInput frame = test::frameOf(width, height, boundsOf(scene));
    frame.camera.yaw = 15.0;
    frame.camera.pitch = 28.0;
    frame.camera.distance = 6.5;
    return frame;
}

std::vector<std::uint8_t> pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

double difference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST(Frame, BoxRoomOverTheStudioBackdropWithTheNearWallCutAway)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const scene::Scene room = scene::test::cutawayScene();
    b->setScene(room);
    const QImage image = test::renderImage(*b, roomFrame(room, 480, 320));
    const std::vector<std::uint8_t> png = pngBytes(image);
    image.save(QString::fromStdString(shotFile("v1-frame.png")));
    EXPECT_TRUE(scene::test::passesPngcheck(png));

    // The backdrop behind: the studio key colour at the top, darker towards the studio floor below.
    const QRgb top = image.pixel(4, 4), low = image.pixel(100, 300);
    EXPECT_GT(qRed(top), 200);
    EXPECT_GE(qRed(top), qBlue(top));
    EXPECT_LT(qRed(low), qRed(top) - 30);
    // The far wall's dark tiles, the light outer side of a wall body, and through the cut-away near
    // wall the bright floor, where the near wall would otherwise stand.
    EXPECT_LT(qRed(image.pixel(300, 150)), 60);
    EXPECT_GT(qRed(image.pixel(136, 160)), 150);
    const QRgb floor = image.pixel(240, 200);
    EXPECT_GT(qRed(floor), 180);
    FrameInput whole = roomFrame(room, 480, 320);
    whole.view.cutaway = false;
    const QImage closed = test::renderImage(*b, whole);
    EXPECT_LT(qRed(closed.pixel(240, 200)), qRed(floor) - 30);  // the near wall's body hides the floor
    EXPECT_GT(difference(image, closed), 4.0);
}

TEST(Frame, DraftFramesSkipOcclusion)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const scene::Scene room = scene::test::cutawayScene();
    b->setScene(room);
    FrameInput frame = roomFrame(room, 160, 120);
    frame.view.draft = true;
    const QImage draft = test::renderImage(*b, frame);
    EXPECT_TRUE(b->ssaoTargets);
    frame.view.ssao = false;
    frame.view.draft = false;
    EXPECT_EQ(draft, test::renderImage(*b, frame));
    frame.view.ssao = true;
    EXPECT_NE(draft, test::renderImage(*b, frame));  // with occlusion the corners darken
}

TEST(Frame, EmptyFrameCountsNoLuminanceTaps)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    b->setScene(scene::Scene{});
    const QImage image = test::renderImage(*b, test::frameOf(64, 64, Box3{}));
    float mean[4] = {-1, -1, -1, -1};
    b->gl->glBindTexture(GL_TEXTURE_2D, b->luminanceTarget.color);
    b->gl->glGetTexImage(GL_TEXTURE_2D, 6, GL_RGBA, GL_FLOAT, mean);
    EXPECT_EQ(mean[1], 0.0F);  // no taps: auto exposure falls back to the key
    EXPECT_GT(qRed(image.pixel(32, 8)), 200);
}

TEST(Frame, WithoutThePrePassMainShadesTheSameFrame)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const scene::Scene room = scene::test::cutawayScene();
    b->setScene(room);
    const FrameInput frame = roomFrame(room, 160, 120);
    // The pre-pass as a graphics card draws it, also on the software renderer that leaves it out.
    const bool pays = b->prezPays;
    b->prezPays = true;
    const QImage withPrePass = test::renderImage(*b, frame);
    const std::uint32_t prez = b->prezProgram, eq = b->mainEqProgram;
    b->prezProgram = b->mainEqProgram = 0;
    const QImage plain = test::renderImage(*b, frame);
    b->prezProgram = prez;
    b->mainEqProgram = eq;
    b->prezPays = pays;
    EXPECT_LT(difference(withPrePass, plain), 0.5);
}

TEST(Frame, NoGlErrorThroughAWholeLifecycle)
{
    ASSERT_TRUE(test::glContext().current());
    test::glContext().errors.clear();
    GlBackend b;
    std::string error;
    ASSERT_TRUE(b.initialize(error)) << error;
    const scene::Scene room = scene::test::cutawayScene();
    b.setGpuTiming(true);
    for (int round = 0; round < 2; ++round) {
        b.setScene(room);
        for (const bool ssao : {true, false}) {
            FrameInput frame = roomFrame(room, 96, 64);
            frame.view.ssao = ssao;
            test::renderImage(b, frame);
        }
        EXPECT_TRUE(b.updateGeometry(room));
        b.release();
        if (round == 0) {
            ASSERT_TRUE(b.initialize(error)) << error;
        }
    }
    EXPECT_TRUE(test::glContext().logger.isLogging());
    EXPECT_EQ(test::glContext().errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace qor::viewport
