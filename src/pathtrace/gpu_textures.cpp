// Textures of the packed scene: the level each texture starts from under a side cap, the cap that
// fits a byte budget, and the 32-bit texel words of the chains.

#include <algorithm>
#include <array>
#include <cmath>

#include "pathtrace/gpu_scene.h"
#include "pathtrace/trace_scene.h"

namespace qor::pathtrace {

namespace {

// Level 0 is the texture itself and level n is mips[n - 1], so a texture without mips has one
// level.
int levelCount(const TraceTexture& t) { return 1 + static_cast<int>(t.mips.size()); }

int levelWidth(const TraceTexture& t, int level) { return level == 0 ? t.width : t.mips[level - 1].width; }

int levelHeight(const TraceTexture& t, int level) { return level == 0 ? t.height : t.mips[level - 1].height; }

const std::vector<float>& levelTexels(const TraceTexture& t, int level)
{
    return level == 0 ? t.texels : t.mips[level - 1].texels;
}

// The square root spends more of the codes on dark values, where rounding would show most. With
// scale 2047, 0.25 becomes 0.5 and then 1024. Clamping keeps the result within the scale, so it
// can't spill into a neighbouring field of the packed word.
std::uint32_t quantise(float c, float scale)
{
    const float clamped = std::fmin(std::fmax(c, 0.0F), 1.0F);  // fmax maps NaN to 0
    return static_cast<std::uint32_t>(std::sqrt(clamped) * scale + 0.5F);
}

}  // namespace

// For a 4096 by 2048 base with halved mips, a side of 1024 gives level 2. The smallest level is
// returned even if it exceeds the side, so the cap isn't a hard limit.
int textureLevelFor(const TraceTexture& texture, int side)
{
    for (int level = 0; level < levelCount(texture); ++level)
        if (std::max(levelWidth(texture, level), levelHeight(texture, level)) <= side) return level;
    return levelCount(texture) - 1;
}

std::uint64_t gpuTexelBytes(const std::vector<TraceTexture>& textures, int side)
{
    std::uint64_t texels = 0;
    for (const TraceTexture& t : textures)
        for (int level = textureLevelFor(t, side); level < levelCount(t); ++level)
            texels += static_cast<std::uint64_t>(levelWidth(t, level)) * static_cast<std::uint64_t>(levelHeight(t, level));
    return 4 * texels;
}

int gpuTextureCap(const std::vector<TraceTexture>& textures, std::uint64_t budget)
{
    for (const int side : std::array{4096, 2048, 1024, 512})
        if (gpuTexelBytes(textures, side) <= budget) return side;
    // Returned without measuring, so the texels may still exceed the budget.
    return 256;
}

std::uint32_t packTexel(V3 rgb)
{
    // Red takes bits 0 to 10, green 11 to 21 and blue 22 to 31; white sets all 32.
    return quantise(rgb.x, 2047.0F) | (quantise(rgb.y, 2047.0F) << 11) | (quantise(rgb.z, 1023.0F) << 22);
}

std::array<int, 4> detail::packTextureChain(const TraceTexture& t, int side, std::vector<std::uint32_t>& texels)
{
    const int first = textureLevelFor(t, side);
    // The descriptor is built before anything is appended, so its first entry is where this chain
    // starts. An uncut 4 by 4 texture with two halved mips adds 16 + 4 + 1 words and reports 2
    // smaller levels.
    const std::array<int, 4> descriptor{static_cast<int>(texels.size()), levelWidth(t, first), levelHeight(t, first),
                                        levelCount(t) - 1 - first};
    for (int level = first; level < levelCount(t); ++level) {
        const std::vector<float>& px = levelTexels(t, level);
        const std::size_t n = static_cast<std::size_t>(levelWidth(t, level)) * static_cast<std::size_t>(levelHeight(t, level));
        // The loop follows the level's dimensions, not the length of its data. Texels the data
        // doesn't cover become 0, which keeps the following levels where the sizes say they are.
        for (std::size_t i = 0; i < n; ++i)
            texels.push_back(3 * i + 2 < px.size() ? packTexel({px[3 * i], px[3 * i + 1], px[3 * i + 2]}) : 0U);
    }
    return descriptor;
}

}  // namespace qor::pathtrace
