#pragma once
// The photo renderer's interface and the records that cross it: settings, the shot camera and its
// ray camera, status and display picture, the accumulation of a frame and what one pass is told.

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "pathtrace/vec3f.h"

namespace qor::scene {
struct Scene;
}

namespace qor::pathtrace {

struct TraceScene;

/// Decodes an encoded picture (PNG or JPEG) into 8-bit RGBA; false when it cannot.
using ImageDecoder = std::function<bool(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                                        std::vector<std::uint8_t>& rgba)>;
/// Reads a whole file.
using FileReader = std::function<bool(const std::string& path, std::vector<std::uint8_t>& bytes)>;
/// The whole file through the reader when one is given, else from the file system (UTF-8 path).
bool readFileBytes(const std::string& path, const FileReader& reader, std::vector<std::uint8_t>& bytes);

/// What a photo render is asked for; copied whole at start.
struct PhotoSettings {
    int width = 1920;
    int height = 1080;
    int samples = 512;
    double seconds = 150.0;
    int bounces = 10;
    int threads = 0;
    bool denoise = true;
    std::string denoiseDevice = "auto";
    int baseSeed = 1;
    double exposureEv = std::numeric_limits<double>::quiet_NaN();
    double exposureComp = std::numeric_limits<double>::quiet_NaN();
    bool fineMetering = true;
    std::vector<double> roomContour;  ///< x, z pairs of the camera's room floor, metres
    double roomHeight = 0.0;
    double whiteBalanceK = 0.0;
    int toneCurve = 0;
    bool lensLook = true;
    double haze = 0.0;
    bool lowPriority = false;
    bool qmc = true;
    float adaptiveThreshold = 0.025F;
    bool pixelSpread = true;
    bool draft = false;
    int supersample = 0;
    std::string lutPath;
};

/// The shot camera of a photo, metres and degrees.
struct PhotoCamera {
    double eye[3] = {0.0, 1.6, 3.0};
    double target[3] = {0.0, 1.2, 0.0};
    double fovDeg = 55.0;
    bool keepVerticals = true;
    double shift = 0.0;   ///< vertical lens shift in half picture heights
    double shiftX = 0.0;  ///< horizontal lens shift in half picture widths
    double fNumber = 0.0;
    double focusDistance = 0.0;
    bool isPanorama = false;
};

/// Progress of a render as the GUI polls it.
struct PhotoStatus {
    int passes = 0;
    int targetSamples = 0;
    double elapsed = 0.0;
    double remaining = 0.0;
    double ev = 0.0;
    bool running = false;
    bool finished = false;
    bool interrupted = false;
    bool failed = false;
    float activeFraction = 1.0F;
    int scale = 1;
    std::string text;
};

/// The display picture: RGBA bytes, rows from the top, alpha 255.
struct PhotoImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A progressive photo renderer on one backend.
class IPhotoRenderer {
public:
    virtual ~IPhotoRenderer() = default;
    virtual std::string name() const = 0;
    virtual bool start(const scene::Scene& scene, const PhotoCamera& camera, const PhotoSettings& settings,
                       std::string& error) = 0;
    virtual void cancel() = 0;
    virtual void abort() { cancel(); }
    virtual void wait() = 0;
    virtual PhotoStatus status() const = 0;
    virtual bool takePreview(PhotoImage& out) = 0;
    virtual bool frameBuffer(std::vector<float>& out, int& width, int& height) = 0;
    virtual bool displayBuffer(std::vector<float>&, int&, int&) { return false; }
    virtual bool depthBuffer(std::vector<float>&, int&, int&) { return false; }
    virtual bool coverageBuffer(std::vector<float>&, int&, int&) { return false; }
};

/// The focus distance that puts pixel (px, py) in focus, given its depth-buffer value; 0 without one.
double focusDistanceAt(const PhotoCamera& camera, int width, int height, int px, int py, float depth);


namespace detail {

/// The ray camera of a frame.
struct CameraFrame {
    V3 eye;
    V3 fwd;
    V3 right;
    V3 up;
    float tanH = 0.5F;
    float aspect = 1.0F;
    float shift = 0.0F;
    float shiftX = 0.0F;
    float lensR = 0.0F;
    float focus = 1.0F;
    bool pano = false;
};

/// The sums of one frame, seven channels per pixel (p = y × width + x).
struct Accum {
    int width = 0;
    int height = 0;
    std::vector<float> color;
    std::vector<float> lumaSq;
    std::vector<float> albedo;
    std::vector<float> normal;
    std::vector<float> depth;
    std::vector<float> firstHit;
    std::vector<float> samples;

    /// Sets the size and zeroes every channel.
    void allocate(int w, int h);
    /// Counts one sample for every masked (or, without a mask, every) pixel of the first rows.
    void addPass(int rows, const std::vector<std::uint8_t>& mask);
    /// Mean colour per pixel into picture (3 floats each); unsampled pixels repeat the row above.
    void resolve(std::vector<float>& picture) const;
    /// Marks the pixels that still need samples (and their neighbours); the share left active.
    float updateMask(float threshold, std::vector<std::uint8_t>& mask) const;
};

/// What one pass of a backend is told.
struct PassInfo {
    const TraceScene* scene = nullptr;
    const CameraFrame* camera = nullptr;
    const PhotoSettings* settings = nullptr;
    int sampleIndex = 0;
    float clampLum = 1e30F;
    int threads = 1;
    const std::atomic<bool>* stop = nullptr;
    const std::vector<std::uint8_t>* mask = nullptr;
    bool maskChanged = false;
};

/// The ray camera of a shot camera for a frame of width × height.
CameraFrame makeCameraFrame(const PhotoCamera& frame, int width, int height);

}  // namespace detail

/// A ray: origin and direction.
struct Ray {
    V3 o;
    V3 d;
};

/// The camera ray through normalised device position (px, py) with lens numbers l1, l2.
Ray cameraRay(const detail::CameraFrame& camera, float px, float py, float l1, float l2);

}  // namespace qor::pathtrace
