// One frame: the passes in their order as steps, each in its GPU timing stage, and the frame's
// matrices. A whole frame runs every step at once; a sliced frame runs them over several calls,
// the screen-wide passes in bands of rows under a scissor, each pass finished over the whole
// screen before the next one reads it, so both draw the same picture.
#include <algorithm>
#include <chrono>
#include <limits>

#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

enum Stage { kSun = 0, kLamps = 1, kProbe = 2, kSsao = 3, kAir = 4, kMirror = 5, kScene = 6, kPick = 7, kCompose = 8 };

enum Step {
    kLightTablesStep,
    kSunStep,
    kLampStep,
    kProbeStep,
    kViewStep,
    kDepthNormalStep,
    kOcclusionStep,
    kAoBlurStep,
    kAirStep,
    kMirrorStep,
    kOpaqueStep,
    kBlendedStep,
    kPickStep,
    kResolveStep,
    kLuminanceStep,
    kToneStep,
    kSelectionStep,
    kStepCount
};

/// The timing stage of each step; the lighting tables, made once, and the view step, which only
/// computes, have none.
constexpr int kStageOfStep[kStepCount] = {-1,    kSun,   kLamps, kProbe, -1,       kSsao,    kSsao,    kSsao,   kAir,
                                          kMirror, kScene, kScene, kPick, kCompose, kCompose, kCompose, kCompose};

/// The steps drawn over the screen in bands.
bool isBandStep(int step)
{
    return step == kDepthNormalStep || step == kOcclusionStep || step == kAoBlurStep || step == kOpaqueStep ||
           step == kToneStep || step == kSelectionStep;
}

/// The fewest rows of a band: every band draws the whole scene's geometry once more.
constexpr int kMinBandRows = 16;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

FrameMatrices GlBackend::frameMatrices(const FrameInput& frame)
{
    FrameMatrices m;
    frame.camera.clipPlanes(frame.sceneBounds, m.nearPlane, m.farPlane);
    const Mat4 proj = frame.camera.projectionMatrix(double(frame.width) / double(frame.height), m.nearPlane, m.farPlane);
    const Mat4 view = frame.camera.viewMatrix();
    const Mat4 viewProj = proj.multiply(view);
    m.viewProj = viewProj.toFloats();
    m.proj = proj.toFloats();
    m.invProj = proj.inverse().toFloats();
    m.view = view.toFloats();
    m.eye = frame.camera.eye();
    invViewProj = viewProj.inverse().toFloats();
    eye = m.eye;
    activeMirror = -1;
    return m;
}

void GlBackend::render(const FrameInput& frame)
{
    renderSlice(frame, true, std::numeric_limits<double>::infinity());
}

bool GlBackend::renderSlice(const FrameInput& frame, bool restart, double budgetMs)
{
    if (!ready || frame.width <= 0 || frame.height <= 0) return true;
    const bool whole = budgetMs == std::numeric_limits<double>::infinity();
    // The start counts in the slice: new targets may cost the software renderer a program compile.
    // The start counts in the slice: new targets may cost the software renderer a program compile.
    const Clock::time_point start = Clock::now();
    if (restart || !sliceActive || whole) startFrame(frame);
    while (sliceStep < kStepCount) {
        const double left = budgetMs - msSince(start);
        // A step that would overrun the slice waits for the next one, unless the slice has done nothing.
        if (!whole && left < stepMs[std::size_t(sliceStep)] && msSince(start) > 0.5) break;
        if (whole) {
            runWholeStep(sliceStep++);
        } else if (runFrameStep(sliceStep, left)) {
            ++sliceStep;
            sliceRow = 0;
        }
        if (!whole && msSince(start) >= budgetMs) break;
    }
    if (sliceStep < kStepCount) return false;
    finishFrame();
    return true;
}

void GlBackend::startFrame(const FrameInput& frame)
{
    sliceInput = frame;
    sliceActive = true;
    sliceStep = 0;
    sliceRow = 0;
    collectBounceBake();
    highlightMesh = frame.view.highlightMesh;
    const int samples = std::min(std::max(maxSamples, 0), std::max(frame.view.samples, 0));
    resizeTargets(frame.width, frame.height, samples, frame.view.ssao);
    if (frame.view.lampShadows != lampShadowsOn) {
        lampShadowsOn = frame.view.lampShadows;
        probeDirty = true;
    }
}

bool GlBackend::stageRuns(int stage) const
{
    const ViewOptions& view = sliceInput.view;
    switch (stage) {
    case kSun: return sunShadowDirty && view.sunShadows;
    case kLamps: return lampShadowsOn && lampShadowsDirty;
    case kProbe: return !sliceInput.moving && (probeDirty || probeFace >= 0);
    case kSsao: return sliceAo;
    default: return stage >= 0;
    }
}

