// Shared areas answered from memory equal a fresh intersection, also once the pairs met outnumber
// what one generation of the memory holds, and points that differ only in their bits are told apart.
#include <random>

#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/outline_overlap.h"

using namespace qor;

namespace {

double freshOverlap(const geom::Polygon& a, const geom::Polygon& b)
{
    return geom::area(geom::intersect({geom::Shape{a, {}}}, {geom::Shape{b, {}}}));
}

}  // namespace

TEST(OutlineOverlap, RememberedPairsGiveAFreshIntersection)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> at(0, 40);
    std::vector<geom::Polygon> outlines;
    for (int i = 0; i < 150; ++i)
        outlines.push_back(geom::rect(100.0 * at(random), 100.0 * at(random), 100.0 + 50.0 * at(random), 700.0));
    // Three rounds over 150 × 40 pairs: more than one generation, each pair met again in later rounds.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < outlines.size(); ++i)
            for (std::size_t j = 0; j < 40; ++j) {
                const geom::Polygon& b = outlines[(i + j) % outlines.size()];
                ASSERT_EQ(model::outlineOverlap(outlines[i], b), freshOverlap(outlines[i], b)) << i << " " << j;
            }
}

TEST(OutlineOverlap, PairsDifferingInOrderOrBitsAreMeasuredApart)
{
    const geom::Polygon a = geom::rect(0, 0, 1000, 1000);
    const geom::Polygon b = geom::rect(500, 500, 1000, 1000);
    const geom::Polygon far = geom::rect(5000, 0, 10, 10);
    EXPECT_DOUBLE_EQ(model::outlineOverlap(a, b), 250000.0);
    EXPECT_DOUBLE_EQ(model::outlineOverlap(b, a), 250000.0);
    EXPECT_EQ(model::outlineOverlap(a, far), 0.0);
    geom::Polygon negativeZero = a;
    negativeZero[0].x = -0.0;
    EXPECT_EQ(model::outlineOverlap(negativeZero, b), freshOverlap(negativeZero, b));
    EXPECT_EQ(model::outlineOverlap({}, b), 0.0);
}
