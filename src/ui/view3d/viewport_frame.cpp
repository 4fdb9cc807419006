// The frame loop of the 3D view: start-up of the backend on the widget's context, one frame per
// paint with the placeholder page while nothing can be drawn, frame counting, camera motion, the
// timing line, the redraw policy, the standard views and off-screen snapshots.

#include <chrono>
#include <cmath>

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>

#include "base/number_format.h"
#include "ui/tr_qt.h"
#include "ui/view3d/key_card.h"
#include "ui/view3d/viewport_widget.h"
#include "viewport/shader_warmup.h"
#include "viewport/view_presets.h"

namespace qor::viewport {

namespace {

constexpr double kAnimationMs = 450.0;
constexpr int kIsometricPreset = 2;

QString decimalText(double value, unsigned decimals)
{
    return QString::fromStdString(formatDecimal(value, decimals));
}

}  // namespace

bool sameCamera(const OrbitCamera& a, const OrbitCamera& b)
{
    constexpr double eps = 1e-6;
    return length(a.target - b.target) < eps && std::abs(a.yaw - b.yaw) <= eps &&
           std::abs(a.pitch - b.pitch) <= eps && std::abs(a.distance - b.distance) <= eps &&
           std::abs(a.fov - b.fov) <= eps;
}

QString gpuTimingLine(const std::vector<StageTiming>& timings)
{
    QStringList parts;
    double sum = 0.0;
    for (const StageTiming& stage : timings) {
        if (stage.ms <= 0.005) continue;
        parts << QString::fromStdString(stage.name) + ' ' + decimalText(stage.ms, 1);
        sum += stage.ms;
    }
    if (parts.isEmpty()) return {};
    return ui::trq1("видеокарта %1 мс: ", decimalText(sum, 1)) + parts.join(QStringLiteral(" · "));
}

ViewportWidget::ViewportWidget(QWidget* parent, const BackendFactory& makeBackend)
    : QOpenGLWidget(parent), backend_(makeBackend ? makeBackend() : makeGlBackend()), defaultBackend_(!makeBackend)
{
    frameClock_.start();
    motionSettleTimer_.setSingleShot(true);
    motionSettleTimer_.setInterval(220);
    connect(&motionSettleTimer_, &QTimer::timeout, this, [this] {
        cameraMoving_ = false;
        Q_EMIT cameraMotion(false);
        // The still frame: ambient occlusion again where motion left it out, full scale where motion lowered it.
        if (motionDraft_ || backend_->scalesMotion()) update();
    });
    walkTimer_.setTimerType(Qt::PreciseTimer);
    connect(&walkTimer_, &QTimer::timeout, this, &ViewportWidget::walkTick);
    uploadTimer_.setInterval(16);
    connect(&uploadTimer_, &QTimer::timeout, this, [this] { pumpScene(false); });
    refineTimer_.setSingleShot(true);
    connect(&refineTimer_, &QTimer::timeout, this, &ViewportWidget::refineStep);
    hintTimer_.setInterval(50);
    connect(&hintTimer_, &QTimer::timeout, this, [this] {
        updateNavigationCard();
        if (!orbitHintClock_.isValid() || orbitHintClock_.elapsed() > 6999) hintTimer_.stop();
    });

    QSurfaceFormat surface = format();
    surface.setRenderableType(QSurfaceFormat::OpenGL);
    if (surface.majorVersion() < 3 || (surface.majorVersion() == 3 && surface.minorVersion() < 3))
        surface.setVersion(3, 3);
    surface.setProfile(QSurfaceFormat::CoreProfile);
    surface.setDepthBufferSize(24);
    setFormat(surface);

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking);
    setAcceptDrops(true);
    setMinimumSize(160, 120);
    keyCard_ = new KeyCard(this);
    keyCard_->setColors(cardBackground_, cardText_, cardSecondary_);
}

