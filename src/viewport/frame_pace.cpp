// Pacing rules of the 3D view's frames.
#include "viewport/frame_pace.h"

#include <algorithm>
#include <cmath>

namespace qor::viewport {

bool isSoftwareRenderer(const std::string& deviceInfo)
{
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (deviceInfo.find(name) != std::string::npos) return true;
    return false;
}

double movingScale(double fullFrameMs, double budgetMs)
{
    // An unmeasured renderer that counts as slow starts from the smallest scale.
    if (fullFrameMs <= 0.0) return kMinRenderScale;
    return std::clamp(std::sqrt(budgetMs / fullFrameMs), kMinRenderScale, 1.0);
}

}  // namespace qor::viewport
