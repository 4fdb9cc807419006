#pragma once
// The sheen lobe's directional albedo as a fitted polynomial: e(x, r) = Σ xⁱ (c0 + c1 r + c2 r² + c3 r³)
// with x = 1 − √μ. One table for the processor kernel and the shader text made from it.

namespace qor::pathtrace {

/// Coefficients c0..c3 of the six powers of x, lowest power first.
inline constexpr float kSheenCoefficients[6][4] = {
    {0.0629077F, -0.470063F, 1.08284F, -0.536045F},
    {-3.23042F, 15.1932F, -19.6853F, 8.25567F},
    {20.5662F, -83.9843F, 113.615F, -50.5084F},
    {-73.3384F, 327.689F, -469.619F, 216.523F},
    {134.435F, -602.791F, 865.425F, -399.035F},
    {-81.0304F, 361.913F, -518.356F, 238.557F},
};

}  // namespace qor::pathtrace
