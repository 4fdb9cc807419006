// The logical device of the ray-query backend: creation with the ray-query features, buffers with
// memory of their own, and submissions that are each waited for, with chunked staging transfers.

#include <algorithm>
#include <cstring>

#include "base/translation.h"
#include "pathtrace/vk_device.h"

namespace qor::pathtrace::vk {
namespace {

// Sets up one logical device with a single queue, command buffer, fence and mapped staging buffer,
// and runs recorded work through one blocking submit. Since each submission is waited for, the
// command buffer and staging memory can be reused at once, and transfers larger than the staging
// buffer go through it piece by piece. init has to succeed before the other methods are used. A
// submission that fails marks the device as lost, after which submit refuses further work.
constexpr std::uint64_t kFenceTimeoutNs = 600000000000ULL;

bool createLogical(Device& d, std::uint32_t family)
{
    const float priority = 1.0F;
    auto queue = vkStruct<VkDeviceQueueCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO);
    queue.queueFamilyIndex = family;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    // Listing an extension does not switch its feature on; the feature structs below do that. The
    // third name is there because the acceleration structure extension depends on it.
    const char* extensions[] = {"VK_KHR_acceleration_structure", "VK_KHR_ray_query", "VK_KHR_deferred_host_operations"};
    auto rayQuery = vkStruct<VkPhysicalDeviceRayQueryFeaturesKHR>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_RAY_QUERY_FEATURES_KHR);
    rayQuery.rayQuery = VK_TRUE;
    auto accel = vkStruct<VkPhysicalDeviceAccelerationStructureFeaturesKHR>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_ACCELERATION_STRUCTURE_FEATURES_KHR);
    accel.accelerationStructure = VK_TRUE;
    accel.pNext = &rayQuery;
    auto v12 = vkStruct<VkPhysicalDeviceVulkan12Features>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_2_FEATURES);
    // Lets buffers be referred to by address, which the acceleration structure builds rely on for
    // vertices, instances and scratch memory.
    v12.bufferDeviceAddress = VK_TRUE;
    v12.pNext = &accel;
    auto info = vkStruct<VkDeviceCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO);
    // The chain runs from info through v12 and accel to rayQuery; a struct left out of it would
    // not have its feature enabled.
    info.pNext = &v12;
    info.queueCreateInfoCount = 1;
    info.pQueueCreateInfos = &queue;
    info.enabledExtensionCount = 3;
    info.ppEnabledExtensionNames = extensions;
    return vkCreateDevice(d.physical, &info, nullptr, &d.device) == VK_SUCCESS;
}

void readLimits(Device& d)
{
    auto accel = vkStruct<VkPhysicalDeviceAccelerationStructurePropertiesKHR>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_ACCELERATION_STRUCTURE_PROPERTIES_KHR);
    auto v11 = vkStruct<VkPhysicalDeviceVulkan11Properties>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_1_PROPERTIES);
    v11.pNext = &accel;
    auto props = vkStruct<VkPhysicalDeviceProperties2>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2);
    props.pNext = &v11;
    vkGetPhysicalDeviceProperties2(d.physical, &props);
    // At least 1, because the value is later used as a divisor when the scratch address is
    // aligned.
    d.scratchAlignment = std::max<std::uint32_t>(accel.minAccelerationStructureScratchOffsetAlignment, 1);
    // Each buffer has one allocation of its own, so both the range a shader can bind and the
    // largest allocation limit it. The first limit is a 32-bit number, so the smaller one fits the
    // signed type.
    d.maxBufferBytes = static_cast<std::int64_t>(
        std::min<std::uint64_t>(props.properties.limits.maxStorageBufferRange, v11.maxMemoryAllocationSize));
}

}  // namespace

// After a failure the handles created so far stay in the object, and the destructor releases them.
bool Device::init(bool allowCpu, std::string& error)
{
    // 1.-4. The device with its queue, memory types and limits.
    PhysicalChoice choice;
    if (!pickPhysicalDevice(allowCpu, choice, error)) return false;
    physical = choice.physical;
    name = choice.name;
    if (!createLogical(*this, choice.family)) {
        // Keeps the destructor from treating the failed handle as a live device.
        device = VK_NULL_HANDLE;
        error = tr("Видеокарта не запустила аппаратную трассировку лучей");
        return false;
    }
    vkGetDeviceQueue(device, choice.family, 0, &queue);
    // Has to come before the staging buffer, since findMemoryType searches this table.
    vkGetPhysicalDeviceMemoryProperties(physical, &memoryProperties);
    readLimits(*this);
    // 5.-6. Command buffer, fence and the staging buffer.
    auto pool = vkStruct<VkCommandPoolCreateInfo>(VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO);
    // Allows the one command buffer to be reset on its own, as submit does before each recording.
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = choice.family;
    bool ok = vkCreateCommandPool(device, &pool, nullptr, &commandPool) == VK_SUCCESS;
    if (ok) {
        auto alloc = vkStruct<VkCommandBufferAllocateInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO);
        alloc.commandPool = commandPool;
        alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        alloc.commandBufferCount = 1;
        ok = vkAllocateCommandBuffers(device, &alloc, &commandBuffer) == VK_SUCCESS;
    }
    // Created unsignalled, as the first submission requires.
    auto fenceInfo = vkStruct<VkFenceCreateInfo>(VK_STRUCTURE_TYPE_FENCE_CREATE_INFO);
    ok = ok && vkCreateFence(device, &fenceInfo, nullptr, &fence) == VK_SUCCESS;
    // Serves both directions: the source of a copy in write and the destination in read.
    ok = ok && createBuffer(kStagingBytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, true, staging, error);
    // createBuffer sets its own message, which is kept; the general one covers the other steps.
    if (!ok && error.empty()) error = tr("Видеокарта не запустила аппаратную трассировку лучей");
    return ok;
}

