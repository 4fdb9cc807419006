#pragma once
// The OpenGL 4.3 compute backend of the photo renderer: the photo compute shader over the packed
// scene, one row band per dispatch, the sums kept on the card until a read-back.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "pathtrace/progressive_renderer.h"

class QOffscreenSurface;

namespace qor::pathtrace {

struct GlDevice;
struct GpuScene;

/// The renderer that traces on the graphics card through OpenGL compute.
class GpuRenderer final : public detail::ProgressiveRenderer {
public:
    GpuRenderer(ImageDecoder decoder, FileReader reader);
    ~GpuRenderer() override;
    std::string name() const override;
    // The device hooks, public so that tests drive a pass on the calling thread.
    bool prepareOnCaller(std::string& error) override;
    bool initDevice(std::string& error) override;
    bool uploadScene(const TraceScene& scene, int width, int height, std::string& error) override;
    bool allocateFrame(int width, int height, std::string& error) override;
    int tracePass(const detail::PassInfo& info, detail::Accum& accum) override;
    void readAccum(detail::Accum& accum, bool auxiliaries) override;
    void releaseDevice() override;
    double passSeconds() override { return 0.5; }

private:
    bool allocateFrameBuffers(std::string& error);
    void setSceneUniforms(const GpuScene& g);
    void setPassUniforms(const detail::PassInfo& info);

    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<GlDevice> device;
    std::array<std::uint32_t, 8> buffers{};
    int width = 0;
    int height = 0;
    std::string description;
};

/// Rows per dispatch for a frame width: about 262144 pixels, a multiple of 8, at least 8.
int gpuBandHeight(int width);

/// An OpenGL compute renderer over the GUI's image decoder and file reader.
std::unique_ptr<IPhotoRenderer> makeGpuRenderer(ImageDecoder decoder, FileReader reader);

}  // namespace qor::pathtrace
