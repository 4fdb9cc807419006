/*
 * Checks a process-wide provider of asset outlines and the functions that place those outlines in
 * a plan or an elevation. A fake source hands out jobs that can be held at a gate, so a test can
 * look at the provider while work is running or queued. With a notify callback the jobs run on a
 * worker and a first request returns null; without one they run on the calling thread and the
 * request returns the outline itself. The placement tests use the second way and compare exact
 * coordinates.
 */
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/object.h"
#include "room/asset_outline.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;
using OutlinePtr = std::shared_ptr<const AssetOutline>;
using Lines = std::vector<std::vector<Vec2>>;

namespace {

// Only a guard against a hang: every wait below ends as soon as its condition holds.
constexpr auto kGuard = std::chrono::seconds(30);

// A fake model reader standing in for the scene side. It counts source calls, records the jobs it
// ran, can hold every job at a gate until the test opens it, and draws outlines `width` mm wide, so
// that outlines of two readers can be told apart.
struct FakeModels {
    // Guards the fields below while a source is installed, because jobs run on other threads. It
    // is not recursive: code that holds it must not call this struct's methods.
    std::mutex mutex;
    std::condition_variable changed;
    double width = 600.0;
    bool gateOpen = true;
    int sourceCalls = 0;
    int jobsStarted = 0;
    int notifications = 0;
    std::vector<std::string> ran;         // asset id, "@" and the whole view angle, in run order
    std::set<std::thread::id> jobThreads;
    std::set<std::thread::id> notifyThreads;
    std::set<std::string> withoutOutline;  // their source gives an empty job
    std::set<std::string> failing;         // their job returns null

    int calls()
    {
        std::lock_guard lock(mutex);
        return sourceCalls;
    }
    std::vector<std::string> runs()
    {
        std::lock_guard lock(mutex);
        return ran;
    }
    // Held jobs and waitJobsStarted share one condition variable, so notify_all is needed:
    // notify_one could wake a waiter whose condition still fails.
    void setGate(bool open)
    {
        std::lock_guard lock(mutex);
        gateOpen = open;
        changed.notify_all();
    }
    // The count is a total since the fake was made. A test that has already run one job waits for
    // 2 to see the next one start. Returns false when the guard time runs out.
    bool waitJobsStarted(int count)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kGuard, [&] { return jobsStarted >= count; });
    }
};

// With y pointing up the points run clockwise from the upper left corner. Placed shapes are
// expected counter-clockwise, so the tests can see whether the order was reversed.
Polygon clockwiseRect(double x0, double y0, double x1, double y1) { return {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}; }

// The plain outline has all six lists; a view-angle outline only the front ones, placed at x = angle.
AssetOutline fakeOutline(double width, std::optional<double> angle)
{
    AssetOutline o;
    if (angle) {
        // The angle becomes the x coordinate, so the placed points show which view was asked for.
        o.frontShapes = {clockwiseRect(*angle, 0, *angle + 100, 800)};
        o.frontLines = {{{*angle, 0}, {*angle, 800}}};
        return o;
    }
    o.planShapes = {clockwiseRect(-width / 2, -500, width / 2, 0)};
    o.planLines = {{{-width / 2, -250}, {width / 2, -250}}};
    o.frontShapes = {clockwiseRect(-width / 2, 0, width / 2, 800)};
    o.frontLines = {{{-width / 2, 400}, {width / 2, 400}}};
    o.sideShapes = {clockwiseRect(-500, 0, 0, 800)};
    o.sideLines = {{{-500, 400}, {0, 400}}};
    return o;
}

// The source and its jobs share ownership of the fake, so it stays alive while the provider still
// holds one of them.
OutlineSource fakeSource(const std::shared_ptr<FakeModels>& models)
{
    return [models](const Asset& asset, std::optional<double> angle) -> OutlineJob {
        std::lock_guard lock(models->mutex);
        ++models->sourceCalls;
        if (models->withoutOutline.contains(asset.id)) return {};
        const std::string label = angle ? asset.id + "@" + std::to_string(std::lround(*angle)) : asset.id;
        const bool fails = models->failing.contains(asset.id);
        return [models, label, fails, angle, width = models->width]() -> OutlinePtr {
            std::unique_lock jobLock(models->mutex);
            ++models->jobsStarted;
            models->jobThreads.insert(std::this_thread::get_id());
            models->changed.notify_all();
            // Waiting releases the mutex, so the test can still read the counters and open the
            // gate. After the guard time the job goes on even if the gate is closed.
            models->changed.wait_for(jobLock, kGuard, [&] { return models->gateOpen; });
            models->ran.push_back(label);
            return fails ? nullptr : std::make_shared<const AssetOutline>(fakeOutline(width, angle));
        };
    };
}