// Buffers and acceleration structures made from this device have to be destroyed before it.
Device::~Device()
{
    if (device == VK_NULL_HANDLE) return;
    // Work may still be running if an earlier wait timed out, and objects in use must not be
    // destroyed.
    vkDeviceWaitIdle(device);
    destroyBuffer(staging);
    if (fence != VK_NULL_HANDLE) vkDestroyFence(device, fence, nullptr);
    // Destroying the pool also frees its command buffer.
    if (commandPool != VK_NULL_HANDLE) vkDestroyCommandPool(device, commandPool, nullptr);
    vkDestroyDevice(device, nullptr);
}

bool Device::findMemoryType(std::uint32_t typeBits, VkMemoryPropertyFlags wanted, std::uint32_t& index) const
{
    // Bit i of typeBits permits memory type i: a mask of 6 allows types 1 and 2. The first
    // permitted type with all the wanted flags wins, and index is untouched when there is none.
    for (std::uint32_t i = 0; i < memoryProperties.memoryTypeCount; ++i)
        if ((typeBits & (1U << i)) != 0 && (memoryProperties.memoryTypes[i].propertyFlags & wanted) == wanted) {
            index = i;
            return true;
        }
    return false;
}

bool Device::createBuffer(std::uint64_t size, VkBufferUsageFlags usage, bool hostVisible, Buffer& out, std::string& error)
{
    // Overwrites the handles without freeing them, so out must not hold a live buffer on entry.
    out = Buffer{};
    auto info = vkStruct<VkBufferCreateInfo>(VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO);
    // Vulkan does not accept a buffer of size zero, so an empty request still gets 16 bytes, and
    // out.size records the enlarged value.
    info.size = std::max<std::uint64_t>(size, 16);
    info.usage = usage;
    info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    out.size = info.size;
    bool ok = vkCreateBuffer(device, &info, nullptr, &out.buffer) == VK_SUCCESS;
    VkMemoryRequirements needs{};
    std::uint32_t type = 0;
    if (ok) {
        vkGetBufferMemoryRequirements(device, out.buffer, &needs);
        constexpr VkMemoryPropertyFlags host = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
        // Cached memory is preferred because read copies out of the mapping with the CPU; plain
        // host memory is the fallback. Both choices are coherent, so the mapping needs no flush or
        // invalidate calls.
        ok = hostVisible ? findMemoryType(needs.memoryTypeBits, host | VK_MEMORY_PROPERTY_HOST_CACHED_BIT, type) ||
                               findMemoryType(needs.memoryTypeBits, host, type)
                         : findMemoryType(needs.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, type);
    }
    if (ok) {
        auto flags = vkStruct<VkMemoryAllocateFlagsInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_FLAGS_INFO);
        // A buffer whose address will be asked for needs this flag on its memory as well as in its
        // usage.
        flags.flags = (usage & VK_BUFFER_USAGE_SHADER_DEVICE_ADDRESS_BIT) != 0 ? VK_MEMORY_ALLOCATE_DEVICE_ADDRESS_BIT : 0;
        auto alloc = vkStruct<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO);
        alloc.pNext = &flags;
        // The driver may need more than the requested size, so its own figure is allocated.
        alloc.allocationSize = needs.size;
        alloc.memoryTypeIndex = type;
        ok = vkAllocateMemory(device, &alloc, nullptr, &out.memory) == VK_SUCCESS &&
             vkBindBufferMemory(device, out.buffer, out.memory, 0) == VK_SUCCESS;
    }
    // The mapping stays in place until the memory is freed, which also unmaps it.
    if (ok && hostVisible) ok = vkMapMemory(device, out.memory, 0, VK_WHOLE_SIZE, 0, &out.mapped) == VK_SUCCESS;
    if (ok) return true;
    // Releases whatever was made before the failing step; handles still null are skipped.
    destroyBuffer(out);
    error = tr("Не хватило видеопамяти для сцены — уменьшите кадр или считайте на процессоре");
    return false;
}