ViewportWidget::~ViewportWidget()
{
    if (QOpenGLContext* gl = context()) disconnect(gl, nullptr, this, nullptr);
    releaseGl();
    // The backend goes after the scenes it may still describe.
    shownScene_.reset();
    pendingScene_.reset();
}

void ViewportWidget::releaseGl()
{
    // A warm-up shares its objects with the widget's context, which goes.
    shaderWarmup_.reset();
    warmupScene_.reset();
    warmupPictureOnView_ = false;
    warmupPicture_.reset();
    if (glReady_) {
        makeBackendCurrent();
        backend_->release();
        if (ownGl_)
            if (auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(ownGl_->context.get()))
                ownGl_->target.release(gl);
        glReady_ = false;
        doneBackendCurrent();
    }
    ownGl_.reset();
    if ((pictureRead_ != 0 || placeholderTexture_ != 0) && context() != nullptr) {
        makeCurrent();
        if (pictureRead_ != 0) context()->functions()->glDeleteFramebuffers(1, &pictureRead_);
        if (placeholderTexture_ != 0) context()->functions()->glDeleteTextures(1, &placeholderTexture_);
        doneCurrent();
    }
    pictureRead_ = 0;
    placeholderTexture_ = 0;
}

void ViewportWidget::initializeGL()
{
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &ViewportWidget::releaseGl, Qt::UniqueConnection);
    // The backend builds its programs and lighting after the first paint on screen, which shows the
    // loading page at once: on a software renderer the start-up holds the thread for a few hundred ms.
    backendStarting_ = true;
}

void ViewportWidget::paintEvent(QPaintEvent* event)
{
    onScreenPaint_ = true;
    QOpenGLWidget::paintEvent(event);
    onScreenPaint_ = false;
}

void ViewportWidget::startBackend()
{
    if (!backendStarting_ || context() == nullptr) return;
    // A frame wanted at once waits for the warm-up under way, and draws with its backend.
    lookAtWarmup(true);
    if (!backendStarting_) return;
    backendStarting_ = false;
    makeCurrent();
    std::string error;
    glReady_ = backend_->initialize(error);
    glError_ = QString::fromStdString(error);
    rendererText_ = QString::fromStdString(backend_->deviceInfo());
    if (!glReady_) {
        qWarning("qor_viewport: 3D недоступно: %s", error.c_str());
    } else {
        backend_->setGpuTiming(gpuTimingWanted());
        dimOnProcessor_ = framebufferInMemory(
            reinterpret_cast<const char*>(context()->functions()->glGetString(GL_RENDERER)));
        sceneApplied_ = false;
        // The new context holds none of the shown scene's GPU data.
        if (shownScene_ && !pendingScene_) pendingScene_ = shownScene_;
        if (pendingScene_) uploadTimer_.start();
        if (!highlightLines_.empty() || !seamLines_.empty()) pushOverlayLines();
    }
    doneCurrent();
    // A scene on its way is shown when its uploads are done; until then the loading page stays as
    // it is, without a repaint of the window (tens of ms on a software renderer).
    if (!glReady_ || !pendingScene_) update();
}

void ViewportWidget::resizeGL(int, int) {}

