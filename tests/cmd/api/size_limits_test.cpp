#include "cmd/api/size_limits.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/api/args.h"
#include "cmd/api/registry.h"
#include "cmd/tools/script_fixture.h"
#include "cmd/api/messages.h"
#include "model/catalog.h"
#include "model/deal_keys.h"
#include "model/project.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

/// The sizes whose smallest the thing they belong to sets, found by the tool's noun.
bool namesASideOf(const api::Tool& tool, const api::Param& param)
{
    const bool thing = tool.name.starts_with("niche.") || tool.name.starts_with("solid.") ||
                       tool.name.starts_with("wall.") || tool.name.starts_with("room.");
    const bool side = param.name == "w" || param.name == "h" || param.name == "height" || param.name == "depth" ||
                      param.name == "thickness";
    // A room's and a wall's height of 0 means the storey's: those are not sides a tool builds.
    const bool storey = (tool.name.starts_with("wall.") || tool.name.starts_with("room.")) && param.name != "thickness";
    return thing && side && !storey && param.type == api::ParamType::Length;
}

// Every niche, block and wall tool of the registry, a tool added later among them, holds its sides
// to the smallest its thing is built with; a typed size just under it is refused naming it, one that
// rounds onto it is kept as it shows.
TEST(SizeLimits, EveryToolOfANicheABlockOrAWallHoldsItsSidesToTheSmallestBuilt)
{
    int sides = 0;
    for (const api::Tool& tool : api::defaultRegistry().tools)
        for (const api::Param& param : tool.params) {
            if (!namesASideOf(tool, param)) continue;
            SCOPED_TRACE(tool.name + "." + param.name);
            ++sides;
            const double smallest = tool.name.starts_with("niche.") && param.name == "depth" ? api::kSmallestNicheDepth
                                                                                              : api::kSmallestSide;
            ASSERT_TRUE(param.minimum);
            EXPECT_EQ(*param.minimum, smallest);
            EXPECT_FALSE(param.exclusiveMinimum);
            json out;
            api::Error error;
            EXPECT_FALSE(param.readArg("0,5", out, error, param.name));
            EXPECT_EQ(error.message, "значение 0,5 мм должно быть не меньше " + api::formatNumber(smallest) + " мм");
            EXPECT_TRUE(param.readArg(api::formatNumber(smallest - 0.04), out, error, param.name)) << error.message;
            EXPECT_EQ(out, json(smallest));
        }
    // The sides of niche.add, niche.edit, solid.add, solid.edit, solid.addOnWall, wall.add,
    // wall.setThickness, wall.edit and room.setWall at least.
    EXPECT_GE(sides, 15);
}

// Every length a tool takes as typed text is kept as the program shows it, to a tenth of a millimetre.
TEST(SizeLimits, EveryTypedLengthOfEveryToolIsKeptAsItShows)
{
    int lengths = 0;
    for (const api::Tool& tool : api::defaultRegistry().tools)
        for (const api::Param& param : tool.params) {
            if (param.type != api::ParamType::Length) continue;
            const double typed = param.minimum.value_or(0.0) + 1.25;
            if (param.maximum && typed > *param.maximum) continue;
            SCOPED_TRACE(tool.name + "." + param.name);
            ++lengths;
            json out;
            api::Error error;
            ASSERT_TRUE(param.readArg(api::formatNumber(typed), out, error, param.name)) << error.message;
            EXPECT_EQ(out, json(api::keptLength(typed)));
        }
    EXPECT_GE(lengths, 100);
}

