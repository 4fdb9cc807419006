/*
 * Feeds option sets to the normalizing, opening and sizing functions and compares the results with
 * tables of limits. normalizeOptions clamps the options in place and returns the largest open
 * angle allowed for the opening kind, door type and sashes. That limit also underlies the open
 * fraction, the default angle and the toggle. Angles are degrees for swinging parts but a fraction
 * from 0 to 1 for sliding and folding doors.
 */
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "room/opening_options.h"

using namespace qor::model;

namespace {

// Fills all three slots whatever the count, so a test can put an opening sash in a slot that is
// not in use.
OpeningOptions withSashes(int count, SashKind a, SashKind b, SashKind c)
{
    OpeningOptions o;
    o.sashes = count;
    o.sash = {Sash{a, false}, Sash{b, false}, Sash{c, false}};
    return o;
}

}  // namespace

TEST(OpeningOptionsNormalize, CountsAndSizesAreLimitedToTheirRanges)
{
    // The first row lies below each lower limit, the second above each upper limit, and the third
    // within the ranges and so unchanged.
    const struct {
        int panels, hinges, sashes;
        double casingW, sillOverhang, sillThick;
        int wantPanels, wantHinges, wantSashes;
        double wantCasingW, wantSillOverhang, wantSillThick;
    } cases[] = {
        {0, 1, 0, 10, -5, 5, 1, 2, 1, 20, 0, 10},
        {7, 5, 4, 250, 500, 100, 4, 3, 3, 200, 400, 80},
        {3, 3, 2, 90, 120, 40, 3, 3, 2, 90, 120, 40},
    };
    for (const auto& c : cases) {
        OpeningOptions o;
        o.panels = c.panels;
        o.hinges = c.hinges;
        o.sashes = c.sashes;
        o.casingW = c.casingW;
        o.sillOverhang = c.sillOverhang;
        o.sillThick = c.sillThick;
        normalizeOptions(o, OpeningKind::Door, DoorType::Swing, 900, 2100);
        EXPECT_EQ(o.panels, c.wantPanels);
        EXPECT_EQ(o.hinges, c.wantHinges);
        EXPECT_EQ(o.sashes, c.wantSashes);
        EXPECT_EQ(o.casingW, c.wantCasingW);
        EXPECT_EQ(o.sillOverhang, c.wantSillOverhang);
        EXPECT_EQ(o.sillThick, c.wantSillThick);
    }
}

TEST(OpeningOptionsNormalize, FrameWidthAndDepthKeepZeroAsAutomatic)
{
    // Zero or less means automatic and is stored as 0. Positive widths are raised to at least 15
    // and positive depths are held within 20..600.
    const struct {
        double frameW, frameD, wantW, wantD;
    } cases[] = {
        {10, 5, 15, 20},
        {400, 1000, 225, 600},  // a quarter of min(900, 2100)
        {-5, 0, 0, 0},
        {0, -3, 0, 0},
        {80, 300, 80, 300},
    };
    for (const auto& c : cases) {
        OpeningOptions o;
        o.frameW = c.frameW;
        o.frameD = c.frameD;
        normalizeOptions(o, OpeningKind::Door, DoorType::Swing, 900, 2100);
        EXPECT_EQ(o.frameW, c.wantW) << c.frameW;
        EXPECT_EQ(o.frameD, c.wantD) << c.frameD;
    }
    // A tiny opening still allows the 15 mm minimum.
    OpeningOptions small;
    small.frameW = 40;
    // A quarter of 40 is 10, less than the minimum, so the lower bound has to win when the two
    // limits cross.
    normalizeOptions(small, OpeningKind::Window, DoorType::Swing, 40, 40);
    EXPECT_EQ(small.frameW, 15);
    OpeningOptions automatic;
    automatic.frameW = -5;
    normalizeOptions(automatic, OpeningKind::Door, DoorType::Swing, 900, 2100);
    // The stored 0 is resolved only here, to the default door jamb of 35.
    EXPECT_EQ(frameWidth(OpeningKind::Door, automatic, 900), 35);
}

TEST(OpeningOptionsNormalize, OpenAngleIsLimitedByKindAndDoorType)
{
    // For sliding and folding doors the angle is a fraction, so 45 becomes 1. Vents and hatches
    // stay at 0 whatever door type they carry.
    const struct {
        OpeningKind kind;
        DoorType type;
        double angle, want, max;
    } cases[] = {
        {OpeningKind::Door, DoorType::Swing, 150, 110, 110},
        {OpeningKind::Door, DoorType::Swing, -20, 0, 110},
        {OpeningKind::Door, DoorType::Sliding, 0.5, 0.5, 1},
        {OpeningKind::Door, DoorType::Sliding, 3, 1, 1},
        {OpeningKind::Door, DoorType::Folding, 45, 1, 1},
        {OpeningKind::Door, DoorType::Arch, 30, 0, 0},
        {OpeningKind::Window, DoorType::Swing, 120, 90, 90},
        {OpeningKind::Vent, DoorType::Swing, 30, 0, 0},
        {OpeningKind::Hatch, DoorType::Sliding, 0.5, 0, 0},
    };
    for (const auto& c : cases) {
        OpeningOptions o;
        o.openAngle = c.angle;
        // The return value is the limit, not the clamped angle: an input of -20 still returns 110.
        EXPECT_EQ(normalizeOptions(o, c.kind, c.type, 900, 2100), c.max);
        EXPECT_EQ(o.openAngle, c.want) << static_cast<int>(c.kind) << " " << static_cast<int>(c.type);
    }
}

