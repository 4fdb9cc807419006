#pragma once
// The processor backend of the photo renderer: each pass traces one camera sample for every
// active pixel of the frame on worker threads that live for that pass.

#include <atomic>
#include <memory>

#include "pathtrace/path_integrator.h"
#include "pathtrace/progressive_renderer.h"

namespace qor::pathtrace {

/// The renderer that traces on the processor.
class CpuRenderer final : public detail::ProgressiveRenderer {
public:
    CpuRenderer(ImageDecoder decoder, FileReader reader);
    ~CpuRenderer() override;
    std::string name() const override;
    int tracePass(const detail::PassInfo& info, detail::Accum& accum) override;
    bool producesCoverage() override { return true; }
};

/// What every worker of one pass shares.
struct PassWork {
    const detail::PassInfo* info = nullptr;
    std::atomic<int> row{0};
    int height = 0;
    int width = 0;
    bool qmc = true;
    std::uint64_t seed = 0;
    const detail::CameraFrame* camera = nullptr;
    PathIntegrator integrator;
    detail::Accum* accum = nullptr;
};

/// Traces rows of the pass until they run out or the stop flag is raised.
void cpuPassWorker(PassWork& work);

/// A processor renderer over the GUI's image decoder and file reader.
std::unique_ptr<IPhotoRenderer> makeCpuRenderer(ImageDecoder decoder, FileReader reader);

}  // namespace qor::pathtrace
