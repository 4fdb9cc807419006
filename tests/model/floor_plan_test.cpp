/*
 * Fixes the JSON form of a floor plan, its walls, openings and wall sources, and draws the line
 * between lenient and strict reading. Lenient values such as coordinates, sizes and wall points
 * fall back to a default or are dropped, while strict ones raise a library error. A failed read
 * must leave an existing plan as it was, so those tests read into a filled plan with get_to and
 * compare it with a second fullPlan(). The writer leaves out most values equal to their defaults,
 * and the expected texts show which keys stay regardless.
 */
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/floor_plan.h"

using nlohmann::json;
using namespace qor::model;
using qor::geom::Vec2;
using ::testing::HasSubstr;

namespace {

// Builds a new value on each call. Tests that must show what happens to an existing target use
// get_to instead.
template <typename T>
T read(const char* text)
{
    return json::parse(text).get<T>();
}

// A plan with one element of each kind and every setting away from its default.
FloorPlan fullPlan()
{
    FloorPlan p;
    Wall w;
    w.id = "w1";
    w.name = "Наружная";
    w.points = {{0, 0}, {3000, 0}, {3000, 2000}};
    // Three points make two segments, and each has one bulge: the first is straight, the second is
    // an arc.
    w.bulges = {0.0, -0.25};
    w.thickness = 250;
    w.height = 2400;
    w.justify = Justify::Left;
    w.material = BaseMaterial::Brick;
    p.walls.push_back(w);
    p.columns.push_back({"c1", "Колонна", {{100, 100}, {400, 100}, {400, 400}}, BaseMaterial::Gypsum});
    PlanOpening o;
    o.id = "o1";
    o.wall = "w1";
    // Counts from zero, so this is the wall's second segment, from (3000, 0) to (3000, 2000).
    o.segment = 1;
    o.along = 900;
    o.kind = OpeningKind::Window;
    o.name = "Окно";
    o.w = 1200;
    o.h = 1400;
    o.y = 850;
    o.revealDepth = 150;
    o.doorType = DoorType::Sliding;
    o.swingRight = true;
    o.hingeAtEnd = true;
    o.threshold = Threshold::None;
    o.thresholdRight = Threshold::Wall;
    o.style.leaf = LeafStyle::Glass;
    p.openings.push_back(o);
    p.height = 3000;
    p.joinTolerance = 2.5;
    p.voids = {{{0, 0}, {1000, 0}, {1000, 1000}}};
    return p;
}

}  // namespace

TEST(FloorPlanJson, EmptyObjectIsTheDefaultPlan)
{
    const FloorPlan p = read<FloorPlan>("{}");
    EXPECT_EQ(p, FloorPlan{});
    // Height is the one setting written even at its default; empty lists and the default join
    // tolerance are left out.
    EXPECT_EQ(json(p).dump(), R"({"height":2700.0})");
}

TEST(FloorPlanJson, FullPlanRoundTrips)
{
    const FloorPlan p = fullPlan();
    const json first = p;
    EXPECT_EQ(first.get<FloorPlan>(), p);
    // Comparing the dumps as well as the values also catches a difference that equality between
    // plans might not cover.
    EXPECT_EQ(json(first.get<FloorPlan>()).dump(), first.dump());
}

TEST(FloorPlanJson, IsNonDefaultIgnoresVoids)
{
    FloorPlan p;
    // Voids alone do not make a plan non-default, whereas a single wall with default values does.
    p.voids = {{{0, 0}, {1, 0}, {1, 1}}};
    EXPECT_FALSE(p.isNonDefault());
    FloorPlan withWall;
    withWall.walls.emplace_back();
    EXPECT_TRUE(withWall.isNonDefault());
    FloorPlan nanHeight;
    // NaN is unequal to every number, the default of 2700 included, so a plan with such a height
    // counts as changed.
    nanHeight.height = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(nanHeight.isNonDefault());
    FloorPlan tolerance;
    tolerance.joinTolerance = 0.5;
    EXPECT_TRUE(tolerance.isNonDefault());
}

