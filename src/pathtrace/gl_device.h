#pragma once
// The OpenGL 4.3 core device of the photo backend: the offscreen surface made on the main thread,
// the context with its function set on the render thread, and the compute program with its binary
// cache. Shared by the renderer and the capability probe.

#include <cstdint>
#include <string>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFunctions_4_3_Core;
class QSurfaceFormat;

namespace qor::pathtrace {

/// A context current on an offscreen surface, with its function set and the photo program.
struct GlDevice {
    QOpenGLContext* context = nullptr;
    QOffscreenSurface* surface = nullptr;  ///< not owned
    QOpenGLFunctions_4_3_Core* functions = nullptr;  ///< owned by the context
    std::uint32_t program = 0;
    std::string description;
    std::int64_t storageLimit = 0;

    GlDevice() = default;
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;
};

/// OpenGL 4.3 core, renderable type OpenGL.
QSurfaceFormat photoSurfaceFormat();
/// A new offscreen surface of the photo format, or null with the reason. Main thread only.
QOffscreenSurface* photoContext(std::string& error);
/// Creates the context on the surface and makes it current; reads description and storage limit.
bool createGlDevice(GlDevice& device, QOffscreenSurface* surface, std::string& error);

/// The cache file of the program text on the device's driver.
std::string shaderBinaryCache(GlDevice& device, const std::string& programText);
/// The program from the cache or compiled and linked (then cached); false with the message.
bool buildPhotoProgram(GlDevice& device, const std::string& programText, std::string& error);

}  // namespace qor::pathtrace