void ViewportWidget::paintGL()
{
    if (animating_) {
        const double t = static_cast<double>(animationClock_.elapsed()) / kAnimationMs;
        // The end is the target itself, not a blend that rounds near it: a frame drawn for the
        // target ahead (the warm-up's) is then shown as it is.
        camera_ = t >= 1.0 ? animationEnd_ : blendCamera(animationStart_, animationEnd_, t);
        if (t >= 1.0) animating_ = false;
    }
    if (backendStarting_) {
        // A context without OpenGL 3.3 core (an old driver, indirect GLX) can neither copy the
        // loading page nor start a warm-up: the backend's start, at once, says why on the error page.
        if (onScreenPaint_ && viewFunctions() != nullptr) {
            if (!paintWarmupPicture()) paintPlaceholder();
            // A timer, not a posted call: the window takes its input and shows the page first.
            if (!backendStartAhead_) {
                backendStartAhead_ = true;
                QTimer::singleShot(1, Qt::PreciseTimer, this, &ViewportWidget::startBackendOnScreen);
            }
            return;
        }
        // A grab draws its frame at once.
        startBackend();
        makeCurrent();
    }
    syncFrameCamera();
    // The loading page also stands for a scene let go, until the next one is on the backend.
    if (!glReady_ || (!sceneApplied_ && (pendingScene_ || sceneDropped_))) {
        paintPlaceholder();
        return;
    }
    warmupPictureOnView_ = false;
    warmupPicture_.reset();
    FrameInput input = liveFrameInput(defaultFramebufferObject());
    input.view.draft = motionDraft_ && cameraMoving_;
    input.moving = cameraMoving_ || !sameCamera(camera_, lastFrameCamera_) || objectDrag_.active ||
                   handleDrag_.kind != scene::kMoveHandleNone;
    requestProbePicks(input);
    if (ownGl_) {
        // The frame goes into the warmed context's target and is copied over the widget's.
        makeBackendCurrent();
        auto* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(ownGl_->context.get());
        ownGl_->target.ensure(gl, input.width, input.height, true);
        input.framebuffer = ownGl_->target.framebuffer;
        backend_->render(input);
        // The widget's context reads the target: the frame is finished before it does.
        gl->glFinish();
        makeCurrent();
        putTexture(ownGl_->target.texture, input.width, input.height);
    } else {
        backend_->render(input);
    }
    countFrame();
    trackCameraMotion();
    if (!backend_->showsPicture()) {
        // The first frame of the view is still being drawn: the loading page stays, without the
        // overlays of a picture that is not there.
        paintPlaceholder();
        scheduleNextFrame();
        return;
    }
    notePicture(input.width, input.height);
    paintSelectionFocus();
    paintObjectOverlay();
    paintDimensionLines();
    paintOrbitPivot();
    paintHighlight();
    paintSpeedToast();
    paintFrameOverlay();
    if (timingHud_) paintTimingHud();
    scheduleNextFrame();
}

void ViewportWidget::notePicture(int width, int height)
{
    picture_ = backend_->shownPicture();
    if (picture_.width <= 0 || picture_.height <= 0) picture_ = {camera_, width, height};
}

ScreenPoint ViewportWidget::onPicture(Vec3 p, double nearLimit) const
{
    if (picture_.width <= 0 || picture_.height <= 0) return project(camera_, p, width(), height(), nearLimit);
    ScreenPoint s = project(picture_.camera, p, picture_.width, picture_.height, nearLimit);
    s.x *= double(width()) / picture_.width;
    s.y *= double(height()) / picture_.height;
    return s;
}

const OrbitCamera& ViewportWidget::pictureCamera() const
{
    return picture_.width <= 0 || picture_.height <= 0 ? camera_ : picture_.camera;
}

FrameInput ViewportWidget::liveFrameInput(std::uint64_t framebuffer) const
{
    const double ratio = devicePixelRatioF();
    FrameInput input;
    input.framebuffer = framebuffer;
    input.width = std::max(1, static_cast<int>(std::lround(width() * ratio)));
    input.height = std::max(1, static_cast<int>(std::lround(height() * ratio)));
    input.camera = camera_;
    input.sceneBounds = sceneBounds_;
    input.view = viewOptions_;
    input.live = true;
    return input;
}

