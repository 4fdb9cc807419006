// The 3D view behind the main window: the interface's base behaviours, the placeholder page, and the
// OpenGL view's operations over the fake backend: presets, door view and walls, camera, room focus,
// seam grid, lighting, view switches, the failure check and the key filter.

#include <cmath>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

#include "ui/kit/theme.h"
#include "ui/view3d/scene_space.h"
#include "ui/view3d/widget/gpu_fixture.h"
#include "viewport/door_view.h"
#include "viewport/gl_rules.h"
#include "viewport/view_presets.h"
#include "viewport/walk_walls.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;
using ui::testing::spin;
using ui::testing::waitUntil;

namespace {

// Drives the 3D viewport at three levels: a bare subclass that fills in just what the interface
// demands, the placeholder page, and the OpenGL view over a scripted backend. In the fixture tests
// make() builds the view and showProject() feeds it the session's project; calls then go in
// through gpu, and results are read back from view or counted in script. Camera moves may be
// blended, so those tests poll settled() before comparing. A scripted start failure is set before
// make(), because the view meets it while starting. The theme is one object for the whole process,
// so tests that switch it put it back.
class BareView : public desktop::IViewport {
public:
    QWidget* widget() override { return nullptr; }
    void setScene(scene::Scene&&) override {}
    void resetView() override { ++resets; }
    int resets = 0;
};

// The camera has reached its view: the blend is over (a busy machine may paint no frame within the
// window below while it runs) and nothing else moves it.
bool settled(const ViewportWidget& view)
{
    // Returning false keeps the caller's waitUntil polling. Comparing two cameras during a blend
    // could pass by accident if no frame was painted between them, so a running blend is ruled out
    // first.
    if (view.cameraAnimating()) {
        spin(20);
        return false;
    }
    // A copy, not a reference: the view's own camera may change during the spin, and a reference
    // would compare it with itself.
    OrbitCamera before = view.camera();
    spin(60);
    return sameCamera(before, view.camera());
}

}  // namespace

TEST(ViewportBase, DefaultsDoNothingAndDropCallbacks)
{
    BareView view;
    EXPECT_FALSE(view.isReady());
    EXPECT_FALSE(view.isWalking());
    // Each output starts with its own non-zero value, so a default camera() that cleared or filled
    // one of the checked ones would show.
    desktop::ViewPoint eye{1, 2, 3};
    desktop::ViewPoint target{4, 5, 6};
    double fov = 7;
    double aspect = 8;
    EXPECT_FALSE(view.camera(eye, target, fov, aspect));
    EXPECT_EQ(eye.x, 1);
    EXPECT_EQ(target.z, 6);
    EXPECT_EQ(fov, 7);
    EXPECT_EQ(aspect, 8);
    // The base homeView() falls back on resetView(), which the counter in BareView makes visible.
    view.homeView();
    EXPECT_EQ(view.resets, 1);
    EXPECT_FALSE(view.probeVisibility().visible);
    // Each lambda captures a copy of the shared pointer, so a stored callback would keep the count
    // above 1: two stored ones would give 3. A count of 1 shows that both were dropped, not merely
    // left uncalled.
    const auto held = std::make_shared<int>(0);
    view.onNavModeChanged([held](bool) { ++*held; });
    view.onCameraMotion([held](bool) { ++*held; });
    EXPECT_EQ(held.use_count(), 1) << "the callbacks are destroyed at once";
}

