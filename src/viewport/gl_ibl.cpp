// Image-based light, made once per context from the procedural bright room: the environment cube,
// its prefiltered and irradiance cubes and the split-sum BRDF table, with the luminance target of
// the exposure. On a software renderer they take a few hundred ms, so they are drawn in steps, a
// cube face each, within a time budget a call: between the scene's uploads and in the first frame's
// slices, or all at once by a whole frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "viewport/gl_access.h"
#include "viewport/shaders.h"

namespace qor::viewport {
namespace {

// Bakes the image-based light as a numbered sequence of small steps, so that the work can be
// spread over several calls. startIbl allocates the textures and sets iblStep to 0; stepIbl then
// runs steps within its budget through runIblStep, and finishIbl drops what only the bake needed.
// iblStep is the shared progress mark, and a negative value means that nothing is pending. The
// order matters: programs are linked before they draw, and the environment cube and its mipmaps
// are complete before the prefiltered and irradiance cubes read them.
constexpr int kEnvSize = 256;
constexpr int kPrefilterSize = 128;
constexpr int kIrradianceSize = 32;
constexpr int kBrdfSize = 128;
// Must match the number of entries in iblProgramSources, since the steps after the links are
// counted from it.
constexpr int kIblPrograms = 4;
constexpr int kLuminanceTargetStep = 0;
using Clock = std::chrono::steady_clock;

double iblMsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string iblFragment(const char* body) { return std::string("#version 330 core\n") + kEnvCommon + body; }

}  // namespace

// The position in this list is also the index in iblPrograms: the bake takes 0 for the
// environment, 1 for the prefilter, 2 for the irradiance and 3 for the BRDF table, so a reordering
// must change those uses too.
std::vector<ProgramSource> iblProgramSources()
{
    return {{"env", kFullscreenVs, iblFragment(kEnvFs), false},
            {"prefilter", kFullscreenVs, iblFragment(kPrefilterFs), false},
            {"irradiance", kFullscreenVs, iblFragment(kIrradianceFs), false},
            {"brdf", kFullscreenVs, iblFragment(kBrdfFs), false}};
}

// Allocates storage without contents and leaves the cube bound, which startIbl relies on to set
// one more parameter.
void GlBackend::makeCubeTexture(std::uint32_t& texture, int size, bool mipmaps)
{
    gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    // A full chain down to one texel: size 256 gives 1 + 8 = 9 levels, size 128 gives 8.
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

// Draws into whichever framebuffer is bound, so the caller binds one first. A program of 0 skips
// the draw and leaves the face as it was.
void GlBackend::drawCubeFace(std::uint32_t program, std::uint32_t cube, int size, int level, int face)
{
    if (program == 0) return;
    gl->glUseProgram(program);
    const int s = std::max(size >> level, 1);
    // The viewport has to shrink with the level: level 2 of a 128 cube is drawn at 32 by 32.
    gl->glViewport(0, 0, s, s);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), cube, level);
    setUniform(*this, program, "uFace", face);
    drawFullscreenTriangle();
}

void GlBackend::prefilterFace(int level, int face)
{
    const std::uint32_t program = iblPrograms[1];
    if (program == 0) return;
    bindUnit(*this, 0, GL_TEXTURE_CUBE_MAP, envCube);
    gl->glUseProgram(program);
    setUniform(*this, program, "uEnv", 0);
    // Roughness runs evenly from 0 at level 0 to 1 at level prefilterLods.
    setUniform(*this, program, "uRoughness", static_cast<float>(level) / static_cast<float>(prefilterLods));
    setUniform(*this, program, "uEnvSize", static_cast<float>(kEnvSize));
    drawCubeFace(program, prefilterCube, kPrefilterSize, level, face);
}

void GlBackend::irradianceFace(int face)
{
    const std::uint32_t program = iblPrograms[2];
    if (program == 0) return;
    bindUnit(*this, 0, GL_TEXTURE_CUBE_MAP, envCube);
    gl->glUseProgram(program);
    setUniform(*this, program, "uEnv", 0);
    drawCubeFace(program, irradianceCube, kIrradianceSize, 0, face);
}

void GlBackend::bakeBrdfLut()
{
    const std::uint32_t program = iblPrograms[3];
    if (program == 0) return;
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, brdfLut, 0);
    gl->glViewport(0, 0, kBrdfSize, kBrdfSize);
    gl->glUseProgram(program);
    drawFullscreenTriangle();
}

