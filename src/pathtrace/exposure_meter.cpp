// Automatic exposure: blocks of the frame metered by how strongly their surfaces are lit, inside
// the camera's room, a window view blended in and a highlight guard on top.

#include <algorithm>
#include <cmath>

#include "pathtrace/display_picture.h"
#include "pathtrace/exposure.h"

namespace qor::pathtrace::detail {
namespace {

// Turns the accumulated picture into one exposure value. applyAutoExposure runs meterShot, which
// builds the room zone, meters its blocks with meterBlocks and, when the middle of the frame looks
// out of the room, meters the remaining pixels too and blends the two results. Accumulated values
// are sums, so they are divided by the pixel's sample weight before use. The room zone keeps a
// reference to the accumulation and must not outlive it.
std::size_t pixelOf(const Accum& a, int x, int y)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x);
}

V3 at3(const std::vector<float>& v, std::size_t p) { return {v[3 * p], v[3 * p + 1], v[3 * p + 2]}; }

// The median keeps one very bright cell, such as a lamp, from standing for its whole block. An
// even count takes the lower middle: four means give index (4 - 1) / 2 = 1.
double blockMedian(const MeterBlock& b)
{
    std::vector<double> means;
    for (int i = 0; i < 16; ++i)
        if (b.cellCount[i] > 0) means.push_back(b.cellSum[i] / b.cellCount[i]);
    if (means.empty()) return 0.0;
    const auto mid = means.begin() + static_cast<std::ptrdiff_t>((means.size() - 1) / 2);
    std::nth_element(means.begin(), mid, means.end());
    return *mid;
}

// The zone of the cell of pixel (x, y), asked once per cell of a block.
bool cellAdmits(const Accum& a, const MeterZone& zone, int b, int x, int y, int cell, std::vector<std::int8_t>& cache,
                std::size_t block)
{
    // −1 means not asked yet, 0 refused, 1 admitted. One answer at the cell's middle stands for
    // all its pixels, which saves a camera ray and a contour walk per pixel.
    std::int8_t& known = cache[16 * block + static_cast<std::size_t>(cell)];
    if (known < 0) {
        const int cx = cell % 4, cy = cell / 4;
        // With b = 40, cell column 1 covers offsets 10 to 19 and is probed at 40 * 3 / 8 = 15. The
        // clamp keeps the probe inside the frame for blocks cut by its edge.
        const int px = std::min(b * (2 * cx + 1) / 8 + b * (x / b), a.width - 1);
        const int py = std::min(b * (2 * cy + 1) / 8 + b * (y / b), a.height - 1);
        known = zone(px, py) ? 1 : 0;
    }
    return known != 0;
}

bool meterShot(const Accum& accum, const CameraFrame& frame, const PhotoSettings& settings, double& ev)
{
    const MeterZone z = meterZone(accum, frame, settings);
    const int h = accum.height;
    auto banded = [&](MeterZone zone) -> MeterZone {
        if (!frame.pano) return zone;
        if (!zone) return [h](int, int y) { return panoramaBand(y, h); };
        return [h, zone](int x, int y) { return panoramaBand(y, h) && zone(x, y); };
    };
    if (!z || !insideRoom(frame.eye, settings.roomContour, settings.roomHeight))
        return meterBlocks(accum, banded(z), ev, nullptr);
    double evIn = 0.0;
    std::uint64_t nIn = 0;
    if (!meterBlocks(accum, banded(z), evIn, &nIn)) return false;
    ev = evIn;
    const int W = accum.width, H = accum.height;
    const int probes[5][2] = {{W / 2, H / 2}, {W / 2 - W / 16, H / 2}, {W / 2 + W / 16, H / 2}, {W / 2, H / 2 - H / 16}, {W / 2, H / 2 + H / 16}};
    int outside = 0;
    for (const auto& p : probes) outside += z(p[0], p[1]) ? 0 : 1;
    // The view counts only when at least three of the five central probes miss the room; a probe
    // pixel without samples is a miss as well.
    if (outside < 3) return true;
    double evOut = 0.0;
    std::uint64_t nOut = 0;
    if (meterBlocks(accum, banded([z](int x, int y) { return !z(x, y); }), evOut, &nOut)) {
        // A smooth step over the ratio of outside to inside blocks: 0.05 or less adds nothing,
        // 0.10 adds half the difference, 0.15 or more all of it. A darker outside never lowers the
        // value.
        const double t = std::clamp((static_cast<double>(nOut) / std::max<double>(static_cast<double>(nIn), 1.0) - 0.05) / 0.1, 0.0, 1.0);
        ev = evIn + t * t * (3.0 - 2.0 * t) * std::max(0.0, evOut - evIn);
    }
    return true;
}

}  // namespace

bool panoramaBand(int y, int height) { return std::fabs(0.5 - (y + 0.5) / height) * 180.0 <= 37.5; }

