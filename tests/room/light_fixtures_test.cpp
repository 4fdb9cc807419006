/*
 * Exercises the light fixture helpers: kind labels, the preset list, moving, strip length, flux,
 * validation and strip extension. Two local builders make the two shapes of strip that the length,
 * check and extend tests feed in: one measured along a path, the other vertical with a stored
 * length. Most tests run a table of inputs against exact results, with values placed on both sides
 * of a limit. The moving and extending tests change a light in place, so they build a fresh one
 * per case or compare it with a copy taken before the call.
 */
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "room/light_fixtures.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

const double kInf = std::numeric_limits<double>::infinity();

// The other fields keep their defaults, so vertical stays off and the strip's length comes from
// its path.
Light strip(std::vector<Vec2> path, bool closed = false)
{
    Light l;
    l.kind = LightKind::Strip;
    l.path = std::move(path);
    l.closed = closed;
    return l;
}

// The path stays empty, because a vertical strip takes its length from the length field. z is the
// gap from the ceiling to the upper end when fromCeiling is set, otherwise the height of the lower
// end above the floor.
Light verticalStrip(bool fromCeiling, double z, double length)
{
    Light l;
    l.kind = LightKind::Strip;
    l.vertical = true;
    l.fromCeiling = fromCeiling;
    l.z = z;
    l.length = length;
    return l;
}

}  // namespace

TEST(LightFixtureKind, LabelsAndTheFallbackOfUnknownValues)
{
    const char* labels[] = {"Встраиваемый спот", "Накладной светильник", "Подвесной светильник",
                            "Светодиодная лента", "Подсветка зеркала",    "Бра"};
    // The loop index is cast to the enum, so the label array has to follow the order of the
    // enumerator values 0 to 5.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(lightKindLabel(static_cast<LightKind>(k)), labels[k]) << k;
    // An unknown value is stored as a spot but shown as a plain fixture.
    EXPECT_STREQ(lightKindName(static_cast<LightKind>(7)), "spot");
    EXPECT_EQ(lightKindLabel(static_cast<LightKind>(7)), "Светильник");
    // A value below the range needs its own check, since a test against the upper bound alone
    // would let -1 through.
    EXPECT_EQ(lightKindLabel(static_cast<LightKind>(-1)), "Светильник");
}

TEST(LightFixturePresets, ListInOrderWithTheirFixtures)
{
    const std::vector<LightPreset>& presets = lightPresets();
    const char* ids[] = {"gu10-400-3000",   "gu10-600-4000",   "spot-350-24",     "downlight-900-4000",
                         "pendant-800-2700", "strip-4000-10w", "strip-3000-5w",   "strip-thin-4000",
                         "strip-thin-3000", "mirror-600-4000", "sconce-400-2700"};
    ASSERT_EQ(presets.size(), std::size(ids));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const LightPreset& p = presets[i];
        // Position matters here: a preset inserted in the middle of the list fails this comparison
        // for the entries after it.
        EXPECT_EQ(p.id, ids[i]);
        EXPECT_EQ(p.light.name, p.label) << p.id;
        // A preset is a template: the id and, for a strip, the path have to be filled in after
        // copying it. Until then a strip preset that is not vertical has no run to measure.
        EXPECT_TRUE(p.light.id.empty() && p.light.path.empty()) << p.id;
        EXPECT_EQ(p.light.x, 0.0);
        EXPECT_TRUE(p.light.on);
        EXPECT_EQ(p.light.dimmer, 1.0);
        EXPECT_EQ(p.light.length, 1000.0);
    }
    // The label gives 4,8 W/m where the id says 5w, so one text cannot be derived from the other.
    EXPECT_EQ(presets[6].label, "Лента 3000K 4,8 Вт/м");

    const Light& thin = findLightPreset("strip-thin-4000")->light;
    EXPECT_EQ(thin.kind, LightKind::Strip);
    EXPECT_EQ(thin.lumens, 450.0);
    EXPECT_EQ(thin.size, 5.0);
    EXPECT_EQ(thin.z, 30.0);
    EXPECT_FALSE(thin.profile);
    const Light& mirror = findLightPreset("mirror-600-4000")->light;
    EXPECT_EQ(mirror.kind, LightKind::Mirror);
    EXPECT_EQ(mirror.z, 1950.0);
    EXPECT_FALSE(mirror.fromCeiling);
    EXPECT_EQ(findLightPreset("pendant-800-2700")->light.kind, LightKind::Pendant);
}

