#include <functional>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "sample_project.h"
#include "store/change_journal.h"

namespace qor::store::testing {
namespace {

using nlohmann::json;

/// The project-level fields written by their JSON writers into one object, as the journal records them.
std::string propsByWriters(const model::Project& p)
{
    json j = {{"name", p.name},         {"currency", p.currency}, {"schemaVersion", p.schemaVersion},
              {"client", p.client},     {"floorPlan", p.floorPlan}, {"lighting", p.lighting},
              {"deal", p.deal},         {"patterns", model::writeCustomPatterns(p.patterns)},
              {"variants", p.variants}, {"activeVariant", p.activeVariant}};
    if (!p.annotations.empty()) j["annotations"] = p.annotations;
    return model::compactJsonText(j);
}

// The text joined from kept record texts is the one the writers give, whichever fields are set.
TEST(JournalProps, EqualsTheWritersText)
{
    const std::vector<std::pair<const char*, std::function<void(model::Project&)>>> cases = {
        {"sample", [](model::Project&) {}},
        {"default project", [](model::Project& p) { p = model::Project{}; }},
        {"annotation", [](model::Project& p) { p.annotations.push_back({}); }},
        {"plan wall",
         [](model::Project& p) {
             p.floorPlan.walls.emplace_back();
             p.floorPlan.walls[0].points = {{0, 0}, {0, 900}};
         }},
        {"variant", [](model::Project& p) { p.addVariant("Тёмный"); }},
        {"deal and lighting", [](model::Project& p) { p.deal.note = "Скидка"; p.lighting.sun = false; }},
    };
    for (const auto& [label, change] : cases) {
        model::Project project = sampleProject();
        change(project);
        EXPECT_EQ(projectPropsJson(project), propsByWriters(project)) << label;
    }
}

}  // namespace
}  // namespace qor::store::testing
