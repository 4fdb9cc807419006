/*
 * Flattens the deal, wall item, salon and clipboard registrars into one ordered run on a shared
 * registry. Each registrar lives in the source file of its own tool, so this function holds
 * nothing but their sequence.
 */
#include "cmd/tools/deal_file_tools.h"

#include "cmd/tools/clipboard_paste_tool.h"
#include "cmd/tools/deal_file_registrars.h"
#include "cmd/tools/salon_tools.h"
#include "cmd/tools/wall_item_tools.h"

namespace qor::cmd::api::detail {

void registerDealAndSalonTools(Registry& registry)
{
    addDealSet(registry);
    addSurfaceSetBase(registry);
    addWallItemAdd(registry);
    addWallItemEdit(registry);
    addWallItemRemove(registry);
    salon_tools::addRegionApron(registry);
    salon_tools::addRegionBorder(registry);
    salon_tools::addInsetDecorAt(registry);
    salon_tools::addInsetPanel(registry);
    salon_tools::addInsetAdd(registry);
    salon_tools::addInsetEdit(registry);
    salon_tools::addInsetRemove(registry);
    // Pasting is registered here, after the inset tools and before the tools that spread or swap
    // finishes.
    addClipboardPaste(registry);
    addFinishApplyToWalls(registry);
    addSkuReplace(registry);
    addObjectSetNoTileUnder(registry);
}

}  // namespace qor::cmd::api::detail
