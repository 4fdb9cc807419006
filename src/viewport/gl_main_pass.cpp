// The scene colour pass: the main program over the opaque, then the blended draw items.
#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

Float3 toFloat3(Vec3 v) { return {float(v.x), float(v.y), float(v.z)}; }

void setPair(GlBackend& b, GLuint program, const char* name, const Float3& first, const Float3& second)
{
    const float values[6] = {first[0], first[1], first[2], second[0], second[1], second[2]};
    b.gl->glUniform3fv(b.uniformLocation(program, name), 2, values);
}

}  // namespace

void GlBackend::sceneColorPass(const FrameInput& frame, const FrameMatrices& m, bool ao)
{
    gl->glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.framebuffer);
    gl->glViewport(0, 0, frame.width, frame.height);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDepthMask(GL_TRUE);
    gl->glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    gl->glClearStencil(0);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawMainPass(frame, m, ao, frame.view.cutaway, prezProgram != 0);
}

void GlBackend::setUnlitDefaults(std::uint32_t program)
{
    // What the lamp, bounce, probe, mirror and glass uniforms hold for a scene without lamps: no lamp,
    // no shadow slot, no bounce, no local probe, and white on the units those passes would fill.
    setUniform(*this, program, "uNumLights", 0);
    const std::array<float, 32> noSlot = [] {
        std::array<float, 32> a{};
        a.fill(-1.0F);
        return a;
    }();
    gl->glUniform1fv(uniformLocation(program, "uLShadow"), 32, noSlot.data());
    setUniform(*this, program, "uNumBounce", 0);
    setUniform(*this, program, "uUseVol", 0);
    setUniform(*this, program, "uLocal", 0);
    setUniform(*this, program, "uBehindOn", 0);
    setUniform(*this, program, "uMirrorScale", 1.0F);
    setUniform(*this, program, "uLampGain", lampGain);
    setUniform(*this, program, "uLampFar", 12.0F);
    setUniform(*this, program, "uEmissiveCap", 1e30F);
    setUniform(*this, program, "uEnvIntensity", envIntensity);
    setUniform(*this, program, "uEnvTint", envTint);
    const float lit = sunColor[0] + sunColor[1] + sunColor[2] + fillColor[0] + fillColor[1] + fillColor[2];
    setUniform(*this, program, "uStudio", lit > 0.002F ? 1 : 0);
    const char* const cubes[] = {"uLampCube0", "uLampCube1", "uLampCube2", "uLampCube3"};
    for (int i = 0; i < 4; ++i) setUniform(*this, program, cubes[i], 11 + i);
    setUniform(*this, program, "uLocalPre", 6);
    setUniform(*this, program, "uLProfile", 15);
    setUniform(*this, program, "uMirrorTex", 10);
    setUniform(*this, program, "uBehind", 10);
    if (volumeSupported) setUniform(*this, program, "uBounceVol", 16);
    bindUnit(*this, 10, GL_TEXTURE_2D, whiteTexture);
    bindUnit(*this, 15, GL_TEXTURE_2D, whiteTexture);
}

void GlBackend::drawMainPass(const FrameInput& frame, const FrameMatrices& m, bool ao, bool cutaway, bool prez)
{
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    if (prez) drawDepthPrepass(m, cutaway);
    const GLuint program = prez ? mainEqProgram : mainProgram;
    gl->glUseProgram(program);
    if (prez) setUniform(*this, program, "uClip", Float4{0.0F, 0.0F, 0.0F, 1.0F});
    setUniform(*this, program, "uViewProj", m.viewProj);
    setUniform(*this, program, "uCutaway", cutaway ? 1 : 0);
    setUniform(*this, program, "uCamPos", toFloat3(m.eye));
    setPair(*this, program, "uLightDir", sunDir, fillDir);
    setPair(*this, program, "uLightColor", sunColor, fillColor);
    setUnlitDefaults(program);
    setUniform(*this, program, "uAlbedo", 0);
    bindUnit(*this, 1, GL_TEXTURE_CUBE_MAP, prefilterCube);
    setUniform(*this, program, "uPrefilter", 1);
    setUniform(*this, program, "uPrefilterLods", float(prefilterLods));
    bindUnit(*this, 2, GL_TEXTURE_CUBE_MAP, irradianceCube);
    setUniform(*this, program, "uIrradiance", 2);
    bindUnit(*this, 3, GL_TEXTURE_2D, brdfLut);
    setUniform(*this, program, "uBrdfLut", 3);
    setSunShadowUniforms(program, frame.view.sunShadows);
    bindUnit(*this, 5, GL_TEXTURE_2D, ao ? ssaoBlurTarget.color : whiteTexture);
    setUniform(*this, program, "uAo", 5);
    setUniform(*this, program, "uUseAo", ao ? 1 : 0);
    setUniform(*this, program, "uContactLight", sunColor[0] + sunColor[1] + sunColor[2] > 0.002F ? -2 : -1);
    setUniform(*this, program, "uScreen", Float2{float(frame.width), float(frame.height)});
    setCullMatrix(m.viewProj.data());
    drawItems(program, false, false);

    gl->glDisable(GL_STENCIL_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glEnable(GL_BLEND);
    // Dual-source blending: frame × oTrans + oColor.
    gl->glBlendFuncSeparate(GL_ONE, GL_SRC1_COLOR, GL_ONE, GL_ONE);
    gl->glDepthMask(GL_FALSE);
    drawItems(program, false, true);
    setUniform(*this, program, "uBehindOn", 0);
    setCullMatrix(nullptr);
    gl->glDepthMask(GL_TRUE);
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_DEPTH_TEST);
}

}  // namespace qor::viewport
