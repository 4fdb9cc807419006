#pragma once
// Comparing 3D points in tests, coordinate by coordinate, within a tolerance.

#include <gtest/gtest.h>

#include "geom/vec3.h"

namespace qor::testing {

inline void expectNear(geom::Vec3 a, geom::Vec3 b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace qor::testing
