// The glow of the finished photo: the light above display white, reduced to about 640 pixels
// across, blurred at three radii and laid back over the frame bilinearly.

#include <algorithm>
#include <cmath>

#include "pathtrace/display_picture.h"

namespace qor::pathtrace {
namespace {

// Computes the glow as a separate layer and leaves the frame unchanged. glow has brightPass shrink
// the frame into cells of c × c pixels, then runs blurLevel three times on that same bright
// picture, each adding its weighted result to acc, and finally enlarges acc to full size. Small
// describes the reduced grid, and its at gives the index of a pixel's first channel. Each row task
// writes only its own row, so the threads need no lock.
struct Small {
    int c;
    int w;
    int h;
    std::size_t at(int i, int j) const { return 3 * (static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + j); }
};

// The threshold comes before the averaging, so small highlights survive: with c = 3, one pixel
// scaled to 10 among eight dark ones gives 9 / 9 = 1, where averaging first would leave 0.11.
std::vector<float> brightPass(const std::vector<float>& frame, int w, int h, float s, const Small& sm, int threads)
{
    std::vector<float> bright(3 * static_cast<std::size_t>(sm.w) * sm.h, 0.0F);
    parallelRows(sm.h, threads, [&](int i) {
        for (int j = 0; j < sm.w; ++j) {
            double sum[3] = {0, 0, 0};
            int count = 0;
            for (int y = i * sm.c; y < std::min(h, (i + 1) * sm.c); ++y)
                for (int x = j * sm.c; x < std::min(w, (j + 1) * sm.c); ++x) {
                    const float* v = frame.data() + 3 * (static_cast<std::size_t>(y) * w + x);
                    for (int k = 0; k < 3; ++k) sum[k] += std::max(0.0F, s * v[k] - 1.0F);
                    ++count;
                }
            // Cells cut by the right or bottom edge hold fewer pixels, so the division uses the
            // real count.
            for (int k = 0; k < 3; ++k) bright[sm.at(i, j) + k] = static_cast<float>(sum[k] / std::max(count, 1));
        }
    });
    return bright;
}

std::vector<float> gaussKernel(int r)
{
    std::vector<float> k(static_cast<std::size_t>(2 * r + 1));
    // The kernel ends at 2.5 sigma; dividing by the total makes up for the cut tails and keeps
    // flat areas unchanged. r must be at least 1, or sigma is 0 and the weights become NaN.
    const float sigma = static_cast<float>(r) / 2.5F;
    float total = 0.0F;
    for (int t = -r; t <= r; ++t) total += k[static_cast<std::size_t>(t + r)] = std::exp(-0.5F * t * t / (sigma * sigma));
    for (float& v : k) v /= total;
    return k;
}

void blurLevel(const std::vector<float>& bright, std::vector<float>& acc, const Small& sm, int r, float weight,
               int threads)
{
    const std::vector<float> k = gaussKernel(r);
    std::vector<float> temp(bright.size(), 0.0F);
    parallelRows(sm.h, threads, [&](int i) {
        for (int j = 0; j < sm.w; ++j)
            for (int t = -r; t <= r; ++t) {
                // Repeating the edge pixel keeps the glow from fading towards the border.
                const std::size_t src = sm.at(i, std::clamp(j + t, 0, sm.w - 1));
                for (int c = 0; c < 3; ++c) temp[sm.at(i, j) + c] += k[static_cast<std::size_t>(t + r)] * bright[src + c];
            }
    });
    // The vertical pass reads neighbouring rows of temp, so it relies on the horizontal pass
    // having finished for all rows.
    parallelRows(sm.h, threads, [&](int i) {
        for (int j = 0; j < sm.w; ++j) {
            float sum[3] = {0, 0, 0};
            for (int t = -r; t <= r; ++t) {
                const std::size_t src = sm.at(std::clamp(i + t, 0, sm.h - 1), j);
                for (int c = 0; c < 3; ++c) sum[c] += k[static_cast<std::size_t>(t + r)] * temp[src + c];
            }
            for (int c = 0; c < 3; ++c) acc[sm.at(i, j) + c] += weight * sum[c];
        }
    });
}

}  // namespace

std::vector<float> glow(const std::vector<float>& frame, int width, int height, double scale, int threads)
{
    // 1920 pixels give c = 3 and a grid 640 wide; below 1280 the grid keeps full size.
    const int c = std::max(1, width / 640);
    const Small sm{c, (width + c - 1) / c, (height + c - 1) / c};
    const std::vector<float> bright = brightPass(frame, width, height, static_cast<float>(scale), sm, threads);
    std::vector<float> acc(bright.size(), 0.0F);
    const float fractions[3] = {0.004F, 0.012F, 0.035F};
    const float weights[3] = {0.02F, 0.012F, 0.008F};
    // Radii are converted to grid pixels: a width of 1920 gives 7, 23 and 67 pixels, which become
    // 2, 7 and 22.
    for (int k = 0; k < 3; ++k)
        blurLevel(bright, acc, sm, std::max(1, static_cast<int>(width * fractions[k]) / c), weights[k], threads);
    std::vector<float> out(3 * static_cast<std::size_t>(width) * height);
    parallelRows(height, threads, [&](int y) {
        // Aligns pixel centres with cell centres: with c = 3, row 4 gives 4.5 / 3 − 0.5 = 1,
        // exactly cell row 1. Row 0 would give −0.33 and is clamped to 0.
        const float sy = std::clamp((y + 0.5F) / c - 0.5F, 0.0F, static_cast<float>(sm.h - 1));
        const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, sm.h - 1);
        const float fy = sy - y0;
        for (int x = 0; x < width; ++x) {
            const float sx = std::clamp((x + 0.5F) / c - 0.5F, 0.0F, static_cast<float>(sm.w - 1));
            const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, sm.w - 1);
            const float fx = sx - x0;
            for (int k = 0; k < 3; ++k) {
                const float top = acc[sm.at(y0, x0) + k] * (1 - fx) + acc[sm.at(y0, x1) + k] * fx;
                const float bottom = acc[sm.at(y1, x0) + k] * (1 - fx) + acc[sm.at(y1, x1) + k] * fx;
                out[3 * (static_cast<std::size_t>(y) * width + x) + k] = top * (1 - fy) + bottom * fy;
            }
        }
    });
    return out;
}

}  // namespace qor::pathtrace
