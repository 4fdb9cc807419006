// The OpenGL compute backend's hooks: device and program on the render thread, the packed scene
// in storage buffers 0 to 5, the frame's sums and pixel mask in 6 and 7, passes in row bands.

#include "pathtrace/gpu_renderer.h"

#include <QOffscreenSurface>
#include <QOpenGLFunctions_4_3_Core>

#include "base/translation.h"
#include "pathtrace/gl_device.h"
#include "pathtrace/gpu_scene.h"
#include "pathtrace/photo_shader.h"

namespace qor::pathtrace {
namespace {

// Eleven floats of four bytes, in the split that readAccum relies on: colour 3, squared luma 1,
// albedo 3, normal 3, depth 1. A new per-pixel sum has to change this constant and the offsets
// there together.
constexpr std::int64_t kAccumBytesPerPixel = 44;
constexpr std::uint64_t kTexelBudget = 0x30000000;  // 768 MiB

// The first cast makes the whole product 64-bit. A frame of 8192 by 8192 needs 2,952,790,016
// bytes, which a 32-bit int can't hold.
std::int64_t frameBytes(int w, int h) { return static_cast<std::int64_t>(w) * h * kAccumBytesPerPixel; }

template <typename T>
std::int64_t byteSize(const std::vector<T>& a)
{
    return static_cast<std::int64_t>(a.size() * sizeof(T));
}

}  // namespace

GpuRenderer::GpuRenderer(ImageDecoder decoder, FileReader reader)
    : ProgressiveRenderer(std::move(decoder), std::move(reader))
{
}

GpuRenderer::~GpuRenderer()
{
    // The render thread has to end first, because it works through the hooks of this class and the
    // members reset below.
    stopAndJoin();
    description.clear();
    // The device was created on the surface, so it goes before the surface does.
    device.reset();
    surface.reset();
}

std::string GpuRenderer::name() const
{
    // The description stays empty until initDevice has opened a device. It is a copy, so the
    // fuller name survives releaseDevice.
    return description.empty() ? tr("GPU: трассировка путей") : trArgs("GPU: трассировка путей · %1", description);
}

bool GpuRenderer::prepareOnCaller(std::string& error)
{
    // Qt wants an offscreen surface created on the GUI thread, which is why this step is separate
    // from initDevice. The renderer owns the surface from here on, and a null one counts as
    // failure.
    surface.reset(photoContext(error));
    return surface != nullptr;
}

bool GpuRenderer::initDevice(std::string& error)
{
    device = std::make_unique<GlDevice>();
    // Needs the surface from prepareOnCaller. The program is built last, as compiling needs the
    // functions of an open device.
    if (!createGlDevice(*device, surface.get(), error)) return false;
    description = device->description;
    return buildPhotoProgram(*device, photoProgramText(), error);
}

bool GpuRenderer::uploadScene(const TraceScene& scene, int w, int h, std::string& error)
{
    // 1.-3. Pack under the budget and check every buffer against the storage-block limit.
    const auto budget = std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max<std::int64_t>(device->storageLimit, 0)), kTexelBudget);
    // The budget is the card's block limit, held between 0 and kTexelBudget: a 2 GiB limit gives
    // 768 MiB, a 128 MiB limit gives 128 MiB. Packing can still exceed it when even the smallest
    // texture cap is too big, so the sizes are measured again below.
    GpuScene g = packGpuScene(scene, budget);
    width = w;
    height = h;
    // The limit applies to each storage block by itself, so the largest buffer decides and not the
    // sum. The mask is left out because its 4 bytes per pixel are always fewer than the frame's
    // 44.
    const std::int64_t required = std::max({frameBytes(w, h), byteSize(g.nodes), byteSize(g.triGeo), byteSize(g.triAttr),
                                            byteSize(g.misc), byteSize(g.texels), byteSize(g.fdata)});
    if (device->storageLimit < required) {
        error = trArgs("Сцена или кадр не помещаются в буфер видеокарты (%1 МБ при пределе %2 МБ) — уменьшите кадр или считайте на процессоре",
                       required >> 20, device->storageLimit >> 20);
        return false;
    }
    // 4. The six arrays at bindings 0 to 5.
    QOpenGLFunctions_4_3_Core* f = device->functions;
    // Errors left by earlier calls would otherwise be taken for a failed upload when
    // allocateFrameBuffers asks for the error code.
    while (f->glGetError() != GL_NO_ERROR) {
    }
    // All eight names are made at once; the loop below fills 0 to 5, and allocateFrameBuffers
    // gives 6 and 7 their storage.
    f->glGenBuffers(8, buffers.data());
    const std::pair<const void*, std::int64_t> arrays[6] = {
        {g.nodes.data(), byteSize(g.nodes)}, {g.triGeo.data(), byteSize(g.triGeo)}, {g.triAttr.data(), byteSize(g.triAttr)},
        {g.misc.data(), byteSize(g.misc)},   {g.texels.data(), byteSize(g.texels)}, {g.fdata.data(), byteSize(g.fdata)}};
    for (GLuint i = 0; i < 6; ++i) {
        f->glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffers[i]);
        // The data is copied during the call, so the packed scene may die with this function. A
        // failure isn't tested here: OpenGL keeps the error flag until allocateFrameBuffers reads
        // it.
        f->glBufferData(GL_SHADER_STORAGE_BUFFER, arrays[i].second, arrays[i].first, GL_STATIC_DRAW);
        f->glBindBufferBase(GL_SHADER_STORAGE_BUFFER, i, buffers[i]);
    }
    // 5. The frame, then the scene's values.
    if (!allocateFrameBuffers(error)) return false;
    setSceneUniforms(g);
    return true;
}