void ViewportWidget::paintPlaceholder()
{
    const QString text = glError_.isEmpty() ? ui::trq("3D-вид загружается…") : ui::trq1("3D недоступно: %1", glError_);
    const auto paintPage = [&](QPainter& painter) {
        painter.fillRect(rect(), QColor(90, 92, 96));
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap, text);
    };
    // The error page, on a context that may lack what the copy needs, is painted as any widget is.
    if (!glError_.isEmpty()) {
        QPainter painter(this);
        paintPage(painter);
        return;
    }
    // The loading page is painted on the processor and copied over the framebuffer: the painter on
    // the OpenGL widget compiles its programs at its first use, some 45 ms of a software renderer's
    // cold cache in the very paint that first shows the 3D tab; the overlays over a picture compile
    // them later, in a paint of their own. Rows go bottom up, as the copy takes them.
    const double ratio = devicePixelRatioF();
    QImage page(std::max(1, static_cast<int>(std::lround(width() * ratio))),
                std::max(1, static_cast<int>(std::lround(height() * ratio))), QImage::Format_RGBA8888_Premultiplied);
    page.setDevicePixelRatio(ratio);
    {
        QPainter painter(&page);
        paintPage(painter);
    }
    page = page.mirrored(false, true);
    QOpenGLFunctions* gl = context()->functions();
    if (placeholderTexture_ == 0) gl->glGenTextures(1, &placeholderTexture_);
    gl->glBindTexture(GL_TEXTURE_2D, placeholderTexture_);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.width(), page.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     page.constBits());
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    putTexture(placeholderTexture_, page.width(), page.height());
}

void ViewportWidget::countFrame()
{
    ++framesCounted_;
    const qint64 elapsed = frameClock_.elapsed();
    if (elapsed < 500) return;
    fps_ = framesCounted_ * 1000.0 / static_cast<double>(elapsed);
    msPerFrame_ = static_cast<double>(elapsed) / framesCounted_;
    framesCounted_ = 0;
    frameClock_.restart();
    Q_EMIT fpsChanged(fps_);
}

void ViewportWidget::trackCameraMotion()
{
    if (sameCamera(camera_, lastFrameCamera_)) return;
    lastFrameCamera_ = camera_;
    if (!cameraMoving_) {
        cameraMoving_ = true;
        Q_EMIT cameraMotion(true);
    }
    motionSettleTimer_.start();
}

QString ViewportWidget::gpuTimingText() const
{
    return glReady_ ? gpuTimingLine(backend_->timings()) : QString();
}

