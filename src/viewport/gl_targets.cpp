// The frame's render targets, remade only when the size, the sample count or the occlusion switch
// changes, and the 64 x 64 luminance target made once.
#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

constexpr int kLuminanceSize = 64;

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
    if (samples >= 2)
        gl->glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        gl->glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
}

}  // namespace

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
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    allocateMipLevels(luminanceTarget.color, kLuminanceSize, kLuminanceSize);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::deleteTarget(RenderTarget& target)
{
    if (target.framebuffer != 0) gl->glDeleteFramebuffers(1, &target.framebuffer);
    target = RenderTarget{};
}

void GlBackend::deleteFrameTargets()
{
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
    if (sceneTarget.framebuffer != 0 && sceneTarget.width == width && sceneTarget.height == height &&
        sceneTarget.samples == samples && ssaoTargets == ssao)
        return;
    ensurePostTargets(width, height);
    deleteFrameTargets();
    RenderTarget& s = sceneTarget;
    s.width = width;
    s.height = height;
    s.samples = samples;
    renderbuffer(gl, s.color, samples, GL_RGBA16F, width, height);
    renderbuffer(gl, s.depth, samples, GL_DEPTH24_STENCIL8, width, height);
    gl->glGenFramebuffers(1, &s.framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.color);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depth);
    makeColorTarget(resolveTarget, width, height, GL_RGBA16F, GL_RGBA, GL_FLOAT);
    ssaoTargets = ssao;
    if (ssao) {
        makeDepthNormalTarget(width, height);
        makeColorTarget(ssaoTarget, width, height, GL_RG8, GL_RG, GL_UNSIGNED_BYTE);
        makeColorTarget(ssaoBlurTarget, width, height, GL_RG8, GL_RG, GL_UNSIGNED_BYTE);
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace qor::viewport
