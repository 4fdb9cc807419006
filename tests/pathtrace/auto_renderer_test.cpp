// The automatic renderer over fake backends: the panorama check, the QOR_PHOTO_RT switch, a ray
// start that fails (and the process then avoiding ray query), a ray render failing while running
// restarted on OpenGL by status and by wait, no fall-back after a stop but again after a new start.
// Every test runs in its own process, so the process-wide failure flag starts clear in each.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "pathtrace/backend_choice.h"
#include "scene/build/scene.h"

namespace qor::pathtrace {
namespace {

// Shared by a test, the factories and the fakes they make: flags go in, counts come out. It is
// held by reference, so each test declares it before the renderer, which is then destroyed first.
struct Log {
    int rayMade = 0;
    int glMade = 0;
    int glStarts = 0;
    int waits = 0;
    bool rayStartOk = true;
    bool rayFails = false;      ///< the ray render reports a failure
    // Makes the ray render's wait() raise rayFails, as if the failure came while the caller was
    // blocked.
    bool failDuringWait = false;
    int lastGlWidth = 0;
};

// One class stands in for both backends. The failure flags act only when ray is set, so the OpenGL
// fake always starts and never reports a failure.
class Fake final : public IPhotoRenderer {
public:
    Fake(Log& l, bool r) : log(l), ray(r) {}
    std::string name() const override { return ray ? "ray" : "gl"; }
    bool start(const scene::Scene&, const PhotoCamera&, const PhotoSettings& s, std::string& error) override
    {
        if (ray && !log.rayStartOk) {
            // Leaves a message behind, so a test can check that a successful fall-back does not
            // pass it on.
            error = "ray refused";
            return false;
        }
        if (!ray) {
            ++log.glStarts;
            log.lastGlWidth = s.width;
        }
        return true;
    }
    void cancel() override {}
    void wait() override
    {
        ++log.waits;
        if (ray && log.failDuringWait) log.rayFails = true;
    }
    PhotoStatus status() const override
    {
        PhotoStatus st;
        st.failed = ray && log.rayFails;
        // The status text names the backend that answered, which shows a switch made inside
        // status() itself.
        st.text = name();
        return st;
    }
    bool takePreview(PhotoImage&) override { return true; }
    bool frameBuffer(std::vector<float>&, int&, int&) override { return true; }

