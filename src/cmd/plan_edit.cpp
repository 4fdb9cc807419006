// The plan command: the edit runs once, followed by the plan checks, the wall height normalisation
// and the room synchronisation. It keeps the plan items and rooms the edit changed, on both sides;
// undo and redo put those in place and leave everything else of the project as it stands.

#include "cmd/plan_commands.h"

#include <string>
#include <utility>
#include <vector>

#include "cmd/plan_state.h"
#include "model/project.h"
#include "room/plan_checks.h"
#include "room/wall_carry.h"
#include "surface/room_problems.h"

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
            put(project, after_, afterRooms_);
            plan_.forward(project.floorPlan);
            return;
        }
        // The thread's last edited plan, brought up to this one, is the plan before the edit.
        model::FloorPlan& known = lastEditedPlan();
        matchPlan(known, project.floorPlan);
        const double heightBefore = known.height;
        before_ = {{}, {}, {}, project.annotations, project.variants};
        std::string error;
        // An edit that throws has not finished its change: the plan is put back before the caller,
        // which reverts what ran before this command, sees the exception.
        try {
            error = edit_(project.floorPlan);
            // Whatever the edit was, an opening in a wall it moved stays by the wall's end that held.
            if (error.empty()) model::keepOpeningPlaces(known, project.floorPlan);
            if (error.empty()) error = model::checkPlan(project.floorPlan);
        } catch (...) {
            matchPlan(project.floorPlan, known);
            throw;
        }
        if (!error.empty()) {
            fail(project, known, std::move(error));
            return;
        }
        project.floorPlan.normalizeWallHeights();
        // Only the rooms the synchronisation changes are copied, each before its first change.
        RoomChangeLog log(project.rooms.size());
        const auto note = [&](std::size_t index, bool erasing) { log.note(project.rooms, index, erasing); };
        // The plan before the edit tells which plan wall each stretch of a room's wall ran along.
        model::SyncOptions options = options_;
        options.planBefore = &known;
        model::SyncReport sync = model::syncRoomsWithPlan(project, options, note);
        if (project.floorPlan.height != heightBefore)
            for (std::size_t i = 0; i < project.rooms.size(); ++i) note(i, false);
        project.applyPlanHeight(heightBefore);
        after_ = {{}, {}, {}, project.annotations, project.variants};
        plan_ = PlanChange::take(known, project.floorPlan);
        log.sides(project.rooms, beforeRooms_, afterRooms_);
        tellNewProblems(sync.messages);
        // The report is the tool's to read now; the history need not keep it with the step.
        if (report_) *report_ = std::move(sync);
        report_.reset();
        captured_ = true;
        succeeded_ = true;
    }

    void revert(model::Project& project) override
    {
        put(project, before_, beforeRooms_);
        plan_.backward(project.floorPlan);
    }

    bool applied() const override { return succeeded_; }

private:
    // A plan edit is never refused for what it leaves a room with, unlike the same edit typed as a
    // room's wall length: it tells each problem the check of a room it changed did not find before.
    void tellNewProblems(std::vector<std::string>& messages) const
    {
        for (const model::Room& after : afterRooms_.own)
            for (const model::Room& before : beforeRooms_.own)
                if (before.id == after.id && !(before == after))
                    for (std::string& text : model::newRoomProblems(before, after, model::ProblemMatch::NoWorse))
                        messages.push_back(std::move(text));
    }

    // One side of the edit but its plan, the project standing on the other side.
    static void put(model::Project& project, const PlanState& state, const RoomsAcross& rooms)
    {
        project.rooms = rooms.take(project.rooms);
        project.annotations = state.annotations;
        project.variants = state.variants;
    }

    // Only the plan was touched before the failure: rooms, annotations and variants are as they were,
    // and the plan comes back from the known plan before the edit.
    void fail(model::Project& project, const model::FloorPlan& known, std::string error)
    {
        matchPlan(project.floorPlan, known);
        succeeded_ = false;
        if (!report_) return;
        *report_ = model::SyncReport{};
        report_->messages.push_back(std::move(error));
    }

    std::string label_;
    PlanEditFunction edit_;
    SharedSyncReport report_;
    model::SyncOptions options_;
    PlanState before_;  ///< without rooms, which beforeRooms_ holds, and without the plan
    PlanState after_;   ///< without rooms, which afterRooms_ holds, and without the plan
    PlanChange plan_;   ///< the plan items the edit changed, with both storey settings
    RoomsAcross beforeRooms_;
    RoomsAcross afterRooms_;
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