TEST(OpeningOptionsNormalize, WindowTiltNeedsAnOpeningSash)
{
    OpeningOptions fixed = withSashes(3, SashKind::Fixed, SashKind::Fixed, SashKind::Fixed);
    fixed.tilt = true;
    fixed.openAngle = 40;
    // With no sash that can open, the limit drops to 0 and the tilt flag is cleared as well.
    EXPECT_EQ(normalizeOptions(fixed, OpeningKind::Window, DoorType::Swing, 1200, 1400), 0);
    EXPECT_FALSE(fixed.tilt);
    EXPECT_EQ(fixed.openAngle, 0);

    OpeningOptions tilting = withSashes(1, SashKind::TiltTurn, SashKind::Turn, SashKind::Turn);
    tilting.tilt = true;
    tilting.openAngle = 40;
    // Tilting replaces the 90° turning limit with 15°, so 40 is cut to 15.
    EXPECT_EQ(normalizeOptions(tilting, OpeningKind::Window, DoorType::Swing, 1200, 1400), 15);
    EXPECT_TRUE(tilting.tilt);
    EXPECT_EQ(tilting.openAngle, 15);
}

TEST(OpeningOptionsNormalize, ValuesThatAreNotNumbersTakeTheLowerBound)
{
    // Comparisons with NaN are false, so a clamp made of plain comparisons can let it through.
    // Here it has to end at the lower bound, which for the frame width is 0, automatic.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    OpeningOptions o;
    o.openAngle = nan;
    o.casingW = nan;
    o.frameW = nan;
    normalizeOptions(o, OpeningKind::Door, DoorType::Swing, 900, 2100);
    EXPECT_EQ(o.openAngle, 0);
    EXPECT_EQ(o.casingW, 20);
    EXPECT_EQ(o.frameW, 0);
}

TEST(OpeningOptionsOpen, OpeningSashCountsOnlySashesInUse)
{
    // The turning sash sits in the third slot while two are in use, so it does not count.
    EXPECT_FALSE(hasOpeningSash(withSashes(2, SashKind::Fixed, SashKind::Fixed, SashKind::Turn)));
    EXPECT_TRUE(hasOpeningSash(withSashes(3, SashKind::Fixed, SashKind::Fixed, SashKind::Turn)));
    // A count of 0 is read as 1: the first slot decides, and the turning sashes behind a fixed
    // first one are ignored.
    EXPECT_TRUE(hasOpeningSash(withSashes(0, SashKind::TiltTurn, SashKind::Fixed, SashKind::Fixed)));
    EXPECT_FALSE(hasOpeningSash(withSashes(0, SashKind::Fixed, SashKind::Turn, SashKind::Turn)));
}

TEST(OpeningOptionsOpen, FractionDefaultAndToggle)
{
    OpeningOptions tilt = withSashes(1, SashKind::TiltTurn, SashKind::Turn, SashKind::Turn);
    tilt.tilt = true;
    const OpeningOptions fixed = withSashes(1, SashKind::Fixed, SashKind::Fixed, SashKind::Fixed);
    // The fraction is the clamped angle over its limit: 55 / 110 = 0.5, and 300 gives 1. Toggling
    // closes an open part and sends a closed one to its default angle. An angle of 1e-6 still
    // counts as closed, 2e-6 as open.
    const struct {
        OpeningKind kind;
        DoorType type;
        OpeningOptions options;
        double angle, fraction, defaultAngle, toggled;
    } cases[] = {
        {OpeningKind::Door, DoorType::Swing, {}, 55, 0.5, 90, 0},
        {OpeningKind::Door, DoorType::Swing, {}, 0, 0, 90, 90},
        {OpeningKind::Door, DoorType::Swing, {}, 1e-6, 1e-6 / 110, 90, 90},
        {OpeningKind::Door, DoorType::Swing, {}, 2e-6, 2e-6 / 110, 90, 0},
        {OpeningKind::Door, DoorType::Swing, {}, 300, 1, 90, 0},
        {OpeningKind::Door, DoorType::Sliding, {}, 0.25, 0.25, 1, 0},
        {OpeningKind::Door, DoorType::Folding, {}, 0, 0, 1, 1},
        {OpeningKind::Door, DoorType::Arch, {}, 0, 0, 0, 0},
        {OpeningKind::Window, DoorType::Swing, {}, 45, 0.5, 90, 0},
        {OpeningKind::Window, DoorType::Swing, tilt, 0, 0, 15, 15},
        {OpeningKind::Window, DoorType::Swing, fixed, 30, 0, 0, 0},
        {OpeningKind::Vent, DoorType::Swing, {}, 0, 0, 0, 0},
    };
    // Each row is copied because the angle is written into its options.
    for (auto c : cases) {
        c.options.openAngle = c.angle;
        EXPECT_DOUBLE_EQ(openFraction(c.kind, c.type, c.options), c.fraction) << c.angle;
        EXPECT_EQ(defaultOpenAngle(c.kind, c.type, c.options), c.defaultAngle) << c.angle;
        EXPECT_EQ(toggledOpenAngle(c.kind, c.type, c.options), c.toggled) << c.angle;
    }
}

