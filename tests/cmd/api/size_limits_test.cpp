#include "cmd/api/size_limits.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>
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
        // The ceiling less a height of tenths leaves a binary fraction just under the tenth it writes:
        // the figure it advises is taken. One that is not a tenth is advised rounded down to one.
        {"from", 2700, 2699.9, "4000", "значение 4000 мм должно быть не больше 0,1 мм (потолок 2700 мм минус высота 2699,9 мм)"},
        {"from", 2700, 2699.9, "0,1", ""},
        {"from", 2700, 2680.3, "19,7", ""},
        {"from", 2700, 2699.94, "1", "значение 1 мм должно быть не больше 0 мм (потолок 2700 мм минус высота 2699,94 мм)"},
        {"from", 2700, 2699.94, "0,06", "значение 0,06 мм должно быть не больше 0 мм (потолок 2700 мм минус высота 2699,94 мм)"},
        {"from", 2700, 2699.94, "0", ""},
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

// Every way a tool sets a block's size holds it to its least: a side, a height or a projection to
// the smallest side the tools build (under it refused naming it, at it taken), a footprint to its
// least area (9 × 10 mm refused, 10 × 10 mm taken as a new block, any footprint inside the room as an
// edited one).
TEST_F(SizeCalls, EveryWayToABlocksSizeHoldsItsLeast)
{
    ASSERT_TRUE(run("solid.add", {{"polygon", {{100, 100}, {700, 100}, {700, 500}, {100, 500}}}}).ok);
    const std::string block = project.rooms[0].solids.at(0).id;
    const auto square = [](double side) { return json{{1000, 1000}, {1000 + side, 1000}, {1000 + side, 1000 + side}, {1000, 1000 + side}}; };
    const json onWall = {{"wall", 0}, {"x", 100}, {"w", 500}, {"depth", 300}, {"h", 600}};
    struct Case {
        const char* tool;
        json base;
        const char* key;
        json under;
        json least;
        const char* refusal;
    };
    const std::string side = "значение 19,9 мм должно быть не меньше 20 мм";
    const std::vector<Case> cases = {
        {"solid.add", {{"polygon", square(600)}}, "height", "19,9", "20", side.c_str()},
        {"solid.edit", {{"solid", block}}, "height", "19,9", "20", side.c_str()},
        {"solid.addOnWall", onWall, "w", "19,9", "20", side.c_str()},
        {"solid.addOnWall", onWall, "depth", "19,9", "20", side.c_str()},
        {"solid.addOnWall", onWall, "h", "19,9", "20", side.c_str()},
        {"solid.add", json::object(), "polygon", {{1000, 1000}, {1009, 1000}, {1009, 1010}, {1000, 1010}}, square(10),
         "след объёма слишком мал"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + "." + c.key);
        json under = c.base, least = c.base;
        under[c.key] = c.under;
        least[c.key] = c.least;
        expectRefused(c.tool, under, c.key, c.refusal);
        const api::ScriptResult kept = run(c.tool, least);
        EXPECT_TRUE(kept.ok) << kept.error.message;
        if (kept.ok) {
            EXPECT_TRUE(history.undo(project));
        }
    }
    const api::ScriptResult sliver = run("solid.edit", {{"solid", block}, {"polygon", {{100, 100}, {700, 100}, {700, 105}, {100, 105}}}});
    EXPECT_TRUE(sliver.ok) << sliver.error.message;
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
// from the registry, is refused over the ceiling in its tool's own words at the size its tool names
// (the block and plan opening tools' texts, the room check's text of a niche or a window), else
// naming what the ceiling leaves it and why; under its least it is refused as the argument check
// says. One typed a rounding under the largest is kept as it shows. A tool added later with such a
// size and no row here fails the test.
TEST_F(CeilingCalls, EverySizeUnderTheCeilingIsRefusedInItsToolsWordsAtTheSizeItNames)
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
    // A height typed 1 700 over its bottom of 900, a bottom typed 2 300 under its height of 300: the
    // top at 2 600 in the 2 500 mm room. A call that gives both, as an add does, keeps the other as given.
    const std::string nicheOver = "Ниша выше потолка на 100 мм";
    const std::string windowOver = "Окно выше потолка на 100 мм — уменьшите высоту";
    const std::string solidAddOver = "объём выше помещения: 2600 мм при высоте 2500 мм";
    const std::string solidEditOver = "объём выше помещения (2500 мм)";
    const std::string blockOver = "блок выше помещения: 2600 мм при высоте 2500 мм";
    const std::string planOver = "проём выше стены: 2600 мм при высоте 2500 мм";
    const std::string least20 = "значение 0,5 мм должно быть не меньше 20 мм";
    const std::string least0 = "значение -1 мм должно быть не меньше 0 мм";
    const std::string doorLeast = "значение 0,5 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны";
    const std::string windowLeast = "значение 0,5 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны";
    struct Case {
        std::string tool, size, typed, at, message;
    };
    const std::vector<Case> cases = {
        {"niche.add", "h", "1 700", "h", nicheOver},
        {"niche.add", "y", "2 300", "h", nicheOver},
        {"niche.add", "h", "0,5", "h", least20},
        {"niche.add", "y", "-1", "y", least0},
        {"niche.edit", "h", "1 700", "h", nicheOver},
        {"niche.edit", "y", "2 300", "y", nicheOver},
        {"niche.edit", "h", "0,5", "h", least20},
        {"niche.edit", "y", "-1", "y", least0},
        {"solid.add", "height", "1 700", "height", solidAddOver},
        {"solid.add", "elevation", "2 300", "height", solidAddOver},
        {"solid.add", "height", "0,5", "height", least20},
        {"solid.add", "elevation", "-1", "elevation", least0},
        {"solid.edit", "height", "1 700", "height", solidEditOver},
        {"solid.edit", "elevation", "2 300", "height", solidEditOver},
        {"solid.edit", "height", "0,5", "height", least20},
        {"solid.edit", "elevation", "-1", "elevation", least0},
        {"solid.addOnWall", "h", "1 700", "h", blockOver},
        {"solid.addOnWall", "y", "2 300", "h", blockOver},
        {"solid.addOnWall", "h", "0,5", "h", least20},
        {"solid.addOnWall", "y", "-1", "y", least0},
        {"opening.add", "h", "1 700", "h", windowOver},
        {"opening.add", "y", "2 300", "h", windowOver},
        {"opening.add", "h", "0,5", "h", windowLeast},
        {"opening.add", "y", "-1", "y", least0},
        {"opening.edit", "h", "1 700", "h", windowOver},
        {"opening.edit", "y", "2 300", "y", windowOver},
        {"opening.edit", "h", "0,5", "h", windowLeast},
        {"opening.edit", "y", "-1", "y", least0},
        {"opening.move", "y", "2 300", "y", windowOver},
        {"opening.move", "y", "-1", "y", least0},
        {"planOpening.edit", "h", "1 700", "h", planOver},
        {"planOpening.edit", "y", "2 300", "y", planOver},
        {"planOpening.edit", "h", "0,5", "h", doorLeast},
        {"planOpening.edit", "y", "-1", "y", least0},
        // No refusal of its own over the wall's top: what the ceiling leaves, and why.
        {"wall.addOpening", "h", "1 700", "h",
         "значение 1700 мм должно быть не больше 1600 мм (потолок 2500 мм минус низ 900 мм)"},
        {"wall.addOpening", "y", "2 300", "h",
         "значение 300 мм должно быть не больше 200 мм (потолок 2500 мм минус низ 2300 мм)"},
        {"wall.addOpening", "h", "0,5", "h", doorLeast},
        {"wall.addOpening", "y", "-1", "y", least0},
    };
    for (const api::Tool& tool : registry.tools)
        for (const api::Param& param : tool.params) {
            if (api::ceilingPaired(tool.name, param.name).empty()) continue;
            bool over = false, least = false;
            for (const Case& c : cases)
                if (c.tool == tool.name && c.size == param.name) (c.typed == "0,5" || c.typed == "-1" ? least : over) = true;
            EXPECT_TRUE(over && least) << tool.name << "." << param.name << " has no row over the ceiling and under its least";
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool + "." + c.size + " " + c.typed);
        ASSERT_TRUE(calls.contains(c.tool));
        json call = calls.at(c.tool);
        call[c.size] = c.typed;
        expectRefused(c.tool, call, c.at, c.message);
        if (c.typed == "0,5" || c.typed == "-1") continue;
        json rounds = calls.at(c.tool);
        rounds[c.size] = c.typed == "1 700" ? "1600,04" : "2200,04";
        const api::ScriptResult kept = run(c.tool, rounds);
        EXPECT_TRUE(kept.ok) << kept.error.message;
        if (kept.ok) {
            EXPECT_TRUE(history.undo(project));
        }
    }
}