// Works from the width and height members, so callers set those first. The buffer names are reused
// and glBufferData replaces their storage, which lets the same code serve the first upload and a
// later resize.
bool GpuRenderer::allocateFrameBuffers(std::string& error)
{
    QOpenGLFunctions_4_3_Core* f = device->functions;
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    f->glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffers[6]);
    f->glBufferData(GL_SHADER_STORAGE_BUFFER, pixels * kAccumBytesPerPixel, nullptr, GL_DYNAMIC_COPY);
    // Storage allocated from a null pointer has undefined contents. Clearing with null data writes
    // zeros, the state a fresh sum has to start from.
    f->glClearBufferData(GL_SHADER_STORAGE_BUFFER, GL_R32F, GL_RED, GL_FLOAT, nullptr);
    f->glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 6, buffers[6]);
    f->glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffers[7]);
    f->glBufferData(GL_SHADER_STORAGE_BUFFER, pixels * 4, nullptr, GL_DYNAMIC_DRAW);
    f->glClearBufferData(GL_SHADER_STORAGE_BUFFER, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, nullptr);
    f->glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 7, buffers[7]);
    const GLenum code = f->glGetError();
    if (code == GL_NO_ERROR) return true;
    error = code == GL_OUT_OF_MEMORY ? tr("Не хватило видеопамяти для сцены — уменьшите кадр или считайте на процессоре")
                                     : trArgs("Ошибка OpenGL %1 при загрузке сцены на видеокарту", static_cast<std::uint32_t>(code));
    return false;
}

bool GpuRenderer::allocateFrame(int w, int h, std::string& error)
{
    // A refused frame leaves the old one allocated with zero sums either way, so the render loop
    // can restart it from its first pass.
    const int oldW = width;
    const int oldH = height;
    std::string ignored;
    // Only the frame's size is tested, since the scene arrays stay on the card unchanged. The
    // members still hold the old size here, so the call below clears the old frame.
    if (device->storageLimit < frameBytes(w, h)) {
        error = tr("Кадр 2× не помещается в буфер видеокарты — снимаю в обычном разрешении");
        allocateFrameBuffers(ignored);
        return false;
    }
    width = w;
    height = h;
    if (allocateFrameBuffers(error)) {
        const GLuint program = device->program;
        // The size uniforms change only after the allocation has succeeded; after a refusal they
        // still match the restored frame.
        device->functions->glProgramUniform1i(program, device->functions->glGetUniformLocation(program, "uWidth"), width);
        device->functions->glProgramUniform1i(program, device->functions->glGetUniformLocation(program, "uHeight"), height);
        return true;
    }
    width = oldW;
    height = oldH;
    // The second call's message goes to a throwaway string, so the caller sees why the larger
    // frame failed.
    allocateFrameBuffers(ignored);
    return false;
}

