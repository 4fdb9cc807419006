/*
 * Answers the backend's driver-independent questions from plain numbers and strings, without
 * touching GL. The functions share no state; the kernel is built on first use and kept.
 */
#include "viewport/gl_rules.h"

#include <cmath>
#include <cstdint>

#include "base/translation.h"

namespace qor::viewport {

std::string glVersionError(int major, int minor, bool es)
{
    // Version 4.1 passes by its major number, though its minor is below 3.
    if (!es && (major > 3 || (major == 3 && minor >= 3))) return {};
    return trArgs("Для 3D нужен OpenGL 3.3 (драйвер даёт %1.%2). Обновите драйвер видеокарты.", major, minor);
}

bool anisotropicFilterBounded(const std::string& renderer) { return renderer.find("llvmpipe") == std::string::npos; }

std::string programHeader(int textureUnits)
{
    return textureUnits > 16 ? "#version 330 core\n#define QOR_VOL 1\n" : "#version 330 core\n";
}

const std::array<std::array<float, 3>, 12>& ssaoKernel()
{
    static const std::array<std::array<float, 3>, 12> kernel = [] {
        std::array<std::array<float, 3>, 12> k{};
        std::uint32_t s = 12345U;
        const auto draw = [&s] {
            s = s * 1664525U + 1013904223U;
            // The top 24 bits fit a float exactly, so the result lies in [0, 1).
            return static_cast<float>(s >> 8) * 0x1p-24F;
        };
        for (int i = 0; i < 12; ++i) {
            const float x = 2.0F * draw() - 1.0F;
            const float y = 2.0F * draw() - 1.0F;
            // At least 0.15, which keeps len above zero.
            const float z = 0.85F * draw() + 0.15F;
            const float len = std::sqrt(x * x + y * y + z * z);
            const float t = static_cast<float>(i) / 12.0F;
            // Crowds samples towards the centre: the bracket is 0.15 for i = 0 and 0.3625 for i =
            // 6.
            const float scale = (0.15F + 0.85F * t * t) * (0.5F * draw() + 0.5F) / len;
            k[static_cast<std::size_t>(i)] = {x * scale, y * scale, z * scale};
        }
        return k;
    }();
    return kernel;
}

}  // namespace qor::viewport
