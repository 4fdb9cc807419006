// The ray-query renderer's device on Vulkan: the logical device with the compute pipeline of the
// built SPIR-V, its one descriptor set (bindings 1 to 9) and the dispatch of one row band.

#include "base/translation.h"
#include "pathtrace/ray_device.h"

namespace qor::pathtrace {
namespace {

// Runs one compute shader over caller-supplied buffers and an acceleration structure, adding a
// pipeline and one descriptor set to the general Vulkan device in dev. Buffer, transfer and
// acceleration calls pass straight to dev. init() has to succeed first; bindBuffer() and
// bindTlas() then fill the set, and dispatch() runs the pipeline with whatever the set holds at
// that moment. Since a dispatch is waited for, the set can be rewritten between dispatches. A
// failed init() leaves partly built state that the destructor releases.
class VkRayDevice final : public RayDevice {
public:
    ~VkRayDevice() override;
    bool init(const std::vector<std::uint32_t>& spirv, bool allowCpu, std::string& error);

    std::string name() const override { return dev.name; }
    std::int64_t maxBufferBytes() const override { return dev.maxBufferBytes; }
    bool createBuffer(std::uint64_t size, VkBufferUsageFlags usage, bool hostVisible, vk::Buffer& out, std::string& error) override
    {
        return dev.createBuffer(size, usage, hostVisible, out, error);
    }
    void destroyBuffer(vk::Buffer& b) override { dev.destroyBuffer(b); }
    bool fill(const vk::Buffer& b) override { return dev.fill(b); }
    bool read(const vk::Buffer& b, std::uint64_t offset, void* dst, std::uint64_t bytes) override { return dev.read(b, offset, dst, bytes); }
    bool write(const vk::Buffer& b, std::uint64_t offset, const void* src, std::uint64_t bytes) override
    {
        return dev.write(b, offset, src, bytes);
    }
    bool buildAccel(const std::vector<float>& positions, vk::Accel& accel, std::string& error) override
    {
        return dev.buildAccel(positions, accel, error);
    }
    void destroyAccel(vk::Accel& accel) override { dev.destroyAccel(accel); }
    void bindBuffer(std::uint32_t binding, const vk::Buffer& b, VkDescriptorType type) override;
    void bindTlas(const vk::Accel& accel) override;
    bool dispatch(std::uint32_t groupsX, std::uint32_t groupsY) override;

private:
    bool createPipeline(const std::vector<std::uint32_t>& spirv);

    // As a member it is destroyed after the destructor's body, so the handles below are released
    // while the logical device still exists.
    vk::Device dev;
    // This and the handles below stay null until createPipeline() reaches them, which is how the
    // destructor knows what to release.
    VkShaderModule module = VK_NULL_HANDLE;
    VkDescriptorSetLayout setLayout = VK_NULL_HANDLE;
    VkPipelineLayout pipelineLayout = VK_NULL_HANDLE;
    VkPipeline pipeline = VK_NULL_HANDLE;
    VkDescriptorPool pool = VK_NULL_HANDLE;
    VkDescriptorSet set = VK_NULL_HANDLE;
};

VkRayDevice::~VkRayDevice()
{
    // A null device means dev.init() stopped before creating one, so no pipeline object can exist
    // either.
    if (dev.device == VK_NULL_HANDLE) return;
    // Vulkan forbids destroying objects that submitted work still uses.
    vkDeviceWaitIdle(dev.device);
    // Destroying the pool also frees the set allocated from it, so the set has no release call of
    // its own.
    if (pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(dev.device, pool, nullptr);
    if (pipeline != VK_NULL_HANDLE) vkDestroyPipeline(dev.device, pipeline, nullptr);
    if (pipelineLayout != VK_NULL_HANDLE) vkDestroyPipelineLayout(dev.device, pipelineLayout, nullptr);
    if (setLayout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(dev.device, setLayout, nullptr);
    if (module != VK_NULL_HANDLE) vkDestroyShaderModule(dev.device, module, nullptr);
}

bool VkRayDevice::init(const std::vector<std::uint32_t>& spirv, bool allowCpu, std::string& error)
{
    if (!dev.init(allowCpu, error)) return false;
    // dev.init() writes its own reason, while createPipeline() only returns false; its failures
    // therefore share the one message below.
    if (createPipeline(spirv)) return true;
    error = tr("Видеокарта не запустила аппаратную трассировку лучей");
    return false;
}

// Creates the objects in the order they depend on each other: module, set layout, pipeline layout,
// pipeline, pool, set. Each handle goes directly into its member, so an early return needs no
// cleanup here.
bool VkRayDevice::createPipeline(const std::vector<std::uint32_t>& spirv)
{
    auto moduleInfo = vk::vkStruct<VkShaderModuleCreateInfo>(VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO);
    // Vulkan wants the size in bytes, while the vector counts 32-bit words: 1000 words give 4000.
    moduleInfo.codeSize = 4 * spirv.size();
    moduleInfo.pCode = spirv.data();
    if (vkCreateShaderModule(dev.device, &moduleInfo, nullptr, &module) != VK_SUCCESS) return false;
    std::vector<VkDescriptorSetLayoutBinding> bindings;
    // Bindings 1 to 7 are storage buffers, 8 is the uniform buffer and 9 the acceleration
    // structure; 0 is not declared. Numbers and types must agree with the shader's declarations
    // and with what the bind methods write.
    for (std::uint32_t b = 1; b <= 9; ++b) {
        const VkDescriptorType type = b == 8   ? VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER
                                      : b == 9 ? VK_DESCRIPTOR_TYPE_ACCELERATION_STRUCTURE_KHR
                                               : VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
        bindings.push_back({b, type, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr});
    }
    auto layoutInfo = vk::vkStruct<VkDescriptorSetLayoutCreateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO);
    layoutInfo.bindingCount = static_cast<std::uint32_t>(bindings.size());
    layoutInfo.pBindings = bindings.data();
    if (vkCreateDescriptorSetLayout(dev.device, &layoutInfo, nullptr, &setLayout) != VK_SUCCESS) return false;
    auto pipelineLayoutInfo = vk::vkStruct<VkPipelineLayoutCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO);
    pipelineLayoutInfo.setLayoutCount = 1;
    pipelineLayoutInfo.pSetLayouts = &setLayout;
    if (vkCreatePipelineLayout(dev.device, &pipelineLayoutInfo, nullptr, &pipelineLayout) != VK_SUCCESS) return false;
    auto pipelineInfo = vk::vkStruct<VkComputePipelineCreateInfo>(VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO);
    pipelineInfo.stage = vk::vkStruct<VkPipelineShaderStageCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO);
    pipelineInfo.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
    pipelineInfo.stage.module = module;
    // Must name a compute entry point that exists in the SPIR-V module.
    pipelineInfo.stage.pName = "main";
    pipelineInfo.layout = pipelineLayout;
    if (vkCreateComputePipelines(dev.device, VK_NULL_HANDLE, 1, &pipelineInfo, nullptr, &pipeline) != VK_SUCCESS) return false;
    // The pool has to cover the whole layout, which takes seven storage buffers, one uniform
    // buffer and one acceleration structure. A binding added to the layout must be counted here
    // too.
    const VkDescriptorPoolSize sizes[] = {{VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 8},
                                          {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1},
                                          {VK_DESCRIPTOR_TYPE_ACCELERATION_STRUCTURE_KHR, 1}};
    auto poolInfo = vk::vkStruct<VkDescriptorPoolCreateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO);
    // One set is enough because it is allocated once and then rewritten by the bind methods.
    poolInfo.maxSets = 1;
    poolInfo.poolSizeCount = 3;
    poolInfo.pPoolSizes = sizes;
    if (vkCreateDescriptorPool(dev.device, &poolInfo, nullptr, &pool) != VK_SUCCESS) return false;
    auto allocInfo = vk::vkStruct<VkDescriptorSetAllocateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO);
    allocInfo.descriptorPool = pool;
    allocInfo.descriptorSetCount = 1;
    allocInfo.pSetLayouts = &setLayout;
    return vkAllocateDescriptorSets(dev.device, &allocInfo, &set) == VK_SUCCESS;
}

