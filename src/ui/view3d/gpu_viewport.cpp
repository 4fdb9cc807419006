// The OpenGL 3D view: the widget and the placeholder page in one stack, the interface operations of
// the main window translated into calls on the widget, the failure check that switches to the
// placeholder page, the room focus, the seam grid and the theme colours.

#include <cmath>
#include <limits>
#include <utility>

#include <QLabel>
#include <QStackedLayout>

#include "desktop/session/session.h"
#include "model/project.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene.h"
#include "scene/light/lighting_environment.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/view3d/scene_space.h"
#include "ui/view3d/seam_grid.h"
#include "ui/workspace/workspace.h"
#include "viewport/door_view.h"
#include "viewport/walk_walls.h"

namespace qor::desktop {

std::unique_ptr<IViewport> makeViewport(QWidget* parent) { return std::make_unique<GpuViewport>(parent); }

GpuViewport::GpuViewport(QWidget* parent, const viewport::BackendFactory& makeBackend)
    : scene(std::make_shared<scene::Scene>()), container(new QWidget(parent))
{
    stack = new QStackedLayout(container);
    stack->setContentsMargins(0, 0, 0, 0);
    view = new viewport::ViewportWidget(container, makeBackend);
    view->setAttribute(Qt::WA_OpaquePaintEvent);
    container->setFocusProxy(view);
    stack->addWidget(view);
    placeholder = std::make_unique<PlaceholderViewport>(container);
    stack->addWidget(placeholder->widget());
    link(view, &QOpenGLWidget::frameSwapped, [this] { checkFailure(); });
    link(view, &viewport::ViewportWidget::sceneApplied, [this] { framePendingRoom(); });
}

GpuViewport::~GpuViewport()
{
    for (const QMetaObject::Connection& connection : links_) QObject::disconnect(connection);
}

void GpuViewport::setScene(scene::Scene&& next)
{
    hasScene = true;
    scene = std::make_shared<scene::Scene>(std::move(next));
    // The widget turns to the isometric view when it swaps in its first scene, which may be several
    // upload slices later; a room framed before then is framed once that is done (sceneApplied).
    view->setScene(scene);
    placeholder->showSceneStats(*scene);
    updateSeamGrid();
}

void GpuViewport::dropScene()
{
    hasScene = false;
    scene = std::make_shared<scene::Scene>();
    pendingFocusRoom.clear();
    // A door of the project that went swings no more, nor is its toggle run on the new one.
    if (animTimer) animTimer->stop();
    animation.active = false;
    hoverRoomId.clear();
    hoverKey.clear();
    seamKey.reset();
    view->dropScene();
}

void GpuViewport::framePendingRoom()
{
    if (!pendingFocusRoom.empty() && view->shownScene()) focusRoom(std::exchange(pendingFocusRoom, {}));
}

void GpuViewport::resetView() { view->setViewPreset(2, true); }

bool GpuViewport::isReady() const { return view->glError().isEmpty(); }

void GpuViewport::setViewPreset(int preset)
{
    // The desktop numbers: 0 isometric, 1 top, 2 from the door, 3 front, 4 side.
    static constexpr int kPresets[] = {2, 1, 0, 3, 4};
    view->setViewPreset(preset >= 0 && preset <= 4 ? kPresets[preset] : 2, true);
}

void GpuViewport::setProject(const model::Project& project)
{
    view->setDoorView(project.rooms.empty() ? viewport::DoorView{} : viewport::doorView(project, 0, 1000.0));
    view->setWalkWalls(viewport::walkWalls(project));
}

bool GpuViewport::camera(ViewPoint& eye, ViewPoint& target, double& verticalFovDeg, double& aspect) const
{
    const double w = view->width() < 2 ? 1.0 : view->width();
    const double h = view->height() < 2 ? 1.0 : view->height();
    aspect = w / h;
    const viewport::OrbitCamera camera = view->camera();
    const viewport::Vec3 e = camera.eye();
    eye = {e.x, e.y, e.z};
    target = {camera.target.x, camera.target.y, camera.target.z};
    verticalFovDeg = camera.fov;
    return true;
}

void GpuViewport::setWalking(bool on) { view->setWalking(on ? 1 : 0); }

bool GpuViewport::isWalking() const { return view->walking(); }

void GpuViewport::showSelected() { view->showSelected(); }

void GpuViewport::homeView() { view->homeView(); }

void GpuViewport::focusRoom(const std::string& roomId)
{
    if (workspace == nullptr || !workspace->session.projectOpen) return;
    if (!hasScene || !view->shownScene()) {
        pendingFocusRoom = roomId;
        return;
    }
    const model::Project& project = workspace->session.project;
    const std::size_t n = project.rooms.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (project.rooms[i].id != roomId || project.rooms[i].contour.empty()) continue;
        const Box3 box = roomPrismBounds(project, i, 0.0, project.rooms[i].height);
        // The mean of the other rooms' plan box centres.
        double mx = 0.0;
        double mz = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || project.rooms[j].contour.empty()) continue;
            const Box3 other = roomPrismBounds(project, j, 0.0, 0.0);
            mx += (other.min.x + other.max.x) * 0.5 / static_cast<double>(n - 1);
            mz += (other.min.z + other.max.z) * 0.5 / static_cast<double>(n - 1);
        }
        const double dx = (box.min.x + box.max.x) / 2 - mx;
        const double dz = (box.min.z + box.max.z) / 2 - mz;
        const double yaw = std::hypot(dx, dz) > 0.001 ? std::atan2(dx, dz) * 180.0 / M_PI + 30.0
                                                       : std::numeric_limits<double>::quiet_NaN();
        view->focusBounds(box, yaw);
    }
}