    Log& log;
    bool ray;
};

// The probe reports a device name and whether ray query is present. The factories count each
// backend they make, and they capture the log by reference because they run later, at a start or a
// fall-back.
std::unique_ptr<IPhotoRenderer> autoOver(Log& log, bool rayPresent = true)
{
    return detail::makeAutoRenderer(
        {}, {}, [rayPresent](std::string& name) { name = "Fake RT"; return rayPresent; },
        [&log](ImageDecoder, FileReader) { ++log.rayMade; return std::make_unique<Fake>(log, true); },
        [&log](ImageDecoder, FileReader) { ++log.glMade; return std::make_unique<Fake>(log, false); });
}

PhotoSettings shot(int w = 64, int h = 32)
{
    PhotoSettings s;
    s.width = w;
    s.height = h;
    return s;
}

TEST(AutoRenderer, PanoramaMustBeTwoToOneAndNothingIsMadeBefore)
{
    Log log;
    const auto r = autoOver(log);
    EXPECT_EQ(r->name(), "");
    EXPECT_FALSE(r->status().running);
    PhotoImage image;
    EXPECT_FALSE(r->takePreview(image));
    PhotoCamera pano;
    pano.isPanorama = true;
    std::string error;
    // One row too many is refused before either factory runs, so a bad size costs no backend and
    // the name stays empty.
    EXPECT_FALSE(r->start({}, pano, shot(4000, 2001), error));
    EXPECT_EQ(error, "Панорама — кадр ровно 2:1 по ширине и высоте");
    EXPECT_EQ(log.rayMade + log.glMade, 0);
    EXPECT_TRUE(r->start({}, pano, shot(4000, 2000), error)) << error;
    EXPECT_EQ(r->name(), "ray");
}

TEST(AutoRenderer, OnlyTheExactSwitchZeroTurnsRayQueryOff)
{
    // The value "0" comes last and the earlier ones must leave ray query on; a fresh log and
    // renderer in each round keep the rounds apart.
    for (const char* value : {"00", "false", "0"}) {
        setenv("QOR_PHOTO_RT", value, 1);
        Log log;
        const auto r = autoOver(log);
        std::string error;
        ASSERT_TRUE(r->start({}, {}, shot(), error));
        EXPECT_EQ(r->name(), std::string(value) == "0" ? "gl" : "ray") << value;
    }
    // The loop leaves the variable at "0", so it is removed before the checks of the other switch,
    // which accepts "1" but not "true".
    unsetenv("QOR_PHOTO_RT");
    setenv("QOR_PHOTO_RT_SOFTWARE", "1", 1);
    EXPECT_TRUE(softwareRayQuery());
    setenv("QOR_PHOTO_RT_SOFTWARE", "true", 1);
    EXPECT_FALSE(softwareRayQuery());
    unsetenv("QOR_PHOTO_RT_SOFTWARE");
}

TEST(AutoRenderer, AFailedRayStartGoesToOpenGlAndTheProcessAvoidsRayQuery)
{
    Log log;
    log.rayStartOk = false;
    std::string error;
    {
        // The inner scope destroys the first renderer, which shows that the avoidance belongs to
        // the process and not to the object.
        const auto r = autoOver(log);
        ASSERT_TRUE(r->start({}, {}, shot(), error));
        EXPECT_EQ(error, "");
        EXPECT_EQ(r->name(), "gl");
    }
    EXPECT_FALSE(rayQueryAllowed());
    // Ray would start now, but rayMade staying at 1 shows that the second renderer never even made
    // one.
    log.rayStartOk = true;
    const auto next = autoOver(log);
    ASSERT_TRUE(next->start({}, {}, shot(), error));
    EXPECT_EQ(next->name(), "gl");
    EXPECT_EQ(log.rayMade, 1);
}

TEST(AutoRenderer, ARayRenderFailingWhileRunningRestartsTheShotOnOpenGl)
{
    Log log;
    const auto r = autoOver(log);
    std::string error;
    ASSERT_TRUE(r->start({}, {}, shot(96, 48), error));
    EXPECT_EQ(r->status().text, "ray");
    log.rayFails = true;
    // The status call that sees the failure makes the switch: it starts OpenGL with the remembered
    // settings, width 96 included, and already answers for the new backend. The further call below
    // must not start it again.
    EXPECT_EQ(r->status().text, "gl");
    EXPECT_EQ(log.lastGlWidth, 96);
    EXPECT_FALSE(rayQueryAllowed());
    EXPECT_EQ(r->status().text, "gl");
    EXPECT_EQ(log.glStarts, 1);
}

TEST(AutoRenderer, WaitAlsoWaitsForTheRestartOfARayRenderThatFailsMeanwhile)
{
    Log log;
    const auto r = autoOver(log);
    std::string error;
    ASSERT_TRUE(r->start({}, {}, shot(), error));
    log.failDuringWait = true;
    r->wait();
    EXPECT_EQ(log.glStarts, 1);
    // One wait on the ray render, which fails meanwhile, and one on its OpenGL replacement;
    // otherwise wait() would return with the restart still going.
    EXPECT_EQ(log.waits, 2);
    EXPECT_EQ(r->name(), "gl");
}

TEST(AutoRenderer, NoFallBackAfterAStopButAgainAfterTheNextStart)
{
    Log log;
    const auto r = autoOver(log);
    std::string error;
    ASSERT_TRUE(r->start({}, {}, shot(), error));
    // After a stop, a failure is just reported: restarting would revive a render the user has
    // ended. The next start allows the fall-back again.
    r->cancel();
    log.rayFails = true;
    EXPECT_TRUE(r->status().failed);
    EXPECT_EQ(log.glMade, 0);
    // Started again, the same renderer falls back from a failing ray render once more.
    log.rayFails = false;
    ASSERT_TRUE(r->start({}, {}, shot(), error));
    log.rayFails = true;
    EXPECT_EQ(r->status().text, "gl");
    EXPECT_EQ(log.glMade, 1);
}

TEST(AutoRenderer, BackendNumbers)
{
    EXPECT_EQ(makePhotoRenderer({}, {}, 1)->name(), "GPU: трассировка путей");
    EXPECT_EQ(makePhotoRenderer({}, {}, 2)->name(), "GPU: трассировка путей");
    // Other numbers, negative ones included, give a renderer with an empty name, like the
    // automatic one before its first start.
    for (int backend : {0, 3, -1}) EXPECT_EQ(makePhotoRenderer({}, {}, backend)->name(), "") << backend;
}

}  // namespace
}  // namespace qor::pathtrace
