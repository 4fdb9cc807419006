/*
 * Fills one registry by passing the same reference to the register function of each tool group in
 * turn, then runs a size pass over what has been collected. The groups share no state here except
 * that registry, so the sequence of calls is the only thing this code decides. Some groups are
 * themselves lists: the deal and salon call adds a whole run of tools at its place in the
 * sequence.
 */
#include "cmd/tools/builtin_tools.h"

#include "cmd/api/registry.h"
#include "cmd/api/size_limits.h"
#include "cmd/tools/annotation_tools.h"
#include "cmd/tools/bath_screen_tools.h"
#include "cmd/tools/deal_file_tools.h"
#include "cmd/tools/door_tools.h"
#include "cmd/tools/estimate_line_tools.h"
#include "cmd/tools/furniture_tools.h"
#include "cmd/tools/grout_tools.h"
#include "cmd/tools/layout_start_tools.h"
#include "cmd/tools/light_tools.h"
#include "cmd/tools/material_tools.h"
#include "cmd/tools/object_edit_tools.h"
#include "cmd/tools/object_tools.h"
#include "cmd/tools/opening_style_tools.h"
#include "cmd/tools/plan_tools.h"
#include "cmd/tools/plan_wall_tools.h"
#include "cmd/tools/profile_tools.h"
#include "cmd/tools/room_surface_tools.h"
#include "cmd/tools/room_wall_tools.h"
#include "cmd/tools/shower_tools.h"
#include "cmd/tools/start_from_item_tools.h"
#include "cmd/tools/survey_tools.h"
#include "cmd/tools/variant_tools.h"
#include "cmd/tools/water_tools.h"

namespace qor::cmd::api {

// Moving a call changes the order in which tool names are listed for an unknown tool, so a new
// group is best added without disturbing the calls around it.
void registerBuiltinTools(Registry& registry)
{
    detail::registerRoomTools(registry);
    detail::registerSurfaceTools(registry);
    detail::addOpeningTools(registry);
    detail::builtin_tools::registerObjectTools(registry);
    detail::builtin_tools::registerShowerTools(registry);
    detail::builtin_tools::registerWallTools(registry);
    detail::builtin_tools::registerAnnotationTools(registry);
    registerRoomWallTools(registry);
    registerPlanTools(registry);
    detail::registerDoorTools(registry);
    detail::registerOpeningTools(registry);
    registerLayoutStartTools(registry);
    detail::registerLightTools(registry);
    // Expands to sixteen registrar calls, "deal.set" first and "clipboard.paste" among them, all
    // landing between the light tools and the grout tools.
    detail::registerDealAndSalonTools(registry);
    detail::registerGroutTools(registry);
    detail::builtin_tools::registerSurveyTools(registry);
    detail::registerEstimateTools(registry);
    detail::registerStartFromItemTools(registry);
    detail::registerObjectEditTools(registry);
    detail::registerFurnitureTools(registry);
    registerMaterialTools(registry);
    detail::registerVariantTools(registry);
    detail::registerProfileTools(registry);
    detail::registerWaterTools(registry);
    // A further group belongs after this call but before the size pass, which has to find its
    // tools already registered.
    detail::registerBathScreenTools(registry);
    // Last, so that every tool of a thing is held to the smallest the thing is built with.
    applySmallestSizes(registry);
}

}  // namespace qor::cmd::api
