/*
 * Runs roundToStep over a table of values and steps, negative ones included.
 */
#include <gtest/gtest.h>

#include "model/rounding.h"

namespace qor::model {
namespace {

TEST(Rounding, ToStepHalvesAwayFromZero)
{
    struct Case {
        double value;
        double step;
        double rounded;
    };
    // 1235 / 10 is 123.5, a tie, so it goes up to 1240; a zero or negative step returns the value
    // unrounded.
    const Case cases[] = {
        {1234, 10, 1230}, {1235, 10, 1240}, {-1235, 10, -1240}, {-1234.9, 10, -1230},
        {137, 10, 140},   {0.25, 0.5, 0.5}, {7.3, 0, 7.3},      {7.3, -10, 7.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " / " << c.step);
        EXPECT_DOUBLE_EQ(roundToStep(c.value, c.step), c.rounded);
    }
}

}  // namespace
}  // namespace qor::model