void GlBackend::startIbl()
{
    makeCubeTexture(envCube, kEnvSize, true);
    makeCubeTexture(prefilterCube, kPrefilterSize, true);
    // Acts on the prefiltered cube still bound by the call above. Its chain goes down to one texel
    // but the bake draws levels up to prefilterLods only, so sampling must stop there.
    gl->glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, prefilterLods);
    makeCubeTexture(irradianceCube, kIrradianceSize, false);
    gl->glGenTextures(1, &brdfLut);
    gl->glBindTexture(GL_TEXTURE_2D, brdfLut);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RG16F, kBrdfSize, kBrdfSize, 0, GL_RG, GL_FLOAT, nullptr);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glGenFramebuffers(1, &iblFramebuffer);
    iblStep = 0;
}

// Runs one step and returns whether another follows; only the BRDF table, the last one, returns
// false. Each block below subtracts the length of the phase before it, so s is the index within
// the current phase.
bool GlBackend::runIblStep(int step)
{
    // The steps: the luminance target, the four programs linked, the sky's six faces, its mipmaps,
    // every prefiltered level face by face, the six irradiance faces and the BRDF table.
    if (step == kLuminanceTargetStep) {
        makeLuminanceTarget();
        return true;
    }
    // Bound again at every step, because stepIbl gives the caller its own framebuffer back between
    // calls.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, iblFramebuffer);
    if (step <= kIblPrograms) {
        const ProgramSource source = iblProgramSources()[std::size_t(step - 1)];
        iblPrograms[std::size_t(step - 1)] = linkProgram(source.vertex, source.fragment, source.name);
        return true;
    }
    int s = step - kIblPrograms - 1;
    if (s < 6) {
        drawCubeFace(iblPrograms[0], envCube, kEnvSize, 0, s);
        return true;
    }
    s -= 6;
    // The cube is sampled with a mipmap filter, so its smaller levels need contents before the
    // passes that follow read them.
    if (s == 0) {
        drawCubeMipmaps(envCube, kEnvSize);
        return true;
    }
    s -= 1;
    const int prefilterSteps = 6 * (prefilterLods + 1);
    if (s < prefilterSteps) {
        // Faces vary fastest. Step 25, for example, leaves 20 after the programs, 14 after the
        // sky's faces and 13 after the mipmaps, which is level 2, face 1.
        prefilterFace(s / 6, s % 6);
        return true;
    }
    s -= prefilterSteps;
    if (s < 6) {
        irradianceFace(s);
        return true;
    }
    if (s == 6) bakeBrdfLut();
    return s == 6;
}

// Returns true once nothing is left to bake, also when there was nothing to do. The framebuffer
// bindings and the viewport are put back at the end; the capabilities switched off here stay off.
bool GlBackend::stepIbl(double budgetMs)
{
    if (iblStep < 0) return true;
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    GLint viewport[4] = {};
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    gl->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    gl->glGetIntegerv(GL_VIEWPORT, viewport);
    for (const GLenum cap : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST}) gl->glDisable(cap);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool whole = budgetMs == std::numeric_limits<double>::infinity();
    const Clock::time_point start = Clock::now();
    double lastMs = 0.0;
    bool more = true;
    for (int ran = 0; more; ++ran) {
        // A step that would overrun the budget waits for the next call, unless this one has run none.
        const double spent = iblMsSince(start);
        // The last step's time stands in for the next one's: with a budget of 10, 7 spent and a
        // last step of 4, the loop stops. Even a budget of 0 runs one step, so repeated calls
        // always get to the end.
        if (!whole && ran > 0 && (spent >= budgetMs || spent + lastMs > budgetMs))
            break;
        const Clock::time_point stepStart = Clock::now();
        more = runIblStep(iblStep);
        if (more) ++iblStep;
        // The renderer's time for a step is only known once it has drawn it.
        if (!whole) gl->glFinish();
        lastMs = iblMsSince(stepStart);
    }
    // After the last step iblStep was not advanced; finishIbl makes it negative, which turns the
    // result below to true.
    if (!more) finishIbl();
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    gl->glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return iblStep < 0;
}

void GlBackend::finishIbl()
{
    gl->glUseProgram(0);
    // The prefilter program outlives the bake. Its slot is cleared before releaseIbl, which would
    // otherwise delete the program just handed over.
    prefilterProgram = iblPrograms[1];
    iblPrograms[1] = 0;
    releaseIbl();
}

// Also called by release, where it ends a bake that is still under way.
void GlBackend::releaseIbl()
{
    for (std::uint32_t& program : iblPrograms) deleteProgram(*this, program);
    if (iblFramebuffer != 0) gl->glDeleteFramebuffers(1, &iblFramebuffer);
    iblFramebuffer = 0;
    iblStep = -1;
}

}  // namespace qor::viewport
