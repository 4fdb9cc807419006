// Uniforms of the photo program, set by name on the program: the packed scene's values once per
// upload and the camera, seed and settings before every pass.

#include <QOpenGLFunctions_4_3_Core>

#include "pathtrace/gl_device.h"
#include "pathtrace/gpu_renderer.h"
#include "pathtrace/gpu_values.h"

namespace qor::pathtrace {
namespace {

// A name the linked program lacks has location −1, which the uniform calls ignore.
struct Uniforms {
    QOpenGLFunctions_4_3_Core* gl;
    GLuint program;

    GLint at(const char* name) const { return gl->glGetUniformLocation(program, name); }
    void i(const char* name, int v) const { gl->glProgramUniform1i(program, at(name), v); }
    void u(const char* name, std::uint32_t v) const { gl->glProgramUniform1ui(program, at(name), v); }
    void u2(const char* name, std::uint64_t v) const
    {
        gl->glProgramUniform2ui(program, at(name), static_cast<GLuint>(v), static_cast<GLuint>(v >> 32));
    }
    void f(const char* name, float v) const { gl->glProgramUniform1f(program, at(name), v); }
    void v3(const char* name, V3 v) const
    {
        const float xyz[3] = {v.x, v.y, v.z};
        gl->glProgramUniform3fv(program, at(name), 1, xyz);
    }
};

}  // namespace
void GpuRenderer::setSceneUniforms(const GpuScene& g)
{
    const Uniforms s{device->functions, device->program};
    sceneValues(g, s);
    s.i("uWidth", width);
    s.i("uHeight", height);
}

void GpuRenderer::setPassUniforms(const detail::PassInfo& info)
{
    passValues(info, height, Uniforms{device->functions, device->program});
}


}  // namespace qor::pathtrace
