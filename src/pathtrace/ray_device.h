#pragma once
// What the ray-query renderer asks of its graphics card: buffers with transfers, the acceleration
// structure, the descriptor bindings and one dispatch per submission. The Vulkan device implements
// it; the tests put a fake behind it to drive the renderer's logic without ray-query hardware.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pathtrace/vk_device.h"

namespace qor::pathtrace {

/// The device operations of a ray-query render.
class RayDevice {
public:
    virtual ~RayDevice() = default;
    /// Device name as the driver gives it.
    virtual std::string name() const = 0;
    /// The largest buffer the renderer may ask for.
    virtual std::int64_t maxBufferBytes() const = 0;
    virtual bool createBuffer(std::uint64_t size, VkBufferUsageFlags usage, bool hostVisible, vk::Buffer& out,
                              std::string& error) = 0;
    virtual void destroyBuffer(vk::Buffer& b) = 0;
    virtual bool fill(const vk::Buffer& b) = 0;
    virtual bool read(const vk::Buffer& b, std::uint64_t offset, void* dst, std::uint64_t bytes) = 0;
    virtual bool write(const vk::Buffer& b, std::uint64_t offset, const void* src, std::uint64_t bytes) = 0;
    virtual bool buildAccel(const std::vector<float>& positions, vk::Accel& accel, std::string& error) = 0;
    virtual void destroyAccel(vk::Accel& accel) = 0;
    /// Points a binding of the descriptor set at the whole buffer.
    virtual void bindBuffer(std::uint32_t binding, const vk::Buffer& b, VkDescriptorType type) = 0;
    /// Points binding 9 at the top level.
    virtual void bindTlas(const vk::Accel& accel) = 0;
    /// One submission of the pipeline over groupsX × groupsY work groups, waited for.
    virtual bool dispatch(std::uint32_t groupsX, std::uint32_t groupsY) = 0;
};

/// The Vulkan device with the ray-query pipeline of the SPIR-V; null with the reason.
std::unique_ptr<RayDevice> makeVkRayDevice(const std::vector<std::uint32_t>& spirv, bool allowCpu, std::string& error);

}  // namespace qor::pathtrace
