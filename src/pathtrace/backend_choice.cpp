// The photo backend by number, the ray-query probe run once per process, and what the photo window
// is told the graphics card offers.

#include "pathtrace/backend_choice.h"

#include <QOffscreenSurface>

#include <mutex>

#include "base/translation.h"
#include "pathtrace/gl_device.h"
#include "pathtrace/gpu_renderer.h"
#include "pathtrace/ray_renderer.h"
#include "pathtrace/vk_device.h"

namespace qor::pathtrace {

std::unique_ptr<IPhotoRenderer> makePhotoRenderer(ImageDecoder decoder, FileReader reader, int backend)
{
    if (backend == 1) return makeGpuRenderer(std::move(decoder), std::move(reader));
    if (backend == 2) return makeRayRenderer(std::move(decoder), std::move(reader));
    return detail::makeAutoRenderer(std::move(decoder), std::move(reader), probeRayQuery, makeRayRenderer, makeGpuRenderer);
}

bool probeRayQuery(std::string& nameOrReason)
{
    static std::mutex probeLock;
    static bool probed = false;
    static bool found = false;
    static std::string name;
    static std::string reason;
    {
        const std::lock_guard<std::mutex> guard(probeLock);
        if (!probed) {
            probed = true;
            found = vk::probeDevice(softwareRayQuery(), name, reason);
        }
        nameOrReason = found ? name : reason;
    }
    return found && rayQueryAllowed();
}

namespace {

// The OpenGL device on a fresh surface, both gone before it returns; its description on success.
bool openGlDevice(std::string& description, std::string& error)
{
    std::unique_ptr<QOffscreenSurface> surface(photoContext(error));
    if (surface == nullptr) return false;
    GlDevice device;
    const bool ok = createGlDevice(device, surface.get(), error);
    description = device.description;
    return ok;
}

}  // namespace

bool probeGpuPhoto(std::string& error)
{
    error.clear();
    std::string description;
    return openGlDevice(description, error);
}

std::vector<std::string> photoBackends()
{
    std::string description;
    std::string error;
    if (!openGlDevice(description, error)) return {};
    std::string name;
    if (probeRayQuery(name)) return {name + " · " + tr("аппаратные лучи")};
    return {description};
}

}  // namespace qor::pathtrace
