// The ParamBlock of the ray-query shader: values written by member name into the mapped block, the
// packed scene's values once per upload and the camera, seed and settings before every pass.

#include <cstring>

#include "pathtrace/gpu_values.h"
#include "pathtrace/ray_renderer.h"

namespace qor::pathtrace {
namespace {

struct Params {
    ParamBlockWriter w;

    void i(const char* name, std::int32_t v) const { w.set(name, &v, 4); }
    void u(const char* name, std::uint32_t v) const { w.set(name, &v, 4); }
    void f(const char* name, float v) const { w.set(name, &v, 4); }
    void v3(const char* name, V3 v) const
    {
        const float xyz[3] = {v.x, v.y, v.z};
        w.set(name, xyz, 12);
    }
    void u2(const char* name, std::uint64_t v) const
    {
        const std::uint32_t words[2] = {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
        w.set(name, words, 8);
    }
};

}  // namespace

void ParamBlockWriter::set(const std::string& name, const void* bytes, std::uint32_t count) const
{
    if (layout == nullptr || mapped == nullptr) return;
    const auto found = layout->members.find(name);
    if (found == layout->members.end() || found->second.size != count) return;
    std::memcpy(static_cast<char*>(mapped) + found->second.offset, bytes, count);
}
void RayRenderer::setSceneUniforms(const GpuScene& g) const { sceneValues(g, Params{params()}); }

void RayRenderer::setPassUniforms(const detail::PassInfo& info) const { passValues(info, height, Params{params()}); }


}  // namespace qor::pathtrace
