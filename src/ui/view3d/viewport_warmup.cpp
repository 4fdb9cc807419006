// The 3D view's first start in a process on a software renderer: the shader warm-up's thread builds
// the view's programs before the view does and then draws each scene handed to it, from the camera
// and with the switches the view will draw it with: its quick first picture while the view keeps
// its loading page (or the picture before), then, once the view shows that picture, the frames
// after it, which the view draws only when the warm-up has.

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTimer>

#include "ui/view3d/viewport_widget.h"
#include "viewport/shader_warmup.h"
#include "viewport/view_presets.h"

namespace qor::viewport {

namespace {

/// The standard view a first scene is shown from, as resetCamera() shows it.
constexpr int kFirstScenePreset = 2;
/// How often the view looks whether the warm-up has built its programs, or drawn the frames after
/// the first picture.
constexpr int kWarmupLookMs = 16;

/// A shader warm-up has run in this process: the driver's cache then holds the variants for every
/// later view and scene of the kind.
bool processWarmed = false;

}  // namespace

void ViewportWidget::startBackendOnScreen()
{
    backendStartAhead_ = false;
    if (!backendStarting_ || context() == nullptr) return;
    if (!shaderWarmup_ && !processWarmed) {
        makeCurrent();
        const auto* renderer = reinterpret_cast<const char*>(context()->functions()->glGetString(GL_RENDERER));
        const bool wanted =
            renderer != nullptr && shaderWarmupWanted(renderer, QOpenGLContext::supportsThreadedOpenGL());
        doneCurrent();
        if (wanted) {
            processWarmed = true;
            shaderWarmup_ = startShaderWarmup();
            warmupScene_.reset();
        }
    }
    // The view's own programs come from the driver's cache once the warm-up has built them.
    if (shaderWarmup_ && !shaderWarmup_->programsBuilt()) {
        backendStartAhead_ = true;
        QTimer::singleShot(kWarmupLookMs, this, &ViewportWidget::startBackendOnScreen);
        return;
    }
    startBackend();
}

bool ViewportWidget::shaderWarmupAhead() const { return shaderWarmup_ != nullptr; }

bool ViewportWidget::awaitsShaderWarmup()
{
    if (!shaderWarmup_) return false;
    // Every scene is handed over as it comes: a newer one ends the frames of the one before.
    if (pendingScene_ && pendingScene_ != warmupScene_) {
        warmupScene_ = pendingScene_;
        WarmupInput input;
        input.scene = pendingScene_;
        input.environment = environmentOverride_;
        input.frame = liveFrameInput(0);
        input.motionDraft = motionDraft_;
        // A scene not yet shown is drawn as it will first be: without a selection, and for the
        // view's first scene from the standard view.
        if (pendingScene_ != shownScene_) {
            input.frame.sceneBounds = pendingSceneBounds();
            input.frame.view.selectedIds.clear();
            input.frame.view.hoveredIds.clear();
            input.frame.view.highlightMesh = -1;
            if (!shownScene_)
                input.frame.camera = presetCamera(kFirstScenePreset, input.frame.sceneBounds, aspect(), doorView_);
        }
        overlayLines(input.linePoints, input.lineColors, input.lineNormals);
        shaderWarmup_->draw(std::move(input));
    }
    return !shaderWarmupDone() && !shaderWarmup_->quickDrawn();
}

bool ViewportWidget::shaderWarmupDone()
{
    if (!shaderWarmup_) return true;
    if (!shaderWarmup_->finished()) return false;
    shaderWarmup_.reset();
    warmupScene_.reset();
    return true;
}

bool ViewportWidget::holdForWarmup()
{
    // The frames up to the scene's first picture are those the warm-up has drawn already.
    if (!glReady_ || !warmupPictureDrawn_ || shaderWarmupDone()) return false;
    if (!pendingScene_) shaderWarmup_->pictureShown();
    refineTimer_.start(kWarmupLookMs);
    return true;
}

}  // namespace qor::viewport
