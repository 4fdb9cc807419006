// Trace scene preparation: the order of the steps, texture decoding with mip chains and the
// materials of the trace scene.

#include <algorithm>
#include <array>
#include <cmath>

#include "pathtrace/mesh_lights.h"
#include "pathtrace/trace_prepare.h"
#include "scene/build/scene.h"
#include "scene/picture/derived_maps.h"
#include "scene/tiles/two_tone.h"

namespace qor::pathtrace {
namespace {

// Builds the trace scene in a fixed sequence, each step reading what earlier ones left in the
// shared TraceScene. Textures come first, because decoding fills two index maps through which the
// materials translate their scene texture numbers. A picture can be stored twice, once as
// linearised colour and once as plain data, and −1 marks a version that was not made. Geometry,
// lamps, mesh lights and environment follow the materials.
float srgbDecode(float v)
{
    return v <= 0.04045F ? v / 12.92F : std::pow((v + 0.055F) / 1.055F, 2.4F);
}

// A byte has only 256 values, so a lookup replaces a power function per texel channel. Both tables
// are built on the first call and live until the program ends, so the returned reference stays
// valid.
const std::array<float, 256>& byteTable(bool colour)
{
    static const auto make = [](bool srgb) {
        std::array<float, 256> t{};
        for (int k = 0; k < 256; ++k) t[k] = srgb ? srgbDecode(k / 255.0F) : k / 255.0F;
        return t;
    };
    static const std::array<float, 256> srgb = make(true);
    static const std::array<float, 256> linear = make(false);
    return colour ? srgb : linear;
}

float unit(float v) { return std::clamp(v, 0.0F, 1.0F); }

// Gives −1 for an index outside the map; an entry inside it may also be −1, when that picture
// failed to decode.
int mapped(const std::vector<int>& map, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < map.size() ? map[static_cast<std::size_t>(index)] : -1;
}

void markUse(std::vector<char>& used, int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < used.size()) used[static_cast<std::size_t>(index)] = 1;
}

}  // namespace

void TraceTexture::buildMips()
{
    mips.clear();
    int w = width;
    int h = height;
    // Points at the level being halved: first the full-size texels, then the newest entry of mips.
    const std::vector<float>* prev = &texels;
    while (!(w <= 1 && h <= 1)) {
        // Each side stops at 1 on its own, so 8 × 2 gives 4 × 1, 2 × 1 and 1 × 1. A 1 × 1 texture
        // gets an empty chain.
        MipLevel next{std::max(1, w / 2), std::max(1, h / 2), {}};
        next.texels.resize(static_cast<std::size_t>(next.width) * static_cast<std::size_t>(next.height) * 3);
        auto at = [&](int x, int y, int c) { return (*prev)[3 * (static_cast<std::size_t>(y) * w + x) + c]; };
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x) {
                // The clamp matters when a side is already 1: its single column or row is then
                // read twice, and the four weights of 0.25 still add up to 1.
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                for (int c = 0; c < 3; ++c)
                    next.texels[3 * (static_cast<std::size_t>(y) * next.width + x) + c] =
                        0.25F * (at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c));
            }
        mips.push_back(std::move(next));
        w = mips.back().width;
        h = mips.back().height;
        // Must be taken again after each push_back, which may move the levels to new storage.
        // Width, height and pointer change together, since the lookup uses w as the row stride.
        prev = &mips.back().texels;
    }
}

int decodeTexture(const scene::Scene& scene, const ImageDecoder& decoder, std::size_t index, bool colour,
                  TraceScene& out)
{
    const scene::Texture& source = scene.textures[index];
    static const std::vector<std::uint8_t> none;
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    // The decoder runs first because it fills the values tested after it. The sign tests precede
    // the casts, and the size test guarantees the four bytes per pixel that the loops below read.
    // A failure adds no texture.
    if (!decoder(source.bytes ? *source.bytes : none, w, h, rgba) || w <= 0 || h <= 0 ||
        rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return -1;
    // Recolouring and derived maps both work on the 8-bit pixels, so they have to run before the
    // table turns them into floats.
    if (colour && source.recolor) scene::tintTwoTone(rgba.data(), w, h, w * 4, source.recolorRgb.data());
    if (!colour) scene::applyDerivedMap(source, rgba.data(), w, h, w * 4);
    const std::array<float, 256>& table = byteTable(colour);
    TraceTexture t;
    t.width = w;
    t.height = h;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    t.texels.resize(3 * n);
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t c = 0; c < 3; ++c) t.texels[3 * p + c] = table[rgba[4 * p + c]];
    t.buildMips();
    out.textures.push_back(std::move(t));
    return static_cast<int>(out.textures.size()) - 1;
}