TEST(PlaceholderView, StatisticsWithoutSeparatorsAndTheCubeRedrawnOnThemeChange)
{
    QWidget parent;
    desktop::PlaceholderViewport page(&parent);
    EXPECT_EQ(page.widget()->objectName(), "Canvas");
    EXPECT_EQ(page.exportButton->objectName(), "exportGlb");
    EXPECT_EQ(page.titleLabel->property("role").toString(), "title");
    EXPECT_TRUE(page.statsLabel->text().isEmpty());
    page.setScene(scene::Scene{});
    EXPECT_EQ(page.statsLabel->text(), "Сцена: 0 треугольников · 0 материалов · 0 текстур");
    scene::Scene big;
    big.meshes.resize(2);
    // Three indices make one triangle, so the meshes count 1500 and 12000 triangles, and the label
    // must say 13500 with no grouping mark.
    big.meshes[0].indices.resize(3 * 1500);
    big.meshes[1].indices.resize(3 * 12000);
    big.materials.resize(3);
    page.showSceneStats(big);
    EXPECT_EQ(page.statsLabel->text(), "Сцена: 13500 треугольников · 3 материалов · 0 текстур");
    QLabel* icon = page.iconLabel;
    const qint64 before = icon->pixmap().cacheKey();
    // The mode itself is saved, not just dark or light, so the last line restores exactly what
    // later tests in this process expect.
    const int themeBefore = ui::Theme::instance().mode();
    // Picks the opposite of the present look, so the switch is a real change whichever theme the
    // test starts in.
    ui::Theme::instance().apply(ui::Theme::instance().isDark() ? 1 : 2);
    EXPECT_EQ(page.iconLabel, icon);
    // A pixmap's cache key changes when its content is replaced, so a new key on the same label
    // means the icon was drawn again in place.
    EXPECT_NE(icon->pixmap().cacheKey(), before);
    ui::Theme::instance().apply(themeBefore);
}

using GpuView = GpuFixture;

TEST_F(GpuView, FactoryMakesTheOpenGLViewWithThePlaceholderBehind)
{
    QWidget parent;
    const std::unique_ptr<desktop::IViewport> made = desktop::makeViewport(&parent);
    EXPECT_NE(dynamic_cast<desktop::GpuViewport*>(made.get()), nullptr);
    EXPECT_EQ(made->widget()->parent(), &parent);
    // Found by object name inside the made widget, which shows that the placeholder page lives in
    // the same widget tree as the OpenGL view.
    EXPECT_NE(made->widget()->findChild<QPushButton*>("exportGlb"), nullptr);
}

TEST_F(GpuView, PresetsTranslateTheDesktopNumbersAndSevenIsIsometric)
{
    make();
    showProject();
    // Pairs of the number given to gpu and the preset expected from view. The two sides count
    // differently: 0 gives 2 and 2 gives 0, while 7 and the unknown -1 both end at 2.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 1}, {2, 0}, {3, 3}, {4, 4}, {7, 2}, {-1, 2}};
    for (const auto& [desktopPreset, preset] : cases) {
        // Starts from a different preset than the expected one, so a call that did nothing would
        // fail. For {1, 1} the camera begins at 2, gpu moves it to 1, and the direct preset 1 must
        // then give the same camera.
        view->setViewPreset(preset == 2 ? 1 : 2, false);
        gpu->setViewPreset(desktopPreset);
        ASSERT_TRUE(waitUntil([&] { return settled(*view); }));
        const OrbitCamera reached = view->camera();
        // With false the camera is at its place when the call returns, so it can be compared at
        // once without settled().
        view->setViewPreset(preset, false);
        EXPECT_TRUE(sameCamera(reached, view->camera())) << desktopPreset;
    }
}

TEST_F(GpuView, ProjectGivesTheFirstRoomsDoorViewAndTheWalkWalls)
{
    make();
    gpu->setProject(session.project);
    // The expected door view is computed separately for room index 0; the assertion after it makes
    // sure the template has a usable door, or the comparison would mean nothing.
    const DoorView door = doorView(session.project, 0, 1000.0);
    ASSERT_TRUE(door.valid);
    EXPECT_NEAR(view->doorView().eye.x, door.eye.x, 1e-9);
    EXPECT_EQ(view->walkWalls().segments.size(), walkWalls(session.project).segments.size());
    // An empty project must clear the door view, or the camera could still be sent to a door of
    // the earlier project.
    gpu->setProject(model::Project{});
    EXPECT_FALSE(view->doorView().valid);
}

TEST_F(GpuView, CameraReportsTheOrbitCameraAndTheWidgetsAspect)
{
    make();
    desktop::ViewPoint eye;
    desktop::ViewPoint target;
    double fov = 0;
    double aspect = 0;
    ASSERT_TRUE(gpu->camera(eye, target, fov, aspect));
    // One side is made double before dividing, since integer division would cut the aspect to a
    // whole number.
    EXPECT_NEAR(aspect, double(view->width()) / view->height(), 1e-9);
    EXPECT_NEAR(eye.x, view->camera().eye().x, 1e-12);
    EXPECT_EQ(fov, view->camera().fov);
}

