// Composition: the frame's log-luminance reduction with the glow and the post mix, then exposure and
// tone mapping over the studio backdrop into the widget's framebuffer (in bands in a sliced frame).
#include <cmath>

#include "viewport/gl_access.h"

namespace qor::viewport {

ToneValues GlBackend::toneValues(const FrameInput& frame) const
{
    ToneValues t;
    // Compensation counts in stops: +1 doubles the exposure, −1 halves it.
    const float c = std::exp2(exposureComp);
    const bool sunny = outdoor && environment.sun;
    t.autoExposure = autoExposure;
    // Outdoors with the sun on, the key falls to 55 % and the shoulder from 0.76 to 0.6; either
    // condition alone changes nothing.
    t.key = daylight.exposureKey * (sunny ? 0.55F : 1.0F);
    t.shoulder = sunny ? 0.6F : 0.76F;
    // With automatic exposure only the compensation counts here. Otherwise ev 7 is neutral and
    // each step above it halves the light: ev 9 gives a factor of 2^-2 = 0.25.
    t.exposure = autoExposure ? c : float(frame.view.exposure) * c * std::exp2(7.0F - ev);
    t.white = whiteBalance;
    return t;
}

void GlBackend::setToneUniforms(std::uint32_t program, const FrameInput& frame)
{
    const ToneValues t = toneValues(frame);
    setUniform(*this, program, "uAuto", t.autoExposure ? 1 : 0);
    setUniform(*this, program, "uKey", t.key);
    setUniform(*this, program, "uShoulder", t.shoulder);
    setUniform(*this, program, "uExposure", t.exposure);
    setUniform(*this, program, "uWhite", t.white);
}

// Must run before toneMap, which samples the luminance texture filled here. The base level is
// drawn first because drawMipmaps works on that same target.
void GlBackend::measureLuminance(const FrameInput& frame)
{
    gl->glBindFramebuffer(GL_FRAMEBUFFER, luminanceTarget.framebuffer);
    gl->glViewport(0, 0, luminanceTarget.width, luminanceTarget.height);
    gl->glUseProgram(luminanceProgram);
    bindUnit(*this, 0, GL_TEXTURE_2D, resolveTarget.color);
    setUniform(*this, luminanceProgram, "uHdr", 0);
    drawFullscreenTriangle();
    drawMipmaps(luminanceTarget);
    renderBright(frame);
    renderPostMix(frame);
}

void GlBackend::toneMap(const FrameInput& frame)
{
    gl->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame.framebuffer));
    // The viewport is set again since measureLuminance leaves one of another target's size.
    gl->glViewport(0, 0, frame.width, frame.height);
    gl->glUseProgram(tonemapProgram);
    bindUnit(*this, 0, GL_TEXTURE_2D, resolveTarget.color);
    bindUnit(*this, 1, GL_TEXTURE_2D, luminanceTarget.color);
    // Samplers take texture unit numbers, so 0 and 1 must match the bindUnit calls above.
    setUniform(*this, tonemapProgram, "uHdr", 0);
    setUniform(*this, tonemapProgram, "uLum", 1);
    setToneUniforms(tonemapProgram, frame);
    setPostUniforms(tonemapProgram);
    setLandscapeUniforms(tonemapProgram);
    setUniform(*this, tonemapProgram, "uBackdrop", daylight.backdrop);
    // Brings the view's studio colours to approximately linear light with a 2.2 power, so 0.5
    // becomes about 0.22.
    const auto linear = [](const std::array<float, 3>& c) {
        return Float3{std::pow(c[0], 2.2F), std::pow(c[1], 2.2F), std::pow(c[2], 2.2F)};
    };
    setUniform(*this, tonemapProgram, "uStudioKey", linear(frame.view.studioKey));
    setUniform(*this, tonemapProgram, "uStudioFloor", linear(frame.view.studioFloor));
    drawFullscreenTriangle();
}

}  // namespace qor::viewport
