// The background 3D scene job: lazy builds on the 3D tab, requests during a build merged into one
// follow-up, the synchronous wait, the job's inputs, and builds that fail; and the 3D snapshots
// taken from the view it keeps current.

#include <atomic>
#include <future>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>

#include <gtest/gtest.h>

#include "scene/build/scene.h"
#include "ui/view3d/viewport.h"
#include "ui/window/scene3d_job.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/notice_bar.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// A 3D view that counts the scenes it gets and keeps the room name of the last project.
class FakeViewport : public desktop::IViewport {
public:
    QWidget* widget() override { return &widget_; }
    // The scene itself is thrown away, so `scenes` counts deliveries to the view, while the
    // fixture's `builds` counts attempts. The two differ when a build fails or its result is
    // dropped.
    void setScene(scene::Scene&&) override { ++scenes; }
    void resetView() override {}
    void setProject(const model::Project& project) override
    {
        // `at(0)` throws for a project without rooms, so a test must have a room in place before a
        // project can reach the view.
        roomName = project.rooms.at(0).name;
        roomNames.push_back(roomName);
    }
    void setSeamGrid(bool on) override { seamGrid = on; }
    void setViewPreset(int preset) override { lastPreset = preset; }
    int scenes = 0;
    bool seamGrid = false;
    // -1 is no preset the tests expect, so a command that never reached the view shows up as a
    // mismatch.
    int lastPreset = -1;
    std::string roomName;
    std::vector<std::string> roomNames;  ///< the first room's name of every project handed over

private:
    QWidget widget_;
};

// Puts a fake view and a fake builder into the real window, so the tests can hold a build, make it
// fail and count it without rendering anything.
class Scene3DTest : public WindowTest {
protected:
    FakeViewport& start()
    {
        MainWindow& w = make();
        auto fake = std::make_unique<FakeViewport>();
        // The raw pointer is taken before the move because the window owns the view afterwards. It
        // dangles once a test resets `window->viewport`.
        view = fake.get();
        w.viewport = std::move(fake);
        // Counting and reading the water option come before the gate, so a build that is still
        // blocked, or about to throw, is already in `builds`.
        w.buildScene3D = [this](const Scene3DJob& job) {
            ++builds;
            waterSeen = job.options.water;
            // A default-constructed shared_future is not valid, so tests without a gate never
            // block. Waiting does not consume the future: once the promise is set, later builds
            // pass straight through.
            if (gate.valid()) gate.wait();
            if (fail) throw std::runtime_error("no scene");
            return scene::Scene{};
        };
        // The room is opened last, so that whatever it requests already meets the fake view and
        // the fake builder.
        openRoom();
        return *view;
    }
    FakeViewport* view = nullptr;
    // Atomic, like the two flags below, because a background build touches them while the test's
    // own thread reads or sets them.
    std::atomic<int> builds{0};
    std::atomic<bool> waterSeen{false};
    std::atomic<bool> fail{false};
    // Assign it before start(): the builder reads this member without a lock.
    std::shared_future<void> gate;  ///< while valid and unset, builds block
};

TEST_F(Scene3DTest, EditsOnAnotherTabBuildNothingUntilThe3DTabShows)
{
    FakeViewport& v = start();
    edit("Кухня");
    edit("Санузел");
    window->waitScene3DJobs();
    EXPECT_EQ(builds, 0);
    // Tab 2 is the 3D tab. The two edits made before it shows cost one build, and that build
    // carries the later name.
    window->setTab(2);
    window->waitScene3DJobs();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(v.scenes, 1);
    EXPECT_EQ(v.roomName, "Санузел");
}

TEST_F(Scene3DTest, RequestsDuringABuildLeadToExactlyOneMoreBuild)
{
    // If a test leaves early, destroying the promise also makes the future ready, so a blocked
    // build is released rather than left hanging.
    std::promise<void> open;
    gate = open.get_future().share();
    FakeViewport& v = start();
    window->setTab(2);
    // The build begun by setTab is held at the gate, so all three edits arrive while it runs. They
    // collapse into one pending request: 1 running + 1 follow-up = 2 builds, the last showing
    // "Три".
    for (const char* name : {"Один", "Два", "Три"}) edit(name);
    EXPECT_TRUE(window->scene3DPending);
    open.set_value();
    window->waitScene3DJobs();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(v.scenes, 2);
    EXPECT_EQ(v.roomName, "Три");
    EXPECT_FALSE(window->scene3DRunning);
}

