/*
 * Turns the selected surface into the room and surface parameters of a tool call; a selection that
 * gives no surface leaves the call's parameters as they came.
 */
#include "desktop/selection.h"

#include "base/ids.h"

namespace qor::desktop {

bool Selection::surfaceKey(std::string& room, std::string& key) const
{
    if (kind == 2) {
        room = roomId;
        key = surface;
        // Both outputs are already written when an empty surface returns false, so callers must go
        // by the result.
        return !surface.empty();
    }
    if ((kind == 3 || kind == 8) && index >= 0 && !roomId.empty()) {
        room = roomId;
        key = model::wallKey(index);
        return true;
    }
    return false;
}

cmd::api::Call surfaceCall(const Selection& selection, const std::string& tool, nlohmann::json params)
{
    cmd::api::Call call{tool, std::move(params)};
    std::string room;
    std::string key;
    if (selection.surfaceKey(room, key)) {
        call.params["room"] = room;
        call.params["surface"] = key;
    }
    return call;
}

}  // namespace qor::desktop
