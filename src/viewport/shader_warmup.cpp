// The warm-up thread: an offscreen context made on the GUI thread and moved to a thread of its own,
// where the 3D view's own backend draws a small furnished room as the view draws it (the first
// picture at a lower scale, the full frame in slices, moving frames, the selection, an off-screen
// snapshot) into targets of the formats the view uses, at a smaller size: the driver's variants
// depend on the states, target formats and bound texture kinds, not on the size.
#include "viewport/shader_warmup.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include <QBuffer>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QThread>

#include "model/project.h"
#include "room/room_templates.h"
#include "scene/build/scene.h"
#include "scene/build/scene_entry.h"
#include "scene/build/scene_options.h"
#include "viewport/frame_pace.h"
#include "viewport/render_backend.h"
#include "viewport/view_presets.h"

namespace qor::viewport {
namespace {

std::atomic<int> warmupsRunning{0};

/// The frames of one view that the warm-up draws before it looks at its stop flag again.
constexpr int kWarmupMaxTurns = 2000;
constexpr int kWarmupWidth = 640;
constexpr int kWarmupHeight = 400;

/// A PNG checker picture of the size, as a scene texture.
scene::Texture warmupPicture(const char* name, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, ((x / 16 + y / 16) % 2) != 0 ? QColor(200, 190, 170) : QColor(90, 110, 130));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    scene::Texture texture;
    texture.name = name;
    texture.mime = "image/png";
    texture.bytes = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    return texture;
}

/// A box mesh of the material between the corners, with normals and texture coordinates.
scene::Mesh warmupBox(int material, scene::Float3 lo, scene::Float3 hi)
{
    scene::Mesh mesh;
    mesh.name = "warmup";
    mesh.material = material;
    const float c[2][3] = {{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}};
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto first = std::uint32_t(mesh.positions.size() / 3);
            for (int corner = 0; corner < 4; ++corner) {
                float p[3];
                p[axis] = c[side][axis];
                p[u] = c[(corner == 1 || corner == 2) ? 1 : 0][u];
                p[v] = c[corner >= 2 ? 1 : 0][v];
                float n[3] = {0.0F, 0.0F, 0.0F};
                n[axis] = side == 0 ? -1.0F : 1.0F;
                mesh.positions.insert(mesh.positions.end(), {p[0], p[1], p[2]});
                mesh.normals.insert(mesh.normals.end(), {n[0], n[1], n[2]});
                mesh.uvs.insert(mesh.uvs.end(), {p[u] * 2.0F, p[v] * 2.0F});
            }
            // Outward winding on either side.
            if (side == 1)
                mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            else
                mesh.indices.insert(mesh.indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
        }
    mesh.computeTangents(0, 0);
    return mesh;
}

/// A bathroom from the program's own template, with pictures of power-of-two and other sizes, a
/// normal and a roughness map, a translucent, a glass and a glowing part: the kinds of surfaces
/// whose states and bound textures a room's frame draws with.
scene::Scene warmupScene()
{
    std::string error;
    model::Project project;
    project.rooms = {model::applyTemplate("bath_combined", {{"W", 2200.0}, {"D", 1700.0}, {"H", 2500.0}}, error)};
    scene::SceneOptions options;
    options.ceilings = true;
    scene::Scene room = scene::buildScene(project, nullptr, options);
    const int picture = int(room.textures.size());
    room.textures.push_back(warmupPicture("warmup-square", 256, 256));
    room.textures.push_back(warmupPicture("warmup-oblong", 300, 150));
    room.textures.push_back(warmupPicture("warmup-relief", 128, 128));
    for (std::size_t i = 0; i < room.materials.size(); ++i) {
        scene::Material& material = room.materials[i];
        if (material.tex >= 0 || material.glass || material.color[3] < 0.99F) continue;
        material.tex = picture + int(i % 2);
        if (i % 3 == 0) {
            material.normalTex = picture + 2;
            material.roughTex = picture + 2;
        }
    }
    const auto addPart = [&room](scene::Material material, scene::Float3 lo, scene::Float3 hi) {
        room.materials.push_back(std::move(material));
        room.meshes.push_back(warmupBox(int(room.materials.size()) - 1, lo, hi));
    };
    scene::Material glass;
    glass.name = "warmup-glass";
    glass.glass = true;
    glass.transmission = 0.9F;
    glass.color = {0.9F, 0.95F, 0.95F, 0.3F};
    addPart(glass, {0.2F, 0.0F, -0.6F}, {0.25F, 1.8F, -0.2F});
    scene::Material tinted;
    tinted.name = "warmup-tinted";
    tinted.color = {0.5F, 0.7F, 0.9F, 0.5F};
    addPart(tinted, {0.4F, 0.8F, -0.5F}, {0.6F, 1.0F, -0.3F});
    scene::Material glow;
    glow.name = "warmup-glow";
    glow.emission = {1.0F, 0.9F, 0.8F};
    glow.luminance = 400.0F;
    addPart(glow, {0.8F, 2.3F, -0.9F}, {1.2F, 2.32F, -0.7F});
    scene::Material metal;
    metal.name = "warmup-metal";
    metal.metallic = 1.0F;
    metal.roughness = 0.05F;
    metal.aniso = 0.6F;
    addPart(metal, {1.0F, 0.9F, -0.2F}, {1.3F, 1.1F, -0.1F});
    return room;
}

Box3 warmupBounds(const scene::Scene& room)
{
    Box3 box;
    for (const scene::Mesh& mesh : room.meshes)
        for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3)
            box.extend({mesh.positions[i], mesh.positions[i + 1], mesh.positions[i + 2]});
    return box;
}