std::function<void()> fakeNotify(const std::shared_ptr<FakeModels>& models)
{
    return [models] {
        std::lock_guard lock(models->mutex);
        ++models->notifications;
        models->notifyThreads.insert(std::this_thread::get_id());
    };
}

// The size matches the default fake outline, 600 wide, 500 deep and 800 high, so an object without
// its own size is drawn at scale 1.
Asset modelAsset(const std::string& id)
{
    Asset a;
    a.id = id;
    a.model = "models/" + id + ".glb";
    a.size = {600, 500, 800};
    return a;
}

// Asks for fresh assets until one is refused without asking the source: the provider is stopping.
bool waitUntilStopping(FakeModels& models)
{
    const auto deadline = std::chrono::steady_clock::now() + kGuard;
    for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
        // A new id for each probe means that neither the cache nor a job in flight can answer
        // without a source call. The comparison holds only while no other thread calls this
        // source. Probes accepted before the stop are queued, so the worker must be held at the
        // gate, or they would appear among the jobs run.
        const int before = models.calls();
        assetOutline(modelAsset("probe-" + std::to_string(i)));
        if (models.calls() == before) return true;
        std::this_thread::yield();
    }
    return false;
}

// The start point and the direction count too, not only the shape. A size mismatch leaves this
// helper before an index can run out of range, but the calling test continues.
void expectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << "point " << i;
    }
}

// Each test starts and ends with no source, no worker and an empty cache.
class AssetOutlineProvider : public testing::Test {
protected:
    void SetUp() override { setOutlineSource({}, {}); }
    void TearDown() override
    {
        // Comes first because replacing the source waits for the running job, which would
        // otherwise stay at a closed gate until the guard time ends.
        models->setGate(true);
        setOutlineSource({}, {});
    }
    void installWithWorker() { setOutlineSource(fakeSource(models), fakeNotify(models)); }

    std::shared_ptr<FakeModels> models = std::make_shared<FakeModels>();
};

}  // namespace

TEST(AssetOutlineKey, JoinsIdModelSizeScaleAndFit)
{
    Asset a = modelAsset("wc-1");
    a.size = {360.5, 600, 400};
    a.modelScale = 0.001;
    EXPECT_EQ(outlineCacheKey(a), "wc-1|models/wc-1.glb|360.500000|600.000000|400.000000|0.001000|-");
    a.modelFit = true;
    EXPECT_EQ(outlineCacheKey(a), "wc-1|models/wc-1.glb|360.500000|600.000000|400.000000|0.001000|f");
}

// The suffix is the angle in tenths of a degree, rounded: 12.34 and 12.26 give 123.4 and 122.6,
// both 123. A full turn is not wrapped, so 359.96 gives 3600 and not 0. Angle 0 still differs from
// having no angle.
TEST(AssetOutlineKey, ViewAnglesShareAnEntryWithinATenthOfADegree)
{
    const Asset a = modelAsset("lamp");
    const std::string plain = outlineCacheKey(a);
    EXPECT_EQ(outlineCacheKey(a, 12.34), plain + "@123");
    EXPECT_EQ(outlineCacheKey(a, 12.26), plain + "@123");
    EXPECT_EQ(outlineCacheKey(a, 0.0), plain + "@0");
    EXPECT_EQ(outlineCacheKey(a, 359.96), plain + "@3600");
}

