// The environment of a trace scene: an HDRI or the sky of the time of day, the sun disc, the
// landscape seen behind the windows and the window portals that guide daylight sampling.

#include <algorithm>
#include <cmath>

#include "base/content_files.h"
#include "base/translation.h"
#include "pathtrace/trace_prepare.h"
#include "scene/build/scene.h"
#include "scene/picture/linear_image.h"
#include "scene/picture/radiance_hdr.h"

namespace qor::pathtrace {
namespace {

// Fills in the light that reaches a TraceScene from outside: HDRI or sky, sun, backdrop, portals
// and doorways. assembleEnvironment drives the rest, and its order matters: out.env must hold its
// final map before loadBackdrop measures it for the tint and before envWeight is taken from
// avgLum. An unusable file does not stop the assembly; it leaves a warning, or nothing for the
// view picture, and the next choice is tried where there is one.
V3 toV3(const scene::Float3& f) { return {f[0], f[1], f[2]}; }

void placeSun(const scene::Environment& env, TraceScene& out)
{
    out.sunOn = true;
    out.sunDir = safeNormalize(toV3(env.sunDirection));
    out.sunCosMax = std::cos(std::max(env.sunRadius, 0.1F) * kPi / 180.0F);
    out.sunE = toV3(env.sunColor) * env.sunIlluminance;
    // Spreads sunE over the cone's solid angle, 2π(1 - cos): a radius of 0.5 degrees covers about
    // 0.00024 sr, so the radiance is about 4200 times sunE. The 0.1 degree minimum above keeps the
    // divisor off zero.
    out.sunRadiance = out.sunE / (2.0F * kPi * (1.0F - out.sunCosMax));
}

}  // namespace

bool readFileBytes(const std::string& path, const FileReader& reader, std::vector<std::uint8_t>& bytes)
{
    // A given reader has the last word: when it fails, the disk is not tried.
    if (reader) return reader(path, bytes);
    std::string ignored;
    return readWholeFile(path, kLargestContentFileBytes, bytes, ignored);
}

void assembleEnvironment(const scene::Scene& scene, const ImageDecoder& decoder, const FileReader& reader,
                         TraceScene& out, std::string& warning)
{
    const scene::Environment& env = scene.environment;
    bool hdri = false;
    if (!env.hdri.empty()) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!readFileBytes(env.hdri, reader, bytes))
            warning = trArgs("HDRI «%1» не найден — небо по времени суток", env.hdri);
        else if (!loadHdri(out.env, bytes, env.hdriRotation, env.hdriIntensity, error))
            warning = error;
        else
            hdri = true;
    }
    // Only the baked sky gets a separate sun and backdrop; a loaded HDRI gets neither here.
    if (!hdri) {
        bakeSky(out.env, env);
        if (env.sun && env.sky && !env.closedRoom && env.sunIlluminance > 0.0F) placeSun(env, out);
        if (!env.landscapePanorama.empty() && !env.closedRoom) loadBackdrop(env, decoder, reader, out, warning);
    }
    out.envWeight = out.env.avgLum * kPi * 0.25F;
    if (!env.closedRoom) buildPortals(scene, out);
    for (const scene::Doorway& d : scene.doorways)
        out.doorways.push_back({toV3(scene::doorwayFaceAwayFromSun(d, env.sunDirection)), toV3(d.u), toV3(d.v)});
}

bool loadViewPicture(const scene::Environment& env, const ImageDecoder& decoder, const FileReader& reader,
                     scene::LinearImage& picture)
{
    if (env.landscapeView.empty() || !decoder) return false;
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(env.landscapeView, reader, bytes)) return false;
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    // linearImage receives a bare pointer, so the buffer must first be shown to hold four bytes
    // for each of the w × h pixels.
    if (!decoder(bytes, w, h, rgba) || w <= 0 || h <= 0 ||
        rgba.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return false;
    picture = scene::linearImage(w, h, rgba.data(), 3072);
    return picture.width >= 1;
}

void loadBackdrop(const scene::Environment& env, const ImageDecoder& decoder, const FileReader& reader,
                  TraceScene& out, std::string& warning)
{
    scene::LinearImage picture;
    // The view picture is preferred, yet assembleEnvironment comes here only when
    // landscapePanorama is set.
    if (!loadViewPicture(env, decoder, reader, picture)) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!readFileBytes(env.landscapePanorama, reader, bytes)) {
            warning = trArgs("Пейзаж «%1» не найден", env.landscapePanorama);
            return;
        }
        if (!scene::readHdr(bytes, picture, error)) {
            warning = error;
            return;
        }
        scene::shrinkLinearImage(picture, 1024);
    }
    const scene::Float3 tint = env.tint(out.env.upperMeanLuminance());
    // fromImage builds no distribution, so panorama can look the backdrop up but envSample cannot
    // draw from it.
    out.backdrop.fromImage(picture, env.landscapeRotation, toV3(tint));
}

void buildPortals(const scene::Scene& scene, TraceScene& out)
{
    std::vector<Portal> kept;
    for (const scene::Portal& s : scene.portals) {
        Portal p;
        p.c = toV3(s.center);
        p.u = toV3(s.u);
        p.v = toV3(s.v);
        p.n = safeNormalize(toV3(s.normal));
        // The 4 treats u and v as half-edges: lengths 0.5 and 1 give an area of 2.
        p.area = 4.0F * length(p.u) * length(p.v);
        // The negated comparisons reject NaN as well as slivers and normals that did not come out
        // at unit length.
        if (!(p.area > 1e-4F) || !(dot(p.n, p.n) > 0.5F)) continue;
        // A roomMax height of 0 or less means no room box, and the bounds then reach 1e6 each way.
        const bool boxed = s.roomMax[1] > 0.0F;
        const V3 grow{0.3F, 0.3F, 0.3F};
        p.rmin = boxed ? toV3(s.roomMin) - grow : V3{-1e6F, -1e6F, -1e6F};
        p.rmax = boxed ? toV3(s.roomMax) + grow : V3{1e6F, 1e6F, 1e6F};
        kept.push_back(p);
    }
    // Largest first, so the cut to 16 drops the smallest; equal areas keep the scene's order.
    std::stable_sort(kept.begin(), kept.end(), [](const Portal& a, const Portal& b) { return a.area > b.area; });
    if (kept.size() > 16) kept.resize(16);
    out.portals = std::move(kept);
}

}  // namespace qor::pathtrace