/// Draws frames of one input as the view does, until the backend has nothing left to draw or refine.
void warmupFrames(IRenderBackend& backend, const FrameInput& frame, const std::atomic<bool>& stop)
{
    backend.render(frame);
    for (int turn = 0; turn < kWarmupMaxTurns && !stop.load(); ++turn) {
        if (!backend.wantsRefine() && !backend.isBusy()) return;
        if (backend.refine())
            backend.render(frame);
        else if (!backend.wantsRefine())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the bounce bake's thread is at work
    }
}

/// The frames of a designer's first minute in the 3D view: the first picture and full frame with
/// a selection and a hover, an orbit, the still frame after it, overlay lines, and a snapshot.
void drawWarmupFrames(IRenderBackend& backend, const std::atomic<bool>& stop)
{
    const scene::Scene room = warmupScene();
    backend.setScene(room);
    while (!stop.load() && !backend.pumpUploads(room, 50.0))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QOpenGLFramebufferObject view(QSize(kWarmupWidth, kWarmupHeight), QOpenGLFramebufferObject::CombinedDepthStencil);
    FrameInput frame;
    frame.framebuffer = view.handle();
    frame.width = kWarmupWidth;
    frame.height = kWarmupHeight;
    frame.sceneBounds = warmupBounds(room);
    frame.camera = presetCamera(2, frame.sceneBounds, double(kWarmupWidth) / kWarmupHeight, DoorView{});
    frame.view.selectedIds = {1};
    frame.view.hoveredIds = {2};
    frame.probePoints = {{kWarmupWidth / 2, kWarmupHeight / 2}};
    frame.live = true;
    if (stop.load()) return;
    warmupFrames(backend, frame, stop);
    frame.moving = true;
    for (int step = 0; step < 4 && !stop.load(); ++step) {
        frame.camera.yaw += 7.0;
        warmupFrames(backend, frame, stop);
    }
    frame.moving = false;
    if (stop.load()) return;
    warmupFrames(backend, frame, stop);
    const Box3& b = frame.sceneBounds;
    backend.setOverlayLines({{b.min.x, b.min.y, b.min.z}, {b.max.x, b.max.y, b.max.z}}, {0.2F, 0.4F, 0.9F, 1.0F},
                            {0.0F, 1.0F, 0.0F});
    if (stop.load()) return;
    warmupFrames(backend, frame, stop);
    // The snapshot and the offer's frame draw whole, into a target without depth.
    QOpenGLFramebufferObject shot(QSize(kWarmupWidth, kWarmupHeight), QOpenGLFramebufferObject::NoAttachment);
    frame.framebuffer = shot.handle();
    frame.live = false;
    frame.probePoints.clear();
    if (!stop.load()) backend.render(frame);
}

void runWarmup(QOpenGLContext* context, QOffscreenSurface* surface, const std::atomic<bool>& stop)
{
    if (context->makeCurrent(surface)) {
        const auto* renderer = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
        // On a graphics card the driver compiles in tens of ms: nothing worth a second context.
        if (renderer != nullptr && isSoftwareRenderer(renderer)) {
            const std::unique_ptr<IRenderBackend> backend = makeGlBackend();
            std::string error;
            if (backend->initialize(error)) {
                drawWarmupFrames(*backend, stop);
                backend->release();
            }
        }
        context->doneCurrent();
    }
    delete context;
}

/// Mesa reads its switch as a boolean word.
bool driverCacheDisabled()
{
    const QByteArray value = qgetenv("MESA_SHADER_CACHE_DISABLE").trimmed().toLower();
    return value == "1" || value == "true" || value == "yes";
}

}  // namespace

struct ShaderWarmup::Run {
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QThread> thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
};

ShaderWarmup::ShaderWarmup(std::unique_ptr<Run> run) : run_(std::move(run)) {}

ShaderWarmup::~ShaderWarmup()
{
    stop();
    run_->thread->wait();
}

bool ShaderWarmup::finished() const { return run_->done.load(); }

void ShaderWarmup::stop() { run_->stop = true; }

std::unique_ptr<ShaderWarmup> startShaderWarmup()
{
    if (driverCacheDisabled()) return nullptr;
    auto run = std::make_unique<ShaderWarmup::Run>();
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    run->surface = std::make_unique<QOffscreenSurface>();
    run->surface->setFormat(format);
    run->surface->create();
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    if (!run->surface->isValid() || !context->create()) return nullptr;
    ShaderWarmup::Run* shared = run.get();
    QOpenGLContext* moved = context.release();
    run->thread.reset(QThread::create([shared, moved] {
        runWarmup(moved, shared->surface.get(), shared->stop);
        shared->done = true;
        --warmupsRunning;
    }));
    moved->moveToThread(run->thread.get());
    ++warmupsRunning;
    run->thread->start(QThread::LowPriority);
    return std::make_unique<ShaderWarmup>(std::move(run));
}

bool shaderWarmupRunning() { return warmupsRunning.load() > 0; }

}  // namespace qor::viewport
