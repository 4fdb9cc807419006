#pragma once
// The common base of the photo backends: the checks of start, the render thread with its start
// handshake, the render from scene preparation to the final status, the pass loop with adaptive
// sampling and the 2× restart, previews and final pictures behind one lock, cancel and abort.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pathtrace/photo_records.h"
#include "pathtrace/render_job.h"

namespace qor::pathtrace::detail {

/// A progressive renderer over the hooks of one backend.
class ProgressiveRenderer : public IPhotoRenderer {
public:
    ProgressiveRenderer(ImageDecoder decoder, FileReader reader);
    ~ProgressiveRenderer() override;
    ProgressiveRenderer(const ProgressiveRenderer&) = delete;
    ProgressiveRenderer& operator=(const ProgressiveRenderer&) = delete;

    bool start(const scene::Scene& scene, const PhotoCamera& camera, const PhotoSettings& settings,
               std::string& error) override;
    void cancel() override;
    void abort() override;
    void wait() override;
    PhotoStatus status() const override;
    bool takePreview(PhotoImage& out) override;
    bool frameBuffer(std::vector<float>& out, int& width, int& height) override;
    bool displayBuffer(std::vector<float>& out, int& width, int& height) override;
    bool depthBuffer(std::vector<float>& out, int& width, int& height) override;
    bool coverageBuffer(std::vector<float>& out, int& width, int& height) override;

    /// The machine's free physical memory in bytes (0 = unknown); tests put their own figure here.
    std::function<std::uint64_t()> freeMemory;
    /// The steady clock in nanoseconds; tests drive time through it.
    std::function<std::int64_t()> clock = nowNanos;

protected:
    virtual bool prepareOnCaller(std::string&) { return true; }
    virtual bool initDevice(std::string&) { return true; }
    virtual bool uploadScene(const TraceScene&, int, int, std::string&) { return true; }
    virtual bool allocateFrame(int, int, std::string&) { return true; }
    /// One pass into the sums; the number of rows finished from row 0.
    virtual int tracePass(const PassInfo& info, Accum& accum) = 0;
    virtual void readAccum(Accum&, bool) {}
    virtual void releaseDevice() {}
    virtual double passSeconds() { return 0.0; }
    virtual bool producesCoverage() { return false; }
    /// Raises both stop flags and joins the render thread; a backend's destructor calls it first.
    void stopAndJoin();

private:
    void threadMain(const scene::Scene& scene, const PhotoCamera& camera, const PhotoSettings& settings,
                    std::promise<bool>* started);
    void renderJob(const scene::Scene& scene, const PhotoCamera& camera, const PhotoSettings& settings);
    void finishFrame(RenderJob& job, const Accum& accum, std::vector<float>& picture, std::string& warnings);
    std::vector<float> passLoop(RenderJob& job, const TraceScene& scene, const CameraFrame& frame, Accum& accum);
    void publish(RenderJob& job, const std::vector<float>& picture, bool final);
    double elapsed(const RenderJob& job) const;
    void setStatusText(const std::string& text);
    void finishWith(const std::string& text);
    void failWith(const std::string& text);
    bool stopRequested() const { return stopFlag.load(); }
    bool copyBuffer(const std::vector<float>& buffer, std::vector<float>& out, int& width, int& height) const;

    ImageDecoder decoder;
    FileReader reader;
    std::thread renderThread;
    std::atomic<bool> stopFlag{false};
    std::atomic<bool> abortFlag{false};
    std::string startError;
    mutable std::mutex lock;
    PhotoStatus state;
    PhotoImage preview;
    std::vector<float> frameBuf;
    std::vector<float> coverageBuf;
    std::vector<float> displayBuf;
    std::vector<float> depthBuf;
    int frameWidth = 0;
    int frameHeight = 0;
};

/// The supersampling factor a render starts with: 2 when asked for and within the size limit.
int startScale(const PhotoSettings& settings);

}  // namespace qor::pathtrace::detail
