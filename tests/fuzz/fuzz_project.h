#pragma once
// The small fixed project the command fuzz programs run their calls on: two furnished rooms, a floor
// plan and finishes, built once and copied for every input.

#include "../store/sample_project.h"

namespace qor::fuzz {

inline const model::Project& fixedProject()
{
    static const model::Project project = store::testing::sampleProject();
    return project;
}

}  // namespace qor::fuzz
