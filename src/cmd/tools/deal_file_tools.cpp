#include "cmd/tools/deal_file_tools.h"

#include "cmd/tools/deal_file_registrars.h"
#include "cmd/tools/salon_tools.h"

namespace qor::cmd::api::detail {

void registerDealAndSalonTools(Registry& registry)
{
    addDealSet(registry);
    addSurfaceSetBase(registry);
    salon_tools::addInsetDecorAt(registry);
    salon_tools::addInsetAdd(registry);
    salon_tools::addInsetEdit(registry);
    salon_tools::addInsetRemove(registry);
    addFinishApplyToWalls(registry);
    addSkuReplace(registry);
    addObjectSetNoTileUnder(registry);
}

}  // namespace qor::cmd::api::detail