TEST_F(GpuView, FocusRoomTurnsAwayFromTheOtherRoomsAndKeepsTheYawAtTheOrigin)
{
    make();
    showProject();
    const OrbitCamera start = view->camera();
    // An unknown room id must leave the camera alone; the short spin gives a wrongly started move
    // time to show.
    gpu->focusRoom("nobody");
    spin(50);
    EXPECT_TRUE(sameCamera(start, view->camera()));
    // One room: the direction of its centre from the scene origin.
    gpu->focusRoom(roomId());
    ASSERT_TRUE(waitUntil([&] { return settled(*view); }));
    const Box3 box = desktop::roomPrismBounds(session.project, 0, 0, session.project.rooms[0].height);
    const double cx = (box.min.x + box.max.x) / 2;
    const double cz = (box.min.z + box.max.z) / 2;
    // The yaw is the direction of the room's centre seen from the scene origin, plus 30 degrees. A
    // centre with equal positive x and z gives atan2 = 45, so the yaw is 75; a centre straight
    // along +z gives 0 + 30 = 30.
    EXPECT_NEAR(view->camera().yaw, std::atan2(cx, cz) * 180 / M_PI + 30, 1e-6);
    // A room centred on the origin of a project with a floor plan keeps the yaw.
    session.project.floorPlan.walls = {model::Wall{}};
    session.project.rooms = {model::rectRoom("Центр", 2000, 2000, 2700)};
    // Moving the contour by half of the 2000 side brings the centre to (0, 0), which has no
    // direction from the origin. atan2(0, 0) is 0, so the usual formula would swing the camera to
    // 30 instead of keeping its yaw.
    for (geom::Vec2& p : session.project.rooms[0].contour) p = {p.x - 1000, p.y - 1000};
    view->setViewPreset(2, false);
    const double yaw = view->camera().yaw;
    gpu->focusRoom(session.project.rooms[0].id);
    ASSERT_TRUE(waitUntil([&] { return settled(*view); }));
    EXPECT_NEAR(view->camera().yaw, yaw, 1e-9);
}

TEST_F(GpuView, ARoomFramedBeforeTheFirstSceneIsFramedWhenItArrives)
{
    make();
    // There is nothing to frame yet, so the view has to remember the request until the scene
    // comes.
    gpu->focusRoom(roomId());
    showProject();
    ASSERT_TRUE(waitUntil([&] { return settled(*view); }));
    const Box3 box = desktop::roomPrismBounds(session.project, 0, 0, session.project.rooms[0].height);
    const double cx = (box.min.x + box.max.x) / 2;
    const double cz = (box.min.z + box.max.z) / 2;
    EXPECT_NEAR(view->camera().yaw, std::atan2(cx, cz) * 180 / M_PI + 30, 1e-6)
        << "the first scene's isometric view replaced the framing";
    // Later scenes keep the camera, and the framing is not repeated.
    view->setViewPreset(2, false);
    // Taken after leaving the framed view, so a framing repeated by the next scene would move the
    // camera away from this one.
    const OrbitCamera iso = view->camera();
    gpu->setScene(sceneOf(session.project, session.catalog));
    ASSERT_TRUE(waitUntil([&] { return !view->scenePending(); }));
    // The upload is over here; the extra time lets a late framing or preset start before the
    // cameras are compared.
    spin(50);
    EXPECT_TRUE(sameCamera(iso, view->camera()));
}

