// The ray-query renderer's logic against a fake device: the digest check before any device, the
// ParamBlock written by name and size, the five scene buffers and the size message, row bands with
// the stop after a band, the mask, read-back of the planes, a refused 2× frame left with zero sums,
// and the hang error of a failed submission.

#include "pathtrace/ray_renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <stdexcept>

#include "pathtrace/cpu_renderer.h"
#include "pathtrace/photo_scene_fixture.h"
#include "pathtrace/trace_prepare.h"

namespace qor::pathtrace {
namespace {

// Buffers in host memory, every call counted; a submission fails once failAfter reaches zero.
struct FakeDevice final : RayDevice {
    // Tests lower this to make a frame or a scene too large.
    std::int64_t limit = 1LL << 30;
    // Keyed by the fake handle. Map nodes do not move, so pointers into a buffer stay valid while
    // others are created or destroyed.
    std::map<std::uintptr_t, std::vector<char>> memory;
    // Starts at 1 so that no live buffer has the null handle.
    std::uintptr_t next = 1;
    int fills = 0;
    int dispatches = 0;
    int failAfter = 1 << 30;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> groups;
    std::map<std::uint32_t, std::uintptr_t> bound;

    std::string name() const override { return "Fake RT"; }
    std::int64_t maxBufferBytes() const override { return limit; }
    bool createBuffer(std::uint64_t size, VkBufferUsageFlags, bool hostVisible, vk::Buffer& out, std::string&) override
    {
        const std::uintptr_t id = next++;
        // New memory is filled with a non-zero byte, so a test that reads zeros proves that the
        // renderer cleared or wrote them.
        memory[id].assign(std::max<std::uint64_t>(size, 16), '\x7f');
        out = {reinterpret_cast<VkBuffer>(id), VK_NULL_HANDLE, std::max<std::uint64_t>(size, 16),
               hostVisible ? memory[id].data() : nullptr};
        return true;
    }
    void destroyBuffer(vk::Buffer& b) override
    {
        memory.erase(reinterpret_cast<std::uintptr_t>(b.buffer));
        b = vk::Buffer{};
    }
    // Counts down on every fill, read, write and dispatch. With failAfter = 1 the first submission
    // succeeds and the second fails; the memory operation itself is carried out either way.
    bool submitted() { return --failAfter >= 0; }
    // Throws for a handle that was never created or is already destroyed, so a stale buffer fails
    // the test.
    std::vector<char>& of(const vk::Buffer& b) { return memory.at(reinterpret_cast<std::uintptr_t>(b.buffer)); }
    bool fill(const vk::Buffer& b) override
    {
        ++fills;
        std::fill(of(b).begin(), of(b).end(), '\0');
        return submitted();
    }
    bool read(const vk::Buffer& b, std::uint64_t offset, void* dst, std::uint64_t bytes) override
    {
        std::memcpy(dst, of(b).data() + offset, bytes);
        return submitted();
    }
    bool write(const vk::Buffer& b, std::uint64_t offset, const void* src, std::uint64_t bytes) override
    {
        std::memcpy(of(b).data() + offset, src, bytes);
        return submitted();
    }
    // A triangle is three corners of three floats, so any other multiple is refused.
    bool buildAccel(const std::vector<float>& positions, vk::Accel&, std::string&) override { return positions.size() % 9 == 0; }
    void destroyAccel(vk::Accel& accel) override { accel = vk::Accel{}; }
    void bindBuffer(std::uint32_t binding, const vk::Buffer& b, VkDescriptorType) override
    {
        bound[binding] = reinterpret_cast<std::uintptr_t>(b.buffer);
    }
    void bindTlas(const vk::Accel&) override {}
    bool dispatch(std::uint32_t x, std::uint32_t y) override
    {
        ++dispatches;
        groups.emplace_back(x, y);
        return submitted();
    }
};

struct Rig {
    RayRenderer renderer{{}, {}};
    // Not owned: the renderer receives the device, and this pointer only looks into it. It stays
    // null until a device is made, which the digest test relies on.
    FakeDevice* fake = nullptr;
    TraceScene scene;
    detail::CameraFrame camera;
    PhotoSettings settings;
    std::atomic<bool> stop{false};
    std::string error;
    Rig()
    {
        // Captures this, so a Rig must stay where it was built.
        renderer.makeDevice = [this](const std::vector<std::uint32_t>&, std::string&) {
            auto d = std::make_unique<FakeDevice>();
            fake = d.get();
            return std::unique_ptr<RayDevice>(std::move(d));
        };
        std::string warning;
        prepareTraceScene(test::litCorner(), {}, {}, scene, warning);
        camera = detail::makeCameraFrame(PhotoCamera{}, 16, 8);
    }
    // Reads one integer of the ParamBlock, which is bound at 8. The byte offsets used by the tests
    // are those of the std140 layout.
    std::int32_t intAt(std::uint32_t offset) const
    {
        std::int32_t v = 0;
        std::memcpy(&v, static_cast<const char*>(fake->memory.at(fake->bound.at(8)).data()) + offset, 4);
        return v;
    }
    detail::PassInfo info(const std::vector<std::uint8_t>* mask = nullptr, bool changed = false)
    {
        // Hands out pointers to the Rig's own members, so changes to settings or stop are seen by
        // passes made later.
        return {&scene, &camera, &settings, 5, 1e30F, 1, &stop, mask, changed};
    }
};

TEST(RayRenderer, ASpirvOfAnotherSourceIsRefusedBeforeAnyDevice)
{
    Rig rig;
    rig.renderer.spirvDigest = [] { return std::string(64, '0'); };
    EXPECT_FALSE(rig.renderer.initDevice(rig.error));
    EXPECT_EQ(rig.error, "Шейдер аппаратных лучей собран из другой версии исходника");
    // The refusal comes before makeDevice is called, so no graphics device is touched for a shader
    // that does not match.
    EXPECT_EQ(rig.fake, nullptr);
    rig.renderer.spirvDigest = rayQuerySourceDigest;
    // The digest matches now, but an empty module must be refused just as early.
    rig.renderer.spirv = [] { return std::vector<std::uint32_t>{}; };
    EXPECT_FALSE(rig.renderer.initDevice(rig.error));
    EXPECT_EQ(rig.fake, nullptr);
}

TEST(RayRenderer, TheParamBlockTakesValuesOnlyByNameAndSize)
{
    ParamLayout layout;
    layout.members["uA"] = {4, 4};
    std::vector<char> block(16, 0);
    const ParamBlockWriter w{&layout, block.data()};
    // All four bytes are non-zero, so the count of zeros below shows exactly how many bytes were
    // written.
    const std::int32_t v = 0x01020304;
    w.set("uA", &v, 4);
    // An unknown name and a wrong size are both skipped silently; had either been written, fewer
    // than 12 of the 16 bytes would still be zero.
    w.set("uMissing", &v, 4);
    w.set("uA", &v, 2);
    std::int32_t back = 0;
    std::memcpy(&back, block.data() + 4, 4);
    EXPECT_EQ(back, v);
    EXPECT_EQ(std::count(block.begin(), block.end(), 0), 12);
}

TEST(RayRenderer, UploadsFiveArraysAndTheBlockAndRefusesAnOversizedFrame)
{
    Rig rig;
    ASSERT_TRUE(rig.renderer.initDevice(rig.error)) << rig.error;
    EXPECT_EQ(rig.renderer.name(), "GPU: трассировка путей · Fake RT · аппаратные лучи");
    ASSERT_TRUE(rig.renderer.uploadScene(rig.scene, 16, 8, rig.error)) << rig.error;
    for (std::uint32_t b : {1U, 2U, 3U, 4U, 5U, 6U, 7U, 8U}) EXPECT_TRUE(rig.fake->bound.count(b)) << b;
    // The acceleration structure has its own bind call, which this map does not record.
    EXPECT_FALSE(rig.fake->bound.count(0));
    EXPECT_EQ(rig.intAt(0), static_cast<std::int32_t>(rig.scene.bvh.nodes.size()));  // uNodeCount
    EXPECT_EQ(rig.intAt(164), 16);                                                    // uWidth
    EXPECT_EQ(rig.intAt(168), 8);                                                     // uHeight
    // The accumulator takes 44 bytes, or eleven floats, for each pixel.
    EXPECT_EQ(rig.fake->memory.at(rig.fake->bound.at(6)).size(), 16U * 8U * 44U);
    rig.renderer.releaseDevice();

    Rig small;
    ASSERT_TRUE(small.renderer.initDevice(small.error));
    // 2000 × 2000 × 44 is 176 000 000 bytes, or 167.8 MiB, which the message cuts to 167 against a
    // limit of 100.
    small.fake->limit = 100LL << 20;
    EXPECT_FALSE(small.renderer.uploadScene(small.scene, 2000, 2000, small.error));
    EXPECT_EQ(small.error, "Сцена или кадр не помещаются в буфер видеокарты (167 МБ при пределе 100 МБ) — уменьшите кадр или "
                           "считайте на процессоре");
}

TEST(RayRenderer, BandsStopAfterTheFirstAndTheMaskAndPlanesTravel)
{
    Rig rig;
    ASSERT_TRUE(rig.renderer.initDevice(rig.error));
    // Width 16384: bands of 16 rows, three for 48 rows.
    ASSERT_TRUE(rig.renderer.uploadScene(rig.scene, 16384, 48, rig.error)) << rig.error;
    detail::Accum a;
    EXPECT_EQ(rig.renderer.tracePass(rig.info(), a), 48);
    EXPECT_EQ(rig.fake->dispatches, 3);
    // Groups cover 8 × 8 pixels: 16384 / 8 = 2048 across and 16 / 8 = 2 down for a band of 16
    // rows.
    EXPECT_EQ(rig.fake->groups[0], std::make_pair(2048U, 2U));
    EXPECT_EQ(rig.intAt(172), 32);  // uRowBegin of the last band
    EXPECT_EQ(rig.intAt(176), 48);
    std::vector<std::uint8_t> mask(16384U * 48U, 0);
    mask[7] = 1;
    // The flag is set before the pass, yet the first band still runs: stop is looked at after a
    // band, so the pass returns 16 rows and adds one dispatch.
    rig.stop = true;
    EXPECT_EQ(rig.renderer.tracePass(rig.info(&mask, true), a), 16);
    EXPECT_EQ(rig.fake->dispatches, 4);
    EXPECT_EQ(rig.intAt(204), 1);  // uUseMask
    const std::vector<char>& words = rig.fake->memory.at(rig.fake->bound.at(7));
    std::uint32_t w7 = 0;
    // Each mask byte becomes a 32-bit word on the device, so pixel 7 is found at byte 28.
    std::memcpy(&w7, words.data() + 28, 4);
    EXPECT_EQ(w7, 1U);
    float* acc = reinterpret_cast<float*>(rig.fake->memory.at(rig.fake->bound.at(6)).data());
    // The accumulator is stored plane after plane: colour takes the first 3n floats, squared
    // luminance starts at 3n, and depth is the last plane, at 10n.
    const std::size_t n = 16384U * 48U;
    acc[0] = 1.0F;
    acc[3 * n] = 2.0F;
    acc[10 * n + n - 1] = 3.0F;
    rig.renderer.readAccum(a, true);
    EXPECT_EQ(a.color.size(), 3 * n);
    EXPECT_EQ(a.color[0], 1.0F);
    EXPECT_EQ(a.lumaSq[0], 2.0F);
    EXPECT_EQ(a.depth[n - 1], 3.0F);
}

TEST(RayRenderer, ARefused2xFrameKeepsTheOldFrameWithZeroSums)
{
    Rig rig;
    ASSERT_TRUE(rig.renderer.initDevice(rig.error));
    ASSERT_TRUE(rig.renderer.uploadScene(rig.scene, 16, 8, rig.error));
    // Exactly the size of the present 16×8 frame, 5632 bytes; the 2× frame needs 22 528 and is
    // refused.
    rig.fake->limit = 16 * 8 * 44;
    float* acc = reinterpret_cast<float*>(rig.fake->memory.at(rig.fake->bound.at(6)).data());
    // A leftover sum that must be gone after the refusal, since the caller starts the 1× frame
    // afresh.
    acc[0] = 5.0F;
    const int fills = rig.fake->fills;
    EXPECT_FALSE(rig.renderer.allocateFrame(32, 16, rig.error));
    EXPECT_EQ(rig.error, "Кадр 2× не помещается в буфер видеокарты — снимаю в обычном разрешении");
    // The refusal clears two buffers of the old frame instead of replacing them.
    EXPECT_EQ(rig.fake->fills, fills + 2);
    detail::Accum a;
    rig.renderer.readAccum(a, false);
    EXPECT_EQ(a.color.size(), 16U * 8U * 3U);
    EXPECT_EQ(a.color[0], 0.0F);
}

TEST(RayRenderer, AFailedSubmissionIsTheHangError)
{
    Rig rig;
    ASSERT_TRUE(rig.renderer.initDevice(rig.error));
    ASSERT_TRUE(rig.renderer.uploadScene(rig.scene, 16, 8, rig.error));
    // Set only after the upload, because the upload makes submissions too.
    rig.fake->failAfter = 0;
    detail::Accum a;
    try {
        // A lost device is reported by an exception, as the return value of tracePass is a number
        // of rows.
        rig.renderer.tracePass(rig.info(), a);
        FAIL() << "no hang error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Видеокарта перестала отвечать");
    }
}

TEST(RayRenderer, BouncesAreClampedInTheBlock)
{
    Rig rig;
    ASSERT_TRUE(rig.renderer.initDevice(rig.error));
    ASSERT_TRUE(rig.renderer.uploadScene(rig.scene, 16, 8, rig.error));
    detail::Accum a;
    // The stored value is held between 1 and 64: 0 and -3 become 1, 99 becomes 64, and 10 passes
    // unchanged.
    for (const auto& [bounces, stored] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{10, 10}, std::pair{99, 64}}) {
        rig.settings.bounces = bounces;
        // Each pass writes the block again, so a new setting takes effect without another upload
        // of the scene.
        rig.renderer.tracePass(rig.info(), a);
        EXPECT_EQ(rig.intAt(152), stored) << bounces;
    }
}

}  // namespace
}  // namespace qor::pathtrace
