// Making the backend, its start-up on a context and its release.
#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>

#include "base/translation.h"
#include "viewport/gl_access.h"
#include "viewport/gl_rules.h"
#include "viewport/kept_frame.h"

namespace qor::viewport {
namespace {

// Creates the backend, wrapped by makeKeptFrameBackend, and ties its GL objects to one context.
// initialize checks the current context, fetches the function table into gl, reads the device's
// limits and makes the programs and fixed textures; ready is set last, and until then renderSlice
// draws nothing. release undoes this through the same gl pointer, so it needs that context
// current, and it resets the state a later initialize starts from.
std::string glText(QOpenGLFunctions_3_3_Core* gl, GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(gl->glGetString(name));
    return text != nullptr ? text : "";
}

bool hasExtension(QOpenGLContext* context, const char* name) { return context->hasExtension(QByteArray(name)); }

}  // namespace

std::unique_ptr<IRenderBackend> makeGlBackend() { return makeKeptFrameBackend(std::make_unique<GlBackend>()); }

// On failure returns false with the reason in error. A failure before the function table is loaded
// leaves gl null; a later one keeps it set, so that release can still delete what was made.
bool GlBackend::initialize(std::string& error)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr) {
        error = tr("Нет контекста OpenGL");
        return false;
    }
    const QSurfaceFormat format = context->format();
    // Checked before the functions are fetched; an empty text means that the version is accepted.
    error = glVersionError(format.majorVersion(), format.minorVersion(), context->isOpenGLES());
    if (!error.empty()) return false;
    gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context);
    if (gl == nullptr || !gl->initializeOpenGLFunctions()) {
        gl = nullptr;
        error = tr("Драйвер не дал функции OpenGL 3.3 core");
        return false;
    }
    const std::string renderer = glText(gl, GL_RENDERER);
    deviceInfoText = renderer + " · OpenGL " + glText(gl, GL_VERSION);
    prezPays = !isSoftwareRenderer(renderer);
    // Without the extension, or on a renderer the rule turns down, maxAnisotropy keeps the value
    // it had.
    if (anisotropicFilterBounded(renderer) && (hasExtension(context, "GL_EXT_texture_filter_anisotropic") ||
                                               hasExtension(context, "GL_ARB_texture_filter_anisotropic")))
        gl->glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &maxAnisotropy);
    gl->glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The caller's draw framebuffer is remembered here and bound again at the end, since the setup
    // in between may bind others.
    GLint drawFramebuffer = 0;
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    if (!buildPrograms(error) || !createSelectionPrograms(error)) return false;

    // The core profile needs a vertex array bound for every draw, even one that reads no
    // attributes.
    gl->glGenVertexArrays(1, &fullscreenVao);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl->glGenTextures(1, &whiteTexture);
    gl->glBindTexture(GL_TEXTURE_2D, whiteTexture);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The texture has a single level, and the default minifying filter expects mipmaps: without
    // this it would be incomplete and not sample as white.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    makeSunShadowMap();
    // Lets filtering cross the edges between cube faces, which would otherwise show as seams, most
    // of all on small levels.
    gl->glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // Only allocates; the costly drawing is left to stepIbl, which keeps the start-up short.
    startIbl();
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    ready = true;
    return true;
}

// Does nothing when gl is null, so a second call, or one after a start that got no functions, is
// harmless.
void GlBackend::release()
{
    if (gl == nullptr) return;
    // Timing goes off with its queries, and comes back with fresh ones after the next start.
    const bool timing = gpuTimingOn;
    setGpuTiming(false);
    gpuTimingOn = timing;
    colorTextures.clear();
    dataTextures.clear();
    textureAverages.clear();
    drawList.clear();
    texJobs.reset();
    deleteTextures();
    failedTextures.clear();
    textureKeys.clear();
    releaseSelection();
    releaseLampShadows();
    releaseMirrorTarget();
    releasePostPrograms();
    releaseLandscape();
    releaseBounce();
    for (std::uint32_t* cube : {&probeCaptureCube, &probeCube, &probeCubeNext, &lampProfileTexture})
        deleteTexture(*this, *cube);
    deleteRenderbuffer(*this, probeDepth);
    // No capture under way, none valid and a new one due: after the next start the probe is
    // captured from its beginning, and a sliced frame waits for all of it.
    probeFace = -1;
    probeRow = 0;
    probeDirty = true;
    probeValid = false;
    for (std::uint32_t* texture : {&whiteTexture, &envCube, &prefilterCube, &irradianceCube, &brdfLut, &sunShadowMap})
        deleteTexture(*this, *texture);
    deleteTexture(*this, luminanceTarget.color);
    deleteTarget(luminanceTarget);
    deleteFrameTargets();
    // A finished bake has moved this program out of iblPrograms, so releaseIbl below no longer
    // covers it; that call deals with a bake cut short.
    deleteProgram(*this, prefilterProgram);
    releaseIbl();
    if (sunShadowFbo != 0) gl->glDeleteFramebuffers(1, &sunShadowFbo);
    sunShadowFbo = 0;
    deleteMeshes(meshCache);
    if (fullscreenVao != 0) gl->glDeleteVertexArrays(1, &fullscreenVao);
    fullscreenVao = 0;
    for (std::uint32_t* program : {&prezProgram, &mainEqProgram, &mainProgram, &shadowProgram, &depthNormalProgram,
                                   &luminanceProgram, &ssaoProgram, &blurProgram, &tonemapProgram, &mipProgram,
                                   &mipCubeProgram, &resolveProgram})
        deleteProgram(*this, *program);
    // Cleared only now, because the deletions above go through gl.
    ready = false;
    gl = nullptr;
}

}  // namespace qor::viewport