TEST_F(GpuView, AFramingAskedForBeforeTheFirstSceneIsShownOutlastsASlowUpload)
{
    // The first scene's pictures take several upload slices; the room was framed before the scene
    // was handed over, or while its upload was still under way.
    struct Case {
        // How many pumps the fake backend reports as not ready, which stretches the upload over
        // several slices.
        int slowSlices;
        bool duringUpload;
    };
    for (const Case& c : {Case{0, false}, Case{4, false}, Case{4, true}}) {
        // Every case gets a fresh script before make(), so call counts and settings from the
        // previous case do not leak into the new view.
        script = std::make_shared<FakeScript>();
        make();
        script->unreadyPumps = c.slowSlices;
        if (!c.duringUpload) gpu->focusRoom(roomId());
        gpu->setProject(session.project);
        gpu->setScene(sceneOf(session.project, session.catalog));
        if (c.duringUpload) {
            // Proves that the upload is still under way; without it this case could quietly become
            // a framing after the scene is shown.
            ASSERT_TRUE(view->scenePending()) << c.slowSlices;
            gpu->focusRoom(roomId());
        }
        // Both conditions are needed: nothing pending is also true of a view that never received a
        // scene.
        ASSERT_TRUE(waitUntil([&] { return !view->scenePending() && view->shownScene() != nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return settled(*view); }));
        const Box3 box = desktop::roomPrismBounds(session.project, 0, 0, session.project.rooms[0].height);
        const double cx = (box.min.x + box.max.x) / 2;
        const double cz = (box.min.z + box.max.z) / 2;
        EXPECT_NEAR(view->camera().yaw, std::atan2(cx, cz) * 180 / M_PI + 30, 1e-6)
            << c.slowSlices << (c.duringUpload ? " during the upload" : " before the scene")
            << ": the late first scene's isometric view replaced the framing";
        // The pointer is read before the reset, since gpu is null afterwards. The viewport goes
        // first, while its widgets still exist, and then the container is deleted by hand so the
        // next make() starts afresh.
        QWidget* container = gpu->container;
        gpu.reset();
        delete container;
    }
}

TEST_F(GpuView, SeamGridRebuildsWhenSwitchedOnOrTheLayoutChangedAndClearsOnce)
{
    make();
    ws.roomId.clear();
    showProject();
    // Counts what reaches the backend, which also exposes a needless rebuild that would leave the
    // same lines in the view.
    const auto pushes = [&] { return script->count("setOverlayLines"); };
    int before = pushes();
    gpu->setScene(sceneOf(session.project, session.catalog));
    EXPECT_EQ(pushes(), before) << "off and nothing shown: nothing sent";
    gpu->setSeamGrid(true);
    ASSERT_FALSE(view->seamLines().empty());
    // Two colour entries go with each line entry.
    EXPECT_EQ(view->seamColors().size(), 2 * view->seamLines().size());
    EXPECT_EQ(pushes(), before + 1);
    gpu->setSeamGrid(true);
    EXPECT_EQ(pushes(), before + 2) << "switched on again: rebuilt";
    gpu->setScene(sceneOf(session.project, session.catalog));
    EXPECT_EQ(pushes(), before + 2) << "same versions: not rebuilt";
    // A background refinement lays the faces again without a new document version.
    ++session.refineVersion;
    gpu->setScene(sceneOf(session.project, session.catalog));
    EXPECT_EQ(pushes(), before + 3);
    // Switching off sends one empty set to clear the backend. The later scene finds the grid off
    // and already empty, so the count stays at before + 4.
    gpu->setSeamGrid(false);
    EXPECT_TRUE(view->seamLines().empty());
    EXPECT_EQ(pushes(), before + 4);
    gpu->setScene(sceneOf(session.project, session.catalog));
    EXPECT_EQ(pushes(), before + 4);
}

// The grid is keyed by the pair of versions: document v with catalogue 4096 is not document v + 1 with
// catalogue 0, which one number made of the two would take for the same layout.
TEST_F(GpuView, SeamGridFollowsEveryNewPairOfVersions)
{
    make();
    ws.roomId.clear();
    showProject();
    gpu->setSeamGrid(true);
    session.catalogVersion = 4096;
    // Lays the grid for the pair (v, 4096), the key that the following steps are compared with.
    gpu->setScene(sceneOf(session.project, session.catalog));
    ASSERT_FALSE(view->seamLines().empty());
    // The lines the view holds are dropped behind the grid's back: only a rebuild brings them again.
    view->setSeamLines({}, {}, {});
    gpu->setScene(sceneOf(session.project, session.catalog));
    ASSERT_TRUE(view->seamLines().empty()) << "same versions: not rebuilt";
    // Both versions change together. A single key such as document × 4096 + catalogue would give v
    // × 4096 + 4096 before and (v + 1) × 4096 + 0 now, the same number, and the grid would stay
    // empty.
    ++session.documentVersion;
    session.catalogVersion = 0;
    gpu->setScene(sceneOf(session.project, session.catalog));
    EXPECT_FALSE(view->seamLines().empty()) << "a new pair of versions lays the joints again";
}