// A build still running when another project opens is of no use to it: its scene and its project
// never reach the view, which gets the open project's scene.
TEST_F(Scene3DTest, ASceneBuiltForTheProjectOpenBeforeIsDropped)
{
    std::promise<void> open;
    gate = open.get_future().share();
    FakeViewport& v = start();
    edit("Старая");
    window->setTab(2);
    // Without a build in flight here, the project switch below would prove nothing about dropping
    // stale results.
    ASSERT_TRUE(window->scene3DRunning);
    session.newProject("Другой", 2700);
    session.project.rooms.push_back(model::rectRoom("B", 3000, 2000, 2700));
    session.project.rooms.back().name = "Новая";
    window->workspace->reset();
    // With another tab in front, releasing the old build brings no follow-up; the new project's
    // build waits for the return to tab 2.
    window->setTab(0);
    open.set_value();
    window->waitScene3DJobs();
    window->setTab(2);
    window->waitScene3DJobs();
    // The whole list is compared because `roomName` alone would hide an old project that was shown
    // briefly and then overwritten.
    EXPECT_EQ(v.roomNames, std::vector<std::string>{"Новая"}) << "the project before reached the view";
    EXPECT_EQ(v.scenes, 1);
}

// Another project opened while the 3D tab stays in front: the stale build is dropped and the open
// project's scene follows by itself.
TEST_F(Scene3DTest, AStaleBuildOnThe3DTabIsFollowedByTheOpenProjectsBuild)
{
    std::promise<void> open;
    gate = open.get_future().share();
    FakeViewport& v = start();
    window->setTab(2);
    ASSERT_TRUE(window->scene3DRunning);
    session.newProject("Третий", 2700);
    session.project.rooms.push_back(model::rectRoom("B", 3000, 2000, 2700));
    session.project.rooms.back().name = "Третья";
    window->workspace->reset();
    ASSERT_EQ(window->currentTab(), 2);
    open.set_value();
    window->waitScene3DJobs();
    // Both builds ran to the end, but only the second was delivered, hence 2 builds and 1 scene.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(v.roomNames, std::vector<std::string>{"Третья"}) << "the project before reached the view";
    EXPECT_EQ(v.scenes, 1);
}

TEST_F(Scene3DTest, ASynchronousRefreshWaitsAndBuildsAgainOnlyWhenStale)
{
    std::promise<void> open;
    gate = open.get_future().share();
    FakeViewport& v = start();
    window->setTab(2);
    // The gate must open before the synchronous refresh. That call blocks this thread, so nobody
    // would be left to release the build it waits for.
    open.set_value();
    window->refresh3D(true);
    EXPECT_EQ(builds, 1) << "nothing changed after the background build had started";
    EXPECT_EQ(v.scenes, 1);
    // Setting the flag by hand marks the scene stale without an edit, which on this tab would
    // start a background build of its own.
    window->scene3DDirty = true;
    window->refresh3D(true);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(v.scenes, 2);
    EXPECT_FALSE(window->scene3DDirty);
}

TEST_F(Scene3DTest, EachJobReadsTheWaterSettingAnew)
{
    start();
    window->setTab(2);
    window->waitScene3DJobs();
    EXPECT_FALSE(waterSeen);
    QSettings().setValue(QStringLiteral("view3d/water"), true);
    // Writing the setting does not tell the window anything; the edit is what requests the next
    // job, which then reads the new value.
    edit();
    window->waitScene3DJobs();
    EXPECT_TRUE(waterSeen);
}

TEST_F(Scene3DTest, TheJobCopiesTheProjectAndSharesEveryRoomsSurfaces)
{
    start();
    const std::shared_ptr<const Scene3DJob> job = makeScene3DInput(session);
    // Renaming after the job was made shows that its project is a separate copy, so edits cannot
    // change a build's input midway.
    session.project.rooms.at(0).name = "later";
    EXPECT_NE(job->project->rooms.at(0).name, "later");
    EXPECT_TRUE(job->options.ceilings);
    EXPECT_DOUBLE_EQ(job->options.jointDepth, 1.0);
    EXPECT_DOUBLE_EQ(job->options.tileTilt, 0.06);
    EXPECT_EQ(job->options.contentFolders, session.contentRoots());
    EXPECT_EQ(job->options.modelCache, session.modelCache);
    // Fatal on mismatch, because the next line dereferences the first entry.
    ASSERT_EQ(job->options.surfaces.size(), 1u);
    EXPECT_EQ(job->options.surfaces.begin()->second, session.surfacesShared(session.project.rooms.at(0)));
    EXPECT_NE(job->catalog, nullptr);
}

TEST_F(Scene3DTest, AFailedBuildKeepsTheSceneShownAndLetsTheNextBuildStart)
{
    FakeViewport& v = start();
    fail = true;
    window->setTab(2);
    window->waitScene3DJobs();
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(window->scene3DRunning);
    // A failure leaves the scene marked stale but does not retry by itself: the count stays at 1
    // until something asks again.
    EXPECT_TRUE(window->scene3DDirty);
    EXPECT_EQ(v.scenes, 0);
    window->refresh3D(true);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(v.scenes, 0);
    EXPECT_TRUE(window->scene3DDirty);
    fail = false;
    edit();
    window->waitScene3DJobs();
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(v.scenes, 1);
}

