#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/light_tool_fixture.h"
#include "room/light_fixtures.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct LightTools : LightToolFixture {
    /// The light of the bathroom with that id; fails the test when there is none.
    const model::Light& light(const std::string& id)
    {
        for (const model::Light& l : bath().lights)
            if (l.id == id) return l;
        ADD_FAILURE() << id;
        static const model::Light none;
        return none;
    }
    /// Adds a light and returns it as stored.
    model::Light added(json params)
    {
        const api::CallResult call = ok("light.add", std::move(params));
        return call.result.contains("lightId") ? light(call.result["lightId"]) : model::Light{};
    }
    /// The light with `id` and `name` placed in the bathroom directly.
    model::Light& put(std::string id, std::string name, model::LightKind kind = model::LightKind::Spot)
    {
        model::Light l;
        l.id = std::move(id);
        l.name = std::move(name);
        l.kind = kind;
        l.x = 1000;
        l.y = 1000;
        bath().lights.push_back(l);
        return bath().lights.back();
    }
};

/// What a preset gives beside the place: the light with position, id and path taken from `placed`.
model::Light presetAt(const std::string& id, const model::Light& placed)
{
    model::Light l = model::findLightPreset(id)->light;
    l.id = placed.id;
    l.x = placed.x;
    l.y = placed.y;
    l.path = placed.path;
    l.wall = placed.wall;
    return l;
}

TEST_F(LightTools, PresetKindAndDefaultNameChooseTheStartingLight)
{
    struct Case {
        json params;
        std::string preset;  // empty: a new light
    };
    const std::vector<Case> cases{
        {{{"kind", "strip"}, {"path", {{100, 100}, {1100, 100}}}}, "strip-4000-10w"},
        {{{"kind", "sconce"}, {"at", {0, 1000}}}, "sconce-400-2700"},
        {{{"kind", "surface"}, {"at", {500, 500}}}, "downlight-900-4000"},
        {{{"preset", "gu10-600-4000"}, {"at", {500, 500}}}, "gu10-600-4000"},
        {{{"preset", "strip-thin-3000"}, {"kind", "strip"}, {"path", {{0, 10}, {0, 900}}}}, "strip-thin-3000"},
        {{{"at", {500, 500}}}, ""},
    };
    for (const Case& c : cases) {
        const model::Light l = added(c.params);
        if (c.preset.empty()) {
            model::Light expected;
            expected.id = l.id;
            expected.x = 500;
            expected.y = 500;
            expected.name = "Встраиваемый спот";
            EXPECT_EQ(l, expected);
            EXPECT_EQ(l.lumens, 400.0);
        } else {
            EXPECT_EQ(l, presetAt(c.preset, l)) << c.preset;
        }
    }
    const model::Light strip = light(bath().lights.front().id);
    EXPECT_EQ(strip.name, "Лента 4000K 10 Вт/м");
    EXPECT_EQ(strip.lumens, 900.0);
    EXPECT_EQ(strip.z, 30.0);
    EXPECT_TRUE(strip.profile);
}

TEST_F(LightTools, ExplicitArgumentsOverrideThePreset)
{
    const model::Light pendant = added({{"preset", "pendant-800-2700"}, {"z", 500}, {"at", {1500, 1000}}});
    EXPECT_EQ(pendant.kind, model::LightKind::Pendant);
    EXPECT_EQ(pendant.z, 500.0);  // the preset hangs at 700
    EXPECT_EQ(pendant.lumens, 800.0);
    const model::Light named = added({{"kind", "mirror"}, {"name", "Над зеркалом"}, {"at", {1500, 10}},
                                      {"kelvin", 5000}, {"dimmer", 0.5}, {"on", false}, {"ies", "a.ies"}});
    EXPECT_EQ(named.name, "Над зеркалом");
    EXPECT_EQ(named.kelvin, 5000.0);
    EXPECT_EQ(named.dimmer, 0.5);
    EXPECT_FALSE(named.on);
    EXPECT_EQ(named.ies, "a.ies");
    EXPECT_EQ(named.z, 1950.0);  // the mirror preset's height from the floor stays
    EXPECT_FALSE(named.fromCeiling);
}

TEST_F(LightTools, PointLightsAndUprightStripsNeedAPointStripsAlongAPathNeedTwoPoints)
{
    expectRefused("light.add", {{"kind", "spot"}}, "at", "укажите точку at [x, y] на плане помещения");
    expectRefused("light.add", {{"kind", "strip"}, {"vertical", true}, {"length", 800}}, "at",
                  "укажите точку at [x, y] на плане помещения");
    expectRefused("light.add", {{"kind", "strip"}, {"at", {10, 10}}}, "path",
                  "у ленты должно быть хотя бы две точки path");
    // The light check blames the argument its message is about.
    expectRefused("light.add", {{"kind", "strip"}, {"path", {{10, 10}, {15, 10}}}}, "path", "Лента короче 10 мм");
    // An upright strip needs no path.
    const model::Light upright = added({{"kind", "strip"}, {"vertical", true}, {"at", {0, 500}}, {"length", 800},
                                        {"fromCeiling", false}, {"z", 100}});
    EXPECT_TRUE(upright.vertical);
    EXPECT_TRUE(upright.path.empty());
    EXPECT_EQ(upright.length, 800.0);
}

