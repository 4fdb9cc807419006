#pragma once
// Arguments shared by the tools that clad the edges of openings, niches and solids: the outer-corner
// joint parameter "edgeJoint" and its reader.

#include "cmd/api/tool.h"
#include "model/enums.h"

namespace qor::cmd::api::detail {

/// The optional enum parameter "edgeJoint" ("butt", "miter", "profile"), label "Внешние углы".
Param edgeJointParam();
/// Sets `joint` from the "edgeJoint" argument when the call gives it; otherwise leaves it alone.
void readEdgeJoint(const Args& args, model::EdgeJoint& joint);

}  // namespace qor::cmd::api::detail