void GpuViewport::setSeamGrid(bool on)
{
    seamGridOn = on;
    seamKey.reset();
    updateSeamGrid();
}

void GpuViewport::onNavModeChanged(std::function<void(bool walking)> callback)
{
    QObject::connect(view, &viewport::ViewportWidget::navModeChanged, container, std::move(callback));
}

void GpuViewport::pokeNavigation() { view->pokeNavigation(); }

void GpuViewport::setLighting(const model::SceneLighting& lighting)
{
    if (!hasScene) return;
    scene::Environment environment = scene->environment;
    scene::environmentFromLighting(lighting, environment);
    view->setEnvironment(environment);
}

viewport::VisibilityProbe GpuViewport::probeVisibility()
{
    if (stack->currentIndex() == 1) return {};
    return view->probeVisibility();
}

void GpuViewport::onCameraMotion(std::function<void(bool moving)> callback)
{
    QObject::connect(view, &viewport::ViewportWidget::cameraMotion, container, std::move(callback));
}

void GpuViewport::setLampShadows(bool on)
{
    viewport::ViewOptions options = view->viewOptions();
    options.lampShadows = on;
    view->setViewOptions(options);
}

void GpuViewport::setAir(bool on)
{
    viewport::ViewOptions options = view->viewOptions();
    options.air = on ? 1.0F : 0.0F;
    view->setViewOptions(options);
}

void GpuViewport::setMotionDraft(bool on)
{
    view->setMotionDraft(on);
    view->update();
}

void GpuViewport::holdRefinement(bool on) { view->setRefineHeld(on); }

void GpuViewport::setFrame(const viewport::FrameSettings& frame, double eyeHeight) { view->setFrame(frame, eyeHeight); }

void GpuViewport::setViewPart(std::function<QRectF()> part) { view->setViewPart(std::move(part)); }

void GpuViewport::checkFailure()
{
    const QString error = view->glError();
    if (error.isEmpty() || stack->currentIndex() != 0) return;
    // A reason that ends with the advice the page gives after it (a driver's version too old) says it
    // once, in the page's line.
    const QString advice = ui::trq("Обновите драйвер видеокарты.");
    const QString reason = error.endsWith(advice) ? error.chopped(advice.size()).trimmed() : error;
    placeholder->setTexts(ui::trq("3D недоступно на этом компьютере"),
                          ui::trq1("%1\nОбновите драйвер видеокарты. Сцену можно выгрузить в GLB.", reason));
    stack->setCurrentIndex(1);
}

void GpuViewport::updateSeamGrid()
{
    Session* session = workspace != nullptr ? &workspace->session : nullptr;
    if (session == nullptr || !session->projectOpen || !seamGridOn) {
        if (seamLinesShown) view->setSeamLines({}, {}, {});
        seamLinesShown = false;
        seamKey.reset();
        return;
    }
    // The refine stamp too: a refined layout re-lays the joints without a new document version. The
    // pair itself is the key: folded into one number two pairs could meet.
    const std::pair key{session->cacheStamp(), session->catalogVersion};
    if (seamKey == key) return;
    seamKey = key;
    seamLinesShown = true;
    const SeamGrid grid = seamGridLines(*session, 4.0);
    std::vector<Vec3> points;
    std::vector<float> colours;
    std::vector<float> normals;
    const std::size_t lines = grid.joints.size() + grid.borders.size();
    points.reserve(2 * lines);
    colours.reserve(4 * lines);
    normals.reserve(3 * lines);
    const ui::Theme::Palette& palette = ui::Theme::instance().palette();
    const auto add = [&](const std::vector<SeamLine>& set, const QColor& colour, float alpha) {
        const std::array<float, 3> rgb = colorTriple(colour);
        for (const SeamLine& line : set) {
            points.push_back(line.a);
            points.push_back(line.b);
            colours.insert(colours.end(), {rgb[0], rgb[1], rgb[2], alpha});
            normals.insert(normals.end(), {static_cast<float>(line.normal.x), static_cast<float>(line.normal.y),
                                           static_cast<float>(line.normal.z)});
        }
    };
    add(grid.joints, palette.seamGridA, 0.85F);
    add(grid.borders, palette.seamGridB, 1.0F);
    view->setSeamLines(std::move(points), std::move(colours), std::move(normals));
}

void GpuViewport::onThemeChanged()
{
    if (!view->isVisible()) {
        applyTheme();
        return;
    }
    // The new backdrop makes the view draw a new frame, which holds the window for a second on a
    // software renderer: the colours are taken once the window has shown the new theme around the
    // frame the view keeps.
    if (themePending) return;
    themePending = true;
    ui::callAfterRepaints(&lateCalls, [this] {
        themePending = false;
        applyTheme();
    });
}

void GpuViewport::applyTheme()
{
    const ui::Theme::Palette& palette = ui::Theme::instance().palette();
    view->setThemeColors(palette.brand, palette.handleHalo, palette.inverse, palette.onInverse,
                         {palette.axisX, palette.axisY, palette.axisZ});
    viewport::ViewOptions options = view->viewOptions();
    options.selectColor = colorTriple(palette.brand);
    options.haloColor = colorTriple(palette.handleHalo);
    options.studioKey = colorTriple(palette.backdropA);
    options.studioFloor = colorTriple(palette.backdropB);
    view->setViewOptions(options);
    QColor card = palette.raised;
    card.setAlpha(235);
    view->setOverlayColors(card, palette.text, palette.muted);
    view->update();
}

}  // namespace qor::desktop
