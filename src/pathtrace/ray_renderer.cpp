// The ray-query backend's hooks: the built SPIR-V checked against the current source, the packed
// scene in storage buffers 1 to 5 with the acceleration structure at 9, the frame's sums and mask
// in 6 and 7, the ParamBlock at 8, passes in row bands of one submission each.

#include "pathtrace/ray_renderer.h"

#include <cstring>
#include <stdexcept>

#include "base/translation.h"
#include "pathtrace/backend_choice.h"
#include "pathtrace/gpu_renderer.h"
#include "pathtrace/gpu_scene.h"
#include "pathtrace/trace_scene.h"

namespace qor::pathtrace {
namespace {

// Runs the photo shader on a ray-query device through the hooks of the base class. initDevice
// fills the parameter layout and makes the device, uploadScene fills and binds the buffers,
// tracePass adds samples to the sums on the card, and readAccum copies them back. The hooks share
// width, height and the buffer slots, which are indexed by binding number. A refusal the caller
// can report comes back as false with a text, while a failed transfer or dispatch throws through
// requireResponsive.
constexpr std::int64_t kAccumBytesPerPixel = 44;
constexpr std::uint64_t kTexelBudget = 0x30000000;  // 768 MiB
constexpr VkBufferUsageFlags kSceneUsage = VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;

// The 44 bytes are the eleven floats per pixel that readAccum splits up; 1920 × 1080 needs
// 91,238,400 bytes. Widening before the multiplication matters, since 16384 × 16384 pixels would
// need more than 32 bits can hold.
std::int64_t frameBytes(int w, int h) { return static_cast<std::int64_t>(w) * h * kAccumBytesPerPixel; }

// The triangles in leaf order as three vertices each, so that a hit's primitive is its record.
std::vector<float> trianglePositions(const std::vector<float>& triGeo, int count)
{
    std::vector<float> out;
    out.reserve(9 * static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const float* r = &triGeo[12 * static_cast<std::size_t>(k)];
        // The first vertex is stored as a position, the other two as differences from it at r[4]
        // and r[8]. With r[0] = 2 and r[4] = 3, the second vertex has x = 5.
        for (int v = 0; v < 3; ++v)
            for (int c = 0; c < 3; ++c) out.push_back(r[c] + (v == 0 ? 0.0F : r[4 * v + c]));
    }
    return out;
}

}  // namespace

void requireResponsive(bool ok)
{
    if (!ok) throw std::runtime_error(tr("Видеокарта перестала отвечать"));
}

RayRenderer::RayRenderer(ImageDecoder decoder, FileReader reader)
    : ProgressiveRenderer(std::move(decoder), std::move(reader)),
      makeDevice([](const std::vector<std::uint32_t>& words, std::string& error) {
          return makeVkRayDevice(words, softwareRayQuery(), error);
      })
{
}

RayRenderer::~RayRenderer()
{
    // Must come first: the render thread calls this class's hooks and uses its members, which are
    // gone by the time the base destructor runs.
    stopAndJoin();
    deviceLabel.clear();
    paramLayout = ParamLayout{};
    device.reset();
}

std::string RayRenderer::name() const
{
    // releaseDevice leaves the label in place, so the card's name is still given after a render
    // has ended.
    return deviceLabel.empty() ? tr("GPU: трассировка путей") : trArgs("GPU: трассировка путей · %1", deviceLabel);
}

bool RayRenderer::initDevice(std::string& error)
{
    // 1.-2. The built SPIR-V, only when it was compiled from this very source.
    const std::string text = rayQuerySource(paramLayout);
    const std::vector<std::uint32_t> words = spirv();
    // The layout comes from the current text and the words from the built one. Only equal digests
    // ensure that the offsets in paramLayout match those compiled into the shader.
    if (words.empty() || sourceDigest(text) != spirvDigest()) {
        error = tr("Шейдер аппаратных лучей собран из другой версии исходника");
        return false;
    }
    // 3.-6. The device with its pipeline, and the zeroed ParamBlock.
    device.reset();
    device = makeDevice(words, error);
    if (device == nullptr) return false;
    deviceLabel = device->name() + " · " + tr("аппаратные лучи");
    // Host-visible, because ParamBlockWriter writes through the mapped pointer; zeroing it gives
    // members that are never set a defined value.
    if (!device->createBuffer(paramLayout.size, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, true, paramBuffer, error)) return false;
    std::memset(paramBuffer.mapped, 0, paramBuffer.size);
    return true;
}

bool RayRenderer::uploadScene(const TraceScene& scene, int w, int h, std::string& error)
{
    // 1.-3. Pack under the budget; every array but the unused nodes against the buffer limit.
    const std::int64_t limit = device->maxBufferBytes();
    // A negative limit is raised to 0 before the unsigned cast; otherwise it would turn into a
    // huge number and the fixed budget would win.
    GpuScene g = packGpuScene(scene, std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max<std::int64_t>(limit, 0)), kTexelBudget));
    width = w;
    height = h;
    const std::vector<float>* floats[] = {&g.triGeo, &g.triAttr, &g.misc};
    // This is the largest single buffer, not the sum, since each array gets a buffer of its own.
    // Under a limit of 128 MiB a 3840 × 2160 frame is refused, as its sums alone take 348 MiB.
    std::int64_t required = std::max({frameBytes(w, h), static_cast<std::int64_t>(4 * g.texels.size()),
                                      static_cast<std::int64_t>(4 * g.fdata.size())});
    for (const std::vector<float>* a : floats) required = std::max(required, static_cast<std::int64_t>(4 * a->size()));
    if (limit < required) {
        error = trArgs("Сцена или кадр не помещаются в буфер видеокарты (%1 МБ при пределе %2 МБ) — уменьшите кадр или считайте на процессоре",
                       required >> 20, limit >> 20);
        return false;
    }
    // 4. Bindings 1 to 5.
    const std::pair<const void*, std::uint64_t> arrays[5] = {{g.triGeo.data(), 4 * g.triGeo.size()},
                                                             {g.triAttr.data(), 4 * g.triAttr.size()},
                                                             {g.misc.data(), 4 * g.misc.size()},
                                                             {g.texels.data(), 4 * g.texels.size()},
                                                             {g.fdata.data(), 4 * g.fdata.size()}};
    // The array order is the binding order: entry i - 1 goes to slot i and binding i.
    for (std::uint32_t i = 1; i <= 5; ++i) {
        const auto& [data, bytes] = arrays[i - 1];
        if (!device->createBuffer(bytes, kSceneUsage, false, bufferSlots[i], error)) return false;
        requireResponsive(device->write(bufferSlots[i], 0, data, bytes));
        device->bindBuffer(i, bufferSlots[i], VK_DESCRIPTOR_TYPE_STORAGE_BUFFER);
    }
    // 5.-6. The acceleration structure at 9 and the ParamBlock at 8.
    const int triangles = static_cast<int>(scene.bvh.tris.size());
    // The count comes from the BVH, so triGeo must hold twelve floats for each of its triangles.
    if (!device->buildAccel(trianglePositions(g.triGeo, triangles), accel, error)) return false;
    device->bindTlas(accel);
    device->bindBuffer(8, paramBuffer, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER);
    // 7. The frame, then the scene's values.
    if (!allocateFrameBuffers(error)) return false;
    setSceneUniforms(g);
    return true;
}

