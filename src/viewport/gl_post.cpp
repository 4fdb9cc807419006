// Air, glow and their mix: light scattered in the room air at quarter size, the bright parts of the
// frame at half size with mipmaps, and their sum that the tonemap program adds before its curve.
#include <algorithm>
#include <cmath>

#include "viewport/gl_access.h"
#include "viewport/shaders.h"

namespace qor::viewport {
namespace {

// The most spots handed to the air program; those further down the light list are left out.
constexpr int kMaxSpots = 16;
// The most room boxes handed to the air program, taken from the front of roomBoxes.
constexpr int kMaxAirRooms = 8;

// GLSL wants #version ahead of everything else, so it is put before the shared exposure code, and
// body must not bring its own.
std::string withExposure(const char* body) { return std::string("#version 330 core\n") + kExposureCommon + body; }

}  // namespace

// The order is part of the contract: buildPostPrograms pairs these entries with its members by
// position.
std::vector<ProgramSource> postProgramSources()
{
    return {{"air", kFullscreenVs, kAirFs, false},
            {"air-blur", kFullscreenVs, kAirBlurFs, false},
            {"bright", kFullscreenVs, withExposure(kBrightFs), false},
            {"post-mix", kFullscreenVs, withExposure(kPostMixFs), false}};
}

void GlBackend::buildPostPrograms()
{
    // Must have the same length and order as postProgramSources, or a program ends up in the wrong
    // member.
    std::uint32_t* const members[] = {&airProgram, &airBlurProgram, &brightProgram, &postMixProgram};
    const std::vector<ProgramSource> sources = postProgramSources();
    for (std::size_t i = 0; i < sources.size(); ++i)
        *members[i] = linkProgram(sources[i].vertex, sources[i].fragment, sources[i].name);
}

// Raises each side to at least 1. With mipmapped set, the smaller levels are only reserved here;
// drawMipmaps fills them.
void GlBackend::makePostTarget(RenderTarget& target, int width, int height, bool mipmapped)
{
    makeColorTarget(target, std::max(width, 1), std::max(height, 1), GL_RGBA16F, GL_RGBA, GL_FLOAT);
    if (!mipmapped) return;
    gl->glBindTexture(GL_TEXTURE_2D, target.color);
    // This filter needs the complete chain of levels, hence the allocation below: an incomplete
    // texture does not sample its contents.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    allocateMipLevels(target.color, target.width, target.height);
}

// Releases and rebuilds the targets on each call without comparing sizes, and ends with the
// default framebuffer bound.
void GlBackend::ensurePostTargets(int width, int height)
{
    releasePostTargets();
    // Sizes round up, so the last odd pixels are covered: a width of 1921 gives 481 at a quarter
    // and 961 at half.
    const int qw = (width + 3) / 4, qh = (height + 3) / 4, hw = (width + 1) / 2, hh = (height + 1) / 2;
    // A target is made only when its program exists. The render methods rely on this: they test
    // for a framebuffer of 0, not for the program.
    if (airProgram != 0 && airBlurProgram != 0) {
        makePostTarget(airTarget, qw, qh, false);
        makePostTarget(airBlurTarget, qw, qh, false);
    }
    if (brightProgram != 0) makePostTarget(glowTarget, hw, hh, true);
    if (postMixProgram != 0) makePostTarget(postTarget, hw, hh, false);
    // Made in any case, as it does not depend on any of the post programs.
    makePostTarget(behindTarget, hw, hh, true);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the lit air into airTarget and smooths it into airBlurTarget. airDone becomes true only at
// the end, so after an early return renderPostMix leaves the air out.
void GlBackend::renderAir(const FrameInput& frame, const FrameMatrices& m, bool aoDone)
{
    airDone = false;
    if (!aoDone || airTarget.framebuffer == 0 || frame.view.air <= 0.0F || roomBoxes.empty()) return;
    std::vector<int> spots;
    // Collects indices into the light list, not the lights themselves. A fourth component near 1
    // selects a light: values of 0, 1, 1, 2 give the indices 1 and 2.
    for (int i = 0; i < lightCount && int(spots.size()) < kMaxSpots; ++i)
        if (lightPos[std::size_t(i)][3] > 0.5F && lightPos[std::size_t(i)][3] < 1.5F) spots.push_back(i);
    // The sun counts only outdoors, with its shadows on and a colour above black.
    const bool sunAir = outdoor && frame.view.sunShadows && sunColor[0] + sunColor[1] + sunColor[2] > 0.0F;
    if (spots.empty() && !sunAir) return;

    gl->glBindFramebuffer(GL_FRAMEBUFFER, airTarget.framebuffer);
    gl->glViewport(0, 0, airTarget.width, airTarget.height);
    gl->glUseProgram(airProgram);
    setLightUniforms(airProgram, true);
    setSunShadowUniforms(airProgram, frame.view.sunShadows);
    bindUnit(*this, 2, GL_TEXTURE_2D, depthNormalTarget.depth);
    setUniform(*this, airProgram, "uDepth", 2);
    setUniform(*this, airProgram, "uInvVp", invViewProj);
    setUniform(*this, airProgram, "uCamPos", Float3{float(m.eye.x), float(m.eye.y), float(m.eye.z)});
    setUniform(*this, airProgram, "uAirSigma", frame.view.air * 0.25F);
    const int rooms = std::min(int(roomBoxes.size()), kMaxAirRooms);
    setUniform(*this, airProgram, "uNumRooms", rooms);
    // The corners are laid out flat, three floats a room, as glUniform3fv reads them. At least one
    // room is present, since an empty roomBoxes returned above.
    std::vector<float> lo, hi;
    for (int r = 0; r < rooms; ++r) {
        lo.insert(lo.end(), roomBoxes[std::size_t(r)].first.begin(), roomBoxes[std::size_t(r)].first.end());
        hi.insert(hi.end(), roomBoxes[std::size_t(r)].second.begin(), roomBoxes[std::size_t(r)].second.end());
    }
    gl->glUniform3fv(uniformLocation(airProgram, "uRoomMin"), rooms, lo.data());
    gl->glUniform3fv(uniformLocation(airProgram, "uRoomMax"), rooms, hi.data());
    setUniform(*this, airProgram, "uSunAir", sunAir ? 1 : 0);
    setUniform(*this, airProgram, "uNumSpots", int(spots.size()));
    // The list can be empty when the sun alone lights the air.
    if (!spots.empty()) gl->glUniform1iv(uniformLocation(airProgram, "uSpot"), GLsizei(spots.size()), spots.data());
    gl->glUniform3fv(uniformLocation(airProgram, "uLightDir"), 1, sunDir.data());
    gl->glUniform3fv(uniformLocation(airProgram, "uLightColor"), 1, sunColor.data());
    drawFullscreenTriangle();

    // The blur needs a second target, as a texture cannot be read while it is drawn into. The
    // viewport still fits, because both targets are made with the same size.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, airBlurTarget.framebuffer);
    gl->glUseProgram(airBlurProgram);
    bindUnit(*this, 0, GL_TEXTURE_2D, airTarget.color);
    setUniform(*this, airBlurProgram, "uAir", 0);
    setUniform(*this, airBlurProgram, "uTexel", Float2{1.0F / float(airTarget.width), 1.0F / float(airTarget.height)});
    drawFullscreenTriangle();
    airDone = true;
}

// Reads resolveTarget and luminanceTarget, so both must hold this frame's picture before the call.
void GlBackend::renderBright(const FrameInput& frame)
{
    glowDone = false;
    if (glowTarget.framebuffer == 0 || !frame.view.glow) return;
    gl->glBindFramebuffer(GL_FRAMEBUFFER, glowTarget.framebuffer);
    gl->glViewport(0, 0, glowTarget.width, glowTarget.height);
    gl->glUseProgram(brightProgram);
    bindUnit(*this, 0, GL_TEXTURE_2D, resolveTarget.color);
    bindUnit(*this, 1, GL_TEXTURE_2D, luminanceTarget.color);
    setUniform(*this, brightProgram, "uHdr", 0);
    setUniform(*this, brightProgram, "uLum", 1);
    // One texel of the full frame that is read, not of the half-size target that is drawn.
    setUniform(*this, brightProgram, "uTexel", Float2{1.0F / float(frame.width), 1.0F / float(frame.height)});
    setToneUniforms(brightProgram, frame);
    drawFullscreenTriangle();
    // renderPostMix samples the glow at smaller levels, so the chain has to be drawn before
    // glowDone is set.
    drawMipmaps(glowTarget);
    glowDone = true;
}

// Comes after renderAir and renderBright, whose flags decide what goes into the sum. With neither
// done, postOn stays false and nothing is drawn.
void GlBackend::renderPostMix(const FrameInput& frame)
{
    postOn = false;
    if (postTarget.framebuffer == 0 || (!airDone && !glowDone)) return;
    gl->glBindFramebuffer(GL_FRAMEBUFFER, postTarget.framebuffer);
    gl->glViewport(0, 0, postTarget.width, postTarget.height);
    gl->glUseProgram(postMixProgram);
    bindUnit(*this, 1, GL_TEXTURE_2D, luminanceTarget.color);
    setUniform(*this, postMixProgram, "uLum", 1);
    setToneUniforms(postMixProgram, frame);
    // The white texture merely fills the unit; uAirOn tells the program whether the air counts.
    // The glow below works the same way.
    bindUnit(*this, 2, GL_TEXTURE_2D, airDone ? airBlurTarget.color : whiteTexture);
    setUniform(*this, postMixProgram, "uAir", 2);
    setUniform(*this, postMixProgram, "uAirOn", airDone ? 1 : 0);
    bindUnit(*this, 3, GL_TEXTURE_2D, glowDone ? glowTarget.color : whiteTexture);
    setUniform(*this, postMixProgram, "uGlow", 3);
    setUniform(*this, postMixProgram, "uGlowOn", glowDone ? 1 : 0);
    Float3 lods{};
    // Glow widths as shares of the frame's width, turned into mipmap levels; the final -1 allows
    // for level 0 being half size already. At 1920 wide, 0.012 gives 23.04 / 2.5 = 9.216, whose
    // log2 is 3.2, so level 2.2. The two maxima keep small frames at level 0.
    const float widths[3] = {0.004F, 0.012F, 0.035F};
    for (int k = 0; k < 3; ++k)
        lods[std::size_t(k)] = std::max(0.0F, std::log2(std::max(1.0F, float(frame.width) * widths[k] / 2.5F)) - 1.0F);
    setUniform(*this, postMixProgram, "uGlowLod", lods);
    setUniform(*this, postMixProgram, "uGlowGain", Float3{0.02F, 0.012F, 0.008F});
    // The lower bound of 1 avoids a division by zero when the glow target was never made.
    setUniform(*this, postMixProgram, "uGlowTexel",
               Float2{1.0F / float(std::max(1, glowTarget.width)), 1.0F / float(std::max(1, glowTarget.height))});
    drawFullscreenTriangle();
    postOn = true;
}

// Offers the mix to a later program on unit 8, or a white texture with uPostOn at 0 when
// renderPostMix drew nothing.
void GlBackend::setPostUniforms(std::uint32_t program)
{
    bindUnit(*this, 8, GL_TEXTURE_2D, postOn ? postTarget.color : whiteTexture);
    setUniform(*this, program, "uPost", 8);
    setUniform(*this, program, "uPostOn", postOn ? 1 : 0);
}

void GlBackend::releasePostTargets()
{
    for (RenderTarget* t : {&airTarget, &airBlurTarget, &glowTarget, &postTarget, &behindTarget}) {
        deleteTexture(*this, t->color);
        deleteTarget(*t);
    }
    // Without this, setPostUniforms would go on binding a texture that has just been deleted.
    airDone = glowDone = postOn = false;
}

void GlBackend::releasePostPrograms()
{
    releasePostTargets();
    for (std::uint32_t* p : {&airProgram, &airBlurProgram, &brightProgram, &postMixProgram}) deleteProgram(*this, *p);
}

}  // namespace qor::viewport