TEST(FloorPlanJson, SettingsAreReadLeniently)
{
    struct Case {
        const char* text;
        double height;
        double tolerance;
    };
    // The two settings follow different rules. A negative tolerance falls back to 1.0 while zero
    // is accepted, but a height of -5 is taken as it is. Wrong types and numbers beyond the
    // coordinate limit give the default for both.
    const Case cases[] = {
        {R"({"joinTolerance": -3})", 2700, 1.0},
        {R"({"joinTolerance": 0})", 2700, 0.0},
        {R"({"joinTolerance": "2"})", 2700, 1.0},
        {R"({"height": null})", 2700, 1.0},
        {R"({"height": 1e10})", 2700, 1.0},
        {R"({"height": -5, "joinTolerance": 3})", -5, 3.0},
    };
    for (const Case& c : cases) {
        FloorPlan p;
        // The extra wall shows that reading the settings does not reset the rest of the plan.
        p.walls.emplace_back();
        readPlanSettings(json::parse(c.text), p);
        EXPECT_EQ(p.height, c.height) << c.text;
        EXPECT_EQ(p.joinTolerance, c.tolerance) << c.text;
        EXPECT_EQ(p.walls.size(), 1u) << "settings leave the elements alone";
    }
    FloorPlan zero;
    // Zero differs from the default tolerance of 1.0, so it has to be written; leaving it out
    // would turn it back into 1.0 on the next read.
    zero.joinTolerance = 0.0;
    EXPECT_EQ(planSettingsJson(zero).dump(), R"({"height":2700.0,"joinTolerance":0.0})");
}

TEST(FloorPlanJson, NumberOrAcceptsOnlyValidCoordinates)
{
    const json j = json::parse(
        R"({"int": 5, "big": 1e10, "edge": -1e9, "null": null, "bool": true, "text": "1", "list": [1], "obj": {}})");
    // The limit is 1e9 in either direction with the edge included: -1e9 is returned, 1e10 gives
    // the fallback. A boolean is not taken as 0 or 1, although the library's own conversion would
    // allow it.
    const std::pair<const char*, double> cases[] = {{"int", 5},  {"big", -1},  {"edge", -1e9}, {"null", -1},
                                                    {"bool", -1}, {"text", -1}, {"list", -1},   {"obj", -1},
                                                    {"missing", -1}};
    for (const auto& [key, expected] : cases) EXPECT_EQ(numberOr(j, key, -1.0), expected) << key;
    // A value that is not an object also gives the fallback instead of throwing.
    EXPECT_EQ(numberOr(json::array({1}), "int", 7.0), 7.0);
    // Infinity cannot be written in JSON text, so it is placed directly into a value here.
    json nan = {{"v", std::numeric_limits<double>::infinity()}};
    EXPECT_EQ(numberOr(nan, "v", 3.0), 3.0);
}

TEST(FloorPlanJson, PointListDropsBadPoints)
{
    // Three of the seven entries survive. A point needs two numbers within the coordinate limit; a
    // third number, as in [1000, 0, 7], is ignored and does not disqualify the point.
    const json j = json::parse(R"({"points": [[0, 0], [1], ["a", 0], [2e9, 0], [1000, 0, 7], [1000, 1000], 5]})");
    EXPECT_EQ(readPointList(j, "points"), (std::vector<Vec2>{{0, 0}, {1000, 0}, {1000, 1000}}));
    EXPECT_TRUE(readPointList(j, "missing").empty());
    EXPECT_TRUE(readPointList(json::parse(R"({"points": {"a": [1, 2]}})"), "points").empty());
    EXPECT_TRUE(readPointList(json::array(), "points").empty());
}

TEST(FloorPlanJson, MinimalWallReadsDefaultsAndWritesThreeKeys)
{
    const Wall w = read<Wall>(R"({"id": "w1", "points": [[0, 0], [3000, 0]]})");
    EXPECT_EQ(w.thickness, 200.0);
    EXPECT_EQ(w.height, 0.0);
    EXPECT_EQ(w.justify, Justify::Center);
    EXPECT_EQ(w.material, BaseMaterial::Concrete);
    EXPECT_EQ(json(w).dump(), R"({"id":"w1","points":[[0.0,0.0],[3000.0,0.0]],"thickness":200.0})");
}

TEST(FloorPlanJson, WallNumbersAreLenient)
{
    const Wall w = read<Wall>(R"({"height": null, "thickness": "thick"})");
    EXPECT_EQ(w.height, 0.0);
    EXPECT_EQ(w.thickness, 200.0);
    EXPECT_EQ(read<Wall>(R"({"height": 1e10})").height, 0.0);
    // A negative height is kept in memory but not written, so it becomes 0 after a round trip.
    const Wall low = read<Wall>(R"({"height": -100})");
    EXPECT_EQ(low.height, -100.0);
    EXPECT_FALSE(json(low).contains("height"));
}