TEST(LightFixturePresets, LookupByWholeId)
{
    const LightPreset* spot = findLightPreset("gu10-400-3000");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->label, "Спот GU10 400 лм 3000K");
    EXPECT_EQ(spot->light.kind, LightKind::Spot);
    EXPECT_EQ(spot->light.lumens, 400.0);
    EXPECT_EQ(spot->light.kelvin, 3000.0);
    EXPECT_EQ(spot->light.beam, 36.0);
    // The start of an existing id finds nothing, and neither does the same id in another letter
    // case.
    EXPECT_EQ(findLightPreset("gu10"), nullptr);
    EXPECT_EQ(findLightPreset("GU10-400-3000"), nullptr);
}

TEST(LightFixturePresets, OneListForConcurrentCallers)
{
    // Addresses are compared, not contents, so a second list with equal entries would fail. Each
    // thread writes its own slot and both are joined before the slots are read, which keeps the
    // test itself free of a data race.
    const std::vector<LightPreset>* seen[2] = {};
    std::thread a([&] { seen[0] = &lightPresets(); });
    std::thread b([&] { seen[1] = &lightPresets(); });
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &lightPresets());
}

TEST(LightFixturePlacement, HeightAndMoving)
{
    Light pendant;
    pendant.kind = LightKind::Pendant;
    pendant.z = 700;
    // z hangs down from the ceiling by default: 2700 - 700 = 2000.
    EXPECT_EQ(pendant.height(2700), 2000.0);
    Light sconce;
    sconce.fromCeiling = false;
    sconce.z = 1700;
    EXPECT_EQ(sconce.height(2700), 1700.0);

    // A positive dz raises the light whichever surface z is measured from.
    moveLight(pendant, 10, -20, 100);
    EXPECT_EQ(pendant.x, 10.0);
    EXPECT_EQ(pendant.y, -20.0);
    // Raising a ceiling light by 100 shortens its drop from 700 to 600, while the sconce below,
    // measured from the floor, grows from 1700 to 1800.
    EXPECT_EQ(pendant.z, 600.0);
    moveLight(sconce, 0, 0, 100);
    EXPECT_EQ(sconce.z, 1800.0);

    // A path strip is moved by shifting its points, so both ends have to change by the same (5,
    // 7).
    Light s = strip({{0, 0}, {1000, 0}});
    moveLight(s, 5, 7, 0);
    EXPECT_EQ(s.path, (std::vector<Vec2>{{5, 7}, {1005, 7}}));
}