void GlBackend::runWholeStep(int step)
{
    // A stage that has nothing to draw this frame is not timed, so that it reports 0.
    const int stage = kStageOfStep[step];
    const bool first = step == 0 || kStageOfStep[step - 1] != stage;
    const bool last = step + 1 == kStepCount || kStageOfStep[step + 1] != stage;
    if (first) stageTimed = stageRuns(stage);
    if (first && stageTimed) beginStage(stage);
    runFrameStep(step, std::numeric_limits<double>::infinity());
    if (last && stageTimed) endStage();
}

bool GlBackend::runFrameStep(int step, double budgetMs)
{
    const FrameInput& frame = sliceInput;
    const FrameMatrices& m = sliceMatrices;
    const bool whole = budgetMs == std::numeric_limits<double>::infinity();
    const Clock::time_point start = Clock::now();
    // The state the passes take for granted; between slices the widget's painter may have changed it.
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glFrontFace(GL_CCW);
    gl->glCullFace(GL_BACK);
    int rows = frame.height - sliceRow;
    if (isBandStep(step) && !whole) {
        const double rowMs = stepPixelMs[std::size_t(step)] * frame.width;
        // Rows differ in cost (a bare wall above, the tiled floor below): a band grows at most to
        // twice the last one.
        const int grown = std::max(kMinBandRows, sliceRow == 0 ? frame.height / 16 : 2 * sliceBandRows);
        const int fit = rowMs > 0.0 ? std::min(int(budgetMs / rowMs), grown) : grown;
        rows = std::clamp(fit, std::min(kMinBandRows, rows), rows);
        sliceBandRows = rows;
        gl->glEnable(GL_SCISSOR_TEST);
        gl->glScissor(0, sliceRow, frame.width, rows);
    }
    bool stepLeft = false;
    bool drew = true;
    switch (step) {
    case kLightTablesStep:
        // The first frames of a backend finish the sky's lighting tables the uploads left.
        stepLeft = !stepIbl(budgetMs);
        break;
    case kSunStep:
        if (sunShadowDirty && frame.view.sunShadows) renderSunShadow(frame.sceneBounds);
        break;
    case kLampStep:
        if (lampShadowsOn && lampShadowsDirty) renderLampShadows();
        break;
    case kProbeStep:
        // A frame of the moving view draws with the probe it has, or without one.
        if (!frame.moving && (probeDirty || probeFace >= 0)) {
            const bool all = !probeValid || probeAllFaces;
            updateReflectionProbe(!whole);
            // A frame without a valid probe waits for the whole one.
            stepLeft = !whole && all && probeFace >= 0;
        }
        break;
    case kViewStep:
        sliceMatrices = frameMatrices(frame);
        sliceAo = frame.view.ssao && ssaoTargets && !frame.view.draft;
        break;
    case kDepthNormalStep:
        if (sliceAo) renderDepthNormals(frame, m);
        drew = sliceAo;
        break;
    case kOcclusionStep:
        if (sliceAo) renderOcclusion(frame, m);
        drew = sliceAo;
        break;
    case kAoBlurStep:
        if (sliceAo) blurOcclusion(m);
        drew = sliceAo;
        break;
    case kAirStep: renderAir(frame, m, sliceAo); break;
    case kMirrorStep:
        renderMirror(frame, frame.camera.projectionMatrix(double(frame.width) / double(frame.height), m.nearPlane, m.farPlane),
                     frame.camera.viewMatrix());
        break;
    case kOpaqueStep: sceneOpaquePass(frame, m, sliceAo); break;
    case kBlendedStep: sceneBlendedPass(frame, m, sliceAo); break;
    case kPickStep:
        if (frame.view.idPass) {
            drawIds(frame, m);
            requestProbeIds(frame.probePoints);
            drawGhostLines(frame, m);
        } else {
            idValid = false;
            pickCount = 0;
        }
        break;
    case kResolveStep:
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.framebuffer);
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveTarget.framebuffer);
        gl->glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        break;
    case kLuminanceStep: measureLuminance(frame); break;
    case kToneStep: toneMap(frame); break;
    case kSelectionStep:
        drew = frame.view.idPass;
        if (drew) compositeSelection(frame);
        break;
    default: break;
    }
    gl->glDisable(GL_SCISSOR_TEST);
    if (whole) return true;
    // A slice's time is only known once the renderer has drawn it.
    gl->glFinish();
    const double ms = msSince(start);
    if (!isBandStep(step)) {
        if (step != kProbeStep && step != kLightTablesStep) stepMs[std::size_t(step)] = ms;
        return !stepLeft;
    }
    // Passes that drew nothing say nothing of the next frame's cost.
    if (drew) stepPixelMs[std::size_t(step)] = ms / (double(std::max(rows, 1)) * frame.width);
    sliceRow += rows;
    return sliceRow >= frame.height;
}

void GlBackend::finishFrame()
{
    sliceActive = false;
    collectTimings();
    gl->glBindVertexArray(0);
    gl->glUseProgram(0);
    for (int unit = 15; unit >= 0; --unit) {
        gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        gl->glBindTexture(GL_TEXTURE_2D, 0);
        gl->glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
}

}  // namespace qor::viewport
