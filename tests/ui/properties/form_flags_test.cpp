// Every registered tool with a flag, its form built over a small bathroom after the tool itself set
// the thing's flags all on, then all off: the form applied untouched goes through and leaves the
// project as the call that sends every box as the form shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "desktop/present/form_fields.h"
#include "desktop/session/hostile_values.h"
#include "estimate/estimate_custom_lines.h"
#include "model/catalog.h"
#include "model/project.h"
#include "ui/properties/panel_logic.h"

namespace qor::ui::detail {
namespace {

using cmd::api::ParamType;

bool hasFlag(const cmd::api::Tool& tool)
{
    for (const cmd::api::Param& param : tool.params)
        if (param.type == ParamType::Bool) return true;
    return false;
}

/// What one call did: whether it went through, its refusal, and the project after it.
struct CallRun {
    bool ok = false;
    std::string refusal;
    model::Project project;
};

/// One call on a copy of the project, its ids from the seed.
CallRun runCall(const model::Project& start, const cmd::api::Context& context, const std::string& tool,
                const nlohmann::json& args, std::uint64_t seed = 7)
{
    model::Project project = start;
    cmd::History history(4);
    const cmd::api::ScriptResult result = cmd::api::runScript(project, history, {"", seed, {cmd::api::Call{tool, args}}},
                                                             context, cmd::api::defaultRegistry());
    return {result.ok, result.error.where + ": " + result.error.message, std::move(project)};
}

/// A bathroom with a tiled floor and wall, a door, a WC, a bath, a vanity unit, a niche, a floor
/// region, a light, a shower zone with a linear drain, a box and a wall of the plan, each made by its
/// tool.
struct FlagSample {
    model::Catalog catalog;
    model::Project project;
    cmd::api::Context context;  ///< points at the catalogue above

    FlagSample(const FlagSample&) = delete;
    FlagSample& operator=(const FlagSample&) = delete;

    FlagSample()
    {
        model::Sku& tile = catalog.skus["t1"];
        tile.id = "t1";
        tile.name = "Плитка 30×30";
        tile.size = {300, 300};
        const auto asset = [this](const std::string& id, const std::string& kind, std::array<double, 3> size) {
            model::Asset& a = catalog.assets[id];
            a.id = id;
            a.name = "Изделие " + id;
            a.kind = kind;
            a.size = size;
        };
        asset("wc", "toilet", {380, 600, 400});
        asset("bath1", "bath", {1700, 750, 560});
        asset("vanity1", "furniture", {600, 450, 500});
        context.catalog = &catalog;
        project.rooms.push_back(model::rectRoom("Ванная", 3000, 2500, 2700));
        std::uint64_t seed = 100;
        for (const auto& [tool, args] : std::vector<std::pair<std::string, nlohmann::json>>{
                 {"surface.setTile", {{"surface", "floor"}, {"sku", "t1"}}},
                 {"surface.setTile", {{"surface", "wall:0"}, {"sku", "t1"}}},
                 {"opening.add", {{"wall", 0}, {"x", 1800}, {"w", 800}, {"h", 2000}, {"kind", "door"}}},
                 {"object.place", {{"asset", "wc"}, {"id", "wc"}, {"wall", 1}, {"along", 600}}},
                 {"object.place", {{"asset", "bath1"}, {"id", "bath"}, {"wall", 2}, {"along", 1300}}},
                 {"object.place", {{"asset", "vanity1"}, {"id", "vanity"}, {"wall", 3}, {"along", 400}}},
                 {"niche.add", {{"wall", 1}, {"x", 1500}, {"y", 900}, {"w", 400}, {"h", 300}}},
                 {"region.add", {{"surface", "floor"}, {"polygon", {{200, 200}, {800, 200}, {800, 800}, {200, 800}}}}},
                 {"light.add", {{"kind", "spot"}, {"at", {1500, 1200}}}},
                 {"shower.setZone",
                  {{"polygon", {{200, 200}, {1100, 200}, {1100, 1100}, {200, 1100}}},
                   {"drainKind", "linear"},
                   {"drainA", {300, 1000}},
                   {"drainB", {1000, 1000}}}},
                 {"solid.add", {{"polygon", {{1200, 1000}, {1500, 1000}, {1500, 1200}, {1200, 1200}}}, {"height", 900}}},
                 {"wall.add", {{"points", {{10000, 0}, {12000, 0}}}}},
             }) {
            const CallRun made = runCall(project, context, tool, args, ++seed);
            EXPECT_TRUE(made.ok) << tool << ": " << made.refusal;
            if (made.ok) project = made.project;
        }
    }

