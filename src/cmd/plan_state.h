#pragma once
// Internal to the commands: the parts of a project that the floor plan reaches (the plan, the rooms
// derived from it, the annotations tied to them and the finish variants), copied whole so that a
// plan edit or a room removal is undone and redone by copying.

#include <cstddef>
#include <utility>
#include <vector>

#include "model/annotation.h"
#include "model/floor_plan.h"
#include "model/project.h"
#include "model/room.h"
#include "model/variant.h"

namespace qor::cmd {

/// A copy of the plan-derived parts of a project. A state taken after an edit copies only the rooms
/// the edit changed and shares the others with the state taken before it.
struct PlanState {
    model::FloorPlan plan;
    std::vector<model::Room> rooms;  ///< the rooms, or after an edit only those it changed
    std::vector<int> sharedRooms;    ///< after an edit, per room: its index in the state before, or -1
    std::vector<model::Annotation> annotations;
    std::vector<model::Variant> variants;

    static PlanState of(const model::Project& project)
    {
        return {project.floorPlan, project.rooms, {}, project.annotations, project.variants};
    }
    /// The parts after an edit from `before`; a room equal to the one at its index there is shared.
    static PlanState since(const PlanState& before, const model::Project& project)
    {
        PlanState state{project.floorPlan, {}, {}, project.annotations, project.variants};
        for (std::size_t i = 0; i < project.rooms.size(); ++i) {
            const bool same = i < before.rooms.size() && project.rooms[i] == before.rooms[i];
            state.sharedRooms.push_back(same ? static_cast<int>(i) : -1);
            if (!same) state.rooms.push_back(project.rooms[i]);
        }
        return state;
    }
    void restore(model::Project& project) const
    {
        project.floorPlan = plan;
        project.rooms = rooms;
        project.annotations = annotations;
        project.variants = variants;
    }
    /// Puts back a state taken since `before`.
    void restore(model::Project& project, const PlanState& before) const
    {
        project.floorPlan = plan;
        std::vector<model::Room> restored;
        restored.reserve(sharedRooms.size());
        auto own = rooms.begin();
        for (const int shared : sharedRooms) restored.push_back(shared >= 0 ? before.rooms[shared] : *own++);
        project.rooms = std::move(restored);
        project.annotations = annotations;
        project.variants = variants;
    }
};

}  // namespace qor::cmd