TEST_F(AssetOutlineProvider, FirstRequestQueuesOneJobAndALaterRequestGetsItsOutline)
{
    installWithWorker();
    const Asset a = modelAsset("wc");
    // A closed gate keeps the job unfinished between the two requests, so the second one is
    // certain to meet it in flight.
    models->setGate(false);
    const std::uint64_t epoch = outlineProviderEpoch();
    EXPECT_EQ(assetOutline(a), nullptr);
    ASSERT_TRUE(models->waitJobsStarted(1));
    EXPECT_EQ(assetOutline(a), nullptr);
    EXPECT_EQ(models->calls(), 1);
    models->setGate(true);
    waitOutlinesIdle();

    const OutlinePtr outline = assetOutline(a);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->planShapes.size(), 1u);
    EXPECT_EQ(assetOutline(a), outline);
    EXPECT_EQ(outlineProviderEpoch(), epoch + 1);
    EXPECT_EQ(models->calls(), 1);
    // Locked only after the last calls(), which takes the same mutex and would block forever under
    // this guard.
    std::lock_guard lock(models->mutex);
    EXPECT_EQ(models->notifications, 1);
    EXPECT_EQ(models->notifyThreads, models->jobThreads);
    EXPECT_FALSE(models->jobThreads.contains(std::this_thread::get_id()));
}

TEST_F(AssetOutlineProvider, AssetWithoutModelIsNeitherLoadedNorCached)
{
    installWithWorker();
    Asset a = modelAsset("box");
    a.model.clear();
    const std::uint64_t epoch = outlineProviderEpoch();
    EXPECT_EQ(assetOutline(a), nullptr);
    waitOutlinesIdle();
    EXPECT_EQ(models->calls(), 0);
    EXPECT_EQ(outlineProviderEpoch(), epoch);
    EXPECT_TRUE(objectOutline(Object{}, a).empty());
}

TEST_F(AssetOutlineProvider, MissesStayCachedUntilDropped)
{
    models->withoutOutline = {"rug"};
    models->failing = {"broken"};
    installWithWorker();
    const Asset rug = modelAsset("rug");
    const Asset broken = modelAsset("broken");

    // An empty job is a miss at once; a job returning null becomes one when the worker stores it.
    std::uint64_t epoch = outlineProviderEpoch();
    EXPECT_EQ(assetOutline(rug), nullptr);
    EXPECT_EQ(assetOutline(broken), nullptr);
    waitOutlinesIdle();
    // Only the broken asset moves the epoch, when the worker stores its null. The rug's miss was
    // already settled inside the request.
    EXPECT_EQ(outlineProviderEpoch(), epoch + 1);
    EXPECT_EQ(assetOutline(rug), nullptr);
    EXPECT_EQ(assetOutline(broken), nullptr);
    EXPECT_EQ(models->calls(), 2);

    epoch = outlineProviderEpoch();
    dropMissingOutlines();
    EXPECT_EQ(outlineProviderEpoch(), epoch + 1);
    dropMissingOutlines();  // nothing left to drop: the epoch stays
    EXPECT_EQ(outlineProviderEpoch(), epoch + 1);
    EXPECT_EQ(assetOutline(rug), nullptr);  // asked again, and a miss again
    EXPECT_EQ(models->calls(), 3);
    EXPECT_EQ(assetOutline(rug), nullptr);
    EXPECT_EQ(models->calls(), 3);
}

TEST_F(AssetOutlineProvider, NewerViewRequestDisplacesTheOldestQueuedViewOfTheAsset)
{
    installWithWorker();
    models->setGate(false);
    // Occupies the worker at the gate, so that everything requested after it stays in the queue.
    EXPECT_EQ(assetOutline(modelAsset("blocker")), nullptr);
    ASSERT_TRUE(models->waitJobsStarted(1));

    const Asset lamp = modelAsset("lamp");
    // At most eight views of one asset stay queued. The ninth request, 90°, therefore pushes out
    // the oldest, 10°, whose job never runs.
    for (int angle = 10; angle <= 90; angle += 10) EXPECT_EQ(assetOutline(lamp, angle), nullptr);
    EXPECT_EQ(assetOutline(modelAsset("basin")), nullptr);  // other assets do not count
    EXPECT_EQ(models->calls(), 11);
    EXPECT_EQ(assetOutline(lamp, 50.0), nullptr);  // still queued: not asked again
    EXPECT_EQ(models->calls(), 11);
    EXPECT_EQ(assetOutline(lamp, 10.0), nullptr);  // displaced: queued again, displacing 20°
    EXPECT_EQ(models->calls(), 12);

    models->setGate(true);
    waitOutlinesIdle();
    // The rest runs in queue order. The 10° view comes after the basin because its second request
    // put it at the end.
    const std::vector<std::string> expected = {"blocker", "lamp@30", "lamp@40", "lamp@50", "lamp@60", "lamp@70",
                                               "lamp@80", "lamp@90", "basin",   "lamp@10"};
    EXPECT_EQ(models->runs(), expected);
    EXPECT_EQ(assetOutline(lamp, 20.0), nullptr);  // no longer in flight: queued once more
    EXPECT_EQ(models->calls(), 13);
}

