// The plan command: the edit runs once, followed by the plan checks, the wall height normalisation
// and the room synchronisation; undo and redo copy the stored states.

#include "cmd/plan_commands.h"

#include <utility>
#include <vector>

#include "cmd/plan_state.h"
#include "model/project.h"
#include "room/plan_checks.h"

namespace qor::cmd {
namespace {

/// Runs a plan edit, checks the plan and re-derives the rooms once; later applies and reverts copy.
class PlanEdit : public Command {
public:
    PlanEdit(std::string label, PlanEditFunction edit, SharedSyncReport report, model::SyncOptions options)
        : label_(std::move(label)), edit_(std::move(edit)), report_(std::move(report)), options_(options)
    {
    }

    std::string label() const override { return label_; }

    void apply(model::Project& project) override
    {
        if (captured_) {
            after_.restore(project, before_);
            return;
        }
        before_ = PlanState::of(project);
        std::string error = edit_(project.floorPlan);
        if (error.empty()) error = model::checkPlan(project.floorPlan);
        if (!error.empty()) {
            fail(project, std::move(error));
            return;
        }
        project.floorPlan.normalizeWallHeights();
        model::SyncReport sync = model::syncRoomsWithPlan(project, options_);
        project.applyPlanHeight(before_.plan.height);
        if (report_) *report_ = std::move(sync);
        after_ = PlanState::since(before_, project);
        captured_ = true;
        succeeded_ = true;
    }

    void revert(model::Project& project) override { before_.restore(project); }

    bool applied() const override { return succeeded_; }

private:
    // Only the plan was touched before the failure: rooms, annotations and variants are as they were.
    void fail(model::Project& project, std::string error)
    {
        project.floorPlan = before_.plan;
        succeeded_ = false;
        if (!report_) return;
        *report_ = model::SyncReport{};
        report_->messages.push_back(std::move(error));
    }

    std::string label_;
    PlanEditFunction edit_;
    SharedSyncReport report_;
    model::SyncOptions options_;
    PlanState before_;
    PlanState after_;
    bool captured_ = false;
    bool succeeded_ = false;
};

}  // namespace

std::unique_ptr<Command> planEdit(std::string label, PlanEditFunction edit, SharedSyncReport report,
                                  model::SyncOptions options)
{
    return std::make_unique<PlanEdit>(std::move(label), std::move(edit), std::move(report), options);
}

}  // namespace qor::cmd
