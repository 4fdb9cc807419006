// The scene colour pass: the main program over the opaque, then the blended draw items; a sliced
// frame draws the opaque part in bands and the blended part, which reads the opaque picture, after it.
#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

// Narrows the double-precision camera vectors to the floats that the uniforms take.
Float3 toFloat3(Vec3 v) { return {float(v.x), float(v.y), float(v.z)}; }

// Packs two vectors into six consecutive floats, so one call fills a two-element vec3 array: first
// goes to element 0, second to element 1. glUniform writes to the program in use, so program must
// be current.
void setPair(GlBackend& b, GLuint program, const char* name, const Float3& first, const Float3& second)
{
    const float values[6] = {first[0], first[1], first[2], second[0], second[1], second[2]};
    b.gl->glUniform3fv(b.uniformLocation(program, name), 2, values);
}

}  // namespace

void GlBackend::drawMainPass(const FrameInput& frame, const FrameMatrices& m, bool ao, bool cutaway, bool prez)
{
    drawOpaque(frame, m, ao, cutaway, prez);
    drawBlended(frame, m, ao, cutaway, prez);
}

// Must run before sceneBlendedPass, which clears nothing and draws over the colour and depth left
// here.
void GlBackend::sceneOpaquePass(const FrameInput& frame, const FrameMatrices& m, bool ao)
{
    gl->glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.framebuffer);
    gl->glViewport(0, 0, frame.width, frame.height);
    gl->glDisable(GL_DEPTH_TEST);
    // glClear obeys the depth mask; with the mask off, the old depth would survive the clear.
    gl->glDepthMask(GL_TRUE);
    gl->glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    gl->glClearStencil(0);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    drawOpaque(frame, m, ao, frame.view.cutaway, prezProgram != 0 && prezPays);
}

void GlBackend::sceneBlendedPass(const FrameInput& frame, const FrameMatrices& m, bool ao)
{
    gl->glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.framebuffer);
    gl->glViewport(0, 0, frame.width, frame.height);
    // The last argument only picks the program here, since drawBlended runs no prepass; prezPays
    // therefore plays no part.
    drawBlended(frame, m, ao, frame.view.cutaway, prezProgram != 0);
}

// Makes the chosen program current, gives it the frame's state and returns it for drawItems. It
// also leaves the cull matrix set, so the callers reset it to nullptr once their items are drawn.
GLuint GlBackend::useMainProgram(const FrameInput& frame, const FrameMatrices& m, bool ao, bool cutaway, bool prez)
{
    const GLuint program = prez ? mainEqProgram : mainProgram;
    gl->glUseProgram(program);
    // mainProgram's uClip is left alone: renderMirror sets the mirror's plane on it and then
    // arrives here through drawMainPass with prez false, so a reset would undo that clip.
    if (prez) setUniform(*this, program, "uClip", Float4{0.0F, 0.0F, 0.0F, 1.0F});
    setUniform(*this, program, "uViewProj", m.viewProj);
    setUniform(*this, program, "uCutaway", cutaway ? 1 : 0);
    setUniform(*this, program, "uCamPos", toFloat3(m.eye));
    setPair(*this, program, "uLightDir", sunDir, fillDir);
    setPair(*this, program, "uLightColor", sunColor, fillColor);
    setLightUniforms(program, false);
    setUniform(*this, program, "uAlbedo", 0);
    bindUnit(*this, 1, GL_TEXTURE_CUBE_MAP, prefilterCube);
    setUniform(*this, program, "uPrefilter", 1);
    setUniform(*this, program, "uPrefilterLods", float(prefilterLods));
    bindUnit(*this, 2, GL_TEXTURE_CUBE_MAP, irradianceCube);
    setUniform(*this, program, "uIrradiance", 2);
    bindUnit(*this, 3, GL_TEXTURE_2D, brdfLut);
    setUniform(*this, program, "uBrdfLut", 3);
    setSunShadowUniforms(program, frame.view.sunShadows);
    // The occlusion target stays bound on frames that leave it out: a software renderer compiles a
    // program for each kind of texture bound, and the frames with it and without would need two.
    bindUnit(*this, 5, GL_TEXTURE_2D, ssaoTargets ? ssaoBlurTarget.color : whiteTexture);
    setUniform(*this, program, "uAo", 5);
    setUniform(*this, program, "uUseAo", ao ? 1 : 0);
    setUniform(*this, program, "uScreen", Float2{float(frame.width), float(frame.height)});
    setMirrorUniforms(program);
    // uBehind shares unit 10 with the mirror texture that setMirrorUniforms has just bound.
    setUniform(*this, program, "uBehind", 10);
    setCullMatrix(m.viewProj.data());
    return program;
}

// Lays down depth first when prez is set, then draws the colour with the matching program. The
// state is put back at the end, whatever the prepass and the items changed.
void GlBackend::drawOpaque(const FrameInput& frame, const FrameMatrices& m, bool ao, bool cutaway, bool prez)
{
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    if (prez) drawDepthPrepass(m, cutaway);
    drawItems(useMainProgram(frame, m, ao, cutaway, prez), false, false);
    setCullMatrix(nullptr);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glDepthMask(GL_TRUE);
    gl->glDisable(GL_DEPTH_TEST);
}

void GlBackend::drawBlended(const FrameInput& frame, const FrameMatrices& m, bool ao, bool cutaway, bool prez)
{
    gl->glEnable(GL_DEPTH_TEST);
    const GLuint program = useMainProgram(frame, m, ao, cutaway, prez);
    captureBehindGlass(frame, program);

    // Set after captureBehindGlass, so that this pass's blending is not yet on during the capture.
    gl->glDisable(GL_STENCIL_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glEnable(GL_BLEND);
    // Dual-source blending: frame × oTrans + oColor.
    gl->glBlendFuncSeparate(GL_ONE, GL_SRC1_COLOR, GL_ONE, GL_ONE);
    // Blended items are tested against the opaque depth but do not write their own, so one pane
    // does not cut out another that is drawn later behind it.
    gl->glDepthMask(GL_FALSE);
    drawItems(program, false, true);
    // A program keeps its uniforms between uses, so the switch is turned off before the next
    // opaque draw with it.
    setUniform(*this, program, "uBehindOn", 0);
    setMirrorUniforms(program);
    setCullMatrix(nullptr);
    gl->glDepthMask(GL_TRUE);
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_DEPTH_TEST);
}

}  // namespace qor::viewport