TEST_F(AssetOutlineProvider, WithoutNotifyLoadsOnTheCallingThread)
{
    setOutlineSource(fakeSource(models), {});
    const std::uint64_t epoch = outlineProviderEpoch();
    const OutlinePtr outline = assetOutline(modelAsset("bath"));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(assetOutline(modelAsset("bath")), outline);
    waitOutlinesIdle();
    EXPECT_EQ(outlineProviderEpoch(), epoch);
    EXPECT_EQ(models->calls(), 1);
    std::lock_guard lock(models->mutex);
    EXPECT_EQ(models->jobThreads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(AssetOutlineProvider, ConcurrentRequestsLoadEachAssetOnce)
{
    installWithWorker();
    constexpr int kThreads = 6;
    constexpr int kAssets = 12;
    const std::uint64_t epoch = outlineProviderEpoch();
    // Sized before the threads start. Each thread writes only to its own row, so no lock is
    // needed, and join makes the results visible here.
    std::vector<std::vector<OutlinePtr>> got(kThreads, std::vector<OutlinePtr>(kAssets));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &got] {
            // Each thread starts at another asset, so that requests for one asset meet.
            for (int i = 0; i < kAssets; ++i) {
                const int k = (i + t) % kAssets;
                const Asset a = modelAsset("a" + std::to_string(k));
                OutlinePtr outline = assetOutline(a);
                // Null means that this thread or another one has the load under way. After the
                // wait the repeated request finds it in the cache.
                if (!outline) {
                    waitOutlinesIdle();
                    outline = assetOutline(a);
                }
                got[t][k] = outline;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (int k = 0; k < kAssets; ++k) {
        ASSERT_NE(got[0][k], nullptr) << "asset " << k;
        for (int t = 1; t < kThreads; ++t) EXPECT_EQ(got[t][k], got[0][k]) << "thread " << t << " asset " << k;
    }
    EXPECT_EQ(models->calls(), kAssets);
    EXPECT_EQ(models->runs().size(), std::size_t{kAssets});
    EXPECT_EQ(outlineProviderEpoch(), epoch + kAssets);
}

TEST_F(AssetOutlineProvider, ConcurrentSynchronousLoadsShareTheFirstStoredOutline)
{
    setOutlineSource(fakeSource(models), {});
    models->setGate(false);
    // Synchronous requests for one asset do not wait for each other: each of the four threads
    // starts its own job, and all are held at the gate before one can store a result. The first
    // outline stored wins and the other threads return it in place of their own, so the pointers
    // are equal.
    constexpr int kThreads = 4;
    std::vector<OutlinePtr> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &got] { got[t] = assetOutline(modelAsset("shower")); });
    // Asserted only after the joins: a failing ASSERT here would return and destroy joinable
    // threads, which ends the process through std::terminate.
    const bool allStarted = models->waitJobsStarted(kThreads);
    models->setGate(true);
    for (std::thread& thread : threads) thread.join();

    ASSERT_TRUE(allStarted);
    ASSERT_NE(got[0], nullptr);
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(got[t], got[0]);
    EXPECT_EQ(assetOutline(modelAsset("shower")), got[0]);
}

TEST_F(AssetOutlineProvider, StopKeepsTheCacheAndForgetsQueuedWork)
{
    installWithWorker();
    const Asset done = modelAsset("done");
    assetOutline(done);
    waitOutlinesIdle();
    const OutlinePtr cached = assetOutline(done);
    ASSERT_NE(cached, nullptr);

    models->setGate(false);
    assetOutline(modelAsset("running"));
    ASSERT_TRUE(models->waitJobsStarted(2));
    assetOutline(modelAsset("queued"));
    // The stop waits for the job held at the gate, so it needs its own thread while this one goes
    // on to open the gate.
    std::thread stopper([] { stopOutlineProvider(); });
    // The gate may open only once the stop has begun. Otherwise the worker could finish the
    // running job and go on to the queued one.
    const bool stopping = waitUntilStopping(*models);
    models->setGate(true);
    stopper.join();

    ASSERT_TRUE(stopping);
    EXPECT_EQ(models->runs(), (std::vector<std::string>{"done", "running"}));
    EXPECT_EQ(assetOutline(done), cached);
    EXPECT_NE(assetOutline(modelAsset("running")), nullptr);
    waitOutlinesIdle();
    // The source is still installed but no worker runs: a request loads on the calling thread.
    EXPECT_NE(assetOutline(modelAsset("queued")), nullptr);
    std::lock_guard lock(models->mutex);
    EXPECT_TRUE(models->jobThreads.contains(std::this_thread::get_id()));
}

TEST_F(AssetOutlineProvider, NewSourceDiscardsTheWorkOfTheOldOne)
{
    installWithWorker();
    models->setGate(false);
    const Asset a = modelAsset("a");
    assetOutline(a);
    ASSERT_TRUE(models->waitJobsStarted(1));
    assetOutline(modelAsset("b"));

    // Its outlines are 800 wide instead of 600, so the right edge of the plan shape tells the
    // readers apart: 400 for this one, 300 for the old one.
    auto wider = std::make_shared<FakeModels>();
    wider->width = 800.0;
    std::thread installer([&wider] { setOutlineSource(fakeSource(wider), fakeNotify(wider)); });
    const bool stopping = waitUntilStopping(*models);
    models->setGate(true);
    installer.join();
    ASSERT_TRUE(stopping);
    EXPECT_EQ(models->runs(), std::vector<std::string>{"a"});

    // The old reader's outline of "a" was stored before the cache was cleared: it must not be served.
    EXPECT_EQ(assetOutline(a), nullptr);
    waitOutlinesIdle();
    const OutlinePtr outline = assetOutline(a);
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->planShapes.size(), 1u);
    EXPECT_NEAR(qor::geom::bounds(outline->planShapes[0]).maxX, 400.0, 1e-9);
    EXPECT_EQ(models->runs(), std::vector<std::string>{"a"});
}

