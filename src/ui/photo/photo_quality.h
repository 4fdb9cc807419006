#pragma once
// The quality of one photo: its presets for the graphics card and the processor, the keys they are
// stored by, the clamps of own values, the denoiser names, and the process-wide answer whether the
// graphics card can render photos at all.

#include <string>
#include <vector>

#include <QString>

namespace qor::ui {

/// Where the final denoising runs, or off.
enum class PhotoDevice { Auto = 0, Gpu = 1, Cpu = 2, Off = 3 };
/// The quality presets; custom takes the values of the custom block.
enum class PhotoPreset { Draft = 0, Standard = 1, High = 2, Max = 3, Custom = 4 };

/// The quality of one photo.
struct PhotoQuality {
    int width = 1920;
    int height = 1080;
    int samples = 512;
    double seconds = 150.0;
    int bounces = 10;
    PhotoDevice denoise = PhotoDevice::Auto;
    bool supersample = true;

    friend bool operator==(const PhotoQuality&, const PhotoQuality&) = default;
};

/// The quality of a preset on the processor or the graphics card; custom reads as standard.
PhotoQuality photoPresetSettings(PhotoPreset preset, bool cpu);
/// The preset of a key, else the fallback.
PhotoPreset photoPresetFromKey(const QString& key, PhotoPreset fallback);
QString photoPresetKey(PhotoPreset preset);
/// The device of a key; auto for an unknown one.
PhotoDevice photoDeviceFromKey(const QString& key);
QString photoDeviceKey(PhotoDevice device);
/// Own values brought into the ranges the renderer accepts.
PhotoQuality clampPhotoQuality(PhotoQuality q);
/// Whether the denoiser lists a graphics-card device ("cuda", "hip", "sycl" or "metal").
bool hasGpuDenoiser(const std::vector<std::string>& devices);
/// The denoiser device text for the renderer: empty for off, "auto" without a graphics-card device.
std::string denoiseDeviceName(PhotoDevice device, const std::vector<std::string>& devices);
/// The graphics card's name without the backend tail and the driver part.
QString shortGpuName(const QString& name);

/// Whether the graphics card can render photos, its name or why not.
struct GpuProbe {
    bool available = false;
    QString name;
    QString error;
};
/// The probe of the photo renderer's graphics-card backends (the first one named) or, without one, of
/// the reason: a processor OpenGL (llvmpipe, softpipe, swrast) is no graphics card.
GpuProbe gpuProbeOf(const std::vector<std::string>& backends, const std::string& reason);
/// Asks the photo renderer for its graphics-card backends. GUI thread only.
GpuProbe probeGpu();
/// The probe of this process, made on first use. GUI thread only.
const GpuProbe& gpuProbe();
/// Replaces the process's probe (tests pretend a graphics card there or not).
void setGpuProbe(const GpuProbe& probe);
/// Whether renders go to the graphics card: the probe found one (a processor OpenGL is none) and
/// "photo/device" asks for it ("gpu", the choice when nothing is stored). GUI thread only.
bool prefersGpu();

}  // namespace qor::ui
