// One frame: the passes in their order, each in its GPU timing stage, and the frame's matrices.
#include <algorithm>

#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

enum Stage { kSun = 0, kLamps = 1, kProbe = 2, kSsao = 3, kAir = 4, kMirror = 5, kScene = 6, kPick = 7, kCompose = 8 };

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
    if (!ready || frame.width <= 0 || frame.height <= 0) return;
    collectBounceBake();
    const ViewOptions& view = frame.view;
    highlightMesh = view.highlightMesh;
    const int samples = std::min(std::max(maxSamples, 0), std::max(view.samples, 0));
    if (sunShadowDirty && view.sunShadows) {
        beginStage(kSun);
        renderSunShadow(frame.sceneBounds);
        endStage();
    }
    resizeTargets(frame.width, frame.height, samples, view.ssao);
    if (view.lampShadows != lampShadowsOn) {
        lampShadowsOn = view.lampShadows;
        probeDirty = true;
    }
    if (lampShadowsOn && lampShadowsDirty) {
        beginStage(kLamps);
        renderLampShadows();
        endStage();
    }
    if (probeDirty || probeFace >= 0) {
        beginStage(kProbe);
        updateReflectionProbe();
        endStage();
    }
    const FrameMatrices m = frameMatrices(frame);

    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glFrontFace(GL_CCW);
    gl->glCullFace(GL_BACK);

    const bool ao = view.ssao && ssaoTargets && !view.draft;
    if (ao) {
        beginStage(kSsao);
        renderSsao(frame, m);
        endStage();
    }
    beginStage(kAir);
    renderAir(frame, m, ao);
    endStage();
    beginStage(kMirror);
    renderMirror(frame, frame.camera.projectionMatrix(double(frame.width) / double(frame.height), m.nearPlane, m.farPlane),
                 frame.camera.viewMatrix());
    endStage();
    beginStage(kScene);
    sceneColorPass(frame, m, ao);
    endStage();
    beginStage(kPick);
    if (view.idPass) {
        drawIds(frame, m);
        requestProbeIds(frame.probePoints);
        drawGhostLines(frame, m);
    } else {
        idValid = false;
        pickCount = 0;
    }
    endStage();

    beginStage(kCompose);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.framebuffer);
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveTarget.framebuffer);
    gl->glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    composeFrame(frame);
    if (view.idPass) compositeSelection(frame);
    endStage();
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
