// The processor backend: pass workers over any thread count, stops between rows, masks, equal
// samples on every thread count, and whole renders of a small lit room.

#include <gtest/gtest.h>

#include "fixtures/doorway_sun_room.h"
#include "pathtrace/cpu_renderer.h"
#include "pathtrace/photo_scene_fixture.h"
#include "pathtrace/trace_prepare.h"

using namespace qor;
using namespace qor::pathtrace;

namespace {

struct Pass {
    TraceScene scene;
    detail::CameraFrame camera;
    PhotoSettings settings;
    std::atomic<bool> stop{false};
    Pass()
    {
        std::string warning;
        prepareTraceScene(test::litCorner(), {}, {}, scene, warning);
        PhotoCamera shot;
        shot.eye[1] = 1.0;
        shot.eye[2] = 1.0;
        shot.target[2] = -3.0;
        camera = detail::makeCameraFrame(shot, 24, 10);
    }
    detail::Accum run(int threads, int sampleIndex = 0, const std::vector<std::uint8_t>* mask = nullptr, int* rows = nullptr)
    {
        detail::Accum a;
        a.allocate(24, 10);
        const detail::PassInfo info{&scene, &camera, &settings, sampleIndex, 1e30F, threads, &stop, mask, false};
        CpuRenderer renderer({}, {});
        const int done = renderer.tracePass(info, a);
        if (rows != nullptr) *rows = done;
        return a;
    }
};

bool same(const detail::Accum& a, const detail::Accum& b)
{
    return a.color == b.color && a.albedo == b.albedo && a.normal == b.normal && a.lumaSq == b.lumaSq &&
           a.depth == b.depth && a.firstHit == b.firstHit;
}

// The mean colour of 4 passes of 8 × 6 pixels through the camera, one thread.
double meanOfFourSmallPasses(const TraceScene& scene, const PhotoCamera& shot)
{
    const detail::CameraFrame camera = detail::makeCameraFrame(shot, 8, 6);
    PhotoSettings settings;
    std::atomic<bool> stop{false};
    detail::Accum a;
    a.allocate(8, 6);
    CpuRenderer renderer({}, {});
    for (int pass = 0; pass < 4; ++pass)
        renderer.tracePass({&scene, &camera, &settings, pass, 1e30F, 1, &stop, nullptr, false}, a);
    double sum = 0.0;
    for (const float v : a.color) sum += v / static_cast<double>(a.color.size());
    return sum;
}

}  // namespace

TEST(CpuRenderer, PassesAddEqualSamplesOnAnyThreadCount)
{
    Pass p;
    int rows = 0;
    const detail::Accum one = p.run(1, 3, nullptr, &rows);
    EXPECT_EQ(rows, 10);
    float total = 0.0F;
    for (float v : one.color) total += v;
    EXPECT_GT(total, 0.0F);
    for (int threads : {-2, 0, 4, 16}) {
        EXPECT_TRUE(same(p.run(threads, 3, nullptr, &rows), one)) << threads;
        EXPECT_EQ(rows, 10);
    }
    EXPECT_FALSE(same(p.run(1, 4), one));
    p.settings.qmc = false;
    const detail::Accum random = p.run(2, 3);
    EXPECT_FALSE(same(random, one));
    EXPECT_TRUE(same(p.run(5, 3), random));
}

TEST(CpuRenderer, StopsAndMasks)
{
    Pass p;
    const detail::Accum empty = [] {
        detail::Accum a;
        a.allocate(24, 10);
        return a;
    }();
    p.stop = true;
    int rows = -1;
    EXPECT_TRUE(same(p.run(3, 0, nullptr, &rows), empty));
    EXPECT_EQ(rows, 0);
    p.stop = false;
    const std::vector<std::uint8_t> none(240, 0);
    EXPECT_TRUE(same(p.run(3, 0, &none, &rows), empty));
    EXPECT_EQ(rows, 10);
    std::vector<std::uint8_t> one(240, 0);
    one[5 * 24 + 12] = 1;
    const detail::Accum single = p.run(2, 0, &one);
    for (std::size_t q = 0; q < 240; ++q)
        if (q != 5 * 24 + 12) {
            EXPECT_EQ(single.depth[q], 0.0F);
        }
    EXPECT_GT(single.depth[5 * 24 + 12], 0.0F);
}

