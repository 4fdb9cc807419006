#include "cmd/tools/builtin_tools.h"

#include "cmd/api/registry.h"
#include "cmd/tools/layout_start_tools.h"
#include "cmd/tools/plan_tools.h"
#include "cmd/tools/room_wall_tools.h"

namespace qor::cmd::api {

void registerBuiltinTools(Registry& registry)
{
    registerRoomWallTools(registry);
    registerPlanTools(registry);
    registerLayoutStartTools(registry);
}

}  // namespace qor::cmd::api
