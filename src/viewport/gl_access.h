#pragma once
// What the backend's source files share inside the library: the GL function table, the constants
// older headers lack, and short helpers for uniforms, texture units and deleting names.

#include <QOpenGLFunctions_3_3_Core>

#include "viewport/gl_backend.h"

#ifndef GL_MAX_TEXTURE_MAX_ANISOTROPY
#define GL_MAX_TEXTURE_MAX_ANISOTROPY 0x84FF
#endif
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

namespace qor::viewport {

/// A shader compiled on the current context; 0, with the driver's log in a warning, when it fails.
std::uint32_t compileGlShader(QOpenGLFunctions_3_3_Core* gl, std::uint32_t stage, const std::string& source,
                              const char* name);
/// A program linked from the two stages' sources; 0, with the driver's log in a warning, when it fails.
std::uint32_t linkGlProgram(QOpenGLFunctions_3_3_Core* gl, const std::string& vertex, const std::string& fragment,
                            const char* name);

/// A new framebuffer, left bound, whose colour is a new RGBA8 texture of the size, sampled nearest.
inline void makeColourFramebuffer(QOpenGLFunctions_3_3_Core* gl, int width, int height, GLuint& texture, GLuint& framebuffer)
{
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

/// Draws the texture stretched over the whole of the bound framebuffer's (width × height) with the
/// stretch program and its empty vertex array: depth, blend, culling, stencil, scissor and
/// multisampling off. The targets are never multisampled, but the software renderer keys its
/// programs on the switch, which Qt's painter leaves as it happens to: set here, every stretch
/// draws with the one program variant.
inline void drawTextureOver(QOpenGLFunctions_3_3_Core* gl, GLuint program, GLuint vao, GLuint texture, int width, int height)
{
    for (const GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_MULTISAMPLE})
        gl->glDisable(cap);
    gl->glViewport(0, 0, width, height);
    gl->glUseProgram(program);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glUniform1i(gl->glGetUniformLocation(program, "uSrc"), 0);
    gl->glBindVertexArray(vao);
    gl->glDrawArrays(GL_TRIANGLES, 0, 3);
    gl->glBindVertexArray(0);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glUseProgram(0);
}

/// The program that stretches a lower-scale frame over a target, with its empty vertex array: the
/// driver's own scaled blit makes the software renderer compile a program of its own on every start,
/// 50-60 ms of the window's thread, where this one comes from its shader cache.
struct StretchProgram {
    GLuint program = 0;
    GLuint vao = 0;

    void build(QOpenGLFunctions_3_3_Core* gl);
    /// Draws the texture over the whole of the framebuffer bound; false without the program.
    bool draw(QOpenGLFunctions_3_3_Core* gl, GLuint texture, int width, int height) const
    {
        if (program == 0) return false;
        drawTextureOver(gl, program, vao, texture, width, height);
        return true;
    }
    /// Deletes the names where a context is current, and forgets them.
    void release(QOpenGLFunctions_3_3_Core* gl);
};

inline void setUniform(GlBackend& b, GLuint program, const char* name, int value)
{
    b.gl->glUniform1i(b.uniformLocation(program, name), value);
}
inline void setUniform(GlBackend& b, GLuint program, const char* name, float value)
{
    b.gl->glUniform1f(b.uniformLocation(program, name), value);
}
inline void setUniform(GlBackend& b, GLuint program, const char* name, const Float2& v)
{
    b.gl->glUniform2f(b.uniformLocation(program, name), v[0], v[1]);
}
inline void setUniform(GlBackend& b, GLuint program, const char* name, const Float3& v)
{
    b.gl->glUniform3f(b.uniformLocation(program, name), v[0], v[1], v[2]);
}
inline void setUniform(GlBackend& b, GLuint program, const char* name, const Float4& v)
{
    b.gl->glUniform4f(b.uniformLocation(program, name), v[0], v[1], v[2], v[3]);
}
inline void setUniform(GlBackend& b, GLuint program, const char* name, const std::array<float, 16>& m)
{
    b.gl->glUniformMatrix4fv(b.uniformLocation(program, name), 1, GL_FALSE, m.data());
}

/// Binds a texture to a unit and leaves unit 0 active.
inline void bindUnit(GlBackend& b, int unit, GLenum target, GLuint texture)
{
    b.gl->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    b.gl->glBindTexture(target, texture);
    b.gl->glActiveTexture(GL_TEXTURE0);
}

inline void deleteTexture(GlBackend& b, std::uint32_t& name)
{
    if (name != 0) b.gl->glDeleteTextures(1, &name);
    name = 0;
}
inline void deleteProgram(GlBackend& b, std::uint32_t& name)
{
    if (name != 0) b.gl->glDeleteProgram(name);
    name = 0;
}
inline void deleteRenderbuffer(GlBackend& b, std::uint32_t& name)
{
    if (name != 0) b.gl->glDeleteRenderbuffers(1, &name);
    name = 0;
}

}  // namespace qor::viewport
