// Mipmap chains drawn by the backend's own programs, linked with the others at start-up: the
// driver's own mipmaps make the software renderer compile a program the first time for each kind
// of texture, 70–100 ms of the window's thread. Each level is drawn from the one above it, which
// is the texture's only level while it is read, so no level is read and written at once.
#include <algorithm>

#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

/// GL's own largest level, the texture's default.
constexpr GLint kAllLevels = 1000;

void onlyLevel(QOpenGLFunctions_3_3_Core* gl, GLenum target, GLint level)
{
    gl->glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, level);
    gl->glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, level);
}

void allLevels(QOpenGLFunctions_3_3_Core* gl, GLenum target)
{
    gl->glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    gl->glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, kAllLevels);
}

}  // namespace

void GlBackend::allocateMipLevels(std::uint32_t texture, int width, int height)
{
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    for (int level = 1; width > 1 || height > 1; ++level) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        gl->glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
}

void GlBackend::drawMipmaps(const RenderTarget& target)
{
    gl->glUseProgram(mipProgram);
    bindUnit(*this, 0, GL_TEXTURE_2D, target.color);
    setUniform(*this, mipProgram, "uSrc", 0);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    int width = target.width;
    int height = target.height;
    for (int level = 1; width > 1 || height > 1; ++level) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        onlyLevel(gl, GL_TEXTURE_2D, level - 1);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, level);
        gl->glViewport(0, 0, width, height);
        setUniform(*this, mipProgram, "uSize", Float2{float(width), float(height)});
        drawFullscreenTriangle();
    }
    allLevels(gl, GL_TEXTURE_2D);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
}

void GlBackend::drawCubeMipmaps(std::uint32_t cube, int size)
{
    gl->glUseProgram(mipCubeProgram);
    bindUnit(*this, 0, GL_TEXTURE_CUBE_MAP, cube);
    setUniform(*this, mipCubeProgram, "uSrc", 0);
    for (int level = 1; (size >> level) >= 1; ++level) {
        onlyLevel(gl, GL_TEXTURE_CUBE_MAP, level - 1);
        for (int face = 0; face < 6; ++face) drawCubeFace(mipCubeProgram, cube, size, level, face);
    }
    allLevels(gl, GL_TEXTURE_CUBE_MAP);
}

}  // namespace qor::viewport
