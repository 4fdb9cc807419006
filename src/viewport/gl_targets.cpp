// The frame's render targets, remade only when the size, the sample count or the occlusion switch
// changes, and the 64 x 64 luminance target made once.
#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

// Creates and frees the framebuffers a frame is drawn through, and resolves the scene's samples
// into a plain texture. resizeTargets compares the request with what sceneTarget and ssaoTargets
// record, and on a difference frees the old set before building the new one. The scene's colour is
// a multisample texture from two samples up and a renderbuffer below that, so creation,
// attachment, deletion and resolving all branch on the same sample count. resolveScene then fills
// resolveTarget from it. The luminance target stands apart and is not touched by a resize.
constexpr int kLuminanceSize = 64;

// Allocates level 0 only, so the filter must be one without mipmaps or the texture would be
// incomplete. The texture stays bound on return.
void texture2d(QOpenGLFunctions_3_3_Core* gl, GLuint& texture, int width, int height, GLenum internal, GLenum format,
               GLenum type, GLint filter)
{
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format, type, nullptr);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void renderbuffer(QOpenGLFunctions_3_3_Core* gl, GLuint& name, int samples, GLenum format, int width, int height)
{
    gl->glGenRenderbuffers(1, &name);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, name);
    // Counts of 0 and 1 both mean plain storage. Colour and depth of one framebuffer must be made
    // with the same count, or it is incomplete.
    if (samples >= 2)
        gl->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        gl->glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
}

}  // namespace

