// Assembling, compiling and linking the backend's programs, the full-screen triangle and the
// stretch program.
#include <QOpenGLContext>
#include <QtGlobal>

#include "base/translation.h"
#include "pathtrace/brdf_prelude.h"
#include "viewport/gl_access.h"
#include "viewport/gl_rules.h"
#include "viewport/shaders.h"

namespace qor::viewport {
namespace {

// Size of the log buffers in both failure paths; GL cuts a longer log to fit and still ends it
// with a null.
constexpr GLsizei kLogBytes = 4096;

// The header has to come first because GLSL accepts nothing but comments and white space ahead of
// #version. The define follows at once, so that the shared chunks and kMainFs after it can all
// test it.
std::string mainFragment(const std::string& header, const char* define)
{
    return header + define + kEnvCommon + pathtrace::brdfPrelude() + kAnisoCommon + kMainFs;
}

}  // namespace

// buildPrograms pairs these entries with its handle array by index, so a new entry needs its
// member at the same position there. Entries marked false may fail to build without failing the
// backend.
std::vector<ProgramSource> programSources(const std::string& header)
{
    return {
        {"main", kMainVs, mainFragment(header, ""), true},
        {"shadow", kShadowVs, kEmptyFs, true},
        {"depth-normal", kDepthVs, kDepthFs, true},
        {"luminance", kFullscreenVs, kLumFs, true},
        {"ssao", kFullscreenVs, kSsaoFs, true},
        {"blur", kFullscreenVs, kBlurFs, true},
        {"tonemap", kFullscreenVs, kTonemapFs, true},
        {"prez", kMainVs, kPreZFs, false},
        {"main-eq", kMainVs, mainFragment(header, "#define QOR_EQ_PASS 1\n"), false},
        {"mip", kFullscreenVs, kMipFs, true},
        {"mip-cube", kFullscreenVs, std::string("#version 330 core\n") + kEnvCommon + kMipCubeFs, true},
        {"resolve", kFullscreenVs, kResolveFs, false},
    };
}

// Needs a current context, since the unit count read here decides the shader header. A failed
// program is stored as 0, and the loops below judge the results once everything has been tried, so
// the log shows all the failures and not just the first.
bool GlBackend::buildPrograms(std::string& error)
{
    GLint units = 0;
    gl->glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    // The same limit as in programHeader: 16 units give false and no QOR_VOL, 17 give true and the
    // define. Changing one alone would make this flag disagree with the compiled shader.
    volumeSupported = units > 16;
    gl->glHint(GL_FRAGMENT_SHADER_DERIVATIVE_HINT, GL_NICEST);
    std::uint32_t* const members[] = {&mainProgram,  &shadowProgram, &depthNormalProgram,
                                      &luminanceProgram, &ssaoProgram, &blurProgram,
                                      &tonemapProgram, &prezProgram,  &mainEqProgram,
                                      &mipProgram,   &mipCubeProgram, &resolveProgram};
    const std::vector<ProgramSource> sources = programSources(programHeader(units));
    for (std::size_t i = 0; i < sources.size(); ++i)
        *members[i] = linkProgram(sources[i].vertex, sources[i].fragment, sources[i].name);
    // Without both halves of the pre-pass, frames are shaded by "main" alone.
    if (prezProgram == 0 || mainEqProgram == 0) {
        deleteProgram(*this, prezProgram);
        deleteProgram(*this, mainEqProgram);
    }
    // The first required program that is missing ends the build with an error; a missing "resolve"
    // passes.
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (sources[i].required && *members[i] == 0) {
            error = trArgs("Шейдеры 3D не собрались на этом драйвере (%1)", deviceInfoText);
            return false;
        }
    buildPostPrograms();
    return true;
}

std::uint32_t GlBackend::compileShader(std::uint32_t stage, const std::string& source, const char* name)
{
    return compileGlShader(gl, stage, source, name);
}

std::uint32_t GlBackend::linkProgram(const std::string& vertex, const std::string& fragment, const char* name)
{
    return linkGlProgram(gl, vertex, fragment, name);
}

// Returns 0 on failure, after logging the driver's message. The null length array makes GL read
// the source up to its terminator, and GL keeps its own copy, so the string may die after the
// call.
std::uint32_t compileGlShader(QOpenGLFunctions_3_3_Core* gl, std::uint32_t stage, const std::string& source,
                              const char* name)
{
    const GLuint shader = gl->glCreateShader(stage);
    const char* text = source.c_str();
    gl->glShaderSource(shader, 1, &text, nullptr);
    gl->glCompileShader(shader);
    GLint ok = GL_FALSE;
    gl->glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[kLogBytes] = {};
    gl->glGetShaderInfoLog(shader, kLogBytes, nullptr, log);
    qWarning("qor_viewport: шейдер %s (%s) не собран:\n%s", name, stage == GL_VERTEX_SHADER ? "vs" : "fs", log);
    gl->glDeleteShader(shader);
    return 0;
}

// Both stages are compiled before either is tested, so one run logs the errors of both. The caller
// owns the returned program; 0 means that nothing is left to delete.
std::uint32_t linkGlProgram(QOpenGLFunctions_3_3_Core* gl, const std::string& vertex, const std::string& fragment,
                            const char* name)
{
    const GLuint vs = compileGlShader(gl, GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = compileGlShader(gl, GL_FRAGMENT_SHADER, fragment, name);
    if (vs == 0 || fs == 0) {
        if (vs != 0) gl->glDeleteShader(vs);
        if (fs != 0) gl->glDeleteShader(fs);
        return 0;
    }
    const GLuint program = gl->glCreateProgram();
    gl->glAttachShader(program, vs);
    gl->glAttachShader(program, fs);
    gl->glLinkProgram(program);
    // An attached shader is just marked for deletion and goes away with its program, so this
    // covers the successful and the failed link alike.
    gl->glDeleteShader(vs);
    gl->glDeleteShader(fs);
    GLint ok = GL_FALSE;
    gl->glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    char log[kLogBytes] = {};
    gl->glGetProgramInfoLog(program, kLogBytes, nullptr, log);
    qWarning("qor_viewport: программа %s не слинкована:\n%s", name, log);
    gl->glDeleteProgram(program);
    return 0;
}

// The core profile refuses to draw without a bound vertex array, even an empty one, hence the vao.
// Call release before building again, or the old names are overwritten and lost.
void StretchProgram::build(QOpenGLFunctions_3_3_Core* gl)
{
    program = linkGlProgram(gl, kFullscreenVs, kStretchFs, "stretch");
    if (program != 0) gl->glGenVertexArrays(1, &vao);
}

// Deleting GL names takes a current context; without one they are merely forgotten. Either way the
// members return to their defaults, so a second call deletes nothing.
void StretchProgram::release(QOpenGLFunctions_3_3_Core* gl)
{
    if (gl != nullptr && QOpenGLContext::currentContext() != nullptr) {
        if (program != 0) gl->glDeleteProgram(program);
        if (vao != 0) gl->glDeleteVertexArrays(1, &vao);
    }
    *this = {};
}

// Gives -1 for a name that the linked program doesn't use, which the glUniform calls ignore.
int GlBackend::uniformLocation(std::uint32_t program, const char* name) const
{
    return gl->glGetUniformLocation(program, name);
}

// The caller sets the program, framebuffer, viewport and textures first. fullscreenVao stays bound
// afterwards.
void GlBackend::drawFullscreenTriangle()
{
    gl->glBindVertexArray(fullscreenVao);
    gl->glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace qor::viewport