TEST(LightFixtureStrip, LengthOfPathsAndVerticalStrips)
{
    const std::vector<Vec2> square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    // The closed square counts four sides, 4000, and the open one three, 3000. The diagonal gives
    // sqrt(300² + 400²) = 500; counting a way back would double it. A single point has length 0
    // rather than being an error.
    const struct {
        Light light;
        double length;
    } cases[] = {
        {strip(square, true), 4000},
        {strip(square, false), 3000},
        {strip({{0, 0}, {300, 400}}, true), 500},  // a two-point loop has no closing segment
        {strip({{0, 0}}), 0},
        {verticalStrip(false, 0, 750), 750},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(stripLength(c.light), c.length);
}

TEST(LightFixtureFlux, DimmedOnOffAndPerMetreForStrips)
{
    Light s = strip({{0, 0}, {2000, 0}});
    s.lumens = 400;
    s.dimmer = 0.5;
    // The lumens of a strip are per metre: 400 × 2 m × 0.5 = 400.
    EXPECT_DOUBLE_EQ(lightFlux(s), 400);
    s.dimmer = 1.5;
    // A dimmer above 1 is held at 1, giving 400 × 2 = 800 and not 1200.
    EXPECT_DOUBLE_EQ(lightFlux(s), 800);
    s.on = false;
    // The switch wins over the dimmer, which is still 1.5 here.
    EXPECT_EQ(lightFlux(s), 0.0);

    Light spot;
    spot.lumens = 600;
    spot.dimmer = 0.25;
    EXPECT_DOUBLE_EQ(lightFlux(spot), 150);
    spot.dimmer = -1;
    // A negative dimmer is held at 0, so the flux cannot turn negative.
    EXPECT_EQ(lightFlux(spot), 0.0);
}

TEST(LightFixtureCheck, FirstFailingTestGivesTheMessage)
{
    const double nan = std::nan("");
    // Starts from a default light, which passes the check, so the one changed field alone explains
    // the message.
    const auto with = [](auto change) {
        Light l;
        change(l);
        return l;
    };
    // Four fields are out of range at once, and the flux message is the one expected, so the flux
    // is tested before colour temperature, beam and dimmer.
    Light allWrong;
    allWrong.lumens = 0;
    allWrong.kelvin = 5;
    allWrong.beam = 0;
    allWrong.dimmer = 7;
    Light onePoint = strip({{0, 0}});
    // The same single point is accepted once the strip is vertical, because then the length of 500
    // is tested instead of the path.
    Light onePointVertical = onePoint;
    onePointVertical.vertical = true;
    onePointVertical.length = 500;

    // Limits are inclusive: 100000 lm, 20000 K, a beam of 1°, a size of 3000 and a strip of 10 mm
    // all pass. NaN compares false with everything, so a range test that only asks whether a value
    // is too small or too large would accept it; the NaN rows guard against that.
    const struct {
        Light light;
        const char* message;
    } cases[] = {
        {Light{}, ""},
        {allWrong, "Световой поток должен быть больше нуля"},
        {with([](Light& l) { l.lumens = 100000; }), ""},
        {with([](Light& l) { l.lumens = 100000.5; }), "Световой поток больше 100 000 лм — проверьте число"},
        {with([](Light& l) { l.kelvin = 999; }), "Цветовая температура — от 1000 до 20 000 К"},
        {with([](Light& l) { l.kelvin = 20000; }), ""},
        {with([&](Light& l) { l.kelvin = nan; }), "Цветовая температура — от 1000 до 20 000 К"},
        {with([](Light& l) { l.beam = 360.5; }), "Угол луча — от 1 до 360°"},
        {with([](Light& l) { l.beam = 1; }), ""},
        {with([](Light& l) { l.size = -1; }), "Размер светильника — от 0 до 3000 мм"},
        {with([](Light& l) { l.size = 3000; }), ""},
        {onePoint, "У ленты должно быть хотя бы две точки"},
        {onePointVertical, ""},
        {verticalStrip(true, 0, 9), "Лента короче 10 мм"},
        {verticalStrip(true, 0, 10), ""},
        {verticalStrip(true, 0, 10001), "Вертикальная лента длиннее 10 м — проверьте число"},
        {strip({{0, 0}, {9, 0}}), "Лента короче 10 мм"},
        {strip({{0, 0}, {10, 0}}), ""},
        {with([](Light& l) { l.dimmer = -0.1; }), "Диммер — от 0 до 1"},
        {with([&](Light& l) { l.dimmer = nan; }), "Диммер — от 0 до 1"},
        {with([](Light& l) { l.dimmer = 0; }), ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(checkLight(cases[i].light), cases[i].message) << i;
}

TEST(LightFixtureExtend, PathStripAtEitherEnd)
{
    // The bent strip is 1000 + 300 = 1300 long. Taking 500 off the end uses up the 300 segment and
    // 200 of the first one, which leaves the end at x = 800. Taking 1100 off the start removes the
    // first segment and 100 of the second, so the strip begins at (1000, 100).
    const std::vector<Vec2> bent{{0, 0}, {1000, 0}, {1000, 300}};
    // Shortening by more than the last segment drops its point; never below 10 mm.
    const struct {
        double delta;
        bool atStart;
        std::vector<Vec2> path;
    } cases[] = {
        {-500, false, {{0, 0}, {800, 0}}},
        {-5000, false, {{0, 0}, {10, 0}}},
        {200, false, {{0, 0}, {1000, 0}, {1000, 500}}},
        {-1100, true, {{1000, 100}, {1000, 300}}},
        {500, true, {{-500, 0}, {1000, 0}, {1000, 300}}},
    };
    for (const auto& c : cases) {
        Light l = strip(bent);
        EXPECT_TRUE(extendStrip(l, c.delta, c.atStart)) << c.delta;
        ASSERT_EQ(l.path.size(), c.path.size()) << c.delta;
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            EXPECT_NEAR(l.path[i].x, c.path[i].x, 1e-9) << c.delta;
            EXPECT_NEAR(l.path[i].y, c.path[i].y, 1e-9) << c.delta;
        }
    }
}

TEST(LightFixtureExtend, VerticalStripMovesTheAskedEnd)
{
    // Every row starts with z = 200 and length = 1000. Extending the lower end by 300 finds just
    // 200 down to the floor, so z becomes 0 and the length 1200. Shortening that end by 300 lifts
    // z to 500 and leaves 700. For a ceiling strip z belongs to the upper end, so the same stop
    // applies at the ceiling.
    const struct {
        bool fromCeiling;
        bool atStart;
        double delta;
        double z;
        double length;
    } cases[] = {
        {false, true, 300, 0, 1200},    // lower end stops at the floor
        {false, false, 300, 200, 1300},  // upper end grows freely
        {false, true, -300, 500, 700},   // lower end shortens upward
        {false, false, -2000, 200, 10},  // never below 10 mm
        {true, true, 300, 200, 1300},    // from the ceiling the start is the far end
        {true, false, 300, 0, 1200},
    };
    for (const auto& c : cases) {
        Light l = verticalStrip(c.fromCeiling, 200, 1000);
        // The call reports success even when the floor, the ceiling or the 10 mm minimum cut the
        // requested change short.
        EXPECT_TRUE(extendStrip(l, c.delta, c.atStart));
        EXPECT_DOUBLE_EQ(l.z, c.z) << c.fromCeiling << c.atStart << c.delta;
        EXPECT_DOUBLE_EQ(l.length, c.length) << c.fromCeiling << c.atStart << c.delta;
    }
}

TEST(LightFixtureExtend, RefusedWithoutChange)
{
    // Each of these lacks an end that could be moved: a spot is no strip, a loop has no ends, and
    // a single point or two equal points give no direction to extend in.
    Light spot;
    Light loop = strip({{0, 0}, {1000, 0}, {1000, 1000}}, true);
    Light single = strip({{0, 0}});
    Light degenerate = strip({{5, 5}, {5, 5}});
    Light open = strip({{0, 0}, {1000, 0}});
    Light vertical = verticalStrip(false, 200, 1000);
    for (Light* l : {&spot, &loop, &single, &degenerate}) {
        const Light before = *l;
        EXPECT_FALSE(extendStrip(*l, 100, false));
        EXPECT_EQ(*l, before);
    }
    // A change that is not a number would collapse the strip to 10 mm or throw it to infinity.
    for (double bad : {std::nan(""), kInf, -kInf}) {
        // Path strips and vertical strips are both tried, since they are extended by different
        // rules. The two lights are reused across the bad values, which works because a refusal
        // leaves them as they were.
        for (Light* l : {&open, &vertical}) {
            const Light before = *l;
            EXPECT_FALSE(extendStrip(*l, bad, true));
            EXPECT_EQ(*l, before);
        }
    }
}
