// The photo render run over scripted renderers: the graphics card and the move to the processor,
// the poll's picture, progress and texts, stopping and closing, the start and end of a run told by the
// window; and one real processor run.

#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>

#include "ui/event_wait.h"
#include "ui/photo/photo_fixture.h"
#include "ui/photo/photo_quality_panel.h"
#include "pathtrace/cpu_renderer.h"
#include "ui/photo/photo_view.h"

namespace qor::ui::testing {
namespace {

using PhotoRun = PhotoTest;

// Follows each window control to the field it sets in the renderer. The fixture's factories hand
// out fakes and keep them in cpuFakes and gpuFakes, so what the window passed on can be read
// afterwards.
TEST_F(PhotoRun, StartsOnTheProcessorWithTheWindowsValues)
{
    // Stored before the window is made, so the window can pick it up on opening.
    QSettings().setValue("photo/lut", "/looks/a.cube");
    PhotoWindow& w = make();
    w.exposure->setValue(-1.0);
    w.adaptive->setChecked(false);
    w.haze->setChecked(true);
    // Looked up by the stored number rather than by position, so reordering the list does not
    // break the test.
    w.fNumber->setCurrentIndex(w.fNumber->findData(4.0));
    w.focusDistance = 1.7;
    w.shoot();
    ASSERT_EQ(cpuFakes.size(), 1U);
    EXPECT_TRUE(gpuFakes.empty());
    const FakeRenderer& r = *lastCpu();
    // 1920 and 512 are the processor's Standard row; the panel's choice reaches the renderer
    // through applyTo.
    EXPECT_EQ(r.settings.width, 1920);
    EXPECT_EQ(r.settings.samples, 512);
    EXPECT_DOUBLE_EQ(r.settings.exposureComp, -1.0);
    // Switching adaptive sampling off is expressed as a threshold of zero, and haze as a strength
    // of 1.0.
    EXPECT_EQ(r.settings.adaptiveThreshold, 0.0F);
    EXPECT_EQ(r.settings.haze, 1.0);
    EXPECT_EQ(r.settings.lutPath, "/looks/a.cube");
    // The room goes along as four corners of two numbers each, and its height in metres.
    ASSERT_EQ(r.settings.roomContour.size(), 8U);
    EXPECT_DOUBLE_EQ(r.settings.roomHeight, 2.7);
    EXPECT_EQ(r.camera.fNumber, 4.0);
    EXPECT_EQ(r.camera.focusDistance, 1.7);
    EXPECT_EQ(r.camera.eye[2], -0.4);
    EXPECT_EQ(w.hint->text(), "Камера — как во вкладке 3D · 1920 × 1080 · процессор");
    EXPECT_EQ(w.status->text(), "Подготовка сцены…");
    EXPECT_FALSE(w.shootButton->isEnabled());
    EXPECT_TRUE(w.stopButton->isEnabled());
    // Starting leaves the timer running, but most tests call pollRender() themselves, so the
    // result does not depend on timing.
    EXPECT_TRUE(w.pollTimer.isActive());
    EXPECT_EQ(w.pollTimer.interval(), 400);
}

TEST_F(PhotoRun, AGraphicsCardRefusalMovesToTheProcessorAndTellsThePanel)
{
    setGpuProbe({true, QStringLiteral("Radeon RX 7900/PCIe · OpenGL 4.6"), {}});
    // Runs on the fake renderer before it is started, so the refusal is in place when shoot()
    // calls it.
    prepareGpu = [](FakeRenderer& r) {
        r.startOk = false;
        r.startError = "нет памяти";
    };
    PhotoWindow& w = make();
    w.shoot();
    // One attempt on the card, then one on the processor, both within the same shoot().
    ASSERT_EQ(gpuFakes.size(), 1U);
    ASSERT_EQ(cpuFakes.size(), 1U);
    // A refused start is reported to the panel, which then stops offering the card.
    EXPECT_FALSE(w.quality->canUseGpu());
    EXPECT_EQ(w.status->text(), "Видеокарта не запустила кадр, считаю на процессоре: нет памяти");
    lastCpu()->st.text = "Трассировка";
    w.pollRender();
    // The refusal stays as the first line and the running state goes below it; otherwise the first
    // poll would wipe the explanation.
    EXPECT_TRUE(w.status->text().startsWith("Видеокарта не запустила кадр, считаю на процессоре: нет памяти\nТрассировка"));
}

TEST_F(PhotoRun, AGraphicsCardDyingBeforeItsFirstSampleRestartsOnTheProcessor)
{
    setGpuProbe({true, QStringLiteral("Radeon RX 7900/PCIe · OpenGL 4.6"), {}});
    PhotoWindow& w = make();
    w.shoot();
    ASSERT_EQ(gpuFakes.size(), 1U);
    EXPECT_EQ(w.hint->text(), "Камера — как во вкладке 3D · 1920 × 1080 · видеокарта Radeon RX 7900");
    FakeRenderer* gpu = lastGpu();
    // The start succeeded, so the failure is seen only by a poll. No passes are counted yet, so
    // nothing is lost by starting over.
    gpu->st.finished = gpu->st.failed = true;
    gpu->st.running = false;
    gpu->st.text = "потеряно устройство";
    w.pollRender();
    ASSERT_EQ(cpuFakes.size(), 1U);
    EXPECT_TRUE(w.quality->canUseGpu());  // the panel is not told
    EXPECT_TRUE(w.gpuFailure.isEmpty());
    EXPECT_EQ(w.status->text(), "Видеокарта не запустила кадр, считаю на процессоре: потеряно устройство");
    // The replacement run gets the photo's settings as well, not just an empty start.
    EXPECT_EQ(lastCpu()->settings.width, 1920);
    // The next shot tries the graphics card again.
    w.shoot();
    EXPECT_EQ(gpuFakes.size(), 2U);
}

TEST_F(PhotoRun, AStoppedGraphicsCardRunIsNotRestarted)
{
    setGpuProbe({true, QStringLiteral("Radeon"), {}});
    PhotoWindow& w = make();
    w.shoot();
    // The stop has to come before the failure: the same state without it would restart the photo
    // on the processor, as in the test above.
    w.stopRender();
    FakeRenderer* gpu = lastGpu();
    EXPECT_EQ(gpu->cancels, 1);
    gpu->st.finished = gpu->st.failed = true;
    gpu->st.running = false;
    w.pollRender();
    // The user's stop outweighs the fallback, so the window goes idle instead of starting another
    // run.
    EXPECT_TRUE(cpuFakes.empty());
    EXPECT_TRUE(w.shootButton->isEnabled());
}

TEST_F(PhotoRun, PollShowsNewPicturesProgressAndTexts)
{
    PhotoWindow& w = make();
    w.shoot();
    // The fake's state is scripted by hand, and each pollRender() reads it as it stands at that
    // moment.
    FakeRenderer& r = *lastCpu();
    r.st.text = "Трассировка";
    w.pollRender();
    EXPECT_TRUE(w.picture.isNull());  // no pass yet
    EXPECT_EQ(w.progress->value(), 0);
    r.previews = {flatPreview(64, 36, 40)};
    // The first passes make the picture worth copying; the count is also written into the image as
    // its "spp" text.
    r.st.passes = 12;
    r.st.elapsed = 30;
    r.st.remaining = 90;
    r.st.activeFraction = 0.3F;
    w.pollRender();
    ASSERT_FALSE(w.picture.isNull());
    EXPECT_EQ(w.picture.text("spp"), "12");
    EXPECT_EQ(w.picture.format(), QImage::Format_RGBA8888);
    EXPECT_EQ(w.view->image().size(), QSize(64, 36));
    // Progress runs to 1000 and follows the time here: 30 s done and 90 s left give 30 / 120, so
    // 250. Going by samples, 12 of 512 would give only about 23.
    EXPECT_EQ(w.progress->value(), 250);
    // An active fraction below 1 adds the share of points still being computed. At 1.0, below,
    // that part disappears, and a scale of 2 adds the note on the enlarged frame.
    EXPECT_EQ(w.status->text(), "Трассировка · 12 отсч./пиксель · 30 с · осталось ≈ 1 мин 30 с · досчитывается 30 % точек");
    // The same sample count copies nothing.
    r.previews = {flatPreview(64, 36, 90)};
    w.pollRender();
    // The new preview has the level 90, yet 40 is still shown: a picture is copied only when the
    // count has grown while the run goes on.
    EXPECT_EQ(w.picture.pixelColor(0, 0).red(), 40);
    r.st.activeFraction = 1.0F;
    r.st.scale = 2;
    w.pollRender();
    EXPECT_EQ(w.status->text(), "Трассировка · 12 отсч./пиксель · 30 с · осталось ≈ 1 мин 30 с · кадр 2× с уменьшением");
}

TEST_F(PhotoRun, TheFinalPictureIsShownEvenWithTheSameSampleCount)
{
    PhotoWindow& w = make();
    w.shoot();
    FakeRenderer& r = *lastCpu();
    r.previews = {flatPreview(64, 36, 40)};
    r.st.passes = 64;
    w.pollRender();
    // The denoised final picture lands with the same count; the poll that sees the end shows it.
    r.previews = {flatPreview(64, 36, 40), flatPreview(64, 36, 200)};
    r.st.text = "Готово";
    // Ends the run with 64 passes and an exposure of 8.25, shown as 8,3. The fake's elapsed time
    // was not set, hence "за 0 с".
    r.finish(64, 8.25);
    w.pollRender();
    // At the end of a run the rule about unchanged counts does not apply; with it, the noisy
    // picture of level 40 would stay.
    EXPECT_EQ(w.picture.pixelColor(0, 0).red(), 200);
    EXPECT_EQ(w.progress->value(), 1000);
    EXPECT_EQ(w.status->text(), "Готово · 64 отсч./пиксель за 0 с · EV 8,3");
    EXPECT_FALSE(w.pollTimer.isActive());
    EXPECT_TRUE(w.shootButton->isEnabled());
    EXPECT_FALSE(w.stopButton->isEnabled());
    EXPECT_TRUE(w.saveButton->isEnabled());
    EXPECT_TRUE(w.offerButton->isEnabled());
    std::vector<QImage> offered;
    QObject::connect(&w, &PhotoWindow::toOffer, [&offered](const QImage& image) { offered.push_back(image); });
    w.offerButton->click();
    ASSERT_EQ(offered.size(), 1U);
    // The offer receives the final picture, not the earlier preview.
    EXPECT_EQ(offered[0].pixelColor(0, 0).red(), 200);

    // A later run without any picture keeps the last one and the buttons that follow it.
    w.shoot();
    // Saving is off while a run goes on, although the old picture is still held.
    EXPECT_FALSE(w.saveButton->isEnabled());
    // No passes and no preview: the run ends with nothing new to show.
    lastCpu()->finish(0);
    w.pollRender();
    EXPECT_EQ(w.picture.pixelColor(0, 0).red(), 200);
    EXPECT_TRUE(w.saveButton->isEnabled());
}

TEST_F(PhotoRun, StopOnceAndAbortOnRestartAndClose)
{
    PhotoWindow& w = make();
    w.shoot();
    FakeRenderer* first = lastCpu();
    w.stopRender();
    // The second request is ignored, so the renderer is cancelled once only.
    w.stopRender();
    EXPECT_EQ(first->cancels, 1);
    EXPECT_EQ(w.stopButton->text(), "Останавливаю…");
    EXPECT_FALSE(w.stopButton->isEnabled());
    first->st.text = "Денойз";
    w.pollRender();
    // While a stop is pending, the window's own text replaces the one the renderer reports.
    EXPECT_EQ(w.status->text(), "Останавливаю — дочищаю накопленный кадр");
    first->finish(5);
    w.pollRender();
    EXPECT_EQ(w.stopButton->text(), "Остановить");
    w.stopRender();  // after the end: nothing
    EXPECT_EQ(first->cancels, 1);
    int aborts = 0, waits = 0;
    // The counts are read while the next renderer is being prepared. This proves the order, the
    // old run aborted and waited for before the new one starts, and avoids reading the old fake
    // after it may have been replaced.
    prepareCpu = [&](FakeRenderer&) {
        aborts = first->aborts;
        waits = first->waits;
    };
    w.shoot();
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(waits, 1);
    FakeRenderer* second = lastCpu();
    w.close();
    EXPECT_EQ(second->aborts, 1);
    // Closing aborts without waiting, so the window does not hang on a renderer that is still
    // finishing.
    EXPECT_EQ(second->waits, 0);
}

TEST_F(PhotoRun, AProcessorRefusalLeavesTheWindowIdle)
{
    prepareCpu = [](FakeRenderer& r) {
        r.startOk = false;
        r.startError = "Пустая сцена";
    };
    PhotoWindow& w = make();
    w.shoot();
    // The processor is the last resort, so its own message is shown as it is and no poll is left
    // running.
    EXPECT_EQ(w.status->text(), "Пустая сцена");
    EXPECT_TRUE(w.shootButton->isEnabled());
    EXPECT_FALSE(w.pollTimer.isActive());
}

// The window tells when a run starts and when it is over (finished, restarted, closed), so the 3D
// view can leave the devices to it meanwhile; a start that is refused tells nothing.
TEST_F(PhotoRun, TellsWhenARunStartsAndWhenItIsOver)
{
    PhotoWindow& w = make();
    std::string told;
    QObject::connect(&w, &PhotoWindow::runningChanged, [&told](bool running) { told += running ? '1' : '0'; });
    // Returns what was told since the last call and empties it, so each check sees only its own
    // step.
    const auto said = [&told] { return std::exchange(told, {}); };
    w.shoot();
    EXPECT_EQ(said(), "1");
    // A poll in the middle of a run repeats nothing.
    w.pollRender();
    EXPECT_EQ(said(), "");
    lastCpu()->finish(5);
    w.pollRender();
    EXPECT_EQ(said(), "0");
    w.shoot();
    w.restartRender();
    // The restart tells a second start without an end between the two. A receiver has to take the
    // signal as the current state and must not count starts against ends.
    EXPECT_EQ(said(), "11");
    w.close();
    EXPECT_EQ(said(), "0");
    // A closed window can be shown and used again.
    w.show();
    prepareCpu = [](FakeRenderer& r) {
        r.startOk = false;
        r.startError = "Пустая сцена";
    };
    w.shoot();
    EXPECT_EQ(said(), "");
}

// Every start that gives up leaves the window idle with its reason: from idle, from a running
// render, and when the restart after a lost graphics card cannot start; no later poll restarts it
// or writes over the reason.
TEST_F(PhotoRun, EveryFailedStartLeavesTheWindowIdleWithItsReason)
{
    // What the window is doing when the failing start comes.
    enum class From { Idle, Running, DeviceLoss };
    // What makes the start fail: the renderer, the scene's lighting or the missing project.
    enum class Failure { ProcessorRefuses, DarkRoom, ProjectClosed };
    struct Case {
        From from;
        Failure failure;
        const char* reason;
    };
    // A closed project is tried only with the lost card, where it can vanish between the shot and
    // the automatic restart.
    const Case cases[] = {
        {From::Idle, Failure::ProcessorRefuses, "Кадр слишком велик для памяти"},
        {From::Idle, Failure::DarkRoom, "Съёмка не начата"},
        {From::Running, Failure::ProcessorRefuses, "Кадр слишком велик для памяти"},
        {From::Running, Failure::DarkRoom, "Съёмка не начата"},
        {From::DeviceLoss, Failure::ProcessorRefuses, "Кадр слишком велик для памяти"},
        {From::DeviceLoss, Failure::DarkRoom, "Съёмка не начата"},
        {From::DeviceLoss, Failure::ProjectClosed, "Проект не открыт"},
    };
    for (const Case& c : cases) {
        // The two enum numbers as "from/failure" name the case in each message, since the loop
        // goes through all of them in one test.
        const std::string name = std::to_string(static_cast<int>(c.from)) + "/" + std::to_string(static_cast<int>(c.failure));
        // Each case needs a fresh project, because the one before may have darkened the room or
        // closed the project.
        session.newProject("Ванная", 2700);
        model::Room room = model::rectRoom("A", 2000, 1500, 2700);
        // The window pane gives the room light, so the first shot can start; the dark case takes
        // it away again.
        model::Opening pane;
        pane.id = "w1";
        pane.kind = model::OpeningKind::Window;
        pane.w = pane.h = 600;
        pane.y = 900;
        pane.x = 700;
        room.openings.push_back(pane);
        session.project.rooms.push_back(room);
        ws.setRoom(session.project.rooms[0].id);
        // Drops the refusal left by the previous case, which would otherwise stop this case's
        // first run.
        prepareCpu = {};
        // Only the lost-card cases start on a graphics card; the others go straight to the
        // processor.
        setGpuProbe(c.from == From::DeviceLoss ? GpuProbe{true, QStringLiteral("Radeon"), {}}
                                               : GpuProbe{false, {}, QStringLiteral("нет OpenGL 4.3")});
        PhotoWindow& w = make();
        // Called at a different moment in each branch: before the only start, or after a good
        // start so that only the restart meets the failure.
        const auto fail = [&] {
            if (c.failure == Failure::ProcessorRefuses) {
                prepareCpu = [](FakeRenderer& r) {
                    r.startOk = false;
                    r.startError = "Кадр слишком велик для памяти";
                };
            } else if (c.failure == Failure::DarkRoom) {
                // Panes, lamps and the lighting switch all have to go, so that no light source is
                // left in the room.
                model::Room& dark = session.project.rooms[0];
                dark.openings.clear();
                dark.lights.clear();
                session.project.lighting.lampsOn = false;
            } else {
                session.closeProject();
            }
        };
        if (c.from == From::Idle) {
            fail();
            w.shoot();
        } else if (c.from == From::Running) {
            w.shoot();
            ASSERT_TRUE(w.pollTimer.isActive()) << name;
            // A text from the running render is on screen first, so the check below shows that the
            // failure's reason replaces it.
            lastCpu()->st.text = "Трассировка";
            w.pollRender();
            fail();
            w.restartRender();
        } else {
            w.shoot();
            FakeRenderer* gpu = lastGpu();
            ASSERT_NE(gpu, nullptr) << name;
            fail();
            // Failing without a sample triggers the restart on the processor from inside the poll,
            // and that restart meets the failure prepared above.
            gpu->st.finished = gpu->st.failed = true;
            gpu->st.running = false;
            gpu->st.text = "потеряно устройство";
            w.pollRender();
        }
        // The bare reason is expected, without the usual line about moving from the card to the
        // processor.
        EXPECT_EQ(w.status->text().toStdString(), c.reason) << name;
        // No poll comes any more to restart the run or to write over the reason.
        EXPECT_FALSE(w.pollTimer.isActive()) << name;
        EXPECT_TRUE(w.shootButton->isEnabled()) << name;
        EXPECT_FALSE(w.stopButton->isEnabled()) << name;
        EXPECT_EQ(w.stopButton->text(), "Остановить") << name;
        EXPECT_TRUE(w.gpuFailure.isEmpty()) << name;
        // Destroys the window before the next case replaces the project under it.
        window.reset();
    }
}

TEST_F(PhotoRun, ClickToFocusTakesTheDepthUnderThePoint)
{
    PhotoWindow& w = make();
    w.shoot();
    FakeRenderer& r = *lastCpu();
    r.width = 4;
    r.height = 2;
    // Depths are stored row by row; only the last of the 4 × 2 points is 3.0, so a wrong column or
    // row would give another distance.
    r.depth = {1, 1, 1, 1, 1, 1, 1, 3.0F};
    w.focusAt({1.0, 1.0});  // depth of field off
    EXPECT_EQ(w.focusDistance, 0.0);
    // Any entry but the first turns depth of field on; until then a click leaves the focus alone.
    w.fNumber->setCurrentIndex(1);
    w.focusAt({1.0, 1.0});  // the last column and row
    // Clicks come as fractions of the picture. 1.0 would give column 4 and row 2, so it is held to
    // the last ones, 3 and 1. The distance is worked out with the camera of the shot, not the
    // current view.
    EXPECT_NEAR(w.focusDistance,
                pathtrace::focusDistanceAt(w.lastCamera, 4, 2, 3, 1, 3.0F), 1e-9);
    EXPECT_GT(w.focusDistance, 0.0);
    EXPECT_TRUE(w.focusCaption->text().startsWith("Фокус "));
    const double kept = w.focusDistance;
    // A depth of zero means that nothing was hit, so there is no distance to take and the earlier
    // focus stays.
    r.depth.assign(8, 0.0F);  // the sky
    w.focusAt({0.1, 0.1});
    EXPECT_EQ(w.focusDistance, kept);
}

TEST_F(PhotoRun, ARealProcessorRunCleansUpToAPicture)
{
    // Replaces the fixture's fake with the real renderer; it has to be done before shoot() asks
    // for one.
    cpuRendererFactory() = [] { return pathtrace::makeCpuRenderer(decodePhotoImage, {}); };
    QSettings s;
    s.setValue("photo/preset", "custom");
    // The smallest frame allowed and four samples, without supersampling, keep the run short.
    s.setValue("photo/custom/width", 160);
    s.setValue("photo/custom/height", 160);
    s.setValue("photo/custom/samples", 4);
    s.setValue("photo/custom/supersample", false);
    PhotoWindow& w = make();
    w.shoot();
    ASSERT_TRUE(w.renderer);
    EXPECT_TRUE(waitUntil(
        [&w] {
            // Polls directly instead of waiting for the timer's interval; the window stops its
            // timer when it has seen the end, which also ends this loop. After 60 s the wait
            // fails.
            w.pollRender();
            return !w.pollTimer.isActive();
        },
        60000));
    ASSERT_FALSE(w.picture.isNull());
    EXPECT_EQ(w.picture.size(), QSize(160, 160));
    // All four samples were taken, so the run ended by its sample limit and not by time.
    EXPECT_EQ(w.picture.text("spp"), "4");
    EXPECT_TRUE(w.status->text().contains("4 отсч./пиксель за")) << w.status->text().toStdString();
}

}  // namespace
}  // namespace qor::ui::testing
