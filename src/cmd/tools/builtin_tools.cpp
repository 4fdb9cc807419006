#include "cmd/tools/builtin_tools.h"

#include "cmd/api/registry.h"
#include "cmd/tools/annotation_tools.h"
#include "cmd/tools/plan_tools.h"
#include "cmd/tools/room_wall_tools.h"
#include "cmd/tools/shower_tools.h"
#include "cmd/tools/survey_tools.h"

namespace qor::cmd::api {

void registerBuiltinTools(Registry& registry)
{
    detail::builtin_tools::registerShowerTools(registry);
    detail::builtin_tools::registerAnnotationTools(registry);
    registerRoomWallTools(registry);
    registerPlanTools(registry);
    detail::builtin_tools::registerSurveyTools(registry);
}

}  // namespace qor::cmd::api
