#include <gtest/gtest.h>

#include "geom/vec3.h"

using qor::geom::Vec3;

TEST(Vec3, ArithmeticAndProducts)
{
    const Vec3 a{1, 2, 3};
    const Vec3 b{4, -5, 6};
    EXPECT_EQ(a + b, (Vec3{5, -3, 9}));
    EXPECT_EQ(a - b, (Vec3{-3, 7, -3}));
    EXPECT_EQ(a * 2.0, (Vec3{2, 4, 6}));
    EXPECT_EQ(2.0 * a, a * 2.0);
    EXPECT_DOUBLE_EQ(dot(a, b), 12);
    // Right-handed: x × y = z, and the product is perpendicular to both factors.
    EXPECT_EQ(cross(Vec3{1, 0, 0}, Vec3{0, 1, 0}), (Vec3{0, 0, 1}));
    EXPECT_EQ(cross(a, b), (Vec3{27, 6, -13}));
    EXPECT_DOUBLE_EQ(dot(cross(a, b), a), 0);
    EXPECT_DOUBLE_EQ(length(Vec3{2, 3, 6}), 7);
}
