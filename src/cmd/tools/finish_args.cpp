#include "cmd/tools/finish_args.h"

#include "base/translation.h"
#include "cmd/api/tool_helpers.h"

namespace qor::cmd::api::detail {

Param edgeJointParam()
{
    Param param = enumParam("edgeJoint", {"butt", "miter", "profile"},
                            tr("Внешние углы облицовки: butt — стык (одна плитка перекрывает торец другой), "
                               "miter — запил 45°, profile — уголок (погонаж)."),
                            false);
    param.label = tr("Внешние углы");
    return param;
}

void readEdgeJoint(const Args& args, model::EdgeJoint& joint)
{
    if (args.has("edgeJoint")) joint = model::cornerJoinFromName(args.getString("edgeJoint"));
}

}  // namespace qor::cmd::api::detail