TEST_F(Scene3DTest, ASnapshotFromThePlanShowsTheCurrentSceneAndSavesAPng)
{
    // Redirects the standard folders to test locations, so the proposed snapshot folder is not
    // made among the user's own pictures.
    QStandardPaths::setTestModeEnabled(true);
    FakeViewport& v = start();
    v.widget()->resize(320, 200);
    edit("Кухня");
    answer = file("shot.png");
    const int shown = window->currentTab();
    ASSERT_NE(shown, 2);
    window->shotAction->trigger();
    EXPECT_EQ(window->currentTab(), shown) << "the picture is rendered off screen; the plan stays in front";
    EXPECT_EQ(v.roomName, "Кухня");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Снимок экрана");
    EXPECT_TRUE(QDir(QFileInfo(asked[0].proposed).absolutePath()).exists());
    const QImage saved(answer);
    // The saved picture is in device pixels: at a ratio of 2, a 320 × 200 view gives 640 × 400.
    EXPECT_EQ(saved.size(), QSize(320, 200) * v.widget()->devicePixelRatio());
    EXPECT_EQ(window->statusLabel->fullText(), "Снимок 3D сохранён: " + QDir::toNativeSeparators(answer));
    // The external check runs only where the tool is installed; elsewhere the test relies on
    // QImage having read the file.
    if (!QStandardPaths::findExecutable(QStringLiteral("pngcheck")).isEmpty()) {
        EXPECT_EQ(QProcess::execute(QStringLiteral("pngcheck"), {QStringLiteral("-q"), answer}), 0);
    }

    answer = file("missing/folder/shot.png");
    window->shotAction->trigger();
    const QString failed = "Не удалось сохранить «" + answer + "»: Папка не найдена";
    EXPECT_EQ(window->statusLabel->fullText(), failed);
    EXPECT_EQ(window->fileNotice->text(), failed) << "the banner a failed save uses holds it";
    // An empty answer stands for a cancelled dialog, and the earlier failure text must survive it.
    answer.clear();
    window->shotAction->trigger();
    EXPECT_EQ(window->statusLabel->fullText(), failed) << "a cancelled dialog says nothing";
}

TEST_F(Scene3DTest, AClipboardSnapshotNamesItsSize)
{
    FakeViewport& v = start();
    v.widget()->resize(300, 180);
    window->shotClipboardAction->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(300, 180));
    EXPECT_EQ(window->statusLabel->fullText(), "Снимок 3D скопирован в буфер (300 × 180)");
}

TEST_F(Scene3DTest, WithoutAViewTheSnapshotOnlyWarns)
{
    start();
    window->viewport.reset();
    window->shotAction->trigger();
    EXPECT_EQ(window->statusLabel->fullText(), "Снимок не получился: 3D-вид недоступен");
    // The missing view is noticed before any file dialog opens, so the user is not asked for a
    // name in vain.
    EXPECT_TRUE(asked.empty());
}

TEST_F(Scene3DTest, ThePhotoEntryShowsTheCurrentSceneOnThe3DTab)
{
    FakeViewport& v = start();
    edit("Кухня");
    window->photoAction->trigger();
    EXPECT_EQ(window->currentTab(), 2);
    EXPECT_EQ(v.roomName, "Кухня");
    // There is no wait before these checks: the scene must be current by the time trigger()
    // returns.
    EXPECT_FALSE(window->scene3DRunning);
}

TEST_F(Scene3DTest, TheSeamGridKeyTogglesAndStoresOnThe3DTabAndPresetsReachTheView)
{
    FakeViewport& v = start();
    window->setTab(2);
    window->seamGridAction->trigger();
    EXPECT_TRUE(v.seamGrid);
    EXPECT_TRUE(QSettings().value("view3d/seamGrid").toBool());
    window->seamGridAction->trigger();
    EXPECT_FALSE(v.seamGrid);
    EXPECT_FALSE(QSettings().value("view3d/seamGrid").toBool());
    window->doorViewAction->trigger();
    EXPECT_EQ(v.lastPreset, 2);
    window->rightViewAction->trigger();
    EXPECT_EQ(v.lastPreset, 4);
}

TEST_F(Scene3DTest, WithoutAViewTheCameraActionsOnlyFlipTheWalkMark)
{
    start();
    window->viewport.reset();
    window->isoViewAction->trigger();
    window->walkAction->trigger();
    EXPECT_TRUE(window->walkAction->isChecked());
}

TEST_F(Scene3DTest, TheSnapshotNameDropsTheCharactersFilesCannotHold)
{
    QStandardPaths::setTestModeEnabled(true);
    start();
    session.project.name = "A/B: C?";
    const QString path = window->snapshotPath();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + "/QORVANE 3D/";
    ASSERT_TRUE(path.startsWith(folder)) << path.toStdString();
    const QString name = path.mid(folder.size());
    EXPECT_TRUE(name.startsWith("A_B_ C_ ")) << name.toStdString();
    EXPECT_TRUE(name.endsWith(".png"));
    // The time stamp varies, so only the length is compared: 7 for the cleaned name, 1 space, 19
    // for the stamp and 4 for ".png" make 31.
    EXPECT_EQ(name.size(), QString("A_B_ C_ 2026-01-01 10-00-00.png").size());
}

}  // namespace
}  // namespace qor::ui::testing