TEST_F(GpuView, LightingWaitsForASceneAndSwitchesReachTheViewOptions)
{
    make();
    gpu->setLighting(model::SceneLighting{});
    EXPECT_EQ(script->count("setEnvironment"), 0);
    showProject();
    // Counted again after showProject(), because showing a scene may set the environment by
    // itself; the lighting call must then add exactly one.
    const int before = script->count("setEnvironment");
    gpu->setLighting(model::SceneLighting{});
    EXPECT_EQ(script->count("setEnvironment"), before + 1);
    gpu->setLampShadows(false);
    gpu->setAir(false);
    gpu->setMotionDraft(true);
    EXPECT_FALSE(view->viewOptions().lampShadows);
    // The on/off switch reaches the options as a strength, 0.0 for off and 1.0 for on.
    EXPECT_EQ(view->viewOptions().air, 0.0F);
    EXPECT_TRUE(view->motionDraft());
    gpu->setAir(true);
    EXPECT_EQ(view->viewOptions().air, 1.0F);
    EXPECT_TRUE(gpu->isReady());
}

TEST_F(GpuView, ThemeColoursReachTheWidgetAndItsOptions)
{
    make();
    const ui::Theme::Palette& palette = ui::Theme::instance().palette();
    EXPECT_EQ(view->accentColor(), palette.brand);
    EXPECT_EQ(view->paperColor(), palette.handleHalo);
    // One channel of each colour is sampled: index 0 is the backdrop's red, index 2 the accent's
    // blue.
    EXPECT_FLOAT_EQ(view->viewOptions().studioKey[0], static_cast<float>(palette.backdropA.redF()));
    EXPECT_FLOAT_EQ(view->viewOptions().selectColor[2], static_cast<float>(palette.brand.blueF()));
}

// The backdrop the view holds at each of its paints.
struct PaintedBackdrops : QObject {
    ViewportWidget* view;
    std::vector<float> reds;  ///< the backdrop's red at each paint, in order
    // Qt removes an event filter when the filter object is destroyed, so this watcher may go out
    // of scope before the view.
    explicit PaintedBackdrops(ViewportWidget* watched) : view(watched) { view->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A filter runs before the widget handles the event, so this is the value held going into
        // the paint, not one set during it.
        if (event->type() == QEvent::Paint) reds.push_back(view->viewOptions().studioKey[0]);
        // The event is passed on; returning true would swallow the paint and the view would never
        // draw.
        return false;
    }
};

TEST_F(GpuView, AShownViewTakesTheThemesColoursAfterTheWindowsRepaintAndAHiddenOneAtOnce)
{
    ui::Theme& theme = ui::Theme::instance();
    // Reduced to 1 or 2, so both the switch to the other look and the way back are real changes.
    const int start = theme.isDark() ? 2 : 1;
    make();
    showProject();
    spin(50);
    const float before = view->viewOptions().studioKey[0];
    PaintedBackdrops paints(view);
    theme.apply(start == 1 ? 2 : 1);
    const float after = static_cast<float>(theme.palette().backdropA.redF());
    // The two themes must differ in this channel, or the old and the new backdrop could not be
    // told apart below.
    ASSERT_NE(after, before);
    // Read before any event is processed: apply() has returned while the view still holds the old
    // colour.
    EXPECT_EQ(view->viewOptions().studioKey[0], before) << "the switch does not wait for the view's new frame";
    ASSERT_TRUE(waitUntil([&] { return view->viewOptions().studioKey[0] == after; }));
    // The option changing is not enough; a paint made with the new colour must follow it.
    ASSERT_TRUE(waitUntil([&] { return !paints.reds.empty() && paints.reds.back() == after; }));
    EXPECT_EQ(paints.reds.front(), before) << "the window's repaint in the new theme comes first, with the kept frame";
    EXPECT_EQ(view->accentColor(), theme.palette().brand);

    gpu->widget()->hide();
    theme.apply(start);
    // No waiting here: a hidden view has no repaint to hold up, so it takes the colours inside
    // apply(). This switch also returns the theme to its starting look.
    EXPECT_FLOAT_EQ(view->viewOptions().studioKey[0], static_cast<float>(theme.palette().backdropA.redF()));
    EXPECT_EQ(view->accentColor(), theme.palette().brand);
}

