// The denoise stage and the library path: the device of the chosen name, both prefilters of the
// auxiliary pictures, the main filter, and every handle released on every path.

#include "pathtrace/denoise.h"

#include <memory>

#include "base/translation.h"
#include "pathtrace/render_job.h"

namespace qor::pathtrace {
namespace {

// Releases a library handle when it goes out of scope.
struct Handle {
    void* h = nullptr;
    void (DenoiseLibrary::*release)(void*) = nullptr;
    DenoiseLibrary* lib = nullptr;
    Handle(DenoiseLibrary& l, void* handle, void (DenoiseLibrary::*r)(void*)) : h(handle), release(r), lib(&l) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (h != nullptr) (lib->*release)(h);
    }
};

int deviceTypeOf(const std::string& name)
{
    if (name == "cpu") return 1;
    if (name == "cuda") return 3;
    if (name == "hip") return 4;
    if (name == "sycl") return 2;
    return 0;
}

std::string typeName(int type)
{
    switch (type) {
    case 1: return "cpu";
    case 2: return "sycl";
    case 3: return "cuda";
    case 4: return "hip";
    case 5: return "metal";
    default: return "default";
    }
}

void runFilter(DenoiseLibrary& lib, void* filter)
{
    lib.commitFilter(filter);
    lib.executeFilter(filter);
}

// Cleans an auxiliary picture in its own buffer.
void prefilter(DenoiseLibrary& lib, void* device, const char* name, void* buffer, int width, int height)
{
    const Handle f(lib, lib.newFilter(device, "RT"), &DenoiseLibrary::releaseFilter);
    lib.setFilterImage(f.h, name, buffer, width, height);
    lib.setFilterImage(f.h, "output", buffer, width, height);
    lib.setFilterInt(f.h, "quality", 6);
    runFilter(lib, f.h);
}

}  // namespace

bool denoise(std::vector<float>& colour, const std::vector<float>& albedo, const std::vector<float>& normal, int width,
             int height, const std::string& device, std::string& deviceType, std::string& error)
{
    DenoiseLibrary& lib = denoiseLibrary();
    const Handle dev(lib, lib.newDevice(deviceTypeOf(device)), &DenoiseLibrary::releaseDevice);
    if (dev.h == nullptr) {
        error = trArgs("устройство шумоподавления «%1» недоступно", device);
        return false;
    }
    lib.commitDevice(dev.h);
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 12;
    const Handle c(lib, lib.newBuffer(dev.h, bytes), &DenoiseLibrary::releaseBuffer);
    const Handle a(lib, lib.newBuffer(dev.h, bytes), &DenoiseLibrary::releaseBuffer);
    const Handle n(lib, lib.newBuffer(dev.h, bytes), &DenoiseLibrary::releaseBuffer);
    lib.writeBuffer(c.h, colour.data(), bytes);
    lib.writeBuffer(a.h, albedo.data(), bytes);
    lib.writeBuffer(n.h, normal.data(), bytes);
    prefilter(lib, dev.h, "albedo", a.h, width, height);
    prefilter(lib, dev.h, "normal", n.h, width, height);
    const Handle f(lib, lib.newFilter(dev.h, "RT"), &DenoiseLibrary::releaseFilter);
    lib.setFilterImage(f.h, "color", c.h, width, height);
    lib.setFilterImage(f.h, "albedo", a.h, width, height);
    lib.setFilterImage(f.h, "normal", n.h, width, height);
    lib.setFilterImage(f.h, "output", c.h, width, height);
    lib.setFilterBool(f.h, "hdr", true);
    lib.setFilterBool(f.h, "cleanAux", true);
    lib.setFilterInt(f.h, "quality", 6);
    runFilter(lib, f.h);
    std::string message;
    if (lib.deviceError(dev.h, message)) {
        error = message.empty() ? tr("ошибка шумоподавления") : message;
        return false;
    }
    lib.readBuffer(c.h, colour.data(), bytes);
    deviceType = typeName(lib.deviceInt(dev.h, "type"));
    return true;
}

std::vector<std::string> denoiseDevices()
{
    DenoiseLibrary& lib = denoiseLibrary();
    std::vector<std::string> out;
    for (int i = 0; i < lib.physicalDeviceCount(); ++i)
        out.push_back(typeName(lib.physicalDeviceInt(i, "type")) + ": " + lib.physicalDeviceString(i, "name"));
    return out;
}

namespace detail {

std::string denoiseFrame(const RenderJob& job, const Accum& accum, std::vector<float>& colour, std::string& warnings)
{
    if (!job.settings.denoise || job.passes <= 0) return {};
    const std::size_t n = static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.height);
    std::vector<float> albedo(3 * n), normal(3 * n), depth(n), variance(n);
    for (std::size_t p = 0; p < n && p < accum.samples.size(); ++p) {
        const float s = 1.0F / std::max(1.0F, accum.samples[p]);
        for (std::size_t c = 0; c < 3; ++c) {
            albedo[3 * p + c] = s * accum.albedo[3 * p + c];
            normal[3 * p + c] = s * accum.normal[3 * p + c];
        }
        depth[p] = s * accum.depth[p];
        const float L = lum({colour[3 * p], colour[3 * p + 1], colour[3 * p + 2]});
        variance[p] = s * std::max(0.0F, s * accum.lumaSq[p] - L * L);
    }
    const std::string& device = job.settings.denoiseDevice;
    std::string type;
    std::string error;
    if (device != "atrous" && denoise(colour, albedo, normal, job.width, job.height, device, type, error))
        return "OIDN · " + type;
    atrousFilter(colour, albedo, normal, depth, variance, job.width, job.height, job.threads);
    // A build without the library has no device to offer: the own filter is then the normal case and
    // nothing is worth telling. A device that is there and failed is.
    if (device != "atrous" && denoiseLibrary().physicalDeviceCount() > 0) {
        if (!warnings.empty()) warnings += "; ";
        warnings += trArgs("ускоритель шумоподавления не сработал (%1)", error);
    }
    return kOwnDenoiseLabel;
}

}  // namespace detail
}  // namespace qor::pathtrace