TEST(OpeningOptionsSizes, JambWidthIsAtMostAQuarterOfTheWidth)
{
    OpeningOptions explicitWidth;
    explicitWidth.frameW = 80;
    // Automatic jambs are 60 for windows and 35 for the doors and vents here, cut to a quarter of
    // the width: 200 gives 50. The result does not fall below 1, so width 2 gives 1 rather than
    // 0.5. An explicit 80 is cut the same way, to 75 at width 300.
    const struct {
        OpeningKind kind;
        OpeningOptions options;
        double width, want;
    } cases[] = {
        {OpeningKind::Door, {}, 900, 35},
        {OpeningKind::Window, {}, 1200, 60},
        {OpeningKind::Window, {}, 200, 50},
        {OpeningKind::Window, {}, 2, 1},
        {OpeningKind::Vent, {}, 600, 35},
        {OpeningKind::Door, explicitWidth, 900, 80},
        {OpeningKind::Door, explicitWidth, 300, 75},
    };
    for (const auto& c : cases) EXPECT_EQ(frameWidth(c.kind, c.options, c.width), c.want) << c.width;
}

TEST(OpeningOptionsSizes, DoorLeafLeavesGapsAtJambsHeadAndFloor)
{
    // The width loses two jambs and two gaps of 3: 900 - 70 - 6 = 824. The height loses the head,
    // 3 above and 8 below: 2100 - 35 - 3 - 8 = 2054. At 10 × 10 both would be negative and are
    // held at 0.
    const struct {
        double width, height, wantWidth, wantHeight;
    } cases[] = {
        {900, 2100, 824, 2054},
        {60, 60, 24, 34},  // jambs of 15, a quarter of the width
        {10, 10, 0, 0},
    };
    for (const auto& c : cases) {
        const LeafSize leaf = doorLeafSize(c.width, c.height, OpeningOptions{});
        EXPECT_EQ(leaf.width, c.wantWidth) << c.width;
        EXPECT_EQ(leaf.height, c.wantHeight) << c.width;
    }
}

TEST(OpeningOptionsFinishLook, ShadingPerKindAndFallback)
{
    // Kind -1 shows the fallback: roughness 0.5, opaque and not metallic.
    const struct {
        int kind;
        float roughness, metallic, opacity, transmission;
    } cases[] = {
        {0, 0.32f, 0, 1, 0},   {1, 0.55f, 0, 1, 0}, {2, 0.5f, 0, 1, 0},    {3, 0.05f, 0, 0.22f, 1},
        {4, 0.38f, 0, 1, 0},   {5, 0.35f, 0.85f, 1, 0}, {6, 0.35f, 0, 1, 0}, {7, 0.5f, 0, 1, 0},
        {-1, 0.5f, 0, 1, 0},
    };
    for (const auto& c : cases) {
        // The colour is the same in each row, so the channels are seen not to depend on the kind.
        const FinishLook look = finishLook(Finish{static_cast<FinishKind>(c.kind), 0x336699});
        EXPECT_FLOAT_EQ(look.roughness, c.roughness) << c.kind;
        EXPECT_FLOAT_EQ(look.metallic, c.metallic) << c.kind;
        EXPECT_FLOAT_EQ(look.opacity, c.opacity) << c.kind;
        EXPECT_FLOAT_EQ(look.transmission, c.transmission) << c.kind;
        EXPECT_FLOAT_EQ(look.r, 0x33 / 255.0f);
        EXPECT_FLOAT_EQ(look.g, 0x66 / 255.0f);
        EXPECT_FLOAT_EQ(look.b, 0x99 / 255.0f);
    }
}

TEST(OpeningOptionsFinishLook, ColourBytesToChannels)
{
    EXPECT_EQ(colorToRgb(0xFF8000), (std::array<float, 3>{1.0f, 128 / 255.0f, 0.0f}));
    // Bits above the 24 colour bits are ignored.
    EXPECT_EQ(colorToRgb(0xAB000000u), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
}