bool RayRenderer::allocateFrameBuffers(std::string& error)
{
    // The old buffers go before the new ones are made, so the card need not hold two frames at
    // once. On the first call both slots are still empty.
    device->destroyBuffer(bufferSlots[6]);
    device->destroyBuffer(bufferSlots[7]);
    const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (!device->createBuffer(pixels * kAccumBytesPerPixel,
                              VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                              false, bufferSlots[6], error) ||
        !device->createBuffer(pixels * 4, kSceneUsage, false, bufferSlots[7], error))
        return false;
    // Passes add to the sums, so a new frame has to start from zero.
    requireResponsive(device->fill(bufferSlots[6]) && device->fill(bufferSlots[7]));
    // The descriptors still point at the destroyed buffers until they are bound again.
    device->bindBuffer(6, bufferSlots[6], VK_DESCRIPTOR_TYPE_STORAGE_BUFFER);
    device->bindBuffer(7, bufferSlots[7], VK_DESCRIPTOR_TYPE_STORAGE_BUFFER);
    const ParamBlockWriter p = params();
    p.set("uWidth", &width, 4);
    p.set("uHeight", &height, 4);
    return true;
}

bool RayRenderer::allocateFrame(int w, int h, std::string& error)
{
    const int oldW = width;
    const int oldH = height;
    std::string ignored;
    // A refused frame leaves the old one allocated with zero sums either way, so the render loop
    // can restart it from its first pass.
    if (device->maxBufferBytes() < frameBytes(w, h)) {
        error = tr("Кадр 2× не помещается в буфер видеокарты — снимаю в обычном разрешении");
        // The size is unchanged, but reallocating zeroes the sums for the restart. A second
        // failure throws, and its text is dropped in favour of the reason already in error.
        requireResponsive(allocateFrameBuffers(ignored));
        return false;
    }
    width = w;
    height = h;
    if (allocateFrameBuffers(error)) return true;
    // The attempt has already destroyed the old buffers, so the former size is restored and
    // allocated anew.
    width = oldW;
    height = oldH;
    requireResponsive(allocateFrameBuffers(ignored));
    return false;
}

