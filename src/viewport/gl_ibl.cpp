// Image-based light, precomputed once per context from the procedural bright room: the environment
// cube, its prefiltered and irradiance cubes and the split-sum BRDF table.
#include <algorithm>
#include <cmath>

#include "viewport/gl_access.h"
#include "viewport/shaders.h"

namespace qor::viewport {
namespace {

constexpr int kEnvSize = 256;
constexpr int kPrefilterSize = 128;
constexpr int kIrradianceSize = 32;
constexpr int kBrdfSize = 128;

std::string iblFragment(const char* body) { return std::string("#version 330 core\n") + kEnvCommon + body; }

}  // namespace

std::vector<ProgramSource> iblProgramSources()
{
    return {{"env", kFullscreenVs, iblFragment(kEnvFs), false},
            {"prefilter", kFullscreenVs, iblFragment(kPrefilterFs), false},
            {"irradiance", kFullscreenVs, iblFragment(kIrradianceFs), false},
            {"brdf", kFullscreenVs, iblFragment(kBrdfFs), false}};
}

void GlBackend::makeCubeTexture(std::uint32_t& texture, int size, bool mipmaps)
{
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    const int levels = mipmaps ? 1 + static_cast<int>(std::floor(std::log2(size))) : 1;
    for (int level = 0; level < levels; ++level)
        for (int face = 0; face < 6; ++face) {
            const int s = std::max(size >> level, 1);
            gl->glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), level, GL_RGBA16F, s, s, 0,
                             GL_RGBA, GL_FLOAT, nullptr);
        }
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
}

void GlBackend::renderCubeFaces(std::uint32_t program, std::uint32_t cube, int size, int level)
{
    if (program == 0) return;
    gl->glUseProgram(program);
    const int s = std::max(size >> level, 1);
    gl->glViewport(0, 0, s, s);
    for (int face = 0; face < 6; ++face) {
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                   GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), cube, level);
        setUniform(*this, program, "uFace", face);
        drawFullscreenTriangle();
    }
}

void GlBackend::prefilterPass(std::uint32_t program, std::uint32_t cube, int size, int level)
{
    if (program == 0) return;
    gl->glUseProgram(program);
    setUniform(*this, program, "uEnv", 0);
    setUniform(*this, program, "uRoughness", static_cast<float>(level) / static_cast<float>(prefilterLods));
    setUniform(*this, program, "uEnvSize", static_cast<float>(kEnvSize));
    renderCubeFaces(program, cube, size, level);
}

void GlBackend::irradiancePass(std::uint32_t program, std::uint32_t cube, int size, int level)
{
    if (program == 0) return;
    gl->glUseProgram(program);
    setUniform(*this, program, "uEnv", 0);
    renderCubeFaces(program, cube, size, level);
}

void GlBackend::bakeBrdfLut(std::uint32_t program)
{
    gl->glGenTextures(1, &brdfLut);
    gl->glBindTexture(GL_TEXTURE_2D, brdfLut);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RG16F, kBrdfSize, kBrdfSize, 0, GL_RG, GL_FLOAT, nullptr);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (program == 0) return;
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, brdfLut, 0);
    gl->glViewport(0, 0, kBrdfSize, kBrdfSize);
    gl->glUseProgram(program);
    drawFullscreenTriangle();
}

void GlBackend::precomputeIbl()
{
    std::uint32_t programs[4] = {};
    const std::vector<ProgramSource> sources = iblProgramSources();
    for (std::size_t i = 0; i < sources.size(); ++i)
        programs[i] = linkProgram(sources[i].vertex, sources[i].fragment, sources[i].name);
    const auto [env, prefilter, irradiance, brdf] = programs;
    GLuint framebuffer = 0;
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_CULL_FACE);

    makeCubeTexture(envCube, kEnvSize, true);
    renderCubeFaces(env, envCube, kEnvSize, 0);
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, envCube);
    gl->glGenerateMipmap(GL_TEXTURE_CUBE_MAP);

    gl->glActiveTexture(GL_TEXTURE0);
    makeCubeTexture(prefilterCube, kPrefilterSize, true);
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, prefilterLods);
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, envCube);
    for (int level = 0; level <= prefilterLods; ++level) prefilterPass(prefilter, prefilterCube, kPrefilterSize, level);

    makeCubeTexture(irradianceCube, kIrradianceSize, false);
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, envCube);
    irradiancePass(irradiance, irradianceCube, kIrradianceSize, 0);

    bakeBrdfLut(brdf);
    gl->glUseProgram(0);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl->glDeleteFramebuffers(1, &framebuffer);
    for (std::uint32_t program : {env, irradiance, brdf})
        if (program != 0) gl->glDeleteProgram(program);
    prefilterProgram = prefilter;
}

}  // namespace qor::viewport
