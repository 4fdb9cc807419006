#pragma once
// Internal to the commands: the parts of a project that the floor plan reaches (the plan, the rooms
// derived from it, the annotations tied to them and the finish variants), copied whole so that a
// plan edit or a room removal is undone and redone by copying.

#include <vector>

#include "model/annotation.h"
#include "model/floor_plan.h"
#include "model/project.h"
#include "model/room.h"
#include "model/variant.h"

namespace qor::cmd {

/// A copy of the plan-derived parts of a project.
struct PlanState {
    model::FloorPlan plan;
    std::vector<model::Room> rooms;
    std::vector<model::Annotation> annotations;
    std::vector<model::Variant> variants;

    static PlanState of(const model::Project& project)
    {
        return {project.floorPlan, project.rooms, project.annotations, project.variants};
    }
    void restore(model::Project& project) const
    {
        project.floorPlan = plan;
        project.rooms = rooms;
        project.annotations = annotations;
        project.variants = variants;
    }
};

}  // namespace qor::cmd
