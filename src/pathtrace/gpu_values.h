#pragma once
// The values both graphics-card backends hand the photo shader under its uniform names: the packed
// scene's once per upload, the camera, seed and settings before every pass. A sink receives each
// as i (int), u (uint), u2 (uvec2 from 64 bits), f (float) or v3 (vec3).

#include <algorithm>
#include <cstdint>

#include "pathtrace/gpu_scene.h"
#include "pathtrace/photo_records.h"

namespace qor::pathtrace {

template <typename Sink>
void sceneValues(const GpuScene& g, const Sink& s)
{
    s.i("uNodeCount", g.nodeCount);
    s.i("uMatOff", g.matOff);
    s.i("uTexOff", g.texOff);
    s.i("uLightOff", g.lightOff);
    s.i("uLightCount", g.lightCount);
    s.i("uMeshLightOff", g.meshLightOff);
    s.i("uMeshLightCount", g.meshLightCount);
    s.i("uSplitLights", g.splitLights ? 1 : 0);
    s.i("uPortalOff", g.portalOff);
    s.i("uPortalCount", g.portalCount);
    s.i("uDoorwayOff", g.doorwayOff);
    s.i("uDoorwayCount", g.doorwayCount);
    s.i("uEnvW", g.envW);
    s.i("uEnvH", g.envH);
    s.i("uEnvPxOff", g.envPxOff);
    s.i("uEnvMargOff", g.envMargOff);
    s.i("uEnvCondOff", g.envCondOff);
    s.f("uEnvRot", g.envRot);
    s.f("uEnvTotal", g.envTotal);
    s.f("uEnvWeight", g.envWeight);
    s.f("uEnvAvgLum", g.envAvgLum);
    s.i("uBdW", g.bdW);
    s.i("uBdH", g.bdH);
    s.i("uBdPxOff", g.bdPxOff);
    s.f("uBdRot", g.bdRot);
    s.i("uSunOn", g.sunOn ? 1 : 0);
    s.v3("uSunDir", g.sunDir);
    s.v3("uSunRadiance", g.sunRadiance);
    s.v3("uSunE", g.sunE);
    s.f("uSunCosMax", g.sunCosMax);
    s.v3("uSectionColor", g.sectionColor);
    s.v3("uSectionRadiance", g.sectionRadiance);
    s.i("uGgxOff", g.ggxOff);
}

/// The per-pass values for a frame of the given height.
template <typename Sink>
void passValues(const detail::PassInfo& info, int height, const Sink& s)
{
    const PhotoSettings& set = *info.settings;
    const detail::CameraFrame& c = *info.camera;
    const auto baseSeed = static_cast<std::uint32_t>(set.baseSeed);
    s.u2("uSeed", static_cast<std::uint64_t>(baseSeed) * 0x9E3779B97F4A7C15ULL +
                      static_cast<std::uint64_t>(static_cast<std::int64_t>(info.sampleIndex)));
    s.u("uBaseSeed", baseSeed);
    s.u("uSampleIndex", static_cast<std::uint32_t>(info.sampleIndex));
    s.i("uQmc", set.qmc ? 1 : 0);
    s.i("uMaxBounces", std::clamp(set.bounces, 1, 64));
    s.f("uClampLum", info.clampLum);
    s.f("uAirSigma", static_cast<float>(0.25 * std::max(set.haze, 0.0)));
    s.v3("uEye", c.eye);
    s.v3("uFwd", c.fwd);
    s.v3("uRight", c.right);
    s.v3("uUp", c.up);
    s.f("uTanH", c.tanH);
    s.f("uAspect", c.aspect);
    s.f("uShift", c.shift);
    s.f("uShiftX", c.shiftX);
    s.i("uPano", c.pano ? 1 : 0);
    s.f("uLensR", c.lensR);
    s.f("uFocus", c.focus);
    s.f("uPixelSpread", set.pixelSpread ? 2.0F * c.tanH / static_cast<float>(std::max(height, 1)) : 0.0F);
    s.i("uUseMask", info.mask != nullptr ? 1 : 0);
}

}  // namespace qor::pathtrace
