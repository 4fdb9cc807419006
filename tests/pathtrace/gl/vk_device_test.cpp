// The Vulkan device on Mesa's lavapipe, a processor-type device without ray query: the instance
// made once, the refusal of the device choice with and without processor devices, and a device
// that never came up refusing work.

#include <gtest/gtest.h>

#include <QByteArray>

#include "pathtrace/ray_renderer.h"
#include "pathtrace/vk_device.h"

using namespace qor::pathtrace;

namespace {

// The first call has a null array and only learns the count; the second fills a vector of that
// size. With no device the vector stays empty. The handles belong to the instance, so callers
// destroy nothing.
std::vector<VkPhysicalDevice> physicalDevices(VkInstance inst)
{
    std::uint32_t count = 0;
    vkEnumeratePhysicalDevices(inst, &count, nullptr);
    std::vector<VkPhysicalDevice> devices(count);
    vkEnumeratePhysicalDevices(inst, &count, devices.data());
    return devices;
}

}  // namespace

TEST(VkDevice, OneInstanceForTheProcess)
{
    std::string error;
    const VkInstance first = vk::instance(error);
    ASSERT_NE(first, VK_NULL_HANDLE) << error;
    // The same handle must come back, and the empty error afterwards shows that neither call wrote
    // a message.
    EXPECT_EQ(vk::instance(error), first);
    EXPECT_TRUE(error.empty());
}

TEST(VkDevice, LavapipeHasComputeButNoRayQuery)
{
    std::string error;
    const std::vector<VkPhysicalDevice> devices = physicalDevices(vk::instance(error));
    ASSERT_FALSE(devices.empty());
    for (VkPhysicalDevice d : devices) {
        // 99 is a marker that the query must overwrite, so reading 0 below proves the index was
        // written and not left over.
        std::uint32_t family = 99;
        EXPECT_TRUE(vk::computeQueueFamily(d, family));
        EXPECT_EQ(family, 0U);
        EXPECT_FALSE(vk::supportsRayQuery(d));
    }
}

TEST(VkDevice, TheChoiceAndTheProbeRefuseWithoutRayQueryAlsoWithProcessorDevices)
{
    // With processor devices refused, a software device could be turned down for its type alone.
    // The second round admits it, so the same message then comes from the missing ray query.
    for (const bool allowCpu : {false, true}) {
        vk::PhysicalChoice choice;
        std::string error;
        EXPECT_FALSE(vk::pickPhysicalDevice(allowCpu, choice, error));
        EXPECT_EQ(error, "У видеокарты нет аппаратной трассировки лучей");
        std::string name = "unchanged";
        // Without clearing, the text left by pickPhysicalDevice would satisfy the check of
        // probeDevice's message below.
        error.clear();
        EXPECT_FALSE(vk::probeDevice(allowCpu, name, error));
        EXPECT_EQ(name, "unchanged");
        EXPECT_EQ(error, "У видеокарты нет аппаратной трассировки лучей");
    }
}

TEST(VkDevice, ADeviceThatDidNotComeUpIsDestroyedAndALostOneRecordsNothing)
{
    {
        // The inner scope runs the destructor right after the failed init, so cleaning up a device
        // that holds no handle is part of the test.
        vk::Device device;
        std::string error;
        EXPECT_FALSE(device.init(true, error));
        EXPECT_EQ(error, "У видеокарты нет аппаратной трассировки лучей");
        EXPECT_EQ(device.device, VK_NULL_HANDLE);
    }
    vk::Device device;
    // The flag is set by hand on a device that was never initialised. submit must return false
    // before it calls the recording function, which the untouched bool shows.
    device.lost = true;
    bool recorded = false;
    EXPECT_FALSE(device.submit([&](VkCommandBuffer) { recorded = true; }));
    EXPECT_FALSE(recorded);
    EXPECT_FALSE(device.fill(device.staging));
    char byte = 0;
    EXPECT_FALSE(device.read(device.staging, 0, &byte, 1));
    EXPECT_FALSE(device.write(device.staging, 0, &byte, 1));
    // Zero bytes need no submission.
    EXPECT_TRUE(device.read(device.staging, 0, &byte, 0));
    EXPECT_TRUE(device.write(device.staging, 0, &byte, 0));
    EXPECT_EQ(vk::Device{}.scratchAlignment, 1U);
}

// A device that never came up, not marked lost, refuses every submission and transfer instead of
// recording into a missing command buffer or copying through a missing staging mapping.
TEST(VkDevice, ANeverStartedDeviceRefusesSubmissionsAndTransfers)
{
    vk::Device device;
    bool recorded = false;
    EXPECT_FALSE(device.submit([&](VkCommandBuffer) { recorded = true; }));
    EXPECT_FALSE(recorded);
    EXPECT_FALSE(device.fill(device.staging));
    char bytes[4] = {1, 2, 3, 4};
    EXPECT_FALSE(device.write(device.staging, 0, bytes, sizeof bytes));
    EXPECT_FALSE(device.read(device.staging, 0, bytes, sizeof bytes));
    // A refused read leaves the caller's buffer as it was: the first byte is still the 1 set
    // above.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_TRUE(device.write(device.staging, 0, bytes, 0));
}

TEST(VkDevice, TheRayRendererRefusesLavapipeAlsoAsASoftwareDevice)
{
    for (const char* software : {"0", "1"}) {
        // The variable is set before the renderer is constructed, so the renderer sees it whether
        // it reads it then or in initDevice.
        qputenv("QOR_PHOTO_RT_SOFTWARE", QByteArray(software));
        RayRenderer renderer({}, {});
        std::string error;
        EXPECT_FALSE(renderer.initDevice(error));
        EXPECT_EQ(error, "У видеокарты нет аппаратной трассировки лучей");
        EXPECT_EQ(renderer.name(), "GPU: трассировка путей");
        // Releasing after a failed initDevice must work too, as no device came up to be released.
        renderer.releaseDevice();
    }
    // The environment belongs to the whole process, so a value left here would reach tests that
    // run later.
    qunsetenv("QOR_PHOTO_RT_SOFTWARE");
}