// A belt stands under the ceiling: its height no more than the ceiling leaves above its bottom, no
// less than the smallest side; without a ceiling only the smallest binds.
TEST(SizeLimits, ABeltStandsUnderTheCeilingLessItsPairedSize)
{
    struct Case {
        const char* field;
        double ceiling;
        double other;
        const char* typed;
        const char* refusal;  ///< empty: taken
    };
    const Case cases[] = {
        {"height", 2500, 0, "5 000", "значение 5 000 мм должно быть не больше 2500 мм (потолок 2500 мм)"},
        {"height", 2500, 900, "1 601", "значение 1 601 мм должно быть не больше 1600 мм (потолок 2500 мм минус низ 900 мм)"},
        {"height", 2500, 900, "1 600", ""},
        {"height", 2500, 0, "0,5", "значение 0,5 мм должно быть не меньше 20 мм"},
        {"height", 0, 0, "50 000", ""},
        {"from", 2500, 300, "2 201", "значение 2 201 мм должно быть не больше 2200 мм (потолок 2500 мм минус высота 300 мм)"},
        {"from", 2500, 300, "-1", "значение -1 мм должно быть не меньше 0 мм"},
        {"from", 2500, 3000, "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const api::Param param = api::underCeiling(api::beltParam(c.field), c.ceiling, c.other);
        json out;
        api::Error error;
        EXPECT_EQ(param.readArg(c.typed, out, error, param.name), !*c.refusal);
        if (*c.refusal) {
            EXPECT_EQ(error.message, c.refusal);
        }
    }
}

/// A 2500 mm high room "Ванная" with the whole tool set.
struct SizeCalls : ScriptFixture {
    SizeCalls()
    {
        registry = api::defaultRegistry();
        model::Room room = model::rectRoom("Ванная", 2000, 1500, 2500);
        room.id = "r1";
        project.rooms.push_back(std::move(room));
    }
};

// A size typed at any entry way reaches the tool as text; the tool refuses one under the smallest its
// thing is built with at that argument, and one that would keep as 0 with the rounding named.
TEST_F(SizeCalls, TheToolRefusesASizeUnderTheSmallestWhateverSendsIt)
{
    ASSERT_TRUE(run("niche.add", {{"wall", 0}, {"x", 100}, {"w", 400}, {"h", 300}}).ok);
    const std::string niche = project.rooms[0].niches.at(0).id;
    struct Case {
        const char* tool;
        json params;
        const char* key;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"niche.add", {{"wall", 1}, {"x", 100}, {"w", "0,5"}, {"h", 300}}, "w", "значение 0,5 мм должно быть не меньше 20 мм"},
        {"niche.edit", {{"niche", niche}, {"w", "0,5"}}, "w", "значение 0,5 мм должно быть не меньше 20 мм"},
        {"niche.edit", {{"niche", niche}, {"depth", "0,5"}}, "depth", "значение 0,5 мм должно быть не меньше 10 мм"},
        {"room.setWall", {{"wall", 0}, {"thickness", "0,5"}}, "thickness", "значение 0,5 мм должно быть не меньше 20 мм"},
        {"layout.setJoint", {{"surface", "floor"}, {"joint", "0.0001"}}, "joint",
         "значение 0.0001 мм округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или не меньше 0,1 мм"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.params.dump());
        expectRefused(c.tool, c.params, c.key, c.message);
    }
    // A joint typed as 0,05 is laid as the field shows it.
    ASSERT_TRUE(run("layout.setJoint", {{"surface", "floor"}, {"joint", "0,05"}}).ok);
    EXPECT_DOUBLE_EQ(project.rooms[0].finishes.at("floor").params.joint, 0.1);
}

// An own estimate line takes any quantity in its unit, a fraction of a piece or a pack included: it
// is priced and printed as typed.
TEST_F(SizeCalls, AnOwnLineInPiecesKeepsItsFraction)
{
    ASSERT_TRUE(run("estimate.addLine", {{"name", "Доставка"}, {"qty", 2.4}, {"price", 10000}}).ok);
    ASSERT_TRUE(run("estimate.addLine", {{"name", "Мешки"}, {"unit", "уп."}, {"qty", 0.5}}).ok);
    const std::string id = project.deal.custom.at(0).id;
    ASSERT_TRUE(run("estimate.addLine", {{"id", id}, {"name", "Доставка"}, {"qty", 2.5}}).ok);
    EXPECT_DOUBLE_EQ(project.deal.custom.at(0).qty, 2.5);
    ASSERT_TRUE(run("estimate.editLine", {{"line", model::customLineKey(id)}, {"qty", 2.45}}).ok);
    EXPECT_DOUBLE_EQ(project.deal.custom.at(0).qty, 2.45);
    EXPECT_DOUBLE_EQ(project.deal.custom.at(1).qty, 0.5);
}

