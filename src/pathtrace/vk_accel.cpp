// The scene's two-level acceleration structure on the Vulkan device: one bottom level over the
// triangle list and one top level holding its single identity instance.

#include "base/translation.h"
#include "pathtrace/vk_device.h"

namespace qor::pathtrace::vk {
namespace {

// Turns a flat list of triangle corners into a bottom level, writes one instance that refers to
// it, and builds the top level over that instance. Both levels pass through the same routine,
// which sizes, allocates and builds. Each upload and build is waited for, so the vertex, instance
// and scratch buffers are temporary, and the Accel keeps just the two structures with their
// storage. If a step fails, whatever the Accel already holds is destroyed.
constexpr VkBufferUsageFlags kBuildInput = VK_BUFFER_USAGE_SHADER_DEVICE_ADDRESS_BIT |
                                           VK_BUFFER_USAGE_ACCELERATION_STRUCTURE_BUILD_INPUT_READ_ONLY_BIT_KHR |
                                           VK_BUFFER_USAGE_TRANSFER_DST_BIT;

VkAccelerationStructureGeometryKHR triangleGeometry(VkDeviceAddress vertices, std::uint32_t count)
{
    auto g = vkStruct<VkAccelerationStructureGeometryKHR>(VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_KHR);
    g.geometryType = VK_GEOMETRY_TYPE_TRIANGLES_KHR;
    // Not opaque: the shadow query sees every candidate to filter light through glass.
    g.flags = VK_GEOMETRY_NO_DUPLICATE_ANY_HIT_INVOCATION_BIT_KHR;
    VkAccelerationStructureGeometryTrianglesDataKHR& t = g.geometry.triangles;
    // The nested struct sits in a union and needs its own sType besides the outer one.
    t.sType = VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_TRIANGLES_DATA_KHR;
    t.vertexFormat = VK_FORMAT_R32G32B32_SFLOAT;
    t.vertexData.deviceAddress = vertices;
    // Three packed floats per corner. Without an index buffer, each run of three corners forms a
    // triangle, so primitive numbers follow the order of the list.
    t.vertexStride = 12;
    // This is the highest vertex number, not the count: two triangles give 5. The test for zero
    // keeps the unsigned subtraction from wrapping.
    t.maxVertex = count > 0 ? 3 * count - 1 : 0;
    t.indexType = VK_INDEX_TYPE_NONE_KHR;
    return g;
}

VkAccelerationStructureGeometryKHR instanceGeometry(VkDeviceAddress instances)
{
    auto g = vkStruct<VkAccelerationStructureGeometryKHR>(VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_KHR);
    g.geometryType = VK_GEOMETRY_TYPE_INSTANCES_KHR;
    g.geometry.instances.sType = VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_INSTANCES_DATA_KHR;
    // The address leads to the instance records themselves, not to a list of pointers to them.
    g.geometry.instances.arrayOfPointers = VK_FALSE;
    g.geometry.instances.data.deviceAddress = instances;
    return g;
}

}  // namespace

// On failure the storage and structure stay with the caller, which has to release them; only the
// scratch buffer is freed here.
bool Device::buildLevel(VkAccelerationStructureTypeKHR type, const VkAccelerationStructureGeometryKHR& geometry,
                        std::uint32_t primitiveCount, Buffer& storage, VkAccelerationStructureKHR& out, std::string& error)
{
    // 1.-3. Sizes, storage and scratch.
    auto build = vkStruct<VkAccelerationStructureBuildGeometryInfoKHR>(VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_GEOMETRY_INFO_KHR);
    build.type = type;
    build.flags = VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_TRACE_BIT_KHR;
    build.mode = VK_BUILD_ACCELERATION_STRUCTURE_MODE_BUILD_KHR;
    build.geometryCount = 1;
    build.pGeometries = &geometry;
    auto sizes = vkStruct<VkAccelerationStructureBuildSizesInfoKHR>(VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_SIZES_INFO_KHR);
    // The size query needs the type, flags, geometry and primitive count, but no destination or
    // scratch address, so it can run before either exists.
    vkGetAccelerationStructureBuildSizesKHR(device, VK_ACCELERATION_STRUCTURE_BUILD_TYPE_DEVICE_KHR, &build, &primitiveCount, &sizes);
    Buffer scratch;
    if (!createBuffer(sizes.accelerationStructureSize,
                      VK_BUFFER_USAGE_ACCELERATION_STRUCTURE_STORAGE_BIT_KHR | VK_BUFFER_USAGE_SHADER_DEVICE_ADDRESS_BIT, false,
                      storage, error) ||
        !createBuffer(sizes.buildScratchSize + scratchAlignment,
                      VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_SHADER_DEVICE_ADDRESS_BIT, false, scratch, error)) {
        // If the storage failed first, scratch is still an empty Buffer and this call does
        // nothing.
        destroyBuffer(scratch);
        return false;
    }
    // 4.-6. The structure and its build.
    auto info = vkStruct<VkAccelerationStructureCreateInfoKHR>(VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_CREATE_INFO_KHR);
    // The structure lives inside this buffer, which therefore has to outlast it.
    info.buffer = storage.buffer;
    info.size = sizes.accelerationStructureSize;
    info.type = type;
    bool ok = vkCreateAccelerationStructureKHR(device, &info, nullptr, &out) == VK_SUCCESS;
    if (ok) {
        build.dstAccelerationStructure = out;
        const VkDeviceAddress a = bufferAddress(scratch);
        // Rounds the address up to the device's alignment: with 256, address 1000 becomes 1024.
        // The shift is at most one less than the alignment, which the extra bytes in the scratch
        // size cover.
        build.scratchData.deviceAddress = (a + scratchAlignment - 1) / scratchAlignment * scratchAlignment;
        const VkAccelerationStructureBuildRangeInfoKHR range{primitiveCount, 0, 0, 0};
        const VkAccelerationStructureBuildRangeInfoKHR* ranges = &range;
        // submit runs the callback before it returns and waits for the build, so the callback may
        // refer to locals and scratch can be freed next.
        ok = submit([&](VkCommandBuffer cb) { vkCmdBuildAccelerationStructuresKHR(cb, 1, &build, &ranges); });
    }
    destroyBuffer(scratch);
    if (!ok) error = tr("Видеокарта не запустила аппаратную трассировку лучей");
    return ok;
}

bool Device::buildAccel(const std::vector<float>& positions, Accel& accel, std::string& error)
{
    // Nine floats make a triangle, so 18 floats give 2.
    const auto n = static_cast<std::uint32_t>(positions.size() / 9);
    Buffer vertices;
    Buffer instances;
    // 64 bytes is the size of one VkAccelerationStructureInstanceKHR.
    bool ok = createBuffer(4 * positions.size(), kBuildInput, false, vertices, error) &&
              createBuffer(64, kBuildInput, false, instances, error);
    // An empty list skips the upload, and the bottom level is then built over zero primitives.
    if (ok && !positions.empty()) ok = write(vertices, 0, positions.data(), 4 * positions.size());
    ok = ok && buildLevel(VK_ACCELERATION_STRUCTURE_TYPE_BOTTOM_LEVEL_KHR, triangleGeometry(bufferAddress(vertices), n), n,
                          accel.blasStorage, accel.blas, error);
    if (ok) {
        VkAccelerationStructureInstanceKHR instance{};
        // The transform is a 3 × 4 matrix; ones on the diagonal and zeros elsewhere leave the
        // positions unchanged.
        instance.transform.matrix[0][0] = instance.transform.matrix[1][1] = instance.transform.matrix[2][2] = 1.0F;
        // All eight bits are set, so a ray with any non-zero cull mask can reach the instance.
        instance.mask = 0xFF;
        auto address = vkStruct<VkAccelerationStructureDeviceAddressInfoKHR>(VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_DEVICE_ADDRESS_INFO_KHR);
        address.accelerationStructure = accel.blas;
        // The instance refers to the bottom level by the address of the structure, so this has to
        // follow its creation.
        instance.accelerationStructureReference = vkGetAccelerationStructureDeviceAddressKHR(device, &address);
        ok = write(instances, 0, &instance, sizeof instance) &&
             buildLevel(VK_ACCELERATION_STRUCTURE_TYPE_TOP_LEVEL_KHR, instanceGeometry(bufferAddress(instances)), 1,
                        accel.tlasStorage, accel.tlas, error);
    }
    // Built levels no longer read their input buffers, so both can go on success as well as on
    // failure.
    destroyBuffer(vertices);
    destroyBuffer(instances);
    if (ok) return true;
    destroyAccel(accel);
    // A more specific message from an earlier step is kept.
    if (error.empty()) error = tr("Видеокарта не запустила аппаратную трассировку лучей");
    return false;
}

// Structures go before the buffers they lie in. The final reset clears the handles, so a second
// call finds nothing to destroy.
void Device::destroyAccel(Accel& accel)
{
    if (accel.tlas != VK_NULL_HANDLE) vkDestroyAccelerationStructureKHR(device, accel.tlas, nullptr);
    if (accel.blas != VK_NULL_HANDLE) vkDestroyAccelerationStructureKHR(device, accel.blas, nullptr);
    destroyBuffer(accel.tlasStorage);
    destroyBuffer(accel.blasStorage);
    accel = Accel{};
}

}  // namespace qor::pathtrace::vk
