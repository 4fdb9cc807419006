/*
 * Checks the colour that kelvinToRgb gives for a temperature in kelvin: reference colours with a
 * tolerance for each, a luminance of 1, and equal results past either end of the range.
 */
#include "scene/light/color_temperature.h"

#include <gtest/gtest.h>

namespace qor::scene {
namespace {

double luminance(const std::array<float, 3>& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

TEST(KelvinToRgb, KnownTemperaturesAtLuminanceOne)
{
    const struct {
        double kelvin;
        std::array<double, 3> rgb;
        double tolerance;
    } cases[] = {
        {6500, {1.042, 0.984, 1.034}, 0.002},
        {3000, {1.755, 0.849, 0.271}, 0.002},
        {1000, {4.29, 0.123, 0.0}, 0.01},
    };
    for (const auto& c : cases) {
        const auto rgb = kelvinToRgb(c.kelvin);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(rgb[i], c.rgb[i], c.tolerance) << c.kelvin << " channel " << i;
        EXPECT_NEAR(luminance(rgb), 1.0, 1e-6);
    }
    EXPECT_EQ(kelvinToRgb(1000)[2], 0.0F);  // blue clipped, not negative
}

TEST(KelvinToRgb, TemperaturesOutsideTheRangeAreClamped)
{
    EXPECT_EQ(kelvinToRgb(500), kelvinToRgb(1000));
    EXPECT_EQ(kelvinToRgb(100000), kelvinToRgb(40000));
    EXPECT_NEAR(luminance(kelvinToRgb(40000)), 1.0, 1e-6);
}

}  // namespace
}  // namespace qor::scene
