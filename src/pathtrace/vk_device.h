#pragma once
// The Vulkan 1.2 device of the ray-query photo backend, reached through volk: the process-wide
// instance, the choice of a physical device with ray query, one compute queue with one command
// buffer and one fence, buffers with chunked transfers through one staging buffer, and the scene's
// two-level acceleration structure. Every submission is waited for before its call returns.

#include <volk.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qor::pathtrace::vk {

/// One buffer with its own memory; all zero when empty.
struct Buffer {
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    std::uint64_t size = 0;  ///< created size: the request, at least 16
    void* mapped = nullptr;  ///< whole-range mapping of a host-visible buffer
};

/// The scene's acceleration structures, owned by the caller.
struct Accel {
    Buffer blasStorage;
    Buffer tlasStorage;
    VkAccelerationStructureKHR blas = VK_NULL_HANDLE;
    VkAccelerationStructureKHR tlas = VK_NULL_HANDLE;
};

/// The chosen physical device.
struct PhysicalChoice {
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    std::uint32_t family = 0;
    std::string name;
};

/// The process-wide instance, created on the first call; null with the remembered reason.
VkInstance instance(std::string& error);
/// The best device with compute and ray query (discrete, integrated, other, CPU when allowed).
bool pickPhysicalDevice(bool allowCpu, PhysicalChoice& out, std::string& error);
/// The first queue family with compute.
bool computeQueueFamily(VkPhysicalDevice physical, std::uint32_t& family);
/// The three extensions and the ray-query, acceleration-structure and device-address features.
bool supportsRayQuery(VkPhysicalDevice physical);
/// The device choice alone, creating nothing: its name, or false with the reason.
bool probeDevice(bool allowCpu, std::string& name, std::string& error);

/// One logical device with one compute queue.
class Device {
public:
    Device() = default;
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool init(bool allowCpu, std::string& error);
    bool createBuffer(std::uint64_t size, VkBufferUsageFlags usage, bool hostVisible, Buffer& out, std::string& error);
    void destroyBuffer(Buffer& b);
    VkDeviceAddress bufferAddress(const Buffer& b) const;
    bool findMemoryType(std::uint32_t typeBits, VkMemoryPropertyFlags wanted, std::uint32_t& index) const;
    /// Records one submission, ends it with a barrier over all memory, submits and waits.
    bool submit(const std::function<void(VkCommandBuffer)>& record);
    bool fill(const Buffer& b);
    bool read(const Buffer& b, std::uint64_t offset, void* dst, std::uint64_t bytes);
    bool write(const Buffer& b, std::uint64_t offset, const void* src, std::uint64_t bytes);
    /// Both levels over nine floats per triangle; triangle k is primitive k.
    bool buildAccel(const std::vector<float>& positions, Accel& accel, std::string& error);
    void destroyAccel(Accel& accel);

    VkPhysicalDevice physical = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE;
    VkCommandPool commandPool = VK_NULL_HANDLE;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    VkFence fence = VK_NULL_HANDLE;
    VkPhysicalDeviceMemoryProperties memoryProperties{};
    Buffer staging;
    std::string name;
    std::int64_t maxBufferBytes = 0;
    std::uint32_t scratchAlignment = 1;
    bool lost = false;

private:
    bool buildLevel(VkAccelerationStructureTypeKHR type, const VkAccelerationStructureGeometryKHR& geometry,
                    std::uint32_t primitiveCount, Buffer& storage, VkAccelerationStructureKHR& out, std::string& error);
};

/// A zeroed Vulkan record of the given structure type.
template <typename T>
T vkStruct(VkStructureType type)
{
    T record{};
    record.sType = type;
    return record;
}

/// Bytes of the staging buffer: transfers go through it in chunks of at most this size.
inline constexpr std::uint64_t kStagingBytes = 33554432;

}  // namespace qor::pathtrace::vk
