// The 3D view's first start in a process on a software renderer: the shader warm-up's thread starts
// the view's backend on a context shared with the widget's and draws each scene handed to it, from
// the camera and with the switches the view will draw it with. The view shows the warm-up's
// picture meanwhile, then takes the backend and its context and draws on them, on its own thread:
// the driver keeps the programs it compiled with that context, so the view's frames compile none.
// Its frames go into a target on that context, copied over the widget's framebuffer.

#include <limits>
#include <utility>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLPaintDevice>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QTimer>

#include "ui/view3d/viewport_widget.h"
#include "viewport/shader_warmup.h"
#include "viewport/view_target.h"

namespace qor::viewport {

namespace {

/// How often the view looks whether the warm-up has drawn a picture or finished.
constexpr int kWarmupLookMs = 16;

/// A shader warm-up has run in this process: later views start their backends on their own contexts.
bool processWarmed = false;

}  // namespace

void ViewportWidget::startBackendOnScreen()
{
    backendStartAhead_ = false;
    if (!backendStarting_ || context() == nullptr) return;
    if (!shaderWarmup_ && !processWarmed && defaultBackend_) {
        makeCurrent();
        const auto* renderer = reinterpret_cast<const char*>(context()->functions()->glGetString(GL_RENDERER));
        const auto* version = reinterpret_cast<const char*>(context()->functions()->glGetString(GL_VERSION));
        const bool wanted =
            renderer != nullptr && shaderWarmupWanted(renderer, QOpenGLContext::supportsThreadedOpenGL());
        doneCurrent();
        if (wanted) {
            processWarmed = true;
            shaderWarmup_ = startShaderWarmup(context());
            warmupScene_.reset();
            // The warm-up's backend draws on the same renderer, and says so in these words.
            if (shaderWarmup_)
                rendererText_ = QString::fromUtf8(renderer) + QStringLiteral(" · OpenGL ") +
                                QString::fromUtf8(version != nullptr ? version : "");
        }
    }
    if (lookAtWarmup(false)) {
        backendStartAhead_ = true;
        QTimer::singleShot(kWarmupLookMs, this, &ViewportWidget::startBackendOnScreen);
        return;
    }
    startBackend();
}

void ViewportWidget::makeBackendCurrent()
{
    if (ownGl_)
        ownGl_->context->makeCurrent(ownGl_->surface.get());
    else
        makeCurrent();
}

void ViewportWidget::doneBackendCurrent()
{
    if (ownGl_)
        ownGl_->context->doneCurrent();
    else
        doneCurrent();
}

bool ViewportWidget::lookAtWarmup(bool wait)
{
    if (!shaderWarmup_) return false;
    // Every scene is handed over as it comes: a newer one ends the frames of the one before.
    if (shownScene_ && shownScene_ != warmupScene_) {
        warmupScene_ = shownScene_;
        WarmupInput input;
        input.scene = shownScene_;
        input.environment = environmentOverride_;
        warmupEnvironmentChanges_ = environmentChanges_;
        input.frame = liveFrameInput(0);
        // The camera the view comes to rest at: a room framed as the scene arrives flies there.
        if (animating_) {
            input.frame.camera = animationEnd_;
            applyFrameTo(input.frame.camera);
        }
        // The selection's probe points, as the frame will read them: a frame with others is drawn anew.
        const QRectF probe = probeRect_;
        requestProbePicks(input.frame);
        probeRect_ = probe;
        input.motionDraft = motionDraft_;
        overlayLines(input.linePoints, input.lineColors, input.lineNormals);
        // A scene the warm-up no longer takes has no picture of it: the view draws it once it has the backend.
        const ShownPicture drawnWith{input.frame.camera, input.frame.width, input.frame.height};
        const bool taken = shaderWarmup_->draw(std::move(input));
        warmupSceneInput_ = taken ? shaderWarmup_->inputsHanded() : std::numeric_limits<std::uint64_t>::max();
        warmupPicture_ = taken ? std::optional<ShownPicture>(drawnWith) : std::nullopt;
    }
    if (wait) {
        // A caller that needs a frame at once (a grab, a snapshot) waits for the whole warm-up.
        if (!warmupScene_) shaderWarmup_->stop();
        while (!shaderWarmup_->finished()) QThread::msleep(2);
    }
    if (!shaderWarmup_->finished()) {
        if (warmupScene_ && !warmupPictureOnView_ && shaderWarmup_->pictureOf() >= warmupSceneInput_)
            update();
        else
            warmPainter();
        return true;
    }
    std::optional<WarmedBackend> warmed = shaderWarmup_->take();
    shaderWarmup_.reset();
    warmupScene_.reset();
    if (warmed) adoptWarmedBackend(std::move(*warmed));
    return false;
}

void ViewportWidget::adoptWarmedBackend(WarmedBackend warmed)
{
    backendStarting_ = false;
    backend_ = std::move(warmed.backend);
    ownGl_ = std::make_unique<WarmedBackend>(std::move(warmed));
    glReady_ = true;
    glError_.clear();
    rendererText_ = QString::fromStdString(backend_->deviceInfo());
    dimOnProcessor_ = framebufferInMemory(backend_->deviceInfo().c_str());
    const WarmupInput& drawn = ownGl_->drawn;
    std::vector<std::array<double, 3>> points;
    std::vector<float> colours;
    std::vector<float> normals;
    overlayLines(points, colours, normals);
    makeBackendCurrent();
    // A scene let go while the warm-up drew it is another project's: its picture is not shown.
    if (std::exchange(warmupPictureDropped_, false)) backend_->forgetPicture();
    // The warm-up drew without timing: switching it on, as every other call but a frame, leaves
    // the frame to be drawn anew.
    if (gpuTimingWanted()) backend_->setGpuTiming(true);
    // The backend holds the scene the warm-up drew last; the view's own, when another, goes in as
    // any new scene does. Lines other than those drawn leave the frame to be drawn anew.
    sceneApplied_ = shownScene_ && drawn.scene == shownScene_;
    if (sceneApplied_ && environmentOverride_ && environmentChanges_ != warmupEnvironmentChanges_)
        backend_->setEnvironment(*environmentOverride_);
    if (points != drawn.linePoints || colours != drawn.lineColors || normals != drawn.lineNormals)
        backend_->setOverlayLines(points, colours, normals);
    doneBackendCurrent();
    ownGl_->drawn = {};
    if (shownScene_ && !sceneApplied_) {
        pendingScene_ = shownScene_;
        uploadTimer_.start();
    }
    update();
}

void ViewportWidget::warmPainter()
{
    // Qt's painter on this context compiles its programs at their first use, each a few tens of ms
    // of a software renderer: the overlays' kinds of drawing are done once ahead, one a turn while the
    // warm-up's thread draws, into a target of the widget framebuffer's formats.
    constexpr int kSteps = 3;
    if (painterWarmed_ >= kSteps || context() == nullptr) return;
    makeCurrent();
    {
        QOpenGLFramebufferObject target(QSize(64, 64), QOpenGLFramebufferObject::CombinedDepthStencil);
        target.bind();
        QOpenGLPaintDevice device(target.size());
        QPainter painter(&device);
        const QRectF box(8, 8, 40, 24);
        switch (painterWarmed_) {
        case 0:
            painter.fillRect(QRect(0, 0, 64, 64), cardBackground_);
            painter.fillRect(QRect(4, 4, 20, 20), QColor(20, 19, 18, 150));
            break;
        case 1:
            painter.setPen(cardText_);
            painter.drawText(box, Qt::AlignCenter, QStringLiteral("Пол 1,5"));
            break;
        default: {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addPolygon(QPolygonF({QPointF(4, 4), QPointF(50, 10), QPointF(30, 50)}));
            painter.fillPath(path, QColor(200, 90, 60, 60));
            painter.strokePath(path, QPen(accent_, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent_);
            painter.drawRoundedRect(box, 6, 6);
            painter.drawEllipse(QPointF(32, 32), 5, 5);
            break;
        }
        }
        painter.end();
        target.release();
    }
    doneCurrent();
    ++painterWarmed_;
}

bool ViewportWidget::paintWarmupPicture()
{
    if (!shaderWarmup_ || !warmupScene_ || warmupScene_ != shownScene_ ||
        shaderWarmup_->pictureOf() < warmupSceneInput_)
        return false;
    makeCurrent();
    const bool shown = shaderWarmup_->withPicture([this](std::uint32_t texture, int width, int height) {
        putTexture(texture, width, height);
        // The warm-up's thread writes the picture again once the copy is done.
        context()->functions()->glFinish();
    });
    if (!shown) return false;
    picture_ = *warmupPicture_;
    warmupPictureOnView_ = true;
    paintFrameOverlay();
    return true;
}

QOpenGLFunctions_3_3_Core* ViewportWidget::viewFunctions() const
{
    return context() != nullptr ? QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context())
                                : nullptr;
}

void ViewportWidget::takePictureCamera()
{
    animating_ = false;
    // The view draws no frame of its own meanwhile: the camera it would go on from (a flight's blend
    // as last painted, an earlier gesture's end) is in no picture the user saw.
    // Its lens is the view's own: the frame, turned on or off since the picture was drawn, has given
    // or taken back the field of view, the lens shift and the upright verticals.
    if (!warmupPicture_) return;
    const OrbitCamera& seen = warmupPicture_->camera;
    camera_.target = seen.target;
    camera_.yaw = seen.yaw;
    camera_.pitch = seen.pitch;
    camera_.distance = seen.distance;
}

void ViewportWidget::putTexture(std::uint32_t texture, int width, int height)
{
    QOpenGLFunctions_3_3_Core* gl = viewFunctions();
    const double ratio = devicePixelRatioF();
    const int toWidth = std::max(1, static_cast<int>(std::lround(this->width() * ratio)));
    const int toHeight = std::max(1, static_cast<int>(std::lround(this->height() * ratio)));
    if (pictureRead_ == 0) gl->glGenFramebuffers(1, &pictureRead_);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureRead_);
    gl->glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    copyColour(gl, pictureRead_, width, height, defaultFramebufferObject(), toWidth, toHeight);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
}

}  // namespace qor::viewport
