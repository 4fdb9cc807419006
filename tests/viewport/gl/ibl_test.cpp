// The image-based light textures: sizes and levels, the BRDF table against a processor reference,
// the sharp prefilter level, and identical textures after a release and a new start-up.
#include <cmath>

#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace qor::viewport {
namespace {

// Reads the light textures back from the driver and compares them with known sizes, a reference
// sum, each other, or a second start-up. For a cube map, target is what gets bound and face is the
// side that is queried; for a 2D texture both are the same. The texture stays bound afterwards,
// and readTexture and the later direct queries in the size test rely on that.
int levelWidth(GlBackend& b, GLenum target, GLenum face, GLuint texture, int level)
{
    b.gl->glBindTexture(target, texture);
    GLint width = 0;
    b.gl->glGetTexLevelParameteriv(face, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

// Square levels are assumed, so the width alone sizes the buffer; format and channels must agree,
// or the driver would write a different amount than was allocated.
std::vector<float> readTexture(GlBackend& b, GLenum target, GLenum face, GLuint texture, int level, GLenum format,
                               int channels)
{
    const int w = levelWidth(b, target, face, texture, level);
    std::vector<float> texels(static_cast<std::size_t>(w * w * channels));
    b.gl->glGetTexImage(face, level, format, GL_FLOAT, texels.data());
    return texels;
}

// The split-sum terms of one texel, computed on the processor as the table's program does.
std::array<double, 2> brdfReference(double NoV, double rough)
{
    const double a = rough * rough, a2 = a * a;
    double A = 0, B = 0;
    for (std::uint32_t i = 0; i < 256; ++i) {
        // Mirrors the 32 bits of i and scales by 2 to the power -32, which spreads the samples
        // evenly over 0 to 1: i = 1 gives y = 0.5, 2 gives 0.25 and 3 gives 0.75.
        std::uint32_t bits = i;
        bits = (bits << 16) | (bits >> 16);
        bits = ((bits & 0x55555555U) << 1) | ((bits & 0xAAAAAAAAU) >> 1);
        bits = ((bits & 0x33333333U) << 2) | ((bits & 0xCCCCCCCCU) >> 2);
        bits = ((bits & 0x0F0F0F0FU) << 4) | ((bits & 0xF0F0F0F0U) >> 4);
        bits = ((bits & 0x00FF00FFU) << 8) | ((bits & 0xFF00FF00U) >> 8);
        const double x = i / 256.0, y = bits * 2.3283064365386963e-10;
        const double phi = 2 * kPi * x, cosT = std::sqrt((1 - y) / (1 + (a2 - 1) * y)), sinT = std::sqrt(1 - cosT * cosT);
        // The shader's frame around (0, 0, 1) turns the sample a quarter turn.
        const Vec3 h{std::sin(phi) * sinT, -std::cos(phi) * sinT, cosT};
        const Vec3 v{std::sqrt(1 - NoV * NoV), 0, NoV};
        // The light direction is the view mirrored about the half vector. Samples below the
        // surface add nothing but still count in the division by 256.
        const Vec3 l = h * (2 * dot(v, h)) - v;
        if (l.z <= 0) continue;
        const double VoH = std::max(dot(v, h), 0.0);
        const double g = 0.5 / std::max(l.z * std::sqrt(NoV * NoV * (1 - a2) + a2) + NoV * std::sqrt(l.z * l.z * (1 - a2) + a2), 1e-5);
        // The Fresnel weight fc splits each sample into a scale (A) and an offset (B) for the
        // reflectance at normal incidence; with VoH = 1, fc is 0 and all goes to A.
        const double vis = g * 4 * l.z * VoH / std::max(h.z, 1e-4), fc = std::pow(1 - VoH, 5);
        A += (1 - fc) * vis;
        B += fc * vis;
    }
    return {A / 256, B / 256};
}

TEST(ImageBasedLight, SizesAndLevels)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X;
    EXPECT_EQ(levelWidth(*b, GL_TEXTURE_CUBE_MAP, face, b->envCube, 0), 256);
    // 256 halved eight times is 1; likewise 128 halved five times is 4 for the prefilter.
    EXPECT_EQ(levelWidth(*b, GL_TEXTURE_CUBE_MAP, face, b->envCube, 8), 1);
    EXPECT_EQ(levelWidth(*b, GL_TEXTURE_CUBE_MAP, face, b->prefilterCube, 0), 128);
    EXPECT_EQ(levelWidth(*b, GL_TEXTURE_CUBE_MAP, face, b->prefilterCube, 5), 4);
    GLint maxLevel = 0;
    // Asks the prefilter cube, still bound by the levelWidth call just before, so no other cube
    // may be bound in between.
    b->gl->glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 5);
    EXPECT_EQ(levelWidth(*b, GL_TEXTURE_CUBE_MAP, face, b->irradianceCube, 0), 32);
    EXPECT_EQ(levelWidth(*b, GL_TEXTURE_2D, GL_TEXTURE_2D, b->brdfLut, 0), 128);
    GLint format = 0;
    b->gl->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_RG16F);
}

