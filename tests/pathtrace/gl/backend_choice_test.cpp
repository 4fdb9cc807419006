// The backend choice on Mesa's drivers: lavapipe has no ray query, so the probe refuses with its
// reason (also when processor devices count), the device list names the OpenGL device, and the
// automatic renderer renders a small shot on OpenGL compute to the end.

#include <gtest/gtest.h>

#include <QByteArray>

#include "gl/gl_fixture.h"
#include "pathtrace/backend_choice.h"

using namespace qor;
using namespace qor::pathtrace;

TEST(BackendChoice, LavapipeOffersNoRayQuerySoTheListNamesTheOpenGlDevice)
{
    std::string reason;
    EXPECT_FALSE(probeRayQuery(reason));
    EXPECT_EQ(reason, "У видеокарты нет аппаратной трассировки лучей");
    std::string error = "stale";
    EXPECT_TRUE(probeGpuPhoto(error));
    EXPECT_EQ(error, "");
    const std::vector<std::string> list = photoBackends();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_NE(list[0].find("llvmpipe"), std::string::npos) << list[0];
    EXPECT_NE(list[0].find(" · OpenGL 4."), std::string::npos) << list[0];
}

TEST(BackendChoice, ASoftwareDeviceIsNoRayQueryDeviceEither)
{
    qputenv("QOR_PHOTO_RT_SOFTWARE", QByteArray("1"));
    std::string reason;
    EXPECT_FALSE(probeRayQuery(reason));
    EXPECT_EQ(reason, "У видеокарты нет аппаратной трассировки лучей");
    qunsetenv("QOR_PHOTO_RT_SOFTWARE");
}

TEST(BackendChoice, TheAutomaticRendererRendersOnOpenGlCompute)
{
    test::CacheFolder cache;
    const std::unique_ptr<IPhotoRenderer> r = makePhotoRenderer({}, {}, 0);
    PhotoSettings s;
    s.width = 32;
    s.height = 16;
    s.samples = 4;
    s.supersample = 1;
    s.denoise = false;
    PhotoCamera shot;
    shot.eye[1] = 1.0;
    shot.eye[2] = 1.0;
    shot.target[2] = -3.0;
    std::string error;
    ASSERT_TRUE(r->start(test::litCorner(), shot, s, error)) << error;
    r->wait();
    const PhotoStatus st = r->status();
    EXPECT_FALSE(st.failed) << st.text;
    EXPECT_EQ(st.passes, 4) << st.text;
    EXPECT_EQ(st.text.rfind("Готово", 0), 0U) << st.text;
    EXPECT_NE(r->name().find("GPU: трассировка путей · llvmpipe"), std::string::npos) << r->name();
    std::vector<float> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(r->frameBuffer(frame, w, h));
    EXPECT_EQ(w, 32);
    double total = 0.0;
    for (float v : frame) total += v;
    EXPECT_GT(total, 0.0);
}