// Dividing by 8 and multiplying back rounds down to whole groups of eight rows. A width of 1920
// gives 136 rows, 1000 gives 262 and then 256, and 40000 gives 6, then 0, raised to 8.
int gpuBandHeight(int w) { return std::max(8, 262144 / std::max(w, 1) / 8 * 8); }

// Returns the rows traced from the top: the full height, or fewer when a stop request ended the
// pass between bands. The sums stay in buffer 6, so the accumulator argument goes unused until
// readAccum.
int GpuRenderer::tracePass(const detail::PassInfo& info, detail::Accum&)
{
    QOpenGLFunctions_4_3_Core* f = device->functions;
    setPassUniforms(info);
    if (info.mask != nullptr && info.maskChanged) {
        // Each mask entry becomes a 32-bit word to match the four bytes per pixel allocated for
        // buffer 7.
        const std::vector<std::uint32_t> words(info.mask->begin(), info.mask->end());
        f->glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffers[7]);
        f->glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, byteSize(words), words.data());
    }
    f->glUseProgram(device->program);
    const GLint rowBegin = f->glGetUniformLocation(device->program, "uRowBegin");
    const GLint rowEnd = f->glGetUniformLocation(device->program, "uRowEnd");
    const int band = gpuBandHeight(width);
    int end = 0;
    for (int begin = 0; begin < height; begin += band) {
        // The test is skipped for the first band, so a pass over a non-empty frame traces at least
        // one.
        if (begin > 0 && info.stop != nullptr && info.stop->load()) break;
        end = std::min(begin + band, height);
        f->glProgramUniform1i(device->program, rowBegin, begin);
        f->glProgramUniform1i(device->program, rowEnd, end);
        // Group counts round up so that edge pixels are covered: a width of 1001 takes 126 groups.
        // At 1920 by 1080 the eighth band holds only rows 952 to 1079.
        f->glDispatchCompute(static_cast<GLuint>((width + 7) / 8), static_cast<GLuint>((end - begin + 7) / 8), 1);
        // Waiting here keeps the loop in step with the card; otherwise bands would queue up and
        // the stop test would run far ahead of the work.
        f->glFinish();
    }
    // Makes the shader's writes visible to the next pass and to the glGetBufferSubData calls in
    // readAccum.
    f->glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
    f->glFinish();
    return end;
}

// The buffer holds one plane after another, not interleaved pixels. With n = 100, colour fills
// floats 0 to 299, squared luma 300 to 399, albedo 400 to 699, normals 700 to 999 and depth 1000
// to 1099. Without auxiliaries, the other four vectors keep what they had.
void GpuRenderer::readAccum(detail::Accum& accum, bool auxiliaries)
{
    QOpenGLFunctions_4_3_Core* f = device->functions;
    const auto n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    f->glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffers[6]);
    auto read = [&](std::vector<float>& out, std::size_t first, std::size_t count) {
        out.resize(count);
        f->glGetBufferSubData(GL_SHADER_STORAGE_BUFFER, static_cast<GLintptr>(first * 4), static_cast<GLsizeiptr>(count * 4), out.data());
    };
    read(accum.color, 0, 3 * n);
    if (!auxiliaries) return;
    read(accum.lumaSq, 3 * n, n);
    read(accum.albedo, 4 * n, 3 * n);
    read(accum.normal, 7 * n, 3 * n);
    read(accum.depth, 10 * n, n);
}

void GpuRenderer::releaseDevice()
{
    // The names were generated together, so the first one stands for all eight. They are deleted
    // while the device's functions still exist; the zeros and the null device make a repeated call
    // do nothing.
    if (device != nullptr && device->functions != nullptr && buffers[0] != 0) device->functions->glDeleteBuffers(8, buffers.data());
    buffers.fill(0);
    device.reset();
}

std::unique_ptr<IPhotoRenderer> makeGpuRenderer(ImageDecoder decoder, FileReader reader)
{
    return std::make_unique<GpuRenderer>(std::move(decoder), std::move(reader));
}

}  // namespace qor::pathtrace
