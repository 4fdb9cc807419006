// The OpenGL compute backend on Mesa's software driver: the device and its description, the program
// with its binary cache, size messages, band heights and the stop after a band, and passes that
// draw the processor's random numbers per pixel and so agree with its sums.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QOffscreenSurface>
#include <thread>

#include "fixtures/doorway_sun_room.h"
#include "gl/gl_fixture.h"
#include "pathtrace/gl_device.h"
#include "pathtrace/photo_shader.h"

using namespace qor;
using namespace qor::pathtrace;

namespace {

struct Device {
    std::unique_ptr<QOffscreenSurface> surface;
    GlDevice gl;
    std::string error;
    Device()
    {
        surface.reset(photoContext(error));
        if (surface != nullptr) createGlDevice(gl, surface.get(), error);
    }
};

const QDateTime kLongAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

std::int64_t fileSize(const std::string& path) { return QFileInfo(QString::fromStdString(path)).size(); }

double gpuRendererSum(const std::vector<float>& v)
{
    double s = 0.0;
    for (float x : v) s += x;
    return s;
}

}  // namespace

TEST(GlDevice, OffersOpenGl43WithDescriptionAndStorageLimit)
{
    Device d;
    ASSERT_NE(d.gl.functions, nullptr) << d.error;
    EXPECT_NE(d.gl.description.find(" · OpenGL 4."), std::string::npos) << d.gl.description;
    EXPECT_NE(d.gl.description.find("llvmpipe"), std::string::npos) << d.gl.description;
    EXPECT_GE(d.gl.storageLimit, 128LL << 20);
}

TEST(GlDevice, RefusesAWorkerThread)
{
    std::string error;
    QOffscreenSurface* surface = reinterpret_cast<QOffscreenSurface*>(1);
    std::thread worker([&] { surface = photoContext(error); });
    worker.join();
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(error, "«Фото» на видеокарте запускается только из главного потока");
}

TEST(GlProgram, CompilesThenLoadsTheCachedBinaryAndReplacesABrokenOne)
{
    test::CacheFolder cache;
    const std::string text = photoProgramText();
    std::string path;
    {
        Device d;
        ASSERT_TRUE(buildPhotoProgram(d.gl, text, d.error)) << d.error;
        EXPECT_NE(d.gl.program, 0U);
        path = shaderBinaryCache(d.gl, text);
    }
    const QString name = QFileInfo(QString::fromStdString(path)).fileName();
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).absolutePath().toStdString(), cache.path());
    EXPECT_EQ(name.size(), 36);
    EXPECT_TRUE(name.endsWith(".bin"));
    const std::int64_t size = fileSize(path);
    ASSERT_GT(size, 4);
    {
        // A hit: the program links from the file, which is not written again.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
        file.close();
        Device d;
        ASSERT_TRUE(buildPhotoProgram(d.gl, text, d.error)) << d.error;
        EXPECT_NE(d.gl.program, 0U);
        EXPECT_EQ(QFileInfo(QString::fromStdString(path)).lastModified(), kLongAgo);
    }
    for (const QByteArray& broken : {QByteArray("\1\0\0\0", 4), QByteArray("\1\0\0\0garbage-binary", 18)}) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(broken);
        file.close();
        Device d;
        ASSERT_TRUE(buildPhotoProgram(d.gl, text, d.error)) << d.error;
        EXPECT_EQ(fileSize(path), size) << "rewritten after a compile";
        EXPECT_NE(QFileInfo(QString::fromStdString(path)).lastModified(), kLongAgo);
    }
}

TEST(GlProgram, CacheKeyFollowsTheTextAndAnEmptyFolderSettingFallsBack)
{
    Device d;
    ASSERT_NE(d.gl.functions, nullptr) << d.error;
    {
        test::CacheFolder cache;
        EXPECT_NE(shaderBinaryCache(d.gl, "a"), shaderBinaryCache(d.gl, "b"));
        EXPECT_EQ(shaderBinaryCache(d.gl, "a"), shaderBinaryCache(d.gl, "a"));
    }
    qputenv("QOR_SHADER_CACHE", "");
    EXPECT_NE(shaderBinaryCache(d.gl, "a").find("/photo-shaders/"), std::string::npos);
    qunsetenv("QOR_SHADER_CACHE");
}