TEST_F(LightTools, ALightFarOutsideTheRoomOrItsHeightIsWarnedOfButAdded)
{
    EXPECT_TRUE(ok("light.add", {{"at", {-250, 1000}}}).warnings.empty());
    const api::CallResult outside = ok("light.add", {{"at", {-350, 1000}}, {"name", "Далеко"}});
    EXPECT_EQ(outside.warnings, std::vector<std::string>{"светильник «Далеко» вне контура помещения «Ванная»"});
    EXPECT_EQ(bath().lights.size(), 2u);
    // A strip is outside as soon as one of its points is.
    const api::CallResult strip =
        ok("light.add", {{"kind", "strip"}, {"name", "Лента"}, {"path", {{100, 100}, {3400, 100}}}});
    EXPECT_EQ(strip.warnings, std::vector<std::string>{"светильник «Лента» вне контура помещения «Ванная»"});
    const api::CallResult high =
        ok("light.add", {{"kind", "sconce"}, {"name", "Бра"}, {"at", {0, 500}}, {"z", 2800}, {"fromCeiling", false}});
    EXPECT_EQ(high.warnings, std::vector<std::string>{"светильник «Бра» ниже пола или выше потолка"});
    const api::CallResult both = ok("light.add", {{"at", {5000, 5000}}, {"z", 2701}, {"name", "Х"}});
    EXPECT_EQ(both.warnings.size(), 2u);
}

TEST_F(LightTools, IdsAreOwnOrNewAndUniqueWithinTheRoom)
{
    const model::Project before = project;
    const api::CallResult first = ok("light.add", {{"at", {100, 100}}, {"id", "L1"}});
    EXPECT_EQ(first.result, json({{"lightId", "L1"}}));
    EXPECT_EQ(first.label, "Добавить светильник");
    expectUndoRedo(before);
    expectRefused("light.add", {{"at", {100, 100}}, {"id", "L1"}}, "id", "id «L1» уже занят");
    // An empty id is no id: the light gets a new one and the result names it.
    const std::string made = ok("light.add", {{"at", {100, 100}}, {"id", ""}}).result["lightId"];
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(light(made).id, made);
    // A light of another room does not hold the id.
    project.rooms.push_back(contourRoom("h", "Холл", {{3000, 0}, {5000, 0}, {5000, 2000}, {3000, 2000}}));
    model::Light other;
    other.id = "L2";
    project.rooms.back().lights.push_back(other);
    EXPECT_EQ(ok("light.add", {{"room", "Ванная"}, {"at", {100, 100}}, {"id", "L2"}}).result["lightId"], "L2");
}

TEST_F(LightTools, SetTakesThePresetsLightAndKeepsThePlace)
{
    model::Light& spot = put("s", "Спот");
    spot.z = 40;
    spot.tilt = 30;
    spot.dimmer = 0.7;
    const model::Project before = project;
    const api::CallResult call = ok("light.set", {{"light", "s"}, {"preset", "spot-350-24"}, {"kelvin", 2700}});
    EXPECT_EQ(call.label, "Светильник");
    const model::Light& l = light("s");
    EXPECT_EQ(l.name, "Спот узкий 350 лм 3000K 24°");
    EXPECT_EQ(l.lumens, 350.0);
    EXPECT_EQ(l.beam, 24.0);
    EXPECT_EQ(l.size, 50.0);
    EXPECT_EQ(l.kelvin, 2700.0);  // the argument wins over the preset
    EXPECT_EQ(l.x, 1000.0);
    EXPECT_EQ(l.z, 40.0);
    EXPECT_EQ(l.tilt, 30.0);
    EXPECT_EQ(l.dimmer, 0.7);
    expectUndoRedo(before);
    expectRefused("light.set", {{"light", "s"}, {"preset", "strip-3000-5w"}}, "preset",
                  "ленту можно заменить только лентой (и наоборот)");
    // The model check speaks, not the placing rule of "light.add".
    expectRefused("light.set", {{"light", "s"}, {"kind", "strip"}}, "path", "У ленты должно быть хотя бы две точки");
    // A setting that moves the light out is warned of.
    EXPECT_EQ(ok("light.set", {{"light", "s"}, {"at", {-400, 0}}}).warnings.size(), 1u);
}

TEST_F(LightTools, ALightIsFoundByIdFirstThenByItsOnlyName)
{
    put("Спот", "Основной");
    put("b", "Спот");
    ok("light.set", {{"light", "Спот"}, {"lumens", 500}});
    EXPECT_EQ(light("Спот").lumens, 500.0);
    EXPECT_EQ(light("b").lumens, 400.0);
    put("c", "Спот");
    put("d", "Бра");
    ok("light.set", {{"light", "Бра"}, {"lumens", 600}});
    EXPECT_EQ(light("d").lumens, 600.0);
    expectRefused("light.remove", {{"light", "Основной"}, {"room", "нет"}}, "room",
                  "помещение «нет» не найдено; есть: «Ванная»");
    put("e", "Люстра");
    put("f", "Люстра");
    expectRefused("light.set", {{"light", "Люстра"}}, "light", "светильников «Люстра» несколько — укажите id");
    expectRefused("light.remove", {{"light", "Торшер"}}, "light", "светильник «Торшер» не найден в помещении «Ванная»");
}