    /// The arguments of the tool besides its flags: a plausible value for each it needs and the room,
    /// then what this sample needs of the tool.
    nlohmann::json args(const cmd::api::Tool& tool) const
    {
        const model::Room& room = project.rooms.front();
        const nlohmann::json ids = test::projectIds(project);
        nlohmann::json args = nlohmann::json::object();
        for (const cmd::api::Param& param : tool.params)
            if (param.required || param.name == "room") args[param.name] = test::plausibleValue(param, ids);
        const std::string region = room.finishes.at("floor").regions.empty() ? "" : room.finishes.at("floor").regions[0].id;
        const std::string zone = room.showerZones.empty() ? "" : room.showerZones[0].id;
        const std::string wall = project.floorPlan.walls.empty() ? "" : project.floorPlan.walls[0].id;
        const std::string solid = room.solids.empty() ? "" : room.solids[0].id;
        const std::map<std::string, nlohmann::json> own{
            {"opening.add", {{"wall", 3}, {"x", 1500}, {"y", 1200}, {"w", 500}, {"h", 500}, {"kind", "window"}}},
            {"object.place", {{"asset", "wc"}, {"wall", 3}, {"along", 2000}}},
            {"shower.setZone", {{"zone", zone}}},
            {"wall.add", {{"points", {{10000, 3000}, {12000, 3000}}}}},
            {"wall.moveVertex", {{"wall", wall}, {"vertex", 1}, {"to", {12500, 0}}}},
            {"niche.add", {{"wall", 3}, {"x", 2000}, {"y", 1200}, {"w", 300}, {"h", 300}}},
            {"region.edit", {{"surface", "floor"}, {"region", region}}},
            {"light.add", {{"kind", "spot"}, {"at", {700, 1500}}}},
            {"region.border", {{"surface", "wall:0"}, {"sku", "t1"}}},
            {"inset.panel", {{"surface", "wall:0"}, {"sku", "t1"}}},
            {"finish.applyToWalls", {{"from", "wall:0"}, {"walls", {"wall:2"}}}},
            {"solid.transform", {{"solid", solid}, {"dx", 50}}},
            {"object.setNoTileUnder", {{"object", "wc"}}},
            {"room.fromSurvey",
             {{"name", "Замер"}, {"survey", {{"walls", {{{"length", 2000}}, {{"length", 1500}}, {{"length", 2000}}, {{"length", 1500}}}}}}}},
            {"estimate.editLine", {{"line", "t1"}}},
            {"object.transform", {{"object", "wc"}, {"rotateBy", 90}}},
            {"object.mirror", {{"object", "wc"}}},
            {"object.resize", {{"object", "wc"}, {"width", 400}}},
            {"furniture.set", {{"object", "vanity"}}},
            {"bath.screen", {{"object", "bath"}}},
        };
        if (const auto found = own.find(tool.name); found != own.end()) args.update(found->second);
        return args;
    }