// The property's cases past the argument check's fixed range: that range answers first, then, typed
// as it says, what binds the thing itself — the wall under a niche's depth, a window's frame.
TEST_F(CeilingCalls, ASizePastTheFixedRangeIsToldItThenWhatBindsTheThing)
{
    struct Case {
        const char* tool;
        json call;
        const char* key;
        const char* typed;
        const char* refusal;
    };
    const Case cases[] = {
        {"niche.edit", {{"niche", niche}}, "depth", "4000", "значение 4000 мм должно быть не больше 1000 мм"},
        {"niche.edit", {{"niche", niche}}, "depth", "1000",
         "Ниша глубже стены (100 мм) на 900 мм — уменьшите глубину или укажите толщину стены"},
        {"opening.edit", {{"opening", opening}}, "h", "-50", "значение -50 мм должно быть больше 0 мм"},
        {"opening.edit", {{"opening", opening}}, "h", "1", "значение 1 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + "." + c.key + " " + c.typed);
        json call = c.call;
        call[c.key] = c.typed;
        expectRefused(c.tool, call, c.key, c.refusal);
    }
}

/// The figure that follows `words` in `message` up to " мм" (a decimal comma taken), if any.
std::optional<double> sizeLimitsFigureAfter(const std::string& message, const std::string& words)
{
    const std::size_t at = message.find(words);
    if (at == std::string::npos) return std::nullopt;
    std::string figure;
    const std::string unit = " мм";
    for (std::size_t i = at + words.size(); i < message.size() && message.compare(i, unit.size(), unit) != 0; ++i)
        figure += message[i] == ',' ? '.' : message[i];
    double value = 0.0;
    const auto [end, fault] = std::from_chars(figure.data(), figure.data() + figure.size(), value);
    if (fault != std::errc() || end != figure.data() + figure.size()) return std::nullopt;
    return value;
}

// Whatever size a user types at a niche, a box or a window, a refusal names a limit the size meets
// there: typed again as the refusal advises (the largest or least it names, or less by what it says
// the thing is over), the same call goes through. Sizes are whole millimetres, as the figures of the
// room's checks are.
/// The ceiling calls' room for the property below, named so that `make fuzz` finds it among the properties.
struct CeilingCallProperties : CeilingCalls {};

RC_GTEST_FIXTURE_PROP(CeilingCallProperties, ARefusalsAdviceIsTakenAtTheSameCall, ())
{
    struct Size {
        const char* tool;
        const char* key;
        double other;  ///< the size the ceiling pairs with it, as the room holds it
    };
    const std::vector<Size> sizes = {
        {"niche.edit", "w", 0},        {"niche.edit", "h", 900},      {"niche.edit", "y", 300},
        {"niche.edit", "depth", 0},    {"solid.edit", "height", 900}, {"solid.edit", "elevation", 300},
        {"opening.edit", "w", 0},      {"opening.edit", "h", 900},    {"opening.edit", "y", 300},
        {"opening.move", "y", 300},    {"planOpening.edit", "h", 900}, {"planOpening.edit", "y", 300},
    };
    const Size size = *rc::gen::elementOf(sizes);
    const double typed = *rc::gen::oneOf(rc::gen::inRange(-50, 60), rc::gen::inRange(0, 4000),
                                          rc::gen::inRange(4000, 20000));
    RC_TAG(size.tool);
    json call = size.tool == std::string("niche.edit")         ? json{{"niche", niche}}
                : size.tool == std::string("solid.edit")       ? json{{"solid", solid}}
                : size.tool == std::string("planOpening.edit") ? json{{"opening", planOpening}}
                                                               : json{{"opening", opening}};
    // The argument check's fixed range answers before what binds the thing itself (a window's frame,
    // the wall's thickness under a niche's largest depth), so the advice is followed until it is
    // taken: at most twice more.
    double value = typed;
    for (int round = 0; round < 3; ++round) {
        call[size.key] = api::formatNumber(value);
        const api::ScriptResult result = run(size.tool, call);
        if (result.ok) return;
        const std::string& why = result.error.message;
        RC_LOG() << size.tool << "." << size.key << " " << value << ": " << why << "\n";
        std::optional<double> advised;
        if (const auto largest = sizeLimitsFigureAfter(why, "должно быть не больше ")) advised = largest;
        else if (const auto least = sizeLimitsFigureAfter(why, "должно быть не меньше ")) advised = least;
        else if (const auto above = sizeLimitsFigureAfter(why, "должно быть больше ")) advised = *above + 1;
        else if (const auto over = sizeLimitsFigureAfter(why, "выше потолка на ")) advised = value - *over;
        else if (const auto past = sizeLimitsFigureAfter(why, "за конец стены 3 на ")) advised = value - *past;
        else if (const auto beyond = sizeLimitsFigureAfter(why, "выходит за стену на ")) advised = value - *beyond;
        else if (const auto deeper = sizeLimitsFigureAfter(why, "мм) на ")) advised = value - *deeper;
        else if (const auto top = sizeLimitsFigureAfter(why, "выше стены: ")) advised = value - (*top - 2500);
        else if (const auto ceiling = sizeLimitsFigureAfter(why, "выше помещения (")) advised = *ceiling - size.other;
        RC_ASSERT(advised.has_value());
        value = *advised;
    }
    RC_FAIL("the advice is not taken");
}

}  // namespace
}  // namespace qor::cmd::testing