TEST_F(LightTools, RemoveTakesTheLightOutAndUndoBringsItBack)
{
    put("a", "Спот");
    put("b", "Бра");
    const model::Project before = project;
    EXPECT_EQ(ok("light.remove", {{"light", "Бра"}}).label, "Удалить светильник");
    ASSERT_EQ(bath().lights.size(), 1u);
    EXPECT_EQ(bath().lights.front().id, "a");
    expectUndoRedo(before);
}

// A vanity and its mirror 12 mm off the bottom wall share a floor point, the vanity first, as the
// demo bathroom has them: a light hangs on the object the call names, never on the first one at its
// point; without one it hangs on the wall it lies on, or on nothing.
TEST_F(LightTools, ALightHangsOnTheObjectTheCallNamesElseOnTheWallItLiesOn)
{
    for (const char* id : {"vanity", "mirror"}) {
        model::Object o;
        o.id = std::string(id) + "1";
        o.asset = id;
        o.pos = {1500, 12, 0};
        o.wall = 0;
        bath().objects.push_back(o);
    }
    const json mirrorLight{{"preset", "mirror-600-4000"}, {"at", {1500, 12}}};
    struct Case {
        json object;  // null: the call names none
        std::string host;
    };
    for (const Case& c : {Case{"mirror1", "mirror1"}, Case{"mirror", "mirror1"}, Case{"vanity1", "vanity1"},
                          Case{nullptr, ""}, Case{"", ""}}) {
        json params = mirrorLight;
        if (!c.object.is_null()) params["object"] = c.object;
        const model::Light l = added(params);
        EXPECT_EQ(l.hostObject, c.host) << c.object.dump();
        EXPECT_EQ(l.wall, -1) << c.object.dump() << ": on its object, or 12 mm off the wall on none";
    }
    // On the wall's line, on no object, it hangs on that wall: the left wall is wall 3.
    EXPECT_EQ(added({{"preset", "sconce-400-2700"}, {"at", {0, 1000}}}).wall, 3);
    EXPECT_EQ(added({{"preset", "sconce-400-2700"}, {"at", {3, 1000}}}).wall, -1);
    expectRefused("light.add", {{"preset", "mirror-600-4000"}, {"at", {1500, 12}}, {"object", "нет"}}, "object",
                  "изделие «нет» не найдено в «Ванная»; есть: «vanity1 (vanity)», «mirror1 (mirror)»");
    expectRefused("light.add", {{"preset", "gu10-400-3000"}, {"at", {1500, 500}}, {"object", "mirror1"}}, "object",
                  "на изделие вешают только настенный светильник: бра, подсветку зеркала, вертикальную ленту");

    // "light.set" changes the object only when it names one; moved along its mirror the light stays on it.
    const std::string id = ok("light.add", {{"preset", "mirror-600-4000"}, {"at", {1500, 12}}, {"object", "mirror1"}})
                               .result["lightId"];
    ok("light.set", {{"light", id}, {"at", {1550, 12}}, {"lumens", 700}});
    EXPECT_EQ(light(id).hostObject, "mirror1");
    ok("light.set", {{"light", id}, {"object", "vanity1"}});
    EXPECT_EQ(light(id).hostObject, "vanity1");
    ok("light.set", {{"light", id}, {"object", ""}, {"at", {1550, 0}}});
    EXPECT_EQ(light(id).hostObject, "");
    EXPECT_EQ(light(id).wall, 0) << "taken off its object onto the bottom wall's line";
    ok("light.set", {{"light", id}, {"object", "mirror1"}});
    ok("light.set", {{"light", id}, {"kind", "spot"}});
    EXPECT_EQ(light(id).hostObject, "") << "a ceiling light hangs on nothing";
    EXPECT_EQ(light(id).wall, -1);
}

TEST_F(LightTools, OutOfRangeValuesAreRefusedBeforeTheHandler)
{
    const std::vector<std::pair<json, std::string>> cases{
        {{{"at", {0, 0}}, {"lumens", 0}}, "lumens"},
        {{{"at", {0, 0}}, {"kelvin", 500}}, "kelvin"},
        {{{"kind", "strip"}, {"path", {{0, 0}}}}, "path"},
        {{{"at", {0, 0}}, {"preset", "nope"}}, "preset"},
        {{{"at", {0, 0}}, {"kind", "lamp"}}, "kind"},
    };
    for (const auto& [params, key] : cases) {
        const api::ScriptResult result = run("light.add", params);
        EXPECT_FALSE(result.ok) << key;
        EXPECT_EQ(result.error.where, "calls[0].params." + key);
    }
    EXPECT_TRUE(bath().lights.empty());
}

}  // namespace
}  // namespace qor::cmd::testing