void Device::destroyBuffer(Buffer& b)
{
    if (b.buffer != VK_NULL_HANDLE) vkDestroyBuffer(device, b.buffer, nullptr);
    if (b.memory != VK_NULL_HANDLE) vkFreeMemory(device, b.memory, nullptr);
    b = Buffer{};
}

// Valid for buffers created with the device address usage, which also gives their memory the
// matching flag.
VkDeviceAddress Device::bufferAddress(const Buffer& b) const
{
    auto info = vkStruct<VkBufferDeviceAddressInfo>(VK_STRUCTURE_TYPE_BUFFER_DEVICE_ADDRESS_INFO);
    info.buffer = b.buffer;
    return vkGetBufferDeviceAddress(device, &info);
}

bool Device::submit(const std::function<void(VkCommandBuffer)>& record)
{
    // A device that never came up (or was released) has no command buffer to record into.
    if (lost || device == VK_NULL_HANDLE || commandBuffer == VK_NULL_HANDLE) return false;
    auto begin = vkStruct<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    // The reset is possible because the previous submission has already been waited for.
    bool ok = vkResetCommandBuffer(commandBuffer, 0) == VK_SUCCESS && vkBeginCommandBuffer(commandBuffer, &begin) == VK_SUCCESS;
    if (ok) {
        record(commandBuffer);
        // A fence orders submissions in time but does not make one submission's writes visible to
        // the next one's reads or to the host: every submission ends with a barrier over all memory.
        auto barrier = vkStruct<VkMemoryBarrier>(VK_STRUCTURE_TYPE_MEMORY_BARRIER);
        barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
        barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT | VK_ACCESS_HOST_READ_BIT;
        vkCmdPipelineBarrier(commandBuffer, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT,
                             VK_PIPELINE_STAGE_ALL_COMMANDS_BIT | VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &barrier, 0, nullptr, 0,
                             nullptr);
        ok = vkEndCommandBuffer(commandBuffer) == VK_SUCCESS;
    }
    if (ok) {
        auto info = vkStruct<VkSubmitInfo>(VK_STRUCTURE_TYPE_SUBMIT_INFO);
        info.commandBufferCount = 1;
        info.pCommandBuffers = &commandBuffer;
        // The wait lasts at most 600 seconds. The fence is reset only after a successful wait and
        // must be unsignalled again before the next submission.
        ok = vkQueueSubmit(queue, 1, &info, fence) == VK_SUCCESS &&
             vkWaitForFences(device, 1, &fence, VK_TRUE, kFenceTimeoutNs) == VK_SUCCESS &&
             vkResetFences(device, 1, &fence) == VK_SUCCESS;
    }
    // Any failure, including one while recording, stays in effect: the check at the top then
    // returns before this line can clear it.
    lost = !ok;
    return ok;
}

bool Device::fill(const Buffer& b)
{
    // Writes zeros over the whole buffer, which needs the transfer destination usage.
    return submit([&](VkCommandBuffer cb) { vkCmdFillBuffer(cb, b.buffer, 0, VK_WHOLE_SIZE, 0); });
}

// Transfers go through the mapped staging buffer; without one a copy would write through a null
// mapping, and an empty one would never advance.
namespace {
bool canStage(const Device& d, std::uint64_t bytes)
{
    // A transfer of zero bytes succeeds without staging memory, because the copy loops do not run.
    return bytes == 0 || (d.staging.mapped != nullptr && d.staging.size > 0);
}
}  // namespace

bool Device::read(const Buffer& b, std::uint64_t offset, void* dst, std::uint64_t bytes)
{
    if (!canStage(*this, bytes)) return false;
    for (std::uint64_t done = 0; done < bytes;) {
        // With a staging buffer of 100 bytes, a transfer of 250 runs as 100, 100 and 50.
        const std::uint64_t n = std::min(staging.size, bytes - done);
        const VkBufferCopy region{offset + done, 0, n};
        if (!submit([&](VkCommandBuffer cb) { vkCmdCopyBuffer(cb, b.buffer, staging.buffer, 1, &region); })) return false;
        // The data is ready here because submit has waited and its closing barrier covers reads by
        // the host.
        std::memcpy(static_cast<char*>(dst) + done, staging.mapped, n);
        done += n;
    }
    return true;
}

bool Device::write(const Buffer& b, std::uint64_t offset, const void* src, std::uint64_t bytes)
{
    if (!canStage(*this, bytes)) return false;
    for (std::uint64_t done = 0; done < bytes;) {
        const std::uint64_t n = std::min(staging.size, bytes - done);
        // Overwriting the staging memory is possible because the copy of the previous piece has
        // finished.
        std::memcpy(staging.mapped, static_cast<const char*>(src) + done, n);
        const VkBufferCopy region{0, offset + done, n};
        // If a later piece fails, the earlier ones are already in the destination, so its contents
        // are then partly new.
        if (!submit([&](VkCommandBuffer cb) { vkCmdCopyBuffer(cb, staging.buffer, b.buffer, 1, &region); })) return false;
        done += n;
    }
    return true;
}

}  // namespace qor::pathtrace::vk
