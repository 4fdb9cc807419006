// Screen-space ambient occlusion with a contact shadow in three passes, each of which a sliced frame
// draws in bands: view normals and depth, occlusion, blur.
#include "viewport/gl_access.h"
#include "viewport/gl_rules.h"

namespace qor::viewport {
namespace {

constexpr float kAoRadius = 0.28F;

}  // namespace

// First of the three passes: the other two sample the depth and normals written here, so it must
// run before them with the same matrices.
void GlBackend::renderDepthNormals(const FrameInput& frame, const FrameMatrices& m)
{
    gl->glBindFramebuffer(GL_FRAMEBUFFER, depthNormalTarget.framebuffer);
    gl->glViewport(0, 0, frame.width, frame.height);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glDepthMask(GL_TRUE);
    gl->glClearColor(0.5F, 0.5F, 1.0F, 1.0F);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glUseProgram(depthNormalProgram);
    setUniform(*this, depthNormalProgram, "uViewProj", m.viewProj);
    setUniform(*this, depthNormalProgram, "uView", m.view);
    setUniform(*this, depthNormalProgram, "uCamPos", Float3{float(m.eye.x), float(m.eye.y), float(m.eye.z)});
    setUniform(*this, depthNormalProgram, "uCutaway", frame.view.cutaway ? 1 : 0);
    // The cull matrix is set for this draw alone and cleared after it, so that a later pass
    // doesn't cull with a stale view.
    setCullMatrix(m.viewProj.data());
    drawItems(depthNormalProgram, true, false);
    setCullMatrix(nullptr);
    // The full-screen passes that follow must not be rejected by depth.
    gl->glDisable(GL_DEPTH_TEST);
}

// Reads depthNormalTarget and writes raw occlusion to ssaoTarget, which blurOcclusion then
// smooths.
void GlBackend::renderOcclusion(const FrameInput& frame, const FrameMatrices& m)
{
    gl->glBindFramebuffer(GL_FRAMEBUFFER, ssaoTarget.framebuffer);
    gl->glViewport(0, 0, ssaoTarget.width, ssaoTarget.height);
    gl->glUseProgram(ssaoProgram);
    bindUnit(*this, 0, GL_TEXTURE_2D, depthNormalTarget.depth);
    bindUnit(*this, 1, GL_TEXTURE_2D, depthNormalTarget.color);
    setUniform(*this, ssaoProgram, "uDepth", 0);
    setUniform(*this, ssaoProgram, "uNormal", 1);
    setUniform(*this, ssaoProgram, "uProj", m.proj);
    setUniform(*this, ssaoProgram, "uInvProj", m.invProj);
    // Size of the depth texture, which follows the frame, whereas the viewport above follows
    // ssaoTarget; the two needn't be equal.
    setUniform(*this, ssaoProgram, "uDepthSize", Float2{float(frame.width), float(frame.height)});
    setUniform(*this, ssaoProgram, "uRadius", kAoRadius);
    // Uploads 12 vectors as 36 consecutive floats, relying on nested std::array having no gaps.
    // The count must follow the kernel's size.
    gl->glUniform3fv(uniformLocation(ssaoProgram, "uKernel"), 12, ssaoKernel()[0].data());
    setContactUniform(ssaoProgram, m.view);
    drawFullscreenTriangle();
}

// Writes to a target of its own, because sampling a texture while rendering into it is undefined.
// Depth and normals are bound again for the blur shader.
void GlBackend::blurOcclusion(const FrameMatrices& m)
{
    gl->glBindFramebuffer(GL_FRAMEBUFFER, ssaoBlurTarget.framebuffer);
    gl->glViewport(0, 0, ssaoBlurTarget.width, ssaoBlurTarget.height);
    gl->glUseProgram(blurProgram);
    bindUnit(*this, 0, GL_TEXTURE_2D, ssaoTarget.color);
    bindUnit(*this, 1, GL_TEXTURE_2D, depthNormalTarget.depth);
    bindUnit(*this, 2, GL_TEXTURE_2D, depthNormalTarget.color);
    setUniform(*this, blurProgram, "uAo", 0);
    setUniform(*this, blurProgram, "uDepth", 1);
    setUniform(*this, blurProgram, "uNormal", 2);
    // One texel of the occlusion texture in texture coordinates: a width of 800 gives 0.00125.
    setUniform(*this, blurProgram, "uTexel", Float2{1.0F / float(ssaoTarget.width), 1.0F / float(ssaoTarget.height)});
    setUniform(*this, blurProgram, "uNear", float(m.nearPlane));
    setUniform(*this, blurProgram, "uFar", float(m.farPlane));
    drawFullscreenTriangle();
}

}  // namespace qor::viewport
