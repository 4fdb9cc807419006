// Packing of the trace scene into the graphics card's buffers: hierarchy nodes and triangles in
// leaf order, the misc records (materials, texture descriptors, lamps, mesh lights, portals,
// doorways) and the float data (beam profiles, mesh-light lists, environment, backdrop, GGX table).

#include <bit>

#include "pathtrace/ggx_table.h"
#include "pathtrace/gpu_scene.h"
#include "pathtrace/trace_scene.h"

namespace qor::pathtrace {

namespace {

// Copies the bit pattern instead of converting the value. A conversion would round integers beyond
// 16777216, so 16777217 would come back as 16777216.
float bits(std::int32_t v) { return std::bit_cast<float>(v); }
float bits(std::uint32_t v) { return std::bit_cast<float>(v); }
int vec4Count(const std::vector<float>& a) { return static_cast<int>(a.size() / 4); }
int wordCount(const std::vector<float>& a) { return static_cast<int>(a.size()); }

void put(std::vector<float>& a, float x, float y, float z, float w) { a.insert(a.end(), {x, y, z, w}); }
void put(std::vector<float>& a, V3 v, float w) { put(a, v.x, v.y, v.z, w); }

// Writes two vec4 per node, three per triangle in triGeo and nine in triAttr, so leaf slot k
// starts at 3k and 9k. The shader has to use the same strides. The node count is taken before
// padding and stays 0 for an empty hierarchy.
void packGeometry(const TraceScene& scene, GpuScene& g)
{
    const Bvh& bvh = scene.bvh;
    g.nodeCount = static_cast<int>(bvh.nodes.size());
    for (const BvhNode& n : bvh.nodes) {
        put(g.nodes, n.bmin, bits(n.leftFirst));
        put(g.nodes, n.bmax, bits(n.count));
    }
    for (std::size_t k = 0; k < bvh.tris.size(); ++k) {
        const TriGeo& t = bvh.tris[k];
        put(g.triGeo, t.p0, 0.0F);
        put(g.triGeo, t.e1, 0.0F);
        put(g.triGeo, t.e2, 0.0F);
        // Attributes are stored in scene order but written in leaf order, so a hit's slot finds
        // them without a lookup table. If primIndex[0] is 7, scene triangle 7 comes first. A slot
        // without an index falls back to triangle 0, and an index past the end gives default
        // attributes.
        const std::uint32_t prim = k < bvh.primIndex.size() ? bvh.primIndex[k] : 0;
        const TriAttr a = prim < scene.triAttr.size() ? scene.triAttr[prim] : TriAttr{};
        // The texture coordinates fill the spare w slots: uv0 beside the first two normals, uv1
        // beside the third and the geometric normal, uv2 at the start of the fifth vec4.
        put(g.triAttr, a.normal0, a.uv0[0]);
        put(g.triAttr, a.normal1, a.uv0[1]);
        put(g.triAttr, a.normal2, a.uv1[0]);
        put(g.triAttr, a.geoNormal, a.uv1[1]);
        put(g.triAttr, a.uv2[0], a.uv2[1], bits(a.material), bits(a.meshLight));
        put(g.triAttr, a.tangent0, a.sign0);
        put(g.triAttr, a.tangent1, a.sign1);
        put(g.triAttr, a.tangent2, a.sign2);
        // The material's shell flag is copied to each triangle. The sign is tested before the
        // cast, as a negative index would turn into a huge unsigned one; a triangle without a
        // valid material gets 0.
        const bool shell = a.material >= 0 && static_cast<std::size_t>(a.material) < scene.materials.size() &&
                           scene.materials[static_cast<std::size_t>(a.material)].shell != 0;
        put(g.triAttr, a.uvDensity, shell ? 1.0F : 0.0F, 0.0F, 0.0F);
    }
}

void packMaterialsAndTextures(const TraceScene& scene, GpuScene& g)
{
    // Materials have to be written first, because their offset is fixed at 0 instead of being read
    // from the size of misc.
    g.matOff = 0;
    for (const Mat& m : scene.materials) {
        // The five vec4 written per material must agree with MAT_STRIDE. Three materials fill vec4
        // 0 to 14, which puts the texture descriptors at 15.
        put(g.misc, m.color, bits(m.kind));
        put(g.misc, m.emission, m.alpha);
        put(g.misc, bits(m.tex), bits(m.normalTex), bits(m.roughTex), m.aniso);
        put(g.misc, m.relief, m.reliefScale, m.coat, m.cameraHidden != 0 ? 1.0F : 0.0F);
        put(g.misc, m.sheen, m.sheenR);
    }
    g.texOff = vec4Count(g.misc);
    // gpuTexelBytes walks the same levels as packTextureChain, so the reserve matches the number
    // of words appended.
    g.texels.reserve(gpuTexelBytes(scene.textures, g.texCap) / 4);
    for (const TraceTexture& t : scene.textures) {
        // Each texture gets one descriptor in scene order, even when its chain is reduced, so the
        // texture indices stored in the materials stay valid.
        const std::array<int, 4> d = detail::packTextureChain(t, g.texCap, g.texels);
        put(g.misc, bits(d[0]), bits(d[1]), bits(d[2]), bits(d[3]));
    }
}

void packLights(const TraceScene& scene, GpuScene& g)
{
    g.lightOff = vec4Count(g.misc);
    g.lightCount = static_cast<int>(scene.lights.size());
    for (const Light& l : scene.lights) {
        std::int32_t profile = -1;
        // A profile is copied only when it has at least 181 entries, and then exactly 181 of them.
        // Anything shorter leaves the offset at -1, which marks a lamp without a profile.
        if (l.profile.size() >= 181) {
            profile = wordCount(g.fdata);
            g.fdata.insert(g.fdata.end(), l.profile.begin(), l.profile.begin() + 181);
        }
        // Six vec4 per lamp, in scene order.
        put(g.misc, l.p, bits(l.type));
        put(g.misc, l.n, l.r);
        put(g.misc, l.t, l.hl);
        put(g.misc, l.b, l.hw);
        put(g.misc, l.color, l.area);
        put(g.misc, l.power, bits(profile), l.cameraHidden != 0 ? 1.0F : 0.0F, 0.0F);
    }
    g.meshLightOff = vec4Count(g.misc);
    g.meshLightCount = static_cast<int>(scene.meshLights.size());
    for (const MeshLight& m : scene.meshLights) {
        // A mesh light's triangle list and its cdf lie back to back in fdata, and its record of
        // three vec4 keeps both offsets. If fdata holds 181 words and the light has 4 triangles,
        // the list starts at 181 and the cdf at 185.
        const int listOff = wordCount(g.fdata);
        for (const std::uint32_t tri : m.triIndices) g.fdata.push_back(bits(tri));
        const int cdfOff = wordCount(g.fdata);
        g.fdata.insert(g.fdata.end(), m.cdf.begin(), m.cdf.end());
        put(g.misc, m.center, m.area);
        put(g.misc, m.Le, m.power);
        put(g.misc, bits(listOff), bits(static_cast<std::int32_t>(m.triIndices.size())), bits(cdfOff), m.radius);
    }
}

void packOpenings(const TraceScene& scene, GpuScene& g)
{
    g.portalOff = vec4Count(g.misc);
    g.portalCount = static_cast<int>(scene.portals.size());
    for (const Portal& p : scene.portals) {
        put(g.misc, p.c, p.area);
        // The order in the braces is the layout: with the centre and area above, a portal takes
        // six vec4. A doorway below takes three.
        for (const V3 v : {p.u, p.v, p.n, p.rmin, p.rmax}) put(g.misc, v, 0.0F);
    }
    g.splitLights = scene.splitLights;
    g.doorwayOff = vec4Count(g.misc);
    g.doorwayCount = static_cast<int>(scene.doorways.size());
    for (const Doorway& d : scene.doorways)
        for (const V3 v : {d.c, d.u, d.v}) put(g.misc, v, 0.0F);
}

void packEnvironment(const TraceScene& scene, GpuScene& g)
{
    const EnvMap& env = scene.env;
    // A map missing either dimension is sent with both sizes 0 and no data, so the sizes tell
    // whether it is present.
    const bool hasEnv = env.width > 0 && env.height > 0;
    g.envW = hasEnv ? env.width : 0;
    g.envH = hasEnv ? env.height : 0;
    g.envRot = env.rotation;
    g.envTotal = env.total;
    g.envAvgLum = env.avgLum;
    g.envWeight = scene.envWeight;
    // Returns the length before the insert, which is where the new array starts. An absent array
    // still gets an offset, but no words stand behind it.
    auto append = [&g](const std::vector<float>& words, bool present) {
        const int off = wordCount(g.fdata);
        if (present) g.fdata.insert(g.fdata.end(), words.begin(), words.end());
        return off;
    };
    g.envPxOff = append(env.pixels, hasEnv);
    g.envMargOff = append(env.marginal, hasEnv);
    g.envCondOff = append(env.conditional, hasEnv);
    const EnvMap& bd = scene.backdrop;
    const bool hasBackdrop = bd.width > 0 && bd.height > 0;
    g.bdW = hasBackdrop ? bd.width : 0;
    g.bdH = hasBackdrop ? bd.height : 0;
    g.bdRot = bd.rotation;
    g.bdPxOff = append(bd.pixels, hasBackdrop);
    g.sunOn = scene.sunOn;
    g.sunDir = scene.sunDir;
    g.sunCosMax = scene.sunCosMax;
    g.sunRadiance = scene.sunRadiance;
    g.sunE = scene.sunE;
    g.sectionColor = scene.sectionColor;
    g.sectionRadiance = scene.sectionRadiance;
    g.ggxOff = wordCount(g.fdata);
    // The rows are joined without gaps, and the table is written whether or not there is an
    // environment.
    for (const auto& row : kGgxAlbedo) g.fdata.insert(g.fdata.end(), std::begin(row), std::end(row));
}

}  // namespace

GpuScene packGpuScene(const TraceScene& scene, std::uint64_t budget)
{
    GpuScene g;
    // The cap has to be known before the textures are packed, since it sets the level each chain
    // starts from.
    g.texCap = gpuTextureCap(scene.textures, budget);
    packGeometry(scene, g);
    packMaterialsAndTextures(scene, g);
    packLights(scene, g);
    packOpenings(scene, g);
    packEnvironment(scene, g);
    // Padding comes last. Done earlier, its zeros would shift the offsets that the packing steps
    // read from the array lengths.
    padEmptyBuffer(g.nodes);
    padEmptyBuffer(g.triGeo);
    padEmptyBuffer(g.triAttr);
    padEmptyBuffer(g.misc);
    padEmptyBuffer(g.texels);
    padEmptyBuffer(g.fdata);
    return g;
}

}  // namespace qor::pathtrace
