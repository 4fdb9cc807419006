// The denoise stage and the library path: the device of the chosen name, both prefilters of the
// auxiliary pictures, the main filter, and every handle released on every path.

#include "pathtrace/denoise.h"

#include <algorithm>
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

// Below this many samples a pixel's own spread says little of its noise: one sample has none at all.
constexpr float kFewSamples = 4.0F;

// The variance of the luma's mean for pixels with few samples, taken no lower than the spread of the
// means over the 7 × 7 pixels around: a spatial estimate in place of the missing one.
void floorFewSampleVariance(std::vector<float>& variance, const std::vector<float>& colour, const detail::Accum& accum, int w,
                            int h)
{
    constexpr int kRadius = 3;
    const std::size_t row = static_cast<std::size_t>(w) + 1;
    // Summed tables of the luma and its square, one row and column of zeros in front.
    std::vector<double> sum(row * (static_cast<std::size_t>(h) + 1), 0.0), sq(sum.size(), 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * w + x;
            const double l = lum({colour[3 * p], colour[3 * p + 1], colour[3 * p + 2]});
            const std::size_t at = (static_cast<std::size_t>(y) + 1) * row + x + 1;
            sum[at] = l + sum[at - 1] + sum[at - row] - sum[at - row - 1];
            sq[at] = l * l + sq[at - 1] + sq[at - row] - sq[at - row - 1];
        }
    const auto box = [&](const std::vector<double>& t, int x0, int y0, int x1, int y1) {
        return t[y1 * row + x1] - t[y0 * row + x1] - t[y1 * row + x0] + t[y0 * row + x0];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * w + x;
            if (p >= accum.samples.size() || accum.samples[p] >= kFewSamples) continue;
            const int x0 = std::max(0, x - kRadius), y0 = std::max(0, y - kRadius);
            const int x1 = std::min(w, x + kRadius + 1), y1 = std::min(h, y + kRadius + 1);
            const double n = static_cast<double>((x1 - x0) * (y1 - y0));
            const double mean = box(sum, x0, y0, x1, y1) / n;
            const double spread = std::max(0.0, box(sq, x0, y0, x1, y1) / n - mean * mean);
            variance[p] = std::max(variance[p], static_cast<float>(spread));
        }
}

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
    floorFewSampleVariance(variance, colour, accum, job.width, job.height);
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