bool insideRoom(V3 point, const std::vector<double>& contour, double height)
{
    if (point.y < -0.05F || point.y > height + 0.05) return false;
    const std::size_t n = contour.size() / 2;
    bool odd = false;
    const double px = point.x, pz = point.z;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double ax = contour[2 * i], az = contour[2 * i + 1], bx = contour[2 * j], bz = contour[2 * j + 1];
        // The two strict comparisons count a shared corner once and skip edges of constant z, so
        // the division never meets bz == az.
        if ((az > pz) != (bz > pz) && px < ax + (pz - az) * (bx - ax) / (bz - az)) odd = !odd;
        const double ex = bx - ax, ez = bz - az;
        const double t = std::clamp(((px - ax) * ex + (pz - az) * ez) / std::max(ex * ex + ez * ez, 1e-12), 0.0, 1.0);
        const double dx = px - (ax + t * ex), dz = pz - (az + t * ez);
        // Within 0.005 of an edge (0.005² = 2.5e-5) the point is outside, so rounding in the
        // parity test cannot decide for points on the contour. The 1e-12 above covers repeated
        // corners.
        if (dx * dx + dz * dz < 2.5e-5) return false;
    }
    return odd;
}

MeterZone meterZone(const Accum& accum, const CameraFrame& frame, const PhotoSettings& settings)
{
    // Six numbers are three corners, the least that enclose an area; the negated comparison also
    // turns away a NaN height.
    if (settings.roomContour.size() < 6 || !(settings.roomHeight > 0.0)) return {};
    return [&accum, frame, contour = settings.roomContour, height = settings.roomHeight](int x, int y) {
        const std::size_t p = pixelOf(accum, x, y);
        const float w = accum.samples[p];
        if (!(w > 0.0F)) return false;
        const float px = 2.0F * (x + 0.5F) / accum.width - 1.0F;
        const float py = 1.0F - 2.0F * (y + 0.5F) / accum.height;
        const Ray r = cameraRay(frame, px, py, 0.5F, 0.5F);
        return insideRoom(r.o + r.d * (accum.depth[p] / w), contour, height);
    };
}

bool meterBlocks(const Accum& a, const MeterZone& zone, double& ev, std::uint64_t* acceptedBlocks)
{
    const int W = a.width, H = a.height;
    if (W < 1 || H < 1) return false;
    // About 48 blocks along the longer side: 1920 × 1080 gives b = 40 and 48 × 27 blocks.
    const int b = std::max(1, std::max(W, H) / 48);
    const int bw = (W + b - 1) / b, bh = (H + b - 1) / b;
    std::vector<MeterBlock> blocks(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
    std::vector<std::int8_t> cache(zone ? 16 * blocks.size() : 0, -1);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t p = pixelOf(a, x, y);
            const float w = a.samples[p];
            if (!(w > 0.0F)) continue;
            const std::size_t k = static_cast<std::size_t>(y / b) * bw + static_cast<std::size_t>(x / b);
            MeterBlock& block = blocks[k];
            block.pixels += 1;
            const V3 n = at3(a.normal, p);
            // A mean normal shorter than 0.1 marks a pixel without a usable surface. It is already
            // counted in pixels, so it lowers the block's accepted share.
            if (dot(n, n) < 0.01F * w * w) continue;
            const int cell = ((y % b) * 4 / b) * 4 + (x % b) * 4 / b;
            if (zone && !cellAdmits(a, zone, b, x, y, cell, cache, k)) continue;
            const double L = lum(at3(a.color, p)) / w, A = lum(at3(a.albedo, p)) / w;
            if (!std::isfinite(L) || !std::isfinite(A) || L < 0.0) continue;
            block.lumSum += L;
            // The floor keeps near-black surfaces from dividing by almost nothing and reading as
            // strongly lit.
            block.albedoSum += std::max(0.12, A);
            block.accepted += 1;
            block.cellSum[cell] += L;
            block.cellCount[cell] += 1;
        }
    std::vector<double> E;
    std::vector<double> M;
    for (const MeterBlock& block : blocks)
        if (block.accepted > 0 && 2 * block.accepted >= block.pixels && block.lumSum >= block.albedoSum) {
            E.push_back(std::log2(block.lumSum / block.albedoSum));
            M.push_back(blockMedian(block));
        }
    // Set before the count is judged, so the caller gets it on refusal too, while ev changes only
    // on success.
    if (acceptedBlocks != nullptr) *acceptedBlocks = E.size();
    if (E.size() < blocks.size() / 20 + 1) return false;
    std::sort(E.begin(), E.end());
    std::sort(M.begin(), M.end());
    // A tenth is dropped at each end: of 25 blocks, 2 and 2 go and 21 are averaged.
    const std::size_t k = E.size() / 10;
    double sum = 0.0;
    for (std::size_t i = k; i < E.size() - k; ++i) sum += E[i];
    double value = std::log2(std::exp2(sum / static_cast<double>(std::max<std::size_t>(E.size() - 2 * k, 1))) / 1.08);
    const double p95 = M[std::min(M.size() * 19 / 20, M.size() - 1)];
    // The highlight guard: a 95th percentile that scales to 1.5 adds log2(1.5) ≈ 0.58, one that
    // scales to 4 is held to 1, and anything up to 1 adds nothing.
    value += std::clamp(std::log2(exposureScale(value) * p95), 0.0, 1.0);
    if (!std::isfinite(value)) return false;
    ev = value;
    return true;
}

void applyAutoExposure(const Accum& accum, const CameraFrame& frame, const PhotoSettings& settings, ExposureState& state)
{
    if (!state.autoExposure || !settings.fineMetering) return;
    double ev = 0.0;
    if (!meterShot(accum, frame, settings, ev)) return;
    state.ev = ev;
    state.metered = true;
}

}  // namespace qor::pathtrace::detail