// The target gets no depth attachment, and its framebuffer stays bound; the callers here bind 0
// again when they are done.
void GlBackend::makeColorTarget(RenderTarget& target, int width, int height, std::uint32_t internal,
                                std::uint32_t format, std::uint32_t type)
{
    texture2d(gl, target.color, width, height, internal, format, type, GL_LINEAR);
    gl->glGenFramebuffers(1, &target.framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    target.width = width;
    target.height = height;
}

void GlBackend::makeDepthNormalTarget(int width, int height)
{
    RenderTarget& t = depthNormalTarget;
    // Nearest filtering keeps values of neighbouring pixels apart: a blend across an edge would
    // give a depth and normal that belong to neither surface.
    texture2d(gl, t.color, width, height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_NEAREST);
    texture2d(gl, t.depth, width, height, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
    gl->glGenFramebuffers(1, &t.framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    t.width = width;
    t.height = height;
}

void GlBackend::makeLuminanceTarget()
{
    makeColorTarget(luminanceTarget, kLuminanceSize, kLuminanceSize, GL_RGBA16F, GL_RGBA, GL_FLOAT);
    gl->glBindTexture(GL_TEXTURE_2D, luminanceTarget.color);
    // Replaces the filter set by makeColorTarget. A mipmap filter needs the smaller levels to
    // exist, which the allocation below provides; 64 halves to 1 in six steps, so level 6 is a
    // single texel.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    allocateMipLevels(luminanceTarget.color, kLuminanceSize, kLuminanceSize);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Deletes the framebuffer only. Colour and depth must be deleted before the call, because the
// reset forgets their names, the size and the sample count.
void GlBackend::deleteTarget(RenderTarget& target)
{
    if (target.framebuffer != 0) gl->glDeleteFramebuffers(1, &target.framebuffer);
    target = RenderTarget{};
}

void GlBackend::deleteFrameTargets()
{
    // The colour name belongs to a texture or to a renderbuffer depending on the old sample count,
    // so this must run while sceneTarget still holds that count. The two kinds have separate
    // names, and the wrong call could hit an unrelated object.
    if (sceneTarget.samples >= 2)
        deleteTexture(*this, sceneTarget.color);
    else
        deleteRenderbuffer(*this, sceneTarget.color);
    deleteRenderbuffer(*this, sceneTarget.depth);
    deleteTarget(sceneTarget);
    for (RenderTarget* t : {&resolveTarget, &depthNormalTarget, &ssaoTarget, &ssaoBlurTarget}) {
        deleteTexture(*this, t->color);
        deleteTexture(*this, t->depth);
        deleteTarget(*t);
    }
    ssaoTargets = false;
}

void GlBackend::resizeTargets(int width, int height, int samples, bool ssao)
{
    // A framebuffer of 0 means nothing is built yet, so the first call goes through whatever the
    // size.
    if (sceneTarget.framebuffer != 0 && sceneTarget.width == width && sceneTarget.height == height &&
        sceneTarget.samples == samples && ssaoTargets == ssao)
        return;
    ensurePostTargets(width, height);
    // Must come before the new size and sample count are written, as it reads the old ones and
    // resets the whole struct.
    deleteFrameTargets();
    RenderTarget& s = sceneTarget;
    s.width = width;
    s.height = height;
    s.samples = samples;
    // A multisampled colour is a texture, which the backend's own resolve program reads.
    if (samples >= 2) {
        gl->glGenTextures(1, &s.color);
        gl->glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, s.color);
        // GL_TRUE asks for fixed sample positions. OpenGL demands them when a multisample texture
        // shares a framebuffer with a renderbuffer, as the depth does here.
        gl->glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA16F, width, height, GL_TRUE);
        gl->glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    } else {
        renderbuffer(gl, s.color, samples, GL_RGBA16F, width, height);
    }
    renderbuffer(gl, s.depth, samples, GL_DEPTH24_STENCIL8, width, height);
    gl->glGenFramebuffers(1, &s.framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    if (samples >= 2)
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, s.color, 0);
    else
        gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.color);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depth);
    makeColorTarget(resolveTarget, width, height, GL_RGBA16F, GL_RGBA, GL_FLOAT);
    // Set after deleteFrameTargets, which clears it; the next call compares against this value.
    ssaoTargets = ssao;
    if (ssao) {
        makeDepthNormalTarget(width, height);
        makeColorTarget(ssaoTarget, width, height, GL_RG8, GL_RG, GL_UNSIGNED_BYTE);
        makeColorTarget(ssaoBlurTarget, width, height, GL_RG8, GL_RG, GL_UNSIGNED_BYTE);
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::resolveScene()
{
    const int width = sceneTarget.width, height = sceneTarget.height;
    // The blit also serves several samples when there is no resolve program; the driver then
    // resolves them. Source and destination sizes must match for that, which resizeTargets
    // ensures.
    if (sceneTarget.samples < 2 || resolveProgram == 0) {
        // A copy of one sample a pixel draws no program.
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.framebuffer);
        // The blit path returns with the scene framebuffer bound for reading and the resolve one
        // for drawing.
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveTarget.framebuffer);
        gl->glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    // The driver's own resolve makes the software renderer compile a program of its own on every
    // start, 40-60 ms of the window's thread; this one comes from its shader cache.
    const GLboolean depth = gl->glIsEnabled(GL_DEPTH_TEST), blend = gl->glIsEnabled(GL_BLEND);
    const GLboolean cull = gl->glIsEnabled(GL_CULL_FACE), stencil = gl->glIsEnabled(GL_STENCIL_TEST);
    // Any of these tests could drop or alter pixels of the fullscreen triangle. Their state was
    // saved above and is put back at the end; viewport, program and framebuffer are not.
    for (const GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_STENCIL_TEST}) gl->glDisable(cap);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, resolveTarget.framebuffer);
    gl->glViewport(0, 0, width, height);
    gl->glUseProgram(resolveProgram);
    bindUnit(*this, 0, GL_TEXTURE_2D_MULTISAMPLE, sceneTarget.color);
    setUniform(*this, resolveProgram, "uSrc", 0);
    setUniform(*this, resolveProgram, "uSamples", sceneTarget.samples);
    drawFullscreenTriangle();
    // Unbound so that the scene texture is not still bound for sampling when the scene is next
    // drawn into it.
    bindUnit(*this, 0, GL_TEXTURE_2D_MULTISAMPLE, 0);
    const std::pair<GLenum, GLboolean> kept[] = {{GL_DEPTH_TEST, depth}, {GL_BLEND, blend}, {GL_CULL_FACE, cull},
                                                 {GL_STENCIL_TEST, stencil}};
    // All four are off at this point, so only those that were on need a call.
    for (const auto& [cap, on] : kept)
        if (on == GL_TRUE) gl->glEnable(cap);
}

}  // namespace qor::viewport
