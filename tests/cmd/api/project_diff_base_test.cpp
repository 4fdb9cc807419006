// The previews of a drag start from one project again and again, so the before side of their
// estimates is kept from one to the next. Whatever changes between two previews (the project, the
// catalogue, the salon's rules, the language) must give the report a fresh thread gives.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/api/diff_report.h"
#include "cmd/api/project_diff.h"
#include "cmd/api/tool.h"
#include "estimate/estimate.h"
#include "estimate/estimate_rooms.h"
#include "fixtures/estimate_rooms.h"
#include "model/catalog.h"
#include "model/project.h"
#include "scoped_language.h"

namespace qor::cmd::api {
namespace {

/// What stays between the previews of one case; a change may load a language for the rest of it.
struct BaseState {
    model::Project project;
    model::Catalog catalog;
    Context context;
    std::unique_ptr<ScopedLanguage> language;
};

/// A change made between two previews, and whether it changes what the before version reports.
struct BaseChange {
    const char* name;
    std::function<void(BaseState&)> apply;
    bool changesReport;
};

/// Three rooms; one floor uses an article the catalogue lacks, so the estimates carry a warning.
BaseState baseState()
{
    BaseState s;
    s.catalog = fixtures::estimate_rooms::benchCatalog();
    for (int i = 0; i < 3; ++i) s.project.rooms.push_back(fixtures::estimate_rooms::benchRoom(i));
    s.project.rooms[2].finishes["floor"].skuSlots = {"NO-SUCH"};
    s.context.preview = true;
    return s;
}

/// A drag step: the first room's height moved by `step` mm.
model::Project dragged(const model::Project& base, int step)
{
    model::Project after = base;
    after.rooms[0].height += step;
    return after;
}

ProjectDiff previewOn(const BaseState& s, const model::Project& after)
{
    Context context = s.context;
    context.catalog = &s.catalog;
    return diffProjects(s.project, after, context);
}

/// The same preview made on a thread that kept nothing.
ProjectDiff freshPreview(const BaseState& s, const model::Project& after)
{
    ProjectDiff diff;
    std::thread([&] { diff = previewOn(s, after); }).join();
    return diff;
}

TEST(ProjectDiffBase, PreviewsOfOneBaseReportAsFreshOnesWhateverChangedBetweenThem)
{
    const std::vector<BaseChange> changes = {
        {"nothing", [](BaseState&) {}, false},
        {"an edit of the base", [](BaseState& s) { s.project.rooms[1].height -= 300; }, true},
        {"an edit of the dragged room",
         [](BaseState& s) { s.project.rooms[0].finishes["floor"].skuSlots = {"CEIL"}; }, true},
        {"a catalogue price", [](BaseState& s) { s.catalog.skus["FLOOR"].price.perM2 += 50000; }, true},
        {"a catalogue price that another estimate of this thread met first",
         [](BaseState& s) {
             s.catalog.skus["FLOOR"].price.perM2 += 50000;
             model::EstimateSettings settings;  // as the preview estimates
             settings.rules = s.context.salonRules;
             settings.cutMap = false;
             model::computeEstimate(s.project, s.catalog, settings, {}, &model::threadEstimateRooms());
         },
         true},
        {"an article's pack", [](BaseState& s) { s.catalog.skus["WALL-B"].pack.pcs = 7; }, true},
        {"the salon's VAT", [](BaseState& s) { s.context.salonRules.pricesIncludeVat = false; }, true},
        {"the salon's discount", [](BaseState& s) { s.context.salonRules.projectDiscountPct = 15.0; }, true},
        {"the language",
         [](BaseState& s) {
             s.language = std::make_unique<ScopedLanguage>(
                 "en", R"({"Артикул %1 не найден в каталоге": "Article %1 is not in the catalogue"})");
         },
         true},
    };
    for (const BaseChange& change : changes) {
        BaseState s = baseState();
        // A few drag steps from the base, so its side is kept, then the change and one more step.
        for (int step = 1; step <= 3; ++step) {
            const model::Project after = dragged(s.project, step);
            ASSERT_EQ(diffToJson(previewOn(s, after)), diffToJson(freshPreview(s, after))) << change.name;
        }
        const ProjectDiff unchanged = freshPreview(s, dragged(s.project, 4));
        change.apply(s);
        const model::Project after = dragged(s.project, 4);
        const ProjectDiff warm = previewOn(s, after);
        const ProjectDiff fresh = freshPreview(s, after);
        EXPECT_EQ(describeDiff(warm), describeDiff(fresh)) << change.name;
        EXPECT_EQ(diffToJson(warm), diffToJson(fresh)) << change.name;
        // The change shows in the fresh report, so a kept before side that missed it would differ.
        EXPECT_EQ(diffToJson(unchanged) != diffToJson(fresh), change.changesReport) << change.name;
    }
}

}  // namespace
}  // namespace qor::cmd::api
