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

/// The steps that fit their work to the time they are given: the bands, the probe's face bands and
/// the sky's lighting tables.
bool fitsItsBudget(int step)
{
    return isBandStep(step) || step == kProbeStep || step == kLightTablesStep;
}

/// The fewest rows of a band: every band draws the whole scene's geometry once more.
constexpr int kMinBandRows = 8;

using Clock = std::chrono::steady_clock;

}  // namespace

std::array<float, 2> bandRows(int row, int rows, int height)
{
    // Half a pixel more each way: the bounds are tested in floats.
    const float pixel = 2.0F / float(std::max(height, 1));
    return {-1.0F + pixel * (float(row) - 0.5F), -1.0F + pixel * (float(row + rows) + 0.5F)};
}

namespace {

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
    const Clock::time_point start = Clock::now();
    if (restart || !sliceActive || whole) startFrame(frame);
    while (sliceStep < kStepCount) {
        const double left = budgetMs - msSince(start);
        // A step that would overrun the slice waits for the next one, unless the slice has done
        // nothing; the steps that fit their work to the time left always go on. A step not yet
        // measured (its time exactly 0) may cost the software renderer the compile of a program at
        // its first draw, so it starts a slice of its own.
        if (!whole && left < expectedStepMs(sliceStep, budgetMs) && msSince(start) > 0.5) break;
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

double GlBackend::expectedStepMs(int step, double budgetMs) const
{
    if (isBandStep(step))
        return stepCosts[std::size_t(step)].cost(sliceRow, kMinBandRows, sliceInput.height, sliceInput.width);
    if (step == kProbeStep) return probeStepMs(budgetMs);
    if (step == kLightTablesStep) return 0.0;
    const double measured = stepMs[std::size_t(step)];
    return measured == 0.0 ? budgetMs : measured;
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
    gl->glBlendEquation(GL_FUNC_ADD);
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glFrontFace(GL_CCW);
    gl->glCullFace(GL_BACK);
    // Qt's painter switches multisampling off for a painter without antialiasing: a multisampled
    // target needs it on, and a software renderer keys its programs on it too.
    gl->glEnable(GL_MULTISAMPLE);
    int rows = frame.height - sliceRow;
    if (isBandStep(step) && !whole) {
        rows = stepCosts[std::size_t(step)].fit(sliceRow, frame.height, frame.width, budgetMs,
                                                sliceRow == 0 ? 0 : sliceBandRows, kMinBandRows);
        sliceBandRows = rows;
        gl->glEnable(GL_SCISSOR_TEST);
        gl->glScissor(0, sliceRow, frame.width, rows);
        cullRows = bandRows(sliceRow, rows, frame.height);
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
            updateReflectionProbe(budgetMs);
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
    case kResolveStep: resolveScene(); break;
    case kLuminanceStep: measureLuminance(frame); break;
    case kToneStep: toneMap(frame); break;
    case kSelectionStep:
        drew = frame.view.idPass && compositeSelection(frame);
        break;
    default: break;
    }
    gl->glDisable(GL_SCISSOR_TEST);
    cullRows = bandRows(0, frame.height, frame.height);
    if (whole) return true;
    // A slice's time is only known once the renderer has drawn it.
    gl->glFinish();
    const double ms = msSince(start);
    if (!isBandStep(step)) {
        if (!fitsItsBudget(step)) stepMs[std::size_t(step)] = ms;
        return !stepLeft;
    }
    // Passes that drew nothing say nothing of the next frame's cost.
    if (drew) stepCosts[std::size_t(step)].record(sliceRow, rows, frame.height, frame.width, ms);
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