int RayRenderer::tracePass(const detail::PassInfo& info, detail::Accum&)
{
    setPassUniforms(info);
    // The mask buffer keeps its contents between passes, so it is written only after a change,
    // widened to the four bytes per pixel it was allocated with.
    if (info.mask != nullptr && info.maskChanged) {
        const std::vector<std::uint32_t> words(info.mask->begin(), info.mask->end());
        requireResponsive(device->write(bufferSlots[7], 0, words.data(), 4 * words.size()));
    }
    const ParamBlockWriter p = params();
    const int band = gpuBandHeight(width);
    int done = 0;
    for (int begin = 0; begin < height; begin += band) {
        // The stop flag is not looked at before the first band, so a started pass finishes at
        // least that one. The caller learns from the result how many rows hold the new samples.
        if (begin > 0 && info.stop != nullptr && info.stop->load()) break;
        const int end = std::min(begin + band, height);
        p.set("uRowBegin", &begin, 4);
        p.set("uRowEnd", &end, 4);
        // Groups are counted in steps of 8 pixels, rounded up: a width of 1366 takes 171 groups.
        // The exact rows travel in uRowBegin and uRowEnd, which may be overwritten for the next
        // band because dispatch waits for completion.
        requireResponsive(device->dispatch(static_cast<std::uint32_t>((width + 7) / 8), static_cast<std::uint32_t>((end - begin + 7) / 8)));
        done = end;
    }
    return done;
}

void RayRenderer::readAccum(detail::Accum& accum, bool auxiliaries)
{
    const auto n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    auto read = [&](std::vector<float>& out, std::size_t first, std::size_t count) {
        out.resize(count);
        requireResponsive(device->read(bufferSlots[6], 4 * first, out.data(), 4 * count));
    };
    // The sums lie plane after plane, not interleaved by pixel. With n = 100, albedo starts at
    // float 400, which is byte 1600, and depth at float 1000.
    read(accum.color, 0, 3 * n);
    if (!auxiliaries) return;
    read(accum.lumaSq, 3 * n, n);
    read(accum.albedo, 4 * n, 3 * n);
    read(accum.normal, 7 * n, 3 * n);
    read(accum.depth, 10 * n, n);
}

void RayRenderer::releaseDevice()
{
    // The device is null when initDevice never got one. Otherwise it must outlive its buffers and
    // acceleration structure, since they are destroyed through it.
    if (device != nullptr) {
        device->destroyAccel(accel);
        device->destroyBuffer(paramBuffer);
        for (vk::Buffer& b : bufferSlots) device->destroyBuffer(b);
    }
    device.reset();
}

std::unique_ptr<IPhotoRenderer> makeRayRenderer(ImageDecoder decoder, FileReader reader)
{
    return std::make_unique<RayRenderer>(std::move(decoder), std::move(reader));
}

}  // namespace qor::pathtrace
