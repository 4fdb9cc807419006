// The process-wide Vulkan instance through volk and the choice of a physical device that offers
// ray query; the choice alone also serves the backend probe of the photo window.

#define VOLK_IMPLEMENTATION
#include "pathtrace/vk_device.h"

#include <cstring>
#include <mutex>

#include "base/translation.h"

namespace qor::pathtrace::vk {
namespace {

// Creates the process's one Vulkan instance lazily and ranks the physical devices it reports.
// instance() holds the mutex, makes a single creation attempt and keeps its outcome, a handle or a
// failure text, in the variables below for later callers. pickPhysicalDevice() needs that instance
// first, because the device queries go through entry points loaded with it; it then filters each
// device by version, type, queue family and ray query, and keeps the best score. probeDevice()
// reduces the same choice to a name.
std::mutex instanceLock;
bool instanceTried = false;
VkInstance instanceHandle = VK_NULL_HANDLE;
std::string instanceFailure;

// CPU devices score 0, which still beats the starting best of -1, so an allowed CPU device wins
// when nothing else qualifies.
int deviceScore(VkPhysicalDeviceType type)
{
    switch (type) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return 3;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return 2;
    case VK_PHYSICAL_DEVICE_TYPE_CPU: return 0;
    default: return 1;
    }
}

void createInstance()
{
    // Written before the first attempt, so both early returns leave a reason behind; success
    // clears it at the end.
    instanceFailure = tr("Vulkan 1.2 на этом компьютере не найден");
    // This version belongs to the loader, not to a device, so pickPhysicalDevice() tests each
    // device's own version again.
    if (volkInitialize() != VK_SUCCESS || volkGetInstanceVersion() < VK_API_VERSION_1_2) return;
    auto app = vkStruct<VkApplicationInfo>(VK_STRUCTURE_TYPE_APPLICATION_INFO);
    app.pApplicationName = "QORVANE 3D";
    app.apiVersion = VK_API_VERSION_1_2;
    auto info = vkStruct<VkInstanceCreateInfo>(VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO);
    info.pApplicationInfo = &app;
    VkInstance created = VK_NULL_HANDLE;
    if (vkCreateInstance(&info, nullptr, &created) != VK_SUCCESS) return;
    instanceHandle = created;
    // Device-level entry points dispatch through the instance; volk's per-device table is not used.
    volkLoadInstance(instanceHandle);
    instanceFailure.clear();
}

}  // namespace

VkInstance instance(std::string& error)
{
    const std::lock_guard<std::mutex> guard(instanceLock);
    if (!instanceTried) {
        // Set before the attempt: a failed creation is remembered and not retried.
        instanceTried = true;
        createInstance();
    }
    if (instanceHandle == VK_NULL_HANDLE) error = instanceFailure;
    return instanceHandle;
}

bool computeQueueFamily(VkPhysicalDevice physical, std::uint32_t& family)
{
    std::uint32_t count = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(physical, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    vkGetPhysicalDeviceQueueFamilyProperties(physical, &count, families.data());
    for (std::uint32_t i = 0; i < count; ++i)
        if ((families[i].queueFlags & VK_QUEUE_COMPUTE_BIT) != 0) {
            // The lowest matching index wins; when no family matches, the caller's value stays
            // unchanged.
            family = i;
            return true;
        }
    return false;
}

bool supportsRayQuery(VkPhysicalDevice physical)
{
    std::uint32_t count = 0;
    vkEnumerateDeviceExtensionProperties(physical, nullptr, &count, nullptr);
    std::vector<VkExtensionProperties> extensions(count);
    vkEnumerateDeviceExtensionProperties(physical, nullptr, &count, extensions.data());
    for (const char* wanted : {"VK_KHR_acceleration_structure", "VK_KHR_ray_query", "VK_KHR_deferred_host_operations"}) {
        bool found = false;
        // A device may list an extension and still report its feature as off, so the names are
        // checked here and the feature bits below.
        for (const VkExtensionProperties& e : extensions) found = found || std::strcmp(e.extensionName, wanted) == 0;
        if (!found) return false;
    }
    auto rayQuery = vkStruct<VkPhysicalDeviceRayQueryFeaturesKHR>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_RAY_QUERY_FEATURES_KHR);
    auto accel = vkStruct<VkPhysicalDeviceAccelerationStructureFeaturesKHR>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_ACCELERATION_STRUCTURE_FEATURES_KHR);
    accel.pNext = &rayQuery;
    auto v12 = vkStruct<VkPhysicalDeviceVulkan12Features>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_2_FEATURES);
    v12.pNext = &accel;
    auto features = vkStruct<VkPhysicalDeviceFeatures2>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2);
    // The driver fills the chain features, v12, accel, rayQuery by following pNext. The records
    // start zeroed, so one left unfilled reads as unsupported.
    features.pNext = &v12;
    vkGetPhysicalDeviceFeatures2(physical, &features);
    return rayQuery.rayQuery == VK_TRUE && accel.accelerationStructure == VK_TRUE && v12.bufferDeviceAddress == VK_TRUE;
}

bool pickPhysicalDevice(bool allowCpu, PhysicalChoice& out, std::string& error)
{
    const VkInstance inst = instance(error);
    if (inst == VK_NULL_HANDLE) return false;
    std::uint32_t count = 0;
    vkEnumeratePhysicalDevices(inst, &count, nullptr);
    std::vector<VkPhysicalDevice> devices(count);
    vkEnumeratePhysicalDevices(inst, &count, devices.data());
    int best = -1;
    for (VkPhysicalDevice d : devices) {
        VkPhysicalDeviceProperties p{};
        vkGetPhysicalDeviceProperties(d, &p);
        std::uint32_t family = 0;
        // Must come before supportsRayQuery(), which relies on core 1.1 and 1.2 queries.
        if (p.apiVersion < VK_API_VERSION_1_2) continue;
        if (p.deviceType == VK_PHYSICAL_DEVICE_TYPE_CPU && !allowCpu) continue;
        if (!computeQueueFamily(d, family) || !supportsRayQuery(d)) continue;
        const int score = deviceScore(p.deviceType);
        // A tie keeps the device listed first: integrated, discrete, discrete scores 2, 3, 3 and
        // picks the second. The output is written only for an accepted device.
        if (score <= best) continue;
        best = score;
        out = {d, family, p.deviceName};
    }
    if (best >= 0) return true;
    error = tr("У видеокарты нет аппаратной трассировки лучей");
    return false;
}

bool probeDevice(bool allowCpu, std::string& name, std::string& error)
{
    PhysicalChoice choice;
    if (!pickPhysicalDevice(allowCpu, choice, error)) return false;
    name = choice.name;
    return true;
}

}  // namespace qor::pathtrace::vk