TEST(FloorPlanJson, BulgesAreReadLeniently)
{
    struct Case {
        const char* text;
        std::vector<double> bulges;
    };
    const Case cases[] = {
        {R"({"bulges": [0.5, "x", 150, null, -1]})", {0.5, 0, 0, 0, -1}},
        {R"({"bulges": 0.5})", {}},
        // Without dropped points the list is kept as it was, entries past the last segment included.
        {R"({"points": [[0, 0], [10, 0]], "bulges": [0.5, 7]})", {0.5, 7}},
    };
    for (const Case& c : cases) EXPECT_EQ(read<Wall>(c.text).bulges, c.bulges) << c.text;
    // If no entry is a usable non-zero bulge, the key is left out. Once one is, the list is
    // written with its zeros, so the 1 in [0, 1] stays on the second segment.
    Wall straight;
    straight.bulges = {0, 0, std::numeric_limits<double>::quiet_NaN()};
    EXPECT_FALSE(json(straight).contains("bulges"));
    Wall curved;
    curved.bulges = {0, 1};
    EXPECT_EQ(json(curved)["bulges"].dump(), "[0.0,1.0]");
}

TEST(FloorPlanJson, BulgesFollowTheKeptPoints)
{
    // Bulge i belongs to the segment from point i to point i + 1, counted in the list before bad
    // points are dropped. In the first case 0.3 and 0.4 both touch the dropped point, so the new
    // segment between its neighbours gets 0, while 0.5 moves from index 2 to index 1.
    struct Case {
        const char* text;
        std::vector<Vec2> points;
        std::vector<double> bulges;
    };
    const Case cases[] = {
        // The bridged segment is straight; the segment that kept both ends keeps its arc.
        {R"({"points": [[0, 0], [1], [1000, 0], [1000, 1000]], "bulges": [0.3, 0.4, 0.5]})",
         {{0, 0}, {1000, 0}, {1000, 1000}},
         {0, 0.5}},
        // A dropped last point takes its segment's bulge along; the unused tail stays past the end.
        {R"({"points": [[0, 0], [10, 0], "x"], "bulges": [0.2, 0.3, 0.9]})", {{0, 0}, {10, 0}}, {0.2, 0.9}},
        // A dropped first point shifts every remaining bulge down by one segment.
        {R"({"points": [null, [0, 0], [10, 0], [10, 10]], "bulges": [0.1, 0.2, 0.3]})",
         {{0, 0}, {10, 0}, {10, 10}},
         {0.2, 0.3}},
        // A short list is not padded.
        {R"({"points": [[0, 0], [1e10, 0], [10, 0], [10, 10]], "bulges": [0.4]})", {{0, 0}, {10, 0}, {10, 10}}, {0}},
    };
    for (const Case& c : cases) {
        const Wall w = read<Wall>(c.text);
        EXPECT_EQ(w.points, c.points) << c.text;
        EXPECT_EQ(w.bulges, c.bulges) << c.text;
    }
}

TEST(FloorPlanJson, JustifyNamesAreExact)
{
    EXPECT_EQ(justifyFromName("left"), Justify::Left);
    EXPECT_EQ(justifyFromName("right"), Justify::Right);
    // Names are case-sensitive, and an unknown one means Center, not an error. The other direction
    // behaves alike: a value outside the three names is written as "center".
    EXPECT_EQ(justifyFromName("LEFT"), Justify::Center);
    EXPECT_STREQ(justifyName(static_cast<Justify>(5)), "center");
    EXPECT_EQ(read<Wall>(R"({"justify": "LEFT"})").justify, Justify::Center);
}

TEST(FloorPlanJson, DefaultPlanOpeningReadsAndWritesItsFixedKeys)
{
    const PlanOpening o = read<PlanOpening>("{}");
    EXPECT_EQ(o, PlanOpening{});
    EXPECT_EQ(o.w, 800.0);
    EXPECT_EQ(o.h, 2100.0);
    EXPECT_EQ(o.threshold, Threshold::Leaf);
    // These keys appear even when they hold defaults or empty strings. Door type, swing,
    // thresholds and style are added only when they differ.
    EXPECT_EQ(json(o).dump(),
              R"({"along":0.0,"h":2100.0,"id":"","kind":"door","segment":0,"w":800.0,"wall":"","y":0.0})");
}