TEST_F(AssetOutlineProvider, ClearingTheSourceEndsTheWorkerAndEmptiesTheCache)
{
    installWithWorker();
    const Asset a = modelAsset("a");
    assetOutline(a);
    waitOutlinesIdle();
    // Shows that the outline is cached, so the null after clearing the source means that the cache
    // was emptied.
    ASSERT_NE(assetOutline(a), nullptr);

    const std::uint64_t epoch = outlineProviderEpoch();
    setOutlineSource({}, {});
    EXPECT_EQ(outlineProviderEpoch(), epoch + 1);
    waitOutlinesIdle();
    EXPECT_EQ(assetOutline(a), nullptr);
    EXPECT_EQ(models->calls(), 1);
    std::lock_guard lock(models->mutex);
    EXPECT_EQ(models->jobThreads.size(), 1u);
}

TEST_F(AssetOutlineProvider, ProcessExitEndsAnIdleWorker)
{
    // In this style the child process starts the test binary anew, instead of continuing from a
    // fork that lacks the parent's other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit destroys static objects but not the fixture, so TearDown does not end the worker
    // in the child. The exit has to do so by itself: a hang or an abort would not give code 0. A
    // second request that still returns null gives code 1.
    EXPECT_EXIT(
        {
            installWithWorker();
            assetOutline(modelAsset("a"));
            waitOutlinesIdle();
            std::exit(assetOutline(modelAsset("a")) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

namespace {

// Loads synchronously, so that every outline is known on the first request.
class AssetOutlineInRoom : public AssetOutlineProvider {
protected:
    void SetUp() override { setOutlineSource(fakeSource(models), {}); }

    Object placed(Vec2 at, double z, double rot)
    {
        Object o;
        o.id = "o1";
        o.asset = asset.id;
        o.pos = {at.x, at.y, z};
        o.rot = rot;
        return o;
    }

    Asset asset = modelAsset("vanity");
};

}  // namespace

TEST_F(AssetOutlineInRoom, PlanShapesAreScaledTurnedMovedAndCounterClockwise)
{
    Object o = placed({1000, 2000}, 0, 90);
    o.size = {1200, 0, 0};
    const std::vector<Polygon> shapes = objectOutline(o, asset);
    ASSERT_EQ(shapes.size(), 1u);
    // The corner (300, -500) is widened to (600, -500), turned to (500, 600) and moved to (1500,
    // 2600). It is third in the clockwise source and second here, because the order was reversed.
    expectPoints(shapes[0], {{1500, 1400}, {1500, 2600}, {1000, 2600}, {1000, 1400}});

    o = placed({0, 0}, 0, 0);
    o.mirrored = true;
    const std::vector<Polygon> mirrored = objectOutline(o, asset);
    ASSERT_EQ(mirrored.size(), 1u);
    // Negating x already makes the clockwise points counter-clockwise, so their order stays:
    // (-300, 0) is first and becomes (300, 0).
    expectPoints(mirrored[0], {{300, 0}, {-300, 0}, {-300, -500}, {300, -500}});
}

TEST_F(AssetOutlineInRoom, PlanLinesKeepTheirDirection)
{
    const Lines lines = objectPlanLines(placed({100, 100}, 0, 180), asset);
    ASSERT_EQ(lines.size(), 1u);
    // The half turn takes (-300, -250) to (300, 250) and the move adds 100 to both. An open line
    // has no orientation to correct, so its first point stays first.
    expectPoints(lines[0], {{400, 350}, {-200, 350}});
}

TEST_F(AssetOutlineInRoom, NoOutlineGivesNothing)
{
    Asset bare = asset;
    bare.model.clear();
    const Object o = placed({0, 0}, 0, 0);
    EXPECT_TRUE(objectOutline(o, bare).empty());
    EXPECT_TRUE(objectPlanLines(o, bare).empty());
    EXPECT_TRUE(objectElevationOutline(o, bare, {0, 0}, {1, 0}).empty());
    EXPECT_TRUE(objectElevationLines(o, asset, {0, 0}, {0, 0}).empty());  // no view direction
}

TEST_F(AssetOutlineInRoom, ObjectAlongTheViewUsesThePlainFrontLists)
{
    Object o = placed({1000, 300}, 200, 0);
    o.size = {0, 0, 1600};
    const std::vector<Polygon> shapes = objectElevationOutline(o, asset, {0, 0}, {1, 0});
    ASSERT_EQ(shapes.size(), 1u);
    // The height doubles from 800 to 1600 and starts at the object's z, which gives 200 to 1800.
    // Along the view the object covers 1000 ± 300.
    expectPoints(shapes[0], {{700, 200}, {1300, 200}, {1300, 1800}, {700, 1800}});
    const Lines lines = objectElevationLines(o, asset, {0, 0}, {1, 0});
    ASSERT_EQ(lines.size(), 1u);
    expectPoints(lines[0], {{700, 1000}, {1300, 1000}});
    EXPECT_EQ(models->runs(), std::vector<std::string>{"vanity"});
}

TEST_F(AssetOutlineInRoom, ObjectAcrossTheViewUsesThePlainSideListsWithDepthMirrored)
{
    const Object o = placed({1000, 300}, 200, 0);
    const Lines lines = objectElevationLines(o, asset, {0, 1000}, {0, -1});
    ASSERT_EQ(lines.size(), 1u);
    // The view starts at y = 1000 and runs toward -y, so the object's y of 300 lies at 700. A
    // depth of -500 means y = -200 and lands at 1200, so depth is subtracted from 700. The height
    // is 400 + 200.
    expectPoints(lines[0], {{1200, 600}, {700, 600}});
    const std::vector<Polygon> shapes = objectElevationOutline(o, asset, {0, 1000}, {0, -1});
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_GT(qor::geom::signedArea(shapes[0]), 0.0);
    EXPECT_EQ(models->runs(), std::vector<std::string>{"vanity"});
}

TEST_F(AssetOutlineInRoom, TurnedObjectUsesTheViewAngleAndAMirroredOneTheOppositeView)
{
    Object o = placed({0, 0}, 0, 30);
    // The view angle is the view direction less the object's turn: 0 - 30, brought into the full
    // circle as 330.
    const Lines lines = objectElevationLines(o, asset, {0, 0}, {1, 0});
    ASSERT_EQ(lines.size(), 1u);
    expectPoints(lines[0], {{330, 0}, {330, 800}});

    o.mirrored = true;
    const Lines mirrored = objectElevationLines(o, asset, {0, 0}, {1, 0});
    ASSERT_EQ(mirrored.size(), 1u);
    // For a mirrored object the unmirrored model is read at the opposite angle, 30 instead of 330,
    // and the x of the result is negated.
    expectPoints(mirrored[0], {{-30, 0}, {-30, 800}});
    EXPECT_EQ(models->runs(), (std::vector<std::string>{"vanity@330", "vanity@30"}));
}