TEST(ImageBasedLight, BrdfTableMatchesTheReferenceDownToTheFirstColumn)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const std::vector<float> lut = readTexture(*b, GL_TEXTURE_2D, GL_TEXTURE_2D, b->brdfLut, 0, GL_RG, 2);
    for (const int row : {8, 40, 64, 127})
        for (const int column : {0, 1, 64, 127}) {
            // Two floats per texel, row by row: row 8, column 1 starts at 2 * (8 * 128 + 1) =
            // 2050.
            const std::size_t at = static_cast<std::size_t>(2 * (row * 128 + column));
            // Columns run over NoV and rows over roughness, both taken at texel centres: column 0
            // is 0.5 / 128, about 0.0039.
            const auto ref = brdfReference(std::max((column + 0.5) / 128.0, 0.001), (row + 0.5) / 128.0);
            EXPECT_NEAR(lut[at], ref[0], 3e-3 + 3e-3 * ref[0]) << row << "," << column;
            EXPECT_NEAR(lut[at + 1], ref[1], 3e-3 + 3e-3 * ref[1]) << row << "," << column;
        }
}

TEST(ImageBasedLight, SharpestPrefilterLevelIsTheEnvironment)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    const GLenum top = GL_TEXTURE_CUBE_MAP_POSITIVE_Y;
    // Level 0 of the prefilter samples the environment once per texel: level 1 of the environment
    // averages the same 2 x 2 texels.
    const std::vector<float> pre = readTexture(*b, GL_TEXTURE_CUBE_MAP, top, b->prefilterCube, 0, GL_RGBA, 4);
    const std::vector<float> env = readTexture(*b, GL_TEXTURE_CUBE_MAP, top, b->envCube, 1, GL_RGBA, 4);
    ASSERT_EQ(pre.size(), env.size());
    double worst = 0;
    // A relative error; the added 0.05 keeps nearly black texels from turning tiny differences
    // into large ratios.
    for (std::size_t i = 0; i < pre.size(); ++i) worst = std::max(worst, std::abs(pre[i] - env[i]) / (env[i] + 0.05));
    EXPECT_LT(worst, 0.02);
}

TEST(ImageBasedLight, ReleaseAndNewStartMakeIdenticalTextures)
{
    ASSERT_TRUE(test::glContext().current());
    GlBackend b;
    std::string error;
    ASSERT_TRUE(b.initialize(error)) << error;
    // Captures the backend by reference, so the second call reads the textures made by the new
    // start-up.
    const auto snapshot = [&b] {
        std::vector<float> all = readTexture(b, GL_TEXTURE_2D, GL_TEXTURE_2D, b.brdfLut, 0, GL_RG, 2);
        for (const auto& [cube, level] : {std::pair{b.prefilterCube, 3}, {b.irradianceCube, 0}, {b.envCube, 2}}) {
            const std::vector<float> t =
                readTexture(b, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, cube, level, GL_RGBA, 4);
            all.insert(all.end(), t.begin(), t.end());
        }
        return all;
    };
    const std::vector<float> first = snapshot();
    b.release();
    ASSERT_TRUE(b.initialize(error)) << error;
    // Exact equality of floats, with no tolerance: both start-ups must give the same values.
    EXPECT_EQ(snapshot(), first);
    b.release();
}

}  // namespace
}  // namespace qor::viewport
