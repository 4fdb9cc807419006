// Uniforms of the photo program, set by name on the program: the packed scene's values once per
// upload and the camera, seed and settings before every pass.

#include <QOpenGLFunctions_4_3_Core>

#include "pathtrace/gl_device.h"
#include "pathtrace/gpu_renderer.h"
#include "pathtrace/gpu_scene.h"

namespace qor::pathtrace {
namespace {

// A name the linked program lacks has location −1, which the uniform calls ignore.
struct Uniforms {
    QOpenGLFunctions_4_3_Core* f;
    GLuint program;

    GLint at(const char* name) const { return f->glGetUniformLocation(program, name); }
    void i(const char* name, int v) const { f->glProgramUniform1i(program, at(name), v); }
    void u(const char* name, std::uint32_t v) const { f->glProgramUniform1ui(program, at(name), v); }
    void u2(const char* name, std::uint64_t v) const
    {
        f->glProgramUniform2ui(program, at(name), static_cast<GLuint>(v), static_cast<GLuint>(v >> 32));
    }
    void fl(const char* name, float v) const { f->glProgramUniform1f(program, at(name), v); }
    void v3(const char* name, V3 v) const
    {
        const float xyz[3] = {v.x, v.y, v.z};
        f->glProgramUniform3fv(program, at(name), 1, xyz);
    }
};

}  // namespace

void GpuRenderer::setSceneUniforms(const GpuScene& g)
{
    const Uniforms s{device->functions, device->program};
    s.i("uNodeCount", g.nodeCount);
    s.i("uMatOff", g.matOff);
    s.i("uTexOff", g.texOff);
    s.i("uLightOff", g.lightOff);
    s.i("uLightCount", g.lightCount);
    s.i("uMeshLightOff", g.meshLightOff);
    s.i("uMeshLightCount", g.meshLightCount);
    s.i("uSplitLights", g.splitLights ? 1 : 0);
    s.i("uPortalOff", g.portalOff);
    s.i("uPortalCount", g.portalCount);
    s.i("uEnvW", g.envW);
    s.i("uEnvH", g.envH);
    s.i("uEnvPxOff", g.envPxOff);
    s.i("uEnvMargOff", g.envMargOff);
    s.i("uEnvCondOff", g.envCondOff);
    s.fl("uEnvRot", g.envRot);
    s.fl("uEnvTotal", g.envTotal);
    s.fl("uEnvWeight", g.envWeight);
    s.fl("uEnvAvgLum", g.envAvgLum);
    s.i("uBdW", g.bdW);
    s.i("uBdH", g.bdH);
    s.i("uBdPxOff", g.bdPxOff);
    s.fl("uBdRot", g.bdRot);
    s.i("uSunOn", g.sunOn ? 1 : 0);
    s.v3("uSunDir", g.sunDir);
    s.v3("uSunRadiance", g.sunRadiance);
    s.v3("uSunE", g.sunE);
    s.fl("uSunCosMax", g.sunCosMax);
    s.i("uGgxOff", g.ggxOff);
    s.i("uWidth", width);
    s.i("uHeight", height);
}

void GpuRenderer::setPassUniforms(const detail::PassInfo& info)
{
    const Uniforms s{device->functions, device->program};
    const PhotoSettings& set = *info.settings;
    const detail::CameraFrame& c = *info.camera;
    const auto baseSeed = static_cast<std::uint32_t>(set.baseSeed);
    s.u2("uSeed", static_cast<std::uint64_t>(baseSeed) * 0x9E3779B97F4A7C15ULL +
                      static_cast<std::uint64_t>(static_cast<std::int64_t>(info.sampleIndex)));
    s.u("uBaseSeed", baseSeed);
    s.u("uSampleIndex", static_cast<std::uint32_t>(info.sampleIndex));
    s.i("uQmc", set.qmc ? 1 : 0);
    s.i("uMaxBounces", std::clamp(set.bounces, 1, 64));
    s.fl("uClampLum", info.clampLum);
    s.fl("uAirSigma", static_cast<float>(0.25 * std::max(set.haze, 0.0)));
    s.v3("uEye", c.eye);
    s.v3("uFwd", c.fwd);
    s.v3("uRight", c.right);
    s.v3("uUp", c.up);
    s.fl("uTanH", c.tanH);
    s.fl("uAspect", c.aspect);
    s.fl("uShift", c.shift);
    s.i("uPano", c.pano ? 1 : 0);
    s.fl("uLensR", c.lensR);
    s.fl("uFocus", c.focus);
    s.fl("uPixelSpread", set.pixelSpread ? 2.0F * c.tanH / static_cast<float>(std::max(height, 1)) : 0.0F);
    s.i("uUseMask", info.mask != nullptr ? 1 : 0);
}

}  // namespace qor::pathtrace
