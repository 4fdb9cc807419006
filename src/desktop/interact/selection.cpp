#include "desktop/interact/selection.h"

#include "base/ids.h"
#include "desktop/interact/selection_helpers.h"
#include "model/anchor_ref.h"

namespace qor::desktop {

bool Selection::surfaceKey(std::string& room, std::string& key) const
{
    if (kind == 2) {
        room = roomId;
        key = surface;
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

namespace {

// The first parameter of the tool with the name, or null.
const cmd::api::Param* findParam(const cmd::api::Tool& tool, std::string_view name)
{
    for (const cmd::api::Param& param : tool.params)
        if (param.name == name) return &param;
    return nullptr;
}

// The wall the pick names for a wall reference: a room wall's index or the index of a wall face
// key; -1 for other picks and for a wall key without a number that fits.
int pickedWall(const Selection& selection)
{
    if (selection.kind == 3) return selection.index;
    if (selection.kind == 2 && selection.surface.starts_with("wall:")) {
        const int wall = wallIndexOfKey(selection.surface);
        return wall >= 0 ? wall : -1;
    }
    return -1;
}

}  // namespace

nlohmann::json toolArgsFromSelection(const cmd::api::Tool& tool, const Selection& selection)
{
    nlohmann::json args = nlohmann::json::object();
    if (!selection.roomId.empty() && findParam(tool, "room")) args["room"] = selection.roomId;
    std::string room;
    std::string key;
    if (findParam(tool, "surface") && selection.surfaceKey(room, key)) args["surface"] = key;
    const cmd::api::Param* wall = findParam(tool, "wall");
    if (wall && wall->type == cmd::api::ParamType::Wall && (selection.kind == 3 || selection.kind == 2)) {
        // A room wall pick without a wall (index -1) and a wall key without a number send no wall.
        const int index = pickedWall(selection);
        if (index >= 0) args["wall"] = index;
    }
    // A plan wall's tools name it by its id.
    if (wall && wall->type == cmd::api::ParamType::String && selection.kind == 8) args["wall"] = selection.itemId;
    const auto item = [&](std::uint32_t kind, const char* name) {
        if (selection.kind == kind && findParam(tool, name)) args[name] = selection.itemId;
    };
    item(5, "object");
    item(4, "opening");
    item(6, "zone");
    item(7, "solid");
    item(9, "niche");
    item(10, "column");
    item(11, "light");
    // The view of the pick: the elevation of a picked wall, else the plan of the picked room.
    if (!selection.roomId.empty() && findParam(tool, "view")) {
        const int index = selection.kind == 3 || selection.kind == 2 ? pickedWall(selection) : -1;
        args["view"] = index >= 0 ? model::wallAnchorRef(selection.roomId, index) : model::planAnchorRef(selection.roomId);
    }
    return args;
}

std::string stripParamsPrefix(const std::string& where)
{
    const std::size_t at = where.find("params.");
    return at == std::string::npos ? std::string() : where.substr(at + 7);
}

}  // namespace qor::desktop
