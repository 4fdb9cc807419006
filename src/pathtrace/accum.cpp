// The accumulation of a frame: allocation, per-pass sample counts and the mean picture.

#include "pathtrace/photo_records.h"

namespace qor::pathtrace::detail {

void Accum::allocate(int w, int h)
{
    width = w;
    height = h;
    // Negative sizes become 0 before the cast, which would otherwise wrap them to huge counts.
    const std::size_t n = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
    // assign also zeroes old contents, so a repeated call starts the accumulation afresh.
    for (auto* channel : {&color, &albedo, &normal}) channel->assign(3 * n, 0.0F);
    for (auto* channel : {&lumaSq, &depth, &firstHit, &samples}) channel->assign(n, 0.0F);
}

void Accum::addPass(int rows, const std::vector<std::uint8_t>& mask)
{
    const std::size_t n = std::min(samples.size(), static_cast<std::size_t>(std::max(width, 0)) *
                                                       static_cast<std::size_t>(std::max(rows, 0)));
    // An empty mask means one sample for each pixel of these rows; otherwise the mask needs an
    // entry for each of them.
    for (std::size_t p = 0; p < n; ++p) samples[p] += mask.empty() ? 1.0F : static_cast<float>(mask[p]);
}

void Accum::resolve(std::vector<float>& picture) const
{
    const std::size_t w = static_cast<std::size_t>(width);
    picture.assign(color.size(), 0.0F);
    for (std::size_t p = 0; p < samples.size(); ++p) {
        for (std::size_t c = 0; c < 3; ++c) {
            // A pixel without samples copies the one above, already resolved in this order, so
            // gaps fill downwards; in the top row they stay 0.
            if (samples[p] > 0.0F)
                picture[3 * p + c] = color[3 * p + c] / samples[p];
            else if (p >= w)
                picture[3 * p + c] = picture[3 * (p - w) + c];
        }
    }
}

}  // namespace qor::pathtrace::detail
