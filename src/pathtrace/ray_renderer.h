#pragma once
// The Vulkan ray-query backend of the photo renderer: the built SPIR-V of the ray-query shader over
// the packed scene and a hardware acceleration structure, its values in the ParamBlock, one row
// band per submission, the sums kept on the card until a read-back.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "pathtrace/progressive_renderer.h"
#include "pathtrace/ray_device.h"
#include "pathtrace/ray_query_source.h"

namespace qor::pathtrace {

struct GpuScene;

/// Writes values by member name into the mapped ParamBlock.
struct ParamBlockWriter {
    const ParamLayout* layout = nullptr;
    void* mapped = nullptr;

    /// Copies the bytes when the name is a member of exactly that size; otherwise nothing.
    void set(const std::string& name, const void* bytes, std::uint32_t count) const;
};

/// The renderer that traces on the graphics card through Vulkan ray query.
class RayRenderer final : public detail::ProgressiveRenderer {
public:
    RayRenderer(ImageDecoder decoder, FileReader reader);
    ~RayRenderer() override;
    std::string name() const override;
    // The device hooks, public so that tests drive them against a fake device.
    bool initDevice(std::string& error) override;
    bool uploadScene(const TraceScene& scene, int width, int height, std::string& error) override;
    bool allocateFrame(int width, int height, std::string& error) override;
    int tracePass(const detail::PassInfo& info, detail::Accum& accum) override;
    void readAccum(detail::Accum& accum, bool auxiliaries) override;
    void releaseDevice() override;
    double passSeconds() override { return 0.5; }

    /// Makes the device for the SPIR-V; the Vulkan device unless a test puts a fake here.
    std::function<std::unique_ptr<RayDevice>(const std::vector<std::uint32_t>& spirv, std::string& error)> makeDevice;
    /// The built SPIR-V and its source digest; tests put others here.
    std::function<std::vector<std::uint32_t>()> spirv = rayQuerySpirv;
    std::function<std::string()> spirvDigest = rayQuerySourceDigest;

private:
    bool allocateFrameBuffers(std::string& error);
    void setSceneUniforms(const GpuScene& g) const;
    void setPassUniforms(const detail::PassInfo& info) const;
    ParamBlockWriter params() const { return {&paramLayout, paramBuffer.mapped}; }

    std::unique_ptr<RayDevice> device;
    ParamLayout paramLayout;
    std::array<vk::Buffer, 8> bufferSlots{};  ///< by binding; 0 stays empty (Qt reserves "slots")
    vk::Buffer paramBuffer;
    vk::Accel accel;
    int width = 0;
    int height = 0;
    std::string deviceLabel;
};

/// Throws the hang error when a submission failed.
void requireResponsive(bool ok);

/// A ray-query renderer over the GUI's image decoder and file reader.
std::unique_ptr<IPhotoRenderer> makeRayRenderer(ImageDecoder decoder, FileReader reader);

}  // namespace qor::pathtrace
