#pragma once
// Removing the remaining noise of a finished frame: OpenImageDenoise behind a small library
// interface (present only when the build found the library), else the own edge-avoiding à-trous
// filter guided by albedo, normal, depth and variance.

#include <cstddef>
#include <string>
#include <vector>

namespace qor::pathtrace {

/// The calls of the denoising library; handles are opaque, null when not made.
class DenoiseLibrary {
public:
    virtual ~DenoiseLibrary() = default;
    virtual void* newDevice(int type) = 0;
    virtual void commitDevice(void* device) = 0;
    virtual int deviceInt(void* device, const char* name) = 0;
    /// True when the device holds an error; message is the library's text, empty when it has none.
    virtual bool deviceError(void* device, std::string& message) = 0;
    virtual void releaseDevice(void* device) = 0;
    virtual void* newBuffer(void* device, std::size_t bytes) = 0;
    virtual void writeBuffer(void* buffer, const void* data, std::size_t bytes) = 0;
    virtual void readBuffer(void* buffer, void* data, std::size_t bytes) = 0;
    virtual void releaseBuffer(void* buffer) = 0;
    virtual void* newFilter(void* device, const char* type) = 0;
    /// A packed picture of three floats per pixel.
    virtual void setFilterImage(void* filter, const char* name, void* buffer, int width, int height) = 0;
    virtual void setFilterBool(void* filter, const char* name, bool value) = 0;
    virtual void setFilterInt(void* filter, const char* name, int value) = 0;
    virtual void commitFilter(void* filter) = 0;
    virtual void executeFilter(void* filter) = 0;
    virtual void releaseFilter(void* filter) = 0;
    virtual int physicalDeviceCount() = 0;
    virtual int physicalDeviceInt(int index, const char* name) = 0;
    virtual std::string physicalDeviceString(int index, const char* name) = 0;
};

/// The library the build found, or one that offers no device.
DenoiseLibrary& denoiseLibrary();
/// Puts another library in its place (tests); null puts the build's own back.
void setDenoiseLibrary(DenoiseLibrary* library);

/// Denoises colour (3 floats per pixel) in place with the library's device of that name; false with
/// the error, colour untouched, when it cannot.
bool denoise(std::vector<float>& colour, const std::vector<float>& albedo, const std::vector<float>& normal, int width,
             int height, const std::string& device, std::string& deviceType, std::string& error);
/// "type: name" of every physical device the library reports.
std::vector<std::string> denoiseDevices();
/// The own filter, in place; nothing when a picture is shorter than the frame.
void atrousFilter(std::vector<float>& colour, const std::vector<float>& albedo, const std::vector<float>& normal,
                  const std::vector<float>& depth, const std::vector<float>& variance, int width, int height,
                  int threads);

/// The label of the own filter among the denoisers.
inline constexpr const char* kOwnDenoiseLabel = "À-trous";

namespace detail {
struct Accum;
struct RenderJob;
/// The denoise stage of a finished render; returns the label of the denoiser used, empty for none.
/// A device of the library that failed leaves a warning; a build without one leaves none.
std::string denoiseFrame(const RenderJob& job, const Accum& accum, std::vector<float>& colour, std::string& warnings);
}  // namespace detail

}  // namespace qor::pathtrace
