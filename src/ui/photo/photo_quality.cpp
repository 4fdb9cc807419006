/*
 * Turns a choice of photo quality into concrete numbers and stored keys, and answers whether the
 * graphics card can render. A preset becomes a PhotoQuality through one table, while own values
 * pass through clampPhotoQuality(). Keys and enumerators convert into each other by position in
 * two arrays. The answer about the card sits in one process-wide slot that gpuProbe() fills on
 * first use and setGpuProbe() overwrites; prefersGpu() joins it with the stored device choice.
 */
#include "ui/photo/photo_quality.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QSettings>

#include "pathtrace/backend_choice.h"
#include "ui/tr_qt.h"
#include "viewport/frame_pace.h"

namespace qor::ui {

namespace {

// The order follows the values of PhotoPreset, because the lookups cast between index and
// enumerator: "high" stands at index 2, as PhotoPreset::High does. Moving an entry on one side
// alone would make stored keys load as other presets.
const std::array<QString, 5> kPresetKeys{QStringLiteral("draft"), QStringLiteral("standard"), QStringLiteral("high"),
                                         QStringLiteral("max"), QStringLiteral("custom")};
// Bound to the values of PhotoDevice in the same way, so "off" has to stay at index 3.
const std::array<QString, 4> kDeviceKeys{QStringLiteral("auto"), QStringLiteral("gpu"), QStringLiteral("cpu"),
                                         QStringLiteral("off")};

// The device type of a denoiser entry: the text before its first ':'.
std::string deviceType(const std::string& entry) { return entry.substr(0, entry.find(':')); }

bool isGpuType(const std::string& type) { return type == "cuda" || type == "hip" || type == "sycl" || type == "metal"; }

// Returned by reference so that gpuProbe() and setGpuProbe() work on the same object; it stays
// empty until one of them fills it.
std::optional<GpuProbe>& probeSlot()
{
    static std::optional<GpuProbe> probe;
    return probe;
}

}  // namespace

PhotoQuality photoPresetSettings(PhotoPreset preset, bool cpu)
{
    const auto row = [](int w, int h, int samples, double seconds, int bounces) {
        return PhotoQuality{w, h, samples, seconds, bounces, PhotoDevice::Auto, true};
    };
    switch (preset) {
    case PhotoPreset::Draft: return row(1280, 720, 64, 30, 6);
    case PhotoPreset::Standard:
    case PhotoPreset::Custom: return cpu ? row(1920, 1080, 512, 150, 10) : row(1920, 1080, 1024, 90, 10);
    case PhotoPreset::High: return cpu ? row(1920, 1080, 2048, 480, 12) : row(2560, 1440, 2048, 300, 12);
    case PhotoPreset::Max: return cpu ? row(2560, 1440, 2048, 900, 12) : row(3840, 2160, 4096, 1200, 16);
    }
    // Reached just by a value outside the enumerators; it repeats the processor's standard row.
    return row(1920, 1080, 512, 150, 10);
}

PhotoPreset photoPresetFromKey(const QString& key, PhotoPreset fallback)
{
    const auto it = std::find(kPresetKeys.begin(), kPresetKeys.end(), key);
    return it == kPresetKeys.end() ? fallback : static_cast<PhotoPreset>(it - kPresetKeys.begin());
}

// at() throws std::out_of_range for a number cast from beyond the enumerators instead of reading
// past the array.
QString photoPresetKey(PhotoPreset preset) { return kPresetKeys.at(static_cast<std::size_t>(preset)); }

PhotoDevice photoDeviceFromKey(const QString& key)
{
    const auto it = std::find(kDeviceKeys.begin(), kDeviceKeys.end(), key);
    return it == kDeviceKeys.end() ? PhotoDevice::Auto : static_cast<PhotoDevice>(it - kDeviceKeys.begin());
}

QString photoDeviceKey(PhotoDevice device) { return kDeviceKeys.at(static_cast<std::size_t>(device)); }

PhotoQuality clampPhotoQuality(PhotoQuality q)
{
    // Stored settings do not pass through the spin boxes, so the ranges are enforced here too: a
    // width that reads as 0 becomes 160.
    q.width = std::clamp(q.width, 160, 7680);
    q.height = std::clamp(q.height, 160, 7680);
    q.samples = std::clamp(q.samples, 1, 65536);
    q.seconds = std::clamp(q.seconds, 5.0, 14400.0);
    q.bounces = std::clamp(q.bounces, 1, 64);
    return q;
}

bool hasGpuDenoiser(const std::vector<std::string>& devices)
{
    return std::any_of(devices.begin(), devices.end(), [](const std::string& d) { return isGpuType(deviceType(d)); });
}

std::string denoiseDeviceName(PhotoDevice device, const std::vector<std::string>& devices)
{
    switch (device) {
    case PhotoDevice::Gpu:
        // The first graphics-card entry wins and just its type is passed on, so "cuda:1" gives
        // "cuda".
        for (const std::string& d : devices)
            if (isGpuType(deviceType(d))) return deviceType(d);
        return "auto";
    case PhotoDevice::Cpu: return "cpu";
    case PhotoDevice::Off: return {};
    case PhotoDevice::Auto: break;
    }
    return "auto";
}

QString shortGpuName(const QString& name)
{
    // indexOf() gives -1 when the separator is missing, and left(-1) keeps the whole text.
    // "Card/PCIe · tail" becomes "Card/PCIe" here and "Card" after the next cut.
    QString s = name.left(name.indexOf(QStringLiteral(" · ")));
    s = s.left(s.indexOf('/'));
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s.isEmpty() ? name : s;
}

GpuProbe gpuProbeOf(const std::vector<std::string>& backends, const std::string& reason)
{
    GpuProbe probe;
    if (backends.empty()) {
        probe.error = QString::fromStdString(reason);
        return probe;
    }
    // Mesa's processor renderers run OpenGL compute on the same cores the processor tracer uses,
    // several times slower than it: they are no graphics card for a photo.
    const std::string& name = backends.front();
    if (viewport::isSoftwareRenderer(name)) {
        probe.error = trq1("OpenGL считает на процессоре (%1)", QString::fromStdString(name.substr(0, name.find(" ("))));
        return probe;
    }
    probe.available = true;
    probe.name = QString::fromStdString(name);
    return probe;
}

GpuProbe probeGpu()
{
    const std::vector<std::string> backends = pathtrace::photoBackends();
    std::string reason;
    // The reason is asked for only when the list is empty, the one case in which gpuProbeOf()
    // reads it.
    if (backends.empty()) pathtrace::probeGpuPhoto(reason);
    return gpuProbeOf(backends, reason);
}

const GpuProbe& gpuProbe()
{
    std::optional<GpuProbe>& slot = probeSlot();
    // An unavailable result is kept as well, so the card is not probed again until setGpuProbe()
    // replaces the answer.
    if (!slot) slot = probeGpu();
    return *slot;
}

void setGpuProbe(const GpuProbe& probe) { probeSlot() = probe; }

bool prefersGpu()
{
    return gpuProbe().available &&
           QSettings().value(QStringLiteral("photo/device"), QStringLiteral("gpu")).toString() == QLatin1String("gpu");
}

}  // namespace qor::ui
