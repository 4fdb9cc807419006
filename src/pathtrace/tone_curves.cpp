// The two tone curves of the display picture (a neutral highlight roll-off and AgX) and the sRGB
// encoding, all in single precision.

#include <algorithm>
#include <cmath>

#include "pathtrace/display_picture.h"

namespace qor::pathtrace {

// Brings linear colours of any brightness into display range. toneNeutral and toneAgx are
// alternatives that overwrite the three channels in place and leave them linear, while srgbEncode
// works on one channel at a time.
void toneNeutral(float c[3])
{
    const float x = std::min(c[0], std::min(c[1], c[2]));
    // Both branches meet at 0.04 when x = 0.08.
    const float offset = x < 0.08F ? x - 6.25F * x * x : 0.04F;
    for (int k = 0; k < 3; ++k) c[k] -= offset;
    const float p = std::max(c[0], std::max(c[1], c[2]));
    if (p < 0.76F) return;
    // Starts without a step, as p = 0.76 gives q = 0.76, and stays below 1 for any larger p.
    const float q = 1.0F - 0.0576F / (p + 0.24F - 0.76F);
    const float g = 1.0F - 1.0F / (0.15F * (p - q) + 1.0F);
    for (int k = 0; k < 3; ++k) c[k] = c[k] * (q / p) * (1.0F - g) + q * g;
}

void toneAgx(float c[3])
{
    for (int k = 0; k < 3; ++k) c[k] = std::max(c[k], 1e-10F);
    float v[3] = {0.84247905F * c[0] + 0.0784336F * c[1] + 0.079223745F * c[2],
                  0.042328242F * c[0] + 0.87846863F * c[1] + 0.07916613F * c[2],
                  0.042375654F * c[0] + 0.0784336F * c[1] + 0.879143F * c[2]};
    for (float& e : v) {
        const float z = std::clamp(std::log2(std::max(e, 1e-10F)), -12.47393F, 4.026069F);
        // Maps the clamped log range to 0..1: an input of 0.18 lands at 10 / 16.5 ≈ 0.606.
        const float x = (z + 12.47393F) / 16.5F;
        const float x2 = x * x, x3 = x2 * x, x4 = x2 * x2, x5 = x4 * x, x6 = x3 * x3;
        e = 15.5F * x6 - 40.14F * x5 + 31.96F * x4 - 6.868F * x3 + 0.4298F * x2 + 0.1191F * x - 0.00232F;
    }
    c[0] = 1.196879F * v[0] - 0.09802088F * v[1] - 0.09902974F * v[2];
    c[1] = -0.052896854F * v[0] + 1.1519032F * v[1] - 0.098961174F * v[2];
    c[2] = -0.052971635F * v[0] - 0.09804345F * v[1] + 1.1510737F * v[2];
    // The clamp must come first: the fit dips to −0.00232 at x = 0, and a negative base would give
    // NaN.
    for (int k = 0; k < 3; ++k) c[k] = std::pow(std::clamp(c[k], 0.0F, 1.0F), 2.2F);
}

float srgbEncode(float v)
{
    v = std::clamp(v, 0.0F, 1.0F);
    if (v >= 1.0F) return 1.0F;  // the curve's own 1.055 − 0.055 falls a float step short in single precision
    return v <= 0.0031308F ? 12.92F * v : 1.055F * std::pow(v, 1.0F / 2.4F) - 0.055F;
}

}  // namespace qor::pathtrace