void ViewportWidget::paintTimingHud()
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QString text = ui::trq2("%1 кадр/с · %2 мс", decimalText(fps_, 0), decimalText(msPerFrame_, 1));
    const QString gpu = gpuTimingText();
    if (!gpu.isEmpty()) text += '\n' + gpu;
    QFont font = painter.font();
    font.setPointSize(9);
    painter.setFont(font);
    QRect box = painter.fontMetrics().boundingRect(QRect(0, 0, 2000, 200), Qt::AlignLeft, text);
    box = box.adjusted(-6, -3, 6, 3).translated(16, 13);
    painter.fillRect(box, QColor(0, 0, 0, 140));
    painter.setPen(Qt::white);
    painter.drawText(box.adjusted(6, 3, -6, -3), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void ViewportWidget::scheduleNextFrame()
{
    if (animating_ || continuousRepaint_ || timingHud_) {
        update();
    } else {
        scheduleRefine();
    }
}

bool ViewportWidget::scheduleRefine()
{
    // A held refinement keeps its work for the release, which arms the timer again.
    if (refineHeld_) {
        refineTimer_.stop();
        return backend_->wantsRefine() || backend_->isBusy();
    }
    if (backend_->wantsRefine()) {
        refineTimer_.start(0);
    } else if (backend_->isBusy()) {
        refineTimer_.start(60);
    } else {
        return false;
    }
    return true;
}

void ViewportWidget::setRefineHeld(bool held)
{
    if (held == refineHeld_) return;
    refineHeld_ = held;
    if (held)
        refineTimer_.stop();
    else if (glReady_ && isVisible())
        scheduleRefine();
}

void ViewportWidget::refineStep()
{
    // A hidden view refines again with its next frame; a held one when it is released.
    if (!glReady_ || !isVisible() || refineHeld_) return;
    makeBackendCurrent();
    const std::int64_t began = std::chrono::steady_clock::now().time_since_epoch().count();
    sliceSince_ = began;
    const bool changed = backend_->refine();
    sliceNanos_ += std::chrono::steady_clock::now().time_since_epoch().count() - began;
    sliceSince_ = 0;
    doneBackendCurrent();
    if (changed)
        update();
    else
        scheduleRefine();
}

double ViewportWidget::aspect() const
{
    return height() > 0 ? static_cast<double>(width()) / height() : 1.0;
}

void ViewportWidget::setViewPreset(int preset, bool animate)
{
    setWalking(0);
    // The view is framed in the part of it the panels leave, with the lens it is drawn with: the
    // frame's, when it is on, decides how far the part's middle lies off the view's. The views from
    // the door and from a corner turn there; the top, front and side ones slide, square to the room.
    const ViewPart part = framingArea();
    const int w = std::max(1, width()), h = std::max(1, height());
    OrbitCamera target = presetCamera(preset, sceneBounds_, partAspect(part, w, h), doorView_);
    const Vec3 centre = target.target;
    applyFrameTo(target);
    target = aimAtPart(target, sceneBounds_, part, w, h, preset == 0 || preset == kIsometricPreset);
    noteTurnPoint(target, centre);
    animating_ = animate;
    if (animate) {
        animationStart_ = camera_;
        animationEnd_ = target;
        animationClock_.restart();
    } else {
        camera_ = target;
    }
    update();
}

void ViewportWidget::resetCamera()
{
    setViewPreset(kIsometricPreset, false);
}

void ViewportWidget::setCamera(const OrbitCamera& camera)
{
    setWalking(0);
    animating_ = false;
    camera_ = camera;
    turnOffset_ = Vec3{};
    update();
}

void ViewportWidget::stopCameraAnimation()
{
    animating_ = false;
}

void ViewportWidget::setViewOptions(const ViewOptions& options)
{
    viewOptions_ = options;
    update();
}

bool ViewportWidget::updateMaterials(const scene::Scene& scene)
{
    if (!glReady_) return false;
    makeBackendCurrent();
    const bool fitted = backend_->updateGeometry(scene);
    doneBackendCurrent();
    update();
    return fitted;
}

void ViewportWidget::completeLoading()
{
    startBackend();
    if (!glReady_ || !backend_) return;
    pumpScene(true);
    makeBackendCurrent();
    backend_->waitBounceBake();
    doneBackendCurrent();
    update();
}

void ViewportWidget::setGpuTimingHud(bool on)
{
    timingHud_ = on;
    framesCounted_ = 0;
    frameClock_.restart();
    if (glReady_) {
        makeBackendCurrent();
        backend_->setGpuTiming(gpuTimingWanted());
        doneBackendCurrent();
    }
    update();
}

bool ViewportWidget::gpuTimingWanted() const
{
    static const bool fromEnvironment = qEnvironmentVariableIsSet("QOR_GL_TIMING");
    return timingHud_ || fromEnvironment;
}

void ViewportWidget::setContinuousRepaint(bool on)
{
    continuousRepaint_ = on;
    update();
}

bool ViewportWidget::orbitHintActive() const
{
    return orbitHintClock_.isValid() && orbitHintClock_.elapsed() < 7000;
}

QImage ViewportWidget::snapshot(QSize size)
{
    if (size.isEmpty()) return {};
    if (!glReady_) grabFramebuffer();
    startBackend();
    if (!glReady_) return {};
    pumpScene(true);
    if (sceneDropped_) return {};
    makeBackendCurrent();
    FrameInput input;
    input.width = size.width();
    input.height = size.height();
    input.camera = restingCamera();
    input.sceneBounds = sceneBounds_;
    input.view = viewOptions_;
    input.view.idPass = false;
    backend_->waitBounceBake();
    QImage picture;
    {
        // The target goes while the context it belongs to is current: one that goes with none
        // current waits for the next context of the share group made current, and goes on that one.
        QOpenGLFramebufferObject target(size, QOpenGLFramebufferObject::NoAttachment);
        input.framebuffer = target.handle();
        backend_->render(input);
        picture = target.toImage();
    }
    doneBackendCurrent();
    return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace qor::viewport