// The type must be the one the layout declares: uniform for binding 8, storage for 1 to 7. The set
// refers to the buffer without owning it, so the buffer must outlive the dispatches that use it,
// and a recreated buffer must be bound again.
void VkRayDevice::bindBuffer(std::uint32_t binding, const vk::Buffer& b, VkDescriptorType type)
{
    // A local is enough, since vkUpdateDescriptorSets reads the record before it returns.
    const VkDescriptorBufferInfo info{b.buffer, 0, VK_WHOLE_SIZE};
    auto write = vk::vkStruct<VkWriteDescriptorSet>(VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET);
    write.dstSet = set;
    write.dstBinding = binding;
    write.descriptorCount = 1;
    write.descriptorType = type;
    write.pBufferInfo = &info;
    vkUpdateDescriptorSets(dev.device, 1, &write, 0, nullptr);
}

void VkRayDevice::bindTlas(const vk::Accel& accel)
{
    auto tlas = vk::vkStruct<VkWriteDescriptorSetAccelerationStructureKHR>(
        VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET_ACCELERATION_STRUCTURE_KHR);
    tlas.accelerationStructureCount = 1;
    tlas.pAccelerationStructures = &accel.tlas;
    auto write = vk::vkStruct<VkWriteDescriptorSet>(VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET);
    // An acceleration structure has no pointer field in the write record itself; it travels in the
    // chained record, whose count must equal descriptorCount. After a rebuild the new handle has
    // to be bound again.
    write.pNext = &tlas;
    write.dstSet = set;
    write.dstBinding = 9;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_ACCELERATION_STRUCTURE_KHR;
    vkUpdateDescriptorSets(dev.device, 1, &write, 0, nullptr);
}

// The arguments count workgroups, not pixels; the shader's local size sets how many invocations
// each group runs. False means the submission failed.
bool VkRayDevice::dispatch(std::uint32_t groupsX, std::uint32_t groupsY)
{
    // Capturing by reference is fine because submit() records and waits before it returns. Its
    // closing barrier lets a later read() or dispatch see what the shader wrote.
    return dev.submit([&](VkCommandBuffer cb) {
        vkCmdBindPipeline(cb, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline);
        // The set goes to index 0, the only one in the pipeline layout, with no dynamic offsets.
        vkCmdBindDescriptorSets(cb, VK_PIPELINE_BIND_POINT_COMPUTE, pipelineLayout, 0, 1, &set, 0, nullptr);
        vkCmdDispatch(cb, groupsX, groupsY, 1);
    });
}

}  // namespace

std::unique_ptr<RayDevice> makeVkRayDevice(const std::vector<std::uint32_t>& spirv, bool allowCpu, std::string& error)
{
    auto device = std::make_unique<VkRayDevice>();
    // On failure the half-built device is destroyed on return and the error holds the reason, so a
    // non-null result is ready for binding.
    if (!device->init(spirv, allowCpu, error)) return nullptr;
    return device;
}

}  // namespace qor::pathtrace
