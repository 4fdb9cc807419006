// The OpenGL backend's frame on Mesa's software driver: size messages against the storage-block
// limit, a refused 2× frame that leaves the old frame with zero sums, the pixel mask, the stop
// after the first band, and the version refusal of an older driver.

#include <gtest/gtest.h>

#include <QOffscreenSurface>

#include "gl/gl_fixture.h"
#include "pathtrace/gl_device.h"

using namespace qor;
using namespace qor::pathtrace;

namespace {

struct Started {
    test::CacheFolder cache;
    GpuRenderer gpu{{}, {}};
    std::string error;
    bool ok = false;
    Started() { ok = gpu.prepareOnCaller(error) && gpu.initDevice(error); }
};

double sum(const std::vector<float>& v)
{
    double s = 0.0;
    for (float x : v) s += x;
    return s;
}

}  // namespace

TEST(GpuFrame, AFrameAboveTheStorageLimitIsRefusedWithItsSize)
{
    Started s;
    ASSERT_TRUE(s.ok) << s.error;
    test::CornerPass p(8, 8);
    // 4000 × 1000 pixels of 44 bytes: 167 MiB against llvmpipe's 128 MiB.
    EXPECT_FALSE(s.gpu.uploadScene(p.scene, 4000, 1000, s.error));
    EXPECT_EQ(s.error, "Сцена или кадр не помещаются в буфер видеокарты (167 МБ при пределе 128 МБ) — уменьшите кадр "
                       "или считайте на процессоре");
    s.gpu.releaseDevice();
}

TEST(GpuFrame, ARefused2xFrameKeepsTheOldFrameWithZeroSums)
{
    Started s;
    ASSERT_TRUE(s.ok) << s.error;
    test::CornerPass p(16, 8);
    ASSERT_TRUE(s.gpu.uploadScene(p.scene, p.width, p.height, s.error)) << s.error;
    detail::Accum a;
    a.allocate(p.width, p.height);
    s.gpu.tracePass(p.info(0), a);
    s.gpu.readAccum(a, true);
    ASSERT_GT(sum(a.color), 0.0);
    EXPECT_FALSE(s.gpu.allocateFrame(4000, 1000, s.error));
    EXPECT_EQ(s.error, "Кадр 2× не помещается в буфер видеокарты — снимаю в обычном разрешении");
    s.gpu.readAccum(a, true);
    EXPECT_EQ(sum(a.color), 0.0);
    EXPECT_EQ(sum(a.depth), 0.0);
    // The old frame still renders.
    EXPECT_EQ(s.gpu.tracePass(p.info(1), a), p.height);
    s.gpu.readAccum(a, false);
    EXPECT_GT(sum(a.color), 0.0);
    // A frame that fits is allocated afresh, its sums zero.
    ASSERT_TRUE(s.gpu.allocateFrame(32, 16, s.error)) << s.error;
    detail::Accum big;
    big.allocate(32, 16);
    s.gpu.readAccum(big, true);
    EXPECT_EQ(sum(big.color), 0.0);
    s.gpu.releaseDevice();
}

TEST(GpuFrame, MaskedPixelsAreSkippedAndAStopEndsThePassAfterItsFirstBand)
{
    Started s;
    ASSERT_TRUE(s.ok) << s.error;
    // Width 16384 gives bands of 16 rows: three bands for 48 rows.
    test::CornerPass p(16384, 48);
    p.settings.bounces = 1;
    ASSERT_TRUE(s.gpu.uploadScene(p.scene, p.width, p.height, s.error)) << s.error;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(p.width) * p.height, 0);
    for (int y = 0; y < p.height; ++y) mask[static_cast<std::size_t>(y) * p.width + 8192] = 1;
    detail::Accum a;
    a.allocate(p.width, p.height);
    p.stop = true;
    EXPECT_EQ(s.gpu.tracePass(p.info(0, &mask, true), a), 16);
    s.gpu.readAccum(a, true);
    for (int y = 0; y < p.height; ++y) {
        const std::size_t i = static_cast<std::size_t>(y) * p.width + 8192;
        EXPECT_EQ(a.albedo[3 * i] > 0.0F, y < 16) << y;
        EXPECT_EQ(a.albedo[3 * i - 3], 0.0F);
    }
    s.gpu.releaseDevice();
}

// Run by the next two tests in a child process with the driver's version or the application set.
TEST(GpuFrameChild, DISABLED_OpenGl42IsRefused)
{
    std::string error;
    std::unique_ptr<QOffscreenSurface> surface(photoContext(error));
    ASSERT_NE(surface, nullptr) << error;
    GlDevice device;
    EXPECT_FALSE(createGlDevice(device, surface.get(), error));
    EXPECT_EQ(error, "Видеокарта не поддерживает OpenGL 4.3 (есть 4.2) — «Фото» будет считаться на процессоре");
}

TEST(GpuFrameChild, DISABLED_ACoreApplicationIsRefused)
{
    std::string error;
    EXPECT_EQ(photoContext(error), nullptr);
    EXPECT_EQ(error, "Видеокарта недоступна: нет QGuiApplication");
}

TEST(GpuFrame, ADriverBelowOpenGl43IsRefusedWithItsVersion)
{
    EXPECT_EQ(test::runChildTest("GpuFrameChild.DISABLED_OpenGl42IsRefused", {"MESA_GL_VERSION_OVERRIDE=4.2"}), 0);
}

TEST(GpuFrame, APlainCoreApplicationGetsNoSurface)
{
    EXPECT_EQ(test::runChildTest("GpuFrameChild.DISABLED_ACoreApplicationIsRefused", {"QOR_TEST_APP=core"}), 0);
}
