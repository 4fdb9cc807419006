// Square roots and three-way hypotenuses of pairs: each lane to the bit what std::sqrt and
// std::hypot give for it, for ordinary, tiny, huge, signed and infinite values; a NaN gives a NaN
// (its sign bit, like the scalar function's, is the compiler's choice of operand order).
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "geom/double_pair.h"

namespace qor::geom {
namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(DoublePair, LanesEqualTheScalarFunctionsToTheBit)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double tiny = std::numeric_limits<double>::denorm_min(), huge = std::numeric_limits<double>::max();
    std::vector<double> values{0.0, -0.0, 1.0, -1.0, 0.5, 3.0, -4.0, 1e-300, -1e-300, tiny, huge, -huge, 1e154, inf, -inf, nan, -nan};
    std::mt19937 random(9);
    std::uniform_real_distribution<double> any(-1000, 1000);
    for (int i = 0; i < 200; ++i) values.push_back(any(random));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double a = values[i], b = values[(i * 7 + 3) % values.size()], c = values[(i * 13 + 5) % values.size()];
        const DoublePair root = sqrtPair(DoublePair{a, b});
        EXPECT_EQ(bits(root[0]), bits(std::sqrt(a))) << a;
        EXPECT_EQ(bits(root[1]), bits(std::sqrt(b))) << b;
        // Both lanes, with the arguments turned round in the second.
        const DoublePair h = hypotPair(DoublePair{a, c}, DoublePair{b, a}, DoublePair{c, b});
        if (std::isnan(a) || std::isnan(b) || std::isnan(c)) {
            EXPECT_TRUE(std::isnan(h[0]) && std::isnan(h[1])) << a << " " << b << " " << c;
            continue;
        }
        EXPECT_EQ(bits(h[0]), bits(std::hypot(a, b, c))) << a << " " << b << " " << c;
        EXPECT_EQ(bits(h[1]), bits(std::hypot(c, a, b))) << c << " " << a << " " << b;
    }
}

}  // namespace
}  // namespace qor::geom