TEST(CpuRenderer, RendersTheRoomToTheEnd)
{
    const std::unique_ptr<IPhotoRenderer> r = makeCpuRenderer({}, {});
    EXPECT_EQ(r->name(), "CPU: трассировка путей");
    PhotoSettings s;
    s.width = 48;
    s.height = 24;
    s.samples = 8;
    s.supersample = 1;
    s.threads = 3;
    PhotoCamera shot;
    shot.eye[1] = 1.0;
    shot.eye[2] = 1.0;
    shot.target[2] = -3.0;
    std::string error;
    ASSERT_TRUE(r->start(test::litCorner(), shot, s, error)) << error;
    r->wait();
    const PhotoStatus st = r->status();
    // The build has no denoising library: the own filter is the normal case, told in the user's words.
    EXPECT_EQ(st.text, "Готово · шумоподавление собственным фильтром программы");
    EXPECT_EQ(st.passes, 8);
    std::vector<float> plane;
    int w = 0, h = 0;
    ASSERT_TRUE(r->coverageBuffer(plane, w, h));
    EXPECT_EQ(w, 48);
    EXPECT_FLOAT_EQ(plane[static_cast<std::size_t>(20 * 48 + 24)], 1.0F);  // the floor below the centre
    ASSERT_TRUE(r->frameBuffer(plane, w, h));
    EXPECT_GT(plane[3 * (20 * 48 + 24)], 0.0F);
    PhotoImage image;
    ASSERT_TRUE(r->takePreview(image));
    EXPECT_EQ(image.rgba.size(), 48U * 24U * 4U);
}

// The sun comes in through the windows only: the floor just inside an open door is lit as with the
// door shut, in direct light and in light the path finds by bouncing (4 passes of 8 × 6 pixels).
TEST(CpuRenderer, TheFloorInsideAnOpenDoorIsLitAsWithTheDoorShut)
{
    double mean[2] = {};
    for (const bool open : {false, true}) {
        TraceScene scene;
        std::string warning;
        prepareTraceScene(test::sunRoomWithDoor(open), {}, {}, scene, warning);
        ASSERT_TRUE(scene.sunOn);
        mean[open] = meanOfFourSmallPasses(scene, test::floorBeforeTheDoor()) / 4;
    }
    EXPECT_GT(mean[0], 0.0);  // the window's light reaches the floor by bouncing
    EXPECT_LE(mean[1], mean[0] * 1.3) << mean[0];
}

// A real door of every kind opened wide into the room and out of it: the sun that came in through the
// window lights the doorway's floor, half-way through the wall, as it lights the floor in front of it,
// far above the floor beside the patch (4 passes of 8 × 6 pixels looking down at each point).
TEST(CpuRenderer, TheSunThroughTheWindowReachesTheDoorwaysFloorWhicheverWayTheDoorOpens)
{
    namespace room = ::fixtures::doorway_sun;
    using model::DoorType;
    for (const DoorType type : {DoorType::Swing, DoorType::Sliding, DoorType::Arch, DoorType::Folding})
        for (const bool out : {false, true}) {
            TraceScene scene;
            std::string warning;
            prepareTraceScene(room::scene(out, type), {}, {}, scene, warning);
            ASSERT_TRUE(scene.sunOn);
            ASSERT_EQ(scene.doorways.size(), 1U);
            const auto mean = [&scene](const float (&point)[3]) {
                return meanOfFourSmallPasses(scene, test::downAt(point));
            };
            const double doorway = mean(room::kDoorway), sunlit = mean(room::kSunlit), shaded = mean(room::kShaded);
            const std::string way = std::string(model::doorKindName(type)) + (out ? ", opening out" : ", opening in");
            EXPECT_GT(sunlit, 4.0 * shaded) << way << ": the window's patch " << sunlit << " against " << shaded;
            EXPECT_GT(doorway, 0.7 * sunlit) << way << ": the doorway " << doorway << " against " << sunlit;
        }
}

// The sun outside, beyond the door of a lone room: whichever way the door opens, the doorway is shut at
// its outer face, so neither its floor nor the floor in front of it is sunlit: what light reaches them
// has bounced off what the sun lights outside (lit directly, the doorway's floor is some fifty times
// brighter than the floor beside it).
TEST(CpuRenderer, TheSunBeyondALoneRoomsDoorLightsNeitherTheDoorwayNorTheRoom)
{
    namespace room = ::fixtures::doorway_sun;
    for (const bool out : {false, true}) {
        TraceScene scene;
        std::string warning;
        prepareTraceScene(room::scene(out, model::DoorType::Swing, true), {}, {}, scene, warning);
        ASSERT_TRUE(scene.sunOn);
        ASSERT_EQ(scene.doorways.size(), 1U);
        const auto mean = [&scene](const float (&point)[3]) { return meanOfFourSmallPasses(scene, test::downAt(point)); };
        const double doorway = mean(room::kDoorway), inside = mean(room::kSunlit), beside = mean(room::kShaded);
        const char* way = out ? "opening out" : "opening in";
        EXPECT_LE(doorway, 4.0 * beside + 1e-3) << way << ": the doorway " << doorway << " against " << beside;
        EXPECT_LE(inside, 4.0 * beside + 1e-3) << way << ": the floor inside " << inside << " against " << beside;
    }
}
