#include "cmd/tools/builtin_tools.h"

#include "cmd/api/registry.h"
#include "cmd/tools/object_tools.h"
#include "cmd/tools/plan_tools.h"
#include "cmd/tools/room_wall_tools.h"

namespace qor::cmd::api {

void registerBuiltinTools(Registry& registry)
{
    detail::builtin_tools::registerObjectTools(registry);
    registerRoomWallTools(registry);
    registerPlanTools(registry);
}

}  // namespace qor::cmd::api