TEST(FloorPlanJson, PlanOpeningNumbersAreLenientButSegmentIsNot)
{
    // The segment is an integer and is cut from 2.9 to 2. A string throws there, while the bad
    // width and the out-of-range position quietly become 800 and 0.
    const PlanOpening o = read<PlanOpening>(R"({"segment": 2.9, "w": "wide", "along": 1e12})");
    EXPECT_EQ(o.segment, 2);
    EXPECT_EQ(o.w, 800.0);
    EXPECT_EQ(o.along, 0.0);
    EXPECT_THROW(read<PlanOpening>(R"({"segment": "2"})"), json::type_error);
}

TEST(FloorPlanJson, PlanOpeningStyleIsMergedOntoDefaults)
{
    // A style that is not an object, or has a bad value inside, never makes the opening
    // unreadable; it only loses its effect.
    for (const char* text : {R"({"style": null})", R"({"style": 5})", R"({"style": {"panels": "x"}})"})
        EXPECT_EQ(read<PlanOpening>(text).style, OpeningOptions{}) << text;
    const PlanOpening glass = read<PlanOpening>(R"({"style": {"leaf": "glass"}})");
    EXPECT_EQ(glass.style.leaf, LeafStyle::Glass);
    EXPECT_EQ(json(glass)["style"].dump(), R"({"leaf":"glass"})");
    EXPECT_FALSE(json(PlanOpening{}).contains("style"));
}

TEST(FloorPlanJson, WallSourceWritesOnlyWhatItNames)
{
    struct Case {
        WallSource source;
        const char* text;
    };
    // Missing keys read back as segment -1 and side 0, which is why the column case can omit them.
    // Segment 0 is a real index and must be written.
    const Case cases[] = {
        {{}, "{}"},
        {{"", -1, 0, "", "c1"}, R"({"column":"c1"})"},
        {{"w1", 2, -1, "", ""}, R"({"segment":2,"side":-1,"wall":"w1"})"},
        {{"w1", 0, 1, "w1:0", ""}, R"({"arc":"w1:0","segment":0,"side":1,"wall":"w1"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json(c.source).dump(), c.text);
        EXPECT_EQ(read<WallSource>(c.text), c.source) << c.text;
    }
}

TEST(FloorPlanJson, VoidPointsAreStrictWhileWallPointsAreLenient)
{
    FloorPlan p = fullPlan();
    // The point [1] has no second coordinate. In a void this fails the whole read, while in a wall
    // the same point is just dropped.
    EXPECT_THROW(json::parse(R"({"voids": [[[0, 0], [1]]]})").get_to(p), json::out_of_range);
    EXPECT_EQ(p, fullPlan());
    const FloorPlan lenient = read<FloorPlan>(R"({"walls": [{"points": [[0, 0], [1], [10, 0]]}]})");
    EXPECT_EQ(lenient.walls.at(0).points, (std::vector<Vec2>{{0, 0}, {10, 0}}));
}

TEST(FloorPlanJson, StrictKeysFailWithTheLibraryTypeError)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"walls": 5})", "type must be array, but is number"},
        {R"([])", "cannot use value() with array"},
        {R"({"walls": [5]})", "cannot use value() with number"},
        {R"({"walls": [{"id": 5}]})", "type must be string, but is number"},
        {R"({"columns": [{"material": null}]})", "type must be string, but is null"},
        {R"({"openings": [{"swingRight": 1}]})", "type must be boolean, but is number"},
        {R"({"openings": [{"kind": 1}]})", "type must be string, but is number"},
    };
    for (const Case& c : cases) {
        // A fresh full plan for each case, so that a change left by one failure cannot hide in the
        // next.
        FloorPlan p = fullPlan();
        // Catches the error by hand, not with EXPECT_THROW, because the message is checked too.
        // Only part of it is matched, since the library puts its own error code in front.
        try {
            json::parse(c.text).get_to(p);
            ADD_FAILURE() << c.text;
        } catch (const json::type_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.text;
        }
        EXPECT_EQ(p, fullPlan()) << c.text;
    }
    EXPECT_THROW(read<WallSource>(R"({"side": "left"})"), json::type_error);
}
