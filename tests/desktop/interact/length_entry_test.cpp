/*
 * Checks the parsing of typed drawing input and the points computed from it. One path splits text
 * into a length and an optional direction, which entryTarget then turns into an end point, using
 * the cursor where no angle was typed. The other path reads a width and an optional height for a
 * rectangle, with the cursor choosing the quadrant. Refusals are checked through the message left
 * in `error`.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/interact/length_entry.h"

namespace qor::desktop {
namespace {

TEST(LengthEntry, SplitsLengthAndDirection)
{
    struct Case {
        const char* text;
        double length;
        std::optional<double> angle;
    };
    // Both parts may be expressions: "1000+500<10+20" gives 1500 at 30°. A separator followed only
    // by blanks counts as no direction. Angles are kept as typed, so -45 and 405 are not wrapped
    // here.
    const Case cases[] = {
        {"1500", 1500, std::nullopt},
        {"1500;90", 1500, 90},
        {"1500<90", 1500, 90},
        {"1500 90\xC2\xB0", 1500, 90},
        {"1500;", 1500, std::nullopt},
        {"1500; \t", 1500, std::nullopt},
        {"1500;-45", 1500, -45},
        {"1500;405", 1500, 405},
        {"2,4 \xD0\xBC", 2400, std::nullopt},
        {"2 \xD0\xBC 40 \xD1\x81\xD0\xBC", 2400, std::nullopt},
        {"2 \xD0\xBC 40 \xD1\x81\xD0\xBC 30\xC2\xB0", 2400, 30},
        {"1000+500<10+20", 1500, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LengthEntry entry;
        // A stale angle is planted so that the cases without a direction prove that parsing clears
        // it.
        entry.angle = 7.0;
        std::string error;
        ASSERT_TRUE(parseLengthEntry(c.text, entry, error)) << error;
        EXPECT_DOUBLE_EQ(entry.length, c.length);
        EXPECT_EQ(entry.angle, c.angle);
    }
}

TEST(LengthEntry, RefusesWhatIsNoPositiveLength)
{
    struct Case {
        const char* text;
        const char* error;  ///< exact message, or empty for any message of the evaluator
    };
    const Case cases[] = {
        {"-1500", "длина должна быть больше нуля"},
        {"0", "длина должна быть больше нуля"},
        {"", ""},
        {"30\xC2\xB0", ""},  // no blank before the degree sign: all of it is a length
        {"1500;abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LengthEntry entry;
        std::string error;
        EXPECT_FALSE(parseLengthEntry(c.text, entry, error));
        // An empty expected text means the wording is not fixed, and only the presence of a
        // message is checked.
        if (*c.error)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_FALSE(error.empty());
    }
}

// The length is stored before the direction is evaluated, so a failed parse can still leave a
// usable length in `entry`. Callers have to go by the return value, not by the fields.
TEST(LengthEntry, KeepsTheLengthWhenTheDirectionFails)
{
    LengthEntry entry;
    std::string error;
    EXPECT_FALSE(parseLengthEntry("1500;(", entry, error));
    EXPECT_DOUBLE_EQ(entry.length, 1500);
    EXPECT_FALSE(entry.angle);
}

TEST(LengthEntry, TargetFollowsTheTypedAngleOrTheCursor)
{
    // The typed angle wins over the cursor, which points the opposite way.
    const geom::Vec2 typed = entryTarget({0, 0}, {-500, -500}, LengthEntry{1500, 30.0});
    // The target is rounded to six decimals, which is what lets y compare equal to 750 despite the
    // inexact sine of 30°.
    EXPECT_EQ(typed.x, std::round(1500 * std::cos(30 * geom::kDegree) * 1e6) / 1e6);
    EXPECT_EQ(typed.y, 750);

    // Without an angle the cursor gives only the direction: it is 50 mm below the start, yet the
    // target is 1000 mm below, at y 100 - 1000 = -900.
    const geom::Vec2 towards = entryTarget({100, 100}, {100, 50}, LengthEntry{1000, std::nullopt});
    EXPECT_EQ(towards, (geom::Vec2{100, -900}));

    // With the cursor on the start there is no direction to follow, so the line goes along
    // positive x.
    const geom::Vec2 onStart = entryTarget({100, 100}, {100, 100}, LengthEntry{1000, std::nullopt});
    EXPECT_EQ(onStart, (geom::Vec2{1100, 100}));

    // 405° points as 45° does.
    const geom::Vec2 wrapped = entryTarget({0, 0}, {}, LengthEntry{1000, 405.0});
    const geom::Vec2 plain = entryTarget({0, 0}, {}, LengthEntry{1000, 45.0});
    EXPECT_NEAR(wrapped.x, plain.x, 1e-6);
    EXPECT_NEAR(wrapped.y, plain.y, 1e-6);
}

TEST(LengthEntry, RectangleGrowsTowardsTheCursor)
{
    struct Case {
        const char* text;
        geom::Vec2 cursor;
        geom::Vec2 corner;
    };
    // The sign of each axis comes from the cursor, so (-10, -10) turns 600 by 400 into (-600,
    // -400). A missing or blank height is taken from the cursor. The first literal is split
    // because a hex escape would otherwise swallow the digits after it.
    const Case cases[] = {
        {"600\xC3\x97" "400", {-10, -10}, {-600, -400}},
        {"600;400", {10, 10}, {600, 400}},
        {"600", {10, 5}, {600, 20}},       // the cursor's height, at least 20 mm
        {"600", {-10, -300}, {-600, -300}},
        {"600; ", {10, 50}, {600, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<geom::Vec2> corner = rectangleSizeEntry({0, 0}, c.cursor, c.text, error);
        ASSERT_TRUE(corner) << error;
        EXPECT_EQ(*corner, c.corner);
    }
}

TEST(LengthEntry, RectangleRefusals)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // The message names the side that failed. A negative width is refused rather than read as
    // growth to the left, since direction is the cursor's job.
    const Case cases[] = {
        {"600;0", "высота должна быть больше нуля"},
        {"0\xC3\x97" "400", "ширина должна быть больше нуля"},
        {"-600", "ширина должна быть больше нуля"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(rectangleSizeEntry({0, 0}, {10, 10}, c.text, error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_FALSE(rectangleSizeEntry({0, 0}, {10, 10}, "", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qor::desktop