TEST(GlProgram, CompileAndLinkFailuresNameTheLog)
{
    test::CacheFolder cache;
    Device d;
    ASSERT_NE(d.gl.functions, nullptr) << d.error;
    EXPECT_FALSE(buildPhotoProgram(d.gl, "#version 430 core\nvoid main() { undefinedCall(); }\n", d.error));
    EXPECT_EQ(d.error.rfind("Не удалось собрать шейдер «Фото» для видеокарты — «Фото» будет считаться на процессоре. ", 0), 0U)
        << d.error;
    EXPECT_GT(d.error.size(), 140U);
    // A compute shader without its work-group size compiles but does not link.
    EXPECT_FALSE(buildPhotoProgram(d.gl, "#version 430 core\nvoid main() {}\n", d.error));
    EXPECT_EQ(d.error.rfind("Не удалось скомпоновать шейдер «Фото» — «Фото» будет считаться на процессоре. ", 0), 0U) << d.error;
}

TEST(GpuRenderer, BandsCoverAbout262144Pixels)
{
    const struct {
        int width;
        int band;
    } cases[] = {{1, 262144}, {0, 262144}, {640, 408}, {1920, 136}, {40000, 8}, {262144, 8}};
    for (const auto& c : cases) EXPECT_EQ(gpuBandHeight(c.width), c.band) << c.width;
}

TEST(GpuRenderer, PassAgreesWithTheProcessorPerPixel)
{
    test::CacheFolder cache;
    test::CornerPass p(32, 18);
    GpuRenderer gpu({}, {});
    std::string error;
    ASSERT_TRUE(gpu.prepareOnCaller(error)) << error;
    ASSERT_TRUE(gpu.initDevice(error)) << error;
    EXPECT_NE(gpu.name().find("GPU: трассировка путей · llvmpipe"), std::string::npos) << gpu.name();
    ASSERT_TRUE(gpu.uploadScene(p.scene, p.width, p.height, error)) << error;
    detail::Accum dummy;
    detail::Accum ours;
    ours.allocate(p.width, p.height);
    for (int pass = 0; pass < 4; ++pass) EXPECT_EQ(gpu.tracePass(p.info(pass), dummy), p.height);
    gpu.readAccum(ours, true);
    detail::Accum theirs;
    theirs.allocate(p.width, p.height);
    for (int pass = 0; pass < 4; ++pass) {
        const detail::Accum one = p.cpu(pass);
        for (std::size_t i = 0; i < one.color.size(); ++i) theirs.color[i] += one.color[i];
        for (std::size_t i = 0; i < one.depth.size(); ++i) theirs.depth[i] += one.depth[i];
        for (std::size_t i = 0; i < one.albedo.size(); ++i) theirs.albedo[i] += one.albedo[i];
    }
    // Float precision and the shorter stack let a few paths part ways; the rest agree closely.
    EXPECT_NEAR(gpuRendererSum(ours.color), gpuRendererSum(theirs.color), 0.02 * gpuRendererSum(theirs.color));
    EXPECT_NEAR(gpuRendererSum(ours.depth), gpuRendererSum(theirs.depth), 1e-3 * gpuRendererSum(theirs.depth));
    EXPECT_NEAR(gpuRendererSum(ours.albedo), gpuRendererSum(theirs.albedo), 1e-3 * gpuRendererSum(theirs.albedo));
    int close = 0;
    const std::size_t n = ours.color.size();
    for (std::size_t i = 0; i < n; ++i)
        close += std::abs(ours.color[i] - theirs.color[i]) <= 1e-3F + 1e-3F * std::abs(theirs.color[i]) ? 1 : 0;
    EXPECT_GE(close, static_cast<int>(0.95 * static_cast<double>(n)));
    gpu.releaseDevice();
}