/// The room of SizeCalls with one of each thing a size stands in under the ceiling: a niche, a box
/// and a window, each 300 mm high from 900 mm, and a plan wall with a window of the same size.
struct CeilingCalls : SizeCalls {
    CeilingCalls()
    {
        project.floorPlan.height = 2500;
        niche = idOf(run("niche.add", {{"wall", 1}, {"x", 100}, {"w", 400}, {"y", 900}, {"h", 300}}), "nicheId");
        solid = idOf(run("solid.add", {{"polygon", {{100, 100}, {500, 100}, {500, 400}, {100, 400}}},
                                       {"elevation", 900}, {"height", 300}}),
                     "solidId");
        opening = idOf(run("opening.add", {{"wall", 2}, {"kind", "window"}, {"x", 100}, {"w", 600}, {"y", 900}, {"h", 300}}),
                       "openingId");
        wall = idOf(run("wall.add", {{"points", {{0, 3000}, {3000, 3000}}}}), "wallId");
        planOpening = idOf(run("wall.addOpening", {{"wall", wall}, {"segment", 0}, {"along", 1000}, {"w", 600},
                                                   {"y", 900}, {"h", 300}}),
                           "planOpeningId");
    }
    static std::string idOf(const api::ScriptResult& result, const char* key)
    {
        EXPECT_TRUE(result.ok) << result.error.message;
        return result.ok ? result.calls.at(0).result.value(key, std::string()) : std::string();
    }
    std::string niche, solid, opening, wall, planOpening;
};

// Every size of every tool that stands under the ceiling on its bottom (or under its height), found
// from the registry, is refused over what the ceiling leaves it at that size (at the height where the
// call gives both), naming that largest and why; one typed a rounding over it is kept as it shows. A tool added later with such a size and no
// call here fails the test.
TEST_F(CeilingCalls, EverySizeUnderTheCeilingIsRefusedAtItselfNamingItsLargestAndWhy)
{
    // The call of each tool with everything but the size under test, the niche, box and window being
    // 300 mm high from 900 mm in the 2500 mm room.
    const std::map<std::string, json> calls = {
        {"niche.add", {{"wall", 0}, {"x", 100}, {"w", 400}, {"y", 900}, {"h", 300}}},
        {"niche.edit", {{"niche", niche}}},
        {"solid.add", {{"polygon", {{600, 600}, {900, 600}, {900, 900}, {600, 900}}}, {"elevation", 900}, {"height", 300}}},
        {"solid.edit", {{"solid", solid}}},
        {"solid.addOnWall", {{"wall", 0}, {"x", 1000}, {"w", 500}, {"depth", 300}, {"y", 900}, {"h", 300}}},
        {"opening.add", {{"wall", 0}, {"kind", "window"}, {"x", 1000}, {"w", 600}, {"y", 900}, {"h", 300}}},
        {"opening.edit", {{"opening", opening}}},
        {"opening.move", {{"opening", opening}}},
        {"planOpening.edit", {{"opening", planOpening}}},
        {"wall.addOpening", {{"wall", wall}, {"segment", 0}, {"along", 2000}, {"w", 600}, {"y", 900}, {"h", 300}}},
    };
    int sizes = 0;
    for (const api::Tool& tool : registry.tools)
        for (const api::Param& param : tool.params) {
            const std::string_view paired = api::ceilingPaired(tool.name, param.name);
            if (paired.empty()) continue;
            SCOPED_TRACE(tool.name + "." + param.name);
            ++sizes;
            ASSERT_TRUE(calls.contains(tool.name)) << "no call of " << tool.name << " over the ceiling";
            const bool height = param.name == "h" || param.name == "height";
            json over = calls.at(tool.name);
            over[param.name] = height ? "1 700" : "2 300";
            // A call that gives both, as an add does, is refused at the height, the bottom left as given.
            const bool atHeight = height || over.contains(std::string(paired));
            const std::string at = atHeight && !height ? std::string(paired) : param.name;
            const std::string expected =
                height      ? "значение 1700 мм должно быть не больше 1600 мм (потолок 2500 мм минус низ 900 мм)"
                : atHeight  ? "значение 300 мм должно быть не больше 200 мм (потолок 2500 мм минус низ 2300 мм)"
                            : "значение 2300 мм должно быть не больше 2200 мм (потолок 2500 мм минус высота 300 мм)";
            expectRefused(tool.name, over, at, expected);
            const std::string largest = height ? "1600" : "2200";
            json rounds = calls.at(tool.name);
            rounds[param.name] = largest + ",04";
            const api::ScriptResult kept = run(tool.name, rounds);
            EXPECT_TRUE(kept.ok) << kept.error.message;
            if (kept.ok) EXPECT_TRUE(history.undo(project));
        }
    EXPECT_GE(sizes, 19);
}

}  // namespace
}  // namespace qor::cmd::testing