    /// What the form changes besides its flags, for a tool that refuses a call changing nothing.
    static nlohmann::json change(const cmd::api::Tool& tool)
    {
        const std::map<std::string, nlohmann::json> changes{
            {"estimate.editLine", {{"price", 12345}}},
            {"furniture.set", {{"shelves", 2}}},
        };
        const auto found = changes.find(tool.name);
        return found == changes.end() ? nlohmann::json::object() : found->second;
    }
};

/// One form of the tool over the project: the boxes as it shows them and the arguments it sends.
struct FormCall {
    std::map<std::string, bool> shown;
    nlohmann::json sent;
};

FormCall untouchedForm(const cmd::api::Tool& tool, const model::Project& project, const cmd::api::Context& context,
                       const nlohmann::json& args)
{
    FormCall form;
    std::vector<FormInput> inputs;
    for (const desktop::FormField& field : desktop::toolFormFields(tool, project, context, {}, args)) {
        if (field.kind != desktop::FormField::Kind::Flag) continue;
        const bool checked = field.value == "true";
        form.shown[field.param->name] = checked;
        inputs.push_back({QString::fromStdString(field.param->name), ParamType::Bool, field.param->required,
                          FormInput::Kind::Check, "", checked, field.flagLeftOut});
    }
    form.sent = args;
    form.sent.update(collectFormArgs(inputs));
    return form;
}

TEST(ToolFormFlags, AFormAppliedUntouchedLeavesTheThingAsItsBoxesShow)
{
    const FlagSample sample;
    std::vector<std::string> unchecked;
    for (const cmd::api::Tool& tool : cmd::api::defaultRegistry().tools) {
        if (!hasFlag(tool)) continue;
        const nlohmann::json target = sample.args(tool);
        nlohmann::json args = target;
        args.update(FlagSample::change(tool));
        int checked = 0;
        for (const bool on : {true, false}) {
            // The tool itself puts every flag of its thing on or off first; where that leaves no call to
            // make (a tool that makes a thing has made it), the form starts over the sample itself.
            nlohmann::json set = target;
            for (const cmd::api::Param& param : tool.params)
                if (param.type == ParamType::Bool) set[param.name] = on;
            const CallRun before = runCall(sample.project, sample.context, tool.name, set);
            for (const model::Project* start : {&before.project, &sample.project}) {
                if (start == &before.project && !before.ok) continue;
                const FormCall form = untouchedForm(tool, *start, sample.context, args);
                const std::string label = tool.name + (on ? " over flags on" : " over flags off") +
                                          (start == &before.project ? "" : " (the sample)") + ", sent " + form.sent.dump();
                // A box that starts against the tool's purpose (a screen's box unticked over a bath
                // without one) makes «Применить» untouched refuse what the call without the boxes
                // does: no form may start so. Where that call is refused too (a thing made already
                // stands in the way), the form starts over the sample instead.
                const CallRun applied = runCall(*start, sample.context, tool.name, form.sent);
                if (!applied.ok) {
                    const CallRun bare = runCall(*start, sample.context, tool.name, args);
                    EXPECT_FALSE(bare.ok) << label << ": the untouched form is refused, " << applied.refusal
                                          << ", where the call without its boxes goes through";
                    continue;
                }
                nlohmann::json explicitArgs = args;
                for (const auto& [name, shown] : form.shown) explicitArgs[name] = shown;
                const CallRun asShown = runCall(*start, sample.context, tool.name, explicitArgs);
                if (!asShown.ok) continue;
                ++checked;
                EXPECT_EQ(model::writeProjectJson(applied.project), model::writeProjectJson(asShown.project)) << label;
                break;
            }
        }
        if (checked == 0) unchecked.push_back(tool.name);
    }
    EXPECT_TRUE(unchecked.empty()) << "no sample call goes through for: " << ::testing::PrintToString(unchecked);
}

// The palette's mirror form over an object as the catalogue has it, and its lighting form over a scene
// with the sun, the sky, the lamps and the exposure by frame on: each box starts as the thing is, and
// a box unticked turns its thing off.
TEST(ToolFormFlags, TheMirrorAndTheLightingFormsStartAsTheThingIs)
{
    const FlagSample sample;
    const auto form = [&sample](const std::string& name, const std::string& untick) {
        const cmd::api::Tool& tool = *cmd::api::defaultRegistry().find(name);
        const nlohmann::json args = sample.args(tool);
        FormCall call = untouchedForm(tool, sample.project, sample.context, args);
        if (!untick.empty()) {
            std::vector<FormInput> inputs;
            for (const desktop::FormField& field : desktop::toolFormFields(tool, sample.project, sample.context, {}, args))
                if (field.kind == desktop::FormField::Kind::Flag)
                    inputs.push_back({QString::fromStdString(field.param->name), ParamType::Bool, false,
                                      FormInput::Kind::Check, "", field.param->name != untick && field.value == "true",
                                      field.flagLeftOut});
            call.sent = args;
            call.sent.update(collectFormArgs(inputs));
        }
        return std::make_pair(call, runCall(sample.project, sample.context, name, call.sent));
    };
    const auto mirror = form("object.mirror", "");
    EXPECT_EQ(mirror.first.shown, (std::map<std::string, bool>{{"mirrored", false}}));
    ASSERT_TRUE(mirror.second.ok) << mirror.second.refusal;
    EXPECT_FALSE(mirror.second.project.rooms[0].objects[0].mirrored);

    const std::map<std::string, bool> allOn{{"autoExposure", true}, {"lamps", true}, {"sky", true}, {"sun", true}};
    EXPECT_EQ(form("scene.setLighting", "").first.shown, allOn);
    const auto sunOff = form("scene.setLighting", "sun");
    ASSERT_TRUE(sunOff.second.ok) << sunOff.second.refusal;
    const model::SceneLighting& lighting = sunOff.second.project.lighting;
    EXPECT_FALSE(lighting.sun);
    EXPECT_TRUE(lighting.sky && lighting.lampsOn && lighting.autoExposure);
}

// «Экран под ванну» over a bath without a screen: the screen's box starts ticked, since making the
// screen is what the form is for, and the form applied untouched makes it; the recess's box shows the
// screen as it is, without one.
TEST(ToolFormFlags, TheBathScreenFormStartsToMakeTheScreen)
{
    const FlagSample sample;
    const cmd::api::Tool& tool = *cmd::api::defaultRegistry().find("bath.screen");
    const nlohmann::json args = sample.args(tool);
    const FormCall form = untouchedForm(tool, sample.project, sample.context, args);
    EXPECT_TRUE(form.shown.at("on"));
    EXPECT_FALSE(form.shown.at("recess"));
    const CallRun applied = runCall(sample.project, sample.context, tool.name, form.sent);
    ASSERT_TRUE(applied.ok) << applied.refusal;
    const model::Room& room = applied.project.rooms.front();
    EXPECT_EQ(std::count_if(room.solids.begin(), room.solids.end(),
                            [](const model::Solid& solid) { return solid.kind == model::SolidKind::BathScreen; }),
              1);
}

// An estimate line the salon's rules hide, by its key or by its group, is out of the estimate: its
// «не включать» box starts ticked, the form applied untouched keeps it out, and the box unticked
// brings it in.
TEST(ToolFormFlags, ALineTheSalonHidesStartsExcluded)
{
    const FlagSample sample;
    const cmd::api::Tool& tool = *cmd::api::defaultRegistry().find("estimate.editLine");
    nlohmann::json args = sample.args(tool);
    args.update(FlagSample::change(tool));
    for (const char* hidden : {"t1", "group:tiles"}) {
        cmd::api::Context context = sample.context;
        context.salonRules.hidden = {hidden};
        const FormCall form = untouchedForm(tool, sample.project, context, args);
        EXPECT_EQ(form.shown, (std::map<std::string, bool>{{"excluded", true}})) << hidden;
        for (const bool untick : {false, true}) {
            nlohmann::json sent = form.sent;
            if (untick) sent["excluded"] = false;
            const CallRun applied = runCall(sample.project, context, tool.name, sent);
            ASSERT_TRUE(applied.ok) << hidden << ": " << applied.refusal;
            EXPECT_EQ(model::isExcluded(applied.project.deal, context.salonRules.hidden, "t1", "group:tiles"), !untick)
                << hidden << (untick ? ", unticked" : ", untouched") << ", sent " << sent.dump();
        }
    }
}

}  // namespace
}  // namespace qor::ui::detail