TEST_F(GpuView, AFailedStartShowsThePlaceholderWithTheDriversText)
{
    script->initializeOk = false;
    script->initializeError = "нет OpenGL 3.3";
    make();
    // Page 1 of the stack is the placeholder. The failure is noticed after make() returns, hence
    // the wait.
    ASSERT_TRUE(waitUntil([&] { return gpu->stack->currentIndex() == 1; }));
    EXPECT_FALSE(gpu->isReady());
    EXPECT_FALSE(gpu->probeVisibility().visible);
    EXPECT_EQ(gpu->placeholder->titleLabel->text(), "3D недоступно на этом компьютере");
    EXPECT_TRUE(gpu->placeholder->descriptionLabel->text().startsWith("нет OpenGL 3.3\nОбновите драйвер"));
    // The scene still reaches the placeholder after the failed start, so its statistics stay
    // current.
    showProject();
    EXPECT_TRUE(gpu->placeholder->statsLabel->text().startsWith("Сцена: "));
}

// The driver's reason keeps its lines whole on a wide page (no version left alone on a line) and
// wraps inside a narrow one without losing a line.
TEST_F(GpuView, AnOldDriversReasonKeepsItsVersionWithItsWords)
{
    script->initializeOk = false;
    script->initializeError = viewport::glVersionError(2, 1, false);
    make();
    ASSERT_TRUE(waitUntil([&] { return gpu->stack->currentIndex() == 1; }));
    QLabel* label = gpu->placeholder->descriptionLabel;
    // Just the first line, the driver's reason; the advice after the line break may have another
    // width.
    const QString reason = label->text().section(QLatin1Char('\n'), 0, 0);
    ASSERT_TRUE(reason.endsWith("(драйвер даёт 2.1).")) << reason.toStdString();
    for (const int width : {900, 600, 240}) {
        gpu->widget()->resize(width, 500);
        // Resizing leaves layout work in the event queue; delivering it and then activating the
        // page's layout makes the geometry below match the new width.
        QApplication::sendPostedEvents();
        gpu->placeholder->page->layout()->activate();
        const int room = label->contentsRect().width();
        if (width >= 600) {
            // The label has room for the whole reason on one line, so there is no need to wrap it
            // at 900 and 600.
            EXPECT_GE(room, label->fontMetrics().horizontalAdvance(reason)) << width;
        }
        EXPECT_LE(label->geometry().right(), gpu->placeholder->page->width()) << width;
        // The height needed at this width must fit, otherwise the last wrapped lines would be cut
        // off at 240.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << width;
    }
}

TEST_F(GpuView, KeyFilterClaimsOverridesAndPassesTheRest)
{
    make(false);
    int handled = 0;
    auto& filter = gpu->keyFilter;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier);
    EXPECT_FALSE(filter.eventFilter(view, &press)) << "nothing set: passed";
    filter.claimKey = [](QKeyEvent* e) { return e->key() == Qt::Key_R; };
    filter.handleKey = [&](QKeyEvent*) { return ++handled > 0; };
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_R, Qt::NoModifier);
    // Key events are created accepted, so it is cleared first; otherwise the later check would
    // pass without the filter doing anything.
    override.ignore();
    EXPECT_FALSE(filter.eventFilter(view, &override));
    // Accepting the override tells Qt to deliver the key as an ordinary press instead of firing a
    // shortcut. The filter returns false here, and the handler waits for that press.
    EXPECT_TRUE(override.isAccepted());
    EXPECT_EQ(handled, 0);
    // The same press that passed earlier is now consumed, because the handler returned true.
    EXPECT_TRUE(filter.eventFilter(view, &press));
    EXPECT_EQ(handled, 1);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
    EXPECT_FALSE(filter.eventFilter(view, &other));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier);
    // Releases pass even for a claimed key, so one stroke runs the handler once and the count
    // stays at 1.
    EXPECT_FALSE(filter.eventFilter(view, &release));
    EXPECT_EQ(handled, 1);
}
