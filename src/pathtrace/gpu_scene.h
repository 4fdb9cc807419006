#pragma once
// The trace scene packed for the graphics card: six flat arrays of 32-bit words that both
// graphics-card backends upload as storage buffers (bindings 0 to 5) and the scene values they set
// as uniforms. The photo compute shader reads nothing else of the scene.

#include <array>
#include <cstdint>
#include <vector>

#include "pathtrace/vec3f.h"

namespace qor::pathtrace {

struct TraceScene;
struct TraceTexture;

/// Material records in `misc`: five vec4 each.
inline constexpr int MAT_STRIDE = 5;

/// The packed scene; offsets count vec4 in `nodes`, `triGeo`, `triAttr`, `misc` and words in
/// `texels` and `fdata`. Integer words are stored bit for bit in float slots.
struct GpuScene {
    std::vector<float> nodes;
    std::vector<float> triGeo;
    std::vector<float> triAttr;
    std::vector<float> misc;
    std::vector<std::uint32_t> texels;
    int texCap = 0;  ///< texture side the packing chose; not uploaded
    std::vector<float> fdata;

    int nodeCount = 0;
    int matOff = 0;
    int texOff = 0;
    int lightOff = 0;
    int lightCount = 0;
    int meshLightOff = 0;
    int meshLightCount = 0;
    bool splitLights = true;
    int portalOff = 0;
    int portalCount = 0;
    int doorwayOff = 0;
    int doorwayCount = 0;
    int envW = 0;
    int envH = 0;
    int envPxOff = 0;
    int envMargOff = 0;
    int envCondOff = 0;
    float envRot = 0.0F;
    float envTotal = 0.0F;
    float envWeight = 0.0F;
    float envAvgLum = 0.0F;
    int bdW = 0;
    int bdH = 0;
    int bdPxOff = 0;
    float bdRot = 0.0F;
    bool sunOn = false;
    V3 sunDir{0.0F, 1.0F, 0.0F};
    V3 sunRadiance;
    V3 sunE;
    float sunCosMax = 1.0F;
    V3 sectionColor;
    V3 sectionRadiance;
    int ggxOff = 0;
};

/// Packs the trace scene, reducing textures until their chains fit the byte budget.
GpuScene packGpuScene(const TraceScene& scene, std::uint64_t budget);

/// The first side of 4096, 2048, 1024, 512, 256 whose texel bytes fit the budget; 256 when none.
int gpuTextureCap(const std::vector<TraceTexture>& textures, std::uint64_t budget);
/// Bytes of all textures' chains from the level each gets for the side down to the smallest.
std::uint64_t gpuTexelBytes(const std::vector<TraceTexture>& textures, int side);
/// 0 (the base) when its longer side fits, else 1 + the first smaller level that fits, else the
/// smallest level.
int textureLevelFor(const TraceTexture& texture, int side);
/// A linear RGB texel clamped to [0, 1], square-rooted, as 11, 11 and 10 bits.
std::uint32_t packTexel(V3 rgb);
/// Gives an empty array one vec4 of zeros, so that no buffer has size 0.
template <typename T>
void padEmptyBuffer(std::vector<T>& array)
{
    if (array.empty()) array.assign(4, T{});
}

namespace detail {
/// Appends the chain of one texture from its level under the side cap to the texel words and
/// returns its descriptor: first word, width, height, number of smaller levels after it.
std::array<int, 4> packTextureChain(const TraceTexture& texture, int side, std::vector<std::uint32_t>& texels);
}  // namespace detail

}  // namespace qor::pathtrace