// The sun comes in through the windows only, on the graphics card too: the floor just inside an open
// door is lit as with the door shut (4 passes of 8 × 6 pixels).
TEST(GpuRenderer, TheFloorInsideAnOpenDoorIsLitAsWithTheDoorShut)
{
    test::CacheFolder cache;
    GpuRenderer gpu({}, {});
    std::string error;
    ASSERT_TRUE(gpu.prepareOnCaller(error)) << error;
    ASSERT_TRUE(gpu.initDevice(error)) << error;
    double mean[2] = {};
    for (const bool open : {false, true}) {
        test::CornerPass p(8, 6, test::sunRoomWithDoor(open), test::floorBeforeTheDoor());
        ASSERT_TRUE(gpu.uploadScene(p.scene, p.width, p.height, error)) << error;
        detail::Accum dummy;
        detail::Accum a;
        a.allocate(p.width, p.height);
        for (int pass = 0; pass < 4; ++pass) EXPECT_EQ(gpu.tracePass(p.info(pass), dummy), p.height);
        gpu.readAccum(a, true);
        mean[open] = gpuRendererSum(a.color) / static_cast<double>(a.color.size() * 4);
    }
    EXPECT_GT(mean[0], 0.0);  // the window's light reaches the floor by bouncing
    EXPECT_LE(mean[1], mean[0] * 1.3) << mean[0];
    gpu.releaseDevice();
}

namespace {

// The mean of 4 passes of 8 × 6 pixels looking down at the point of the scene.
double gpuMeanDownAt(GpuRenderer& gpu, const scene::Scene& built, const float (&point)[3])
{
    std::string error;
    test::CornerPass p(8, 6, built, test::downAt(point));
    EXPECT_TRUE(gpu.uploadScene(p.scene, p.width, p.height, error)) << error;
    detail::Accum dummy;
    detail::Accum a;
    a.allocate(p.width, p.height);
    for (int pass = 0; pass < 4; ++pass) EXPECT_EQ(gpu.tracePass(p.info(pass), dummy), p.height);
    gpu.readAccum(a, true);
    return gpuRendererSum(a.color) / static_cast<double>(a.color.size());
}

}  // namespace

// On the graphics card too, a real door opened wide into the room and out of it: the sun that came in
// through the window lights the doorway's floor, half-way through the wall, as it lights the floor in
// front of it, far above the floor beside the patch (4 passes of 8 × 6 pixels at each point).
TEST(GpuRenderer, TheSunThroughTheWindowReachesTheDoorwaysFloorWhicheverWayTheDoorOpens)
{
    namespace room = ::fixtures::doorway_sun;
    test::CacheFolder cache;
    GpuRenderer gpu({}, {});
    std::string error;
    ASSERT_TRUE(gpu.prepareOnCaller(error)) << error;
    ASSERT_TRUE(gpu.initDevice(error)) << error;
    for (const bool out : {false, true}) {
        const scene::Scene built = room::scene(out);
        const auto mean = [&](const float (&point)[3]) { return gpuMeanDownAt(gpu, built, point); };
        const double doorway = mean(room::kDoorway), sunlit = mean(room::kSunlit), shaded = mean(room::kShaded);
        const char* way = out ? "opening out" : "opening in";
        EXPECT_GT(sunlit, 4.0 * shaded) << way << ": the window's patch " << sunlit << " against " << shaded;
        EXPECT_GT(doorway, 0.7 * sunlit) << way << ": the doorway " << doorway << " against " << sunlit;
    }
    gpu.releaseDevice();
}

// On the graphics card too, the sun beyond the door of a lone room lights neither the doorway, shut at
// its outer face whichever way the door opens, nor the floor in front of it: what reaches them has
// bounced off what the sun lights outside.
TEST(GpuRenderer, TheSunBeyondALoneRoomsDoorLightsNeitherTheDoorwayNorTheRoom)
{
    namespace room = ::fixtures::doorway_sun;
    test::CacheFolder cache;
    GpuRenderer gpu({}, {});
    std::string error;
    ASSERT_TRUE(gpu.prepareOnCaller(error)) << error;
    ASSERT_TRUE(gpu.initDevice(error)) << error;
    for (const bool out : {false, true}) {
        const scene::Scene built = room::scene(out, model::DoorType::Swing, true);
        const auto mean = [&](const float (&point)[3]) { return gpuMeanDownAt(gpu, built, point); };
        const double doorway = mean(room::kDoorway), inside = mean(room::kSunlit), beside = mean(room::kShaded);
        const char* way = out ? "opening out" : "opening in";
        EXPECT_LE(doorway, 4.0 * beside + 1e-3) << way << ": the doorway " << doorway << " against " << beside;
        EXPECT_LE(inside, 4.0 * beside + 1e-3) << way << ": the floor inside " << inside << " against " << beside;
    }
    gpu.releaseDevice();
}