void decodeTextures(const scene::Scene& scene, const ImageDecoder& decoder, TraceScene& out,
                    std::vector<int>& colorIndex, std::vector<int>& dataIndex)
{
    const std::size_t n = scene.textures.size();
    colorIndex.assign(n, -1);
    dataIndex.assign(n, -1);
    if (!decoder) return;
    // Uses are collected over all materials first, so a picture shared by many materials is
    // decoded at most once per version.
    std::vector<char> asColour(n, 0);
    std::vector<char> asData(n, 0);
    for (const scene::Material& m : scene.materials) {
        markUse(asColour, m.tex);
        markUse(asData, m.normalTex);
        markUse(asData, m.roughTex);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // A picture that no material refers to still gets a colour version; one used purely as
        // data gets none.
        if (asColour[i] != 0 || asData[i] == 0) colorIndex[i] = decodeTexture(scene, decoder, i, true, out);
        if (asData[i] != 0) dataIndex[i] = decodeTexture(scene, decoder, i, false, out);
    }
}

void convertMaterials(const scene::Scene& scene, const std::vector<int>& colorIndex,
                      const std::vector<int>& dataIndex, TraceScene& out)
{
    out.materials.clear();
    for (const scene::Material& s : scene.materials) {
        Mat m;
        for (int c = 0; c < 3; ++c) m.color[c] = srgbDecode(unit(s.color[static_cast<std::size_t>(c)]));
        const float roughness = unit(s.roughness);
        const float metallic = unit(s.metallic);
        const float a = unit(s.color[3]);
        // Squares the roughness: 0.5 gives 0.25, and anything below 0.05 ends at the floor of
        // 0.0025.
        m.alpha = std::max(roughness * roughness, 0.0025F);
        // Glass is tested first, so a see-through metal becomes glass. Whatever matches no case
        // keeps the default MAT_PLASTIC.
        if (a < 0.99F || unit(s.transmission) > 0.5F)
            m.kind = MAT_GLASS;
        else if (metallic >= 0.5F)
            m.kind = roughness < 0.04F ? MAT_MIRROR : MAT_METAL;
        m.aniso = unit(s.aniso);
        m.relief = unit(s.relief);
        // A scale of 2 gives 500 cycles per metre; the lower bound of 0.05 prevents a division by
        // zero and caps the result at 20000.
        m.reliefScale = 1000.0F / std::max(s.reliefScale, 0.05F);
        if (m.kind == MAT_PLASTIC) {
            m.coat = unit(s.coat);
            m.sheen = {unit(s.sheen[0]), unit(s.sheen[1]), unit(s.sheen[2])};
            m.sheenR = unit(s.sheenRoughness);
            for (int c = 0; c < 3; ++c) m.color[c] = std::min(m.color[c], 0.88F);
        }
        // Blends the colour towards white as opacity falls, then takes the root, so that two
        // crossings multiply back to the blend. With a = 0.2 and a channel of 0.05 the blend is
        // 0.81 and the tint 0.9.
        if (m.kind == MAT_GLASS)
            for (int c = 0; c < 3; ++c) m.color[c] = std::sqrt(a * m.color[c] + (1.0F - a));
        m.tex = mapped(colorIndex, s.tex);
        m.normalTex = mapped(dataIndex, s.normalTex);
        m.roughTex = mapped(dataIndex, s.roughTex);
        // A material with a light number of 0 or more keeps zero emission. The emission colour is
        // used without clamping or sRGB decoding.
        if (s.luminance > 0.0F && s.light < 0) m.emission = V3{s.emission[0], s.emission[1], s.emission[2]} * s.luminance;
        m.firstHitMask = s.firstHitMask ? 1 : 0;
        // The cutaway's copies of the near walls stay in the scene for light and shadow; the camera
        // looks through them into the room.
        m.cameraHidden = s.cut ? 1 : 0;
        m.shell = s.wallShell ? 1 : 0;
        out.materials.push_back(m);
    }
}

void prepareTraceScene(const scene::Scene& scene, const ImageDecoder& decoder, const FileReader& reader,
                       TraceScene& out, std::string& warning)
{
    std::vector<int> colorIndex;
    std::vector<int> dataIndex;
    decodeTextures(scene, decoder, out, colorIndex, dataIndex);
    convertMaterials(scene, colorIndex, dataIndex, out);
    convertMeshes(scene, out);
    convertLights(scene, out);
    // Needs the finished hierarchy, triangle attributes and materials.
    out.meshLights = buildMeshLights(out.bvh, out.triAttr, out.materials);
    assembleEnvironment(scene, decoder, reader, out, warning);
    if (scene.environment.studioLights) addStudioLights(scene.environment, out);
    lightSections(scene.environment, out);
}

}  // namespace qor::pathtrace
