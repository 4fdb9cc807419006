// The layout start marker of the selected tiled face: which face shows it.
#include "base/ids.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

bool PlanView::isStartFaceSelected(const std::string& roomId, const std::string& surfaceKey) const
{
    if (lineMode && surfaceKey == "floor") return false;
    const desktop::Selection& pick = workspace->selection;
    if (pick.roomId != roomId) return false;
    if (pick.kind == 2) return pick.surface == surfaceKey && pick.itemId.empty() && pick.index == -1;
    if (pick.kind == 3 || pick.kind == 8) return pick.index >= 0 && model::wallKey(pick.index) == surfaceKey;
    return false;
}

}  // namespace qor::ui
