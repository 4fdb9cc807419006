// The previews of one thread run on a copy kept from one to the next. Whatever ran before on the
// thread (a larger or another project, a failed script, a preview started from within a preview),
// a preview reports what the same preview reports on a thread of its own.
#include "cmd/api/preview.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/api/diff_report.h"
#include "cmd/api/registry.h"
#include "cmd/command.h"
#include "fixtures/estimate_rooms.h"
#include "model/project.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

model::Project roomsProject(int rooms, const std::string& name)
{
    model::Project project;
    project.name = name;
    for (int i = 0; i < rooms; ++i) project.rooms.push_back(fixtures::estimate_rooms::benchRoom(i));
    return project;
}

Script addBox(const std::string& roomId, double x)
{
    const json polygon = json::array({{x, 400}, {x + 400, 400}, {x + 400, 700}, {x, 700}});
    return Script{"", 0, {Call{"solid.add", {{"room", roomId}, {"polygon", polygon}}}}};
}

/// Marks the project's name, so that a call of the nesting tool takes effect.
class MarkName : public Command {
public:
    std::string label() const override { return "mark"; }
    void apply(model::Project& project) override { project.name += "+"; }
    void revert(model::Project& project) override { project.name.pop_back(); }
};

/// The default tools and one that previews a box in the first room of the project it runs on and
/// records, in its result, the entities that inner preview reported.
Registry withNestedPreview(const Context& inner)
{
    Registry registry = defaultRegistry();
    registry.add(Tool{"test.nestedPreview", "test tool", {},
                      [inner](const Args&, const model::Project& project, const Context&, Built& built, Error&) {
                          const ScriptResult nested =
                              previewScript(project, addBox(project.rooms.front().id, 900), inner, defaultRegistry());
                          built.result = {{"nested", diffToJson(nested.diff)["entities"]}};
                          built.command = std::make_unique<MarkName>();
                          return true;
                      }});
    return registry;
}

std::string previewText(const model::Project& project, const Script& script, const Context& context,
                        const Registry& registry)
{
    return scriptResultToJson(previewScript(project, script, context, registry)).dump();
}

std::string onOwnThread(const model::Project& project, const Script& script, const Context& context,
                        const Registry& registry)
{
    std::string text;
    std::thread([&] { text = previewText(project, script, context, registry); }).join();
    return text;
}

TEST(PreviewCopies, APreviewGivesWhatItGivesOnAThreadOfItsOwnWhateverRanBefore)
{
    const model::Catalog catalog = fixtures::estimate_rooms::benchCatalog();
    Context context;
    context.catalog = &catalog;
    context.preview = true;
    const Registry registry = withNestedPreview(context);
    const model::Project three = roomsProject(3, "три");
    model::Project one = roomsProject(1, "одна");
    one.rooms[0].name = "Другая";
    one.rooms[0].finishes.erase(model::floorKey());
    const Script nested{"", 0, {Call{"test.nestedPreview", json::object()}, addBox("room0", 500).calls[0]}};
    struct Step {
        const char* what;
        const model::Project* project;
        Script script;
    };
    const std::vector<Step> steps = {
        {"three rooms", &three, addBox("room0", 400)},
        {"one other room after three", &one, addBox("room0", 400)},
        {"three rooms after one", &three, addBox("room2", 401)},
        {"a call that fails", &three, addBox("no-such-room", 400)},
        {"after a failed call", &three, addBox("room1", 400)},
        {"a preview within a preview", &three, nested},
        {"after a preview within a preview", &one, addBox("room0", 402)},
    };
    for (const Step& step : steps) {
        const std::string fresh = onOwnThread(*step.project, step.script, context, registry);
        EXPECT_EQ(previewText(*step.project, step.script, context, registry), fresh) << step.what;
    }
    // The preview within a preview compares the outer copy, before its own box, with the inner box.
    const json outer = json::parse(previewText(three, nested, context, registry));
    ASSERT_TRUE(outer["ok"].get<bool>()) << outer.dump();
    const json inner = outer["calls"][0]["created"]["nested"];
    ASSERT_FALSE(inner.empty());
    EXPECT_EQ(inner[0]["kind"], "room");
    EXPECT_EQ(inner[0]["change"], "changed");
}

}  // namespace
}  // namespace qor::cmd::api
