// The assistant bar's decisions that need no widget: where a suggestion's hover points, whether a
// suggestion concerns another place than the selection, whether a re-check changed it, and the
// bar's width.

#include <algorithm>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/interact/selection.h"
#include "desktop/present/suggest_rules.h"
#include "desktop/session/session.h"
#include "model/project.h"
#include "ui/workspace/assistant.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The selection kind a suggestion's hover marks, by its kind: 7 block, 9 niche, 5 object, 6
// shower zone, 1 room; 0 for kinds without a mark.
std::uint32_t hoverKind(const std::string& id)
{
    static const std::map<std::string, std::uint32_t> kinds{
        {"box.atWall", 7}, {"solid.material", 7}, {"niche.shelves", 9}, {"bath.screen", 5},
        {"object.clearance", 5}, {"shower.glass", 6}, {"room.tile", 1}, {"cuts.narrow", 1}};
    const auto found = kinds.find(id);
    return found == kinds.end() ? 0 : found->second;
}

// The displacement of the clearance move: free position minus the object's position.
void addClearanceOffset(const desktop::Suggestion& s, const Workspace& workspace, AssistHover& hover)
{
    const model::Room* room = std::as_const(workspace.session.project).findRoom(s.room);
    if (!room) return;
    const auto free = desktop::clearPosition(*room, workspace.session.catalog, s.anchor);
    if (!free) return;
    for (const model::Object& object : room->objects)
        if (object.id == s.anchor) {
            hover.offset = {free->x - object.pos[0], free->y - object.pos[1]};
            hover.hasOffset = true;
            return;
        }
}

bool callsDiffer(const cmd::api::Script& a, const cmd::api::Script& b)
{
    if (a.calls.size() != b.calls.size()) return true;
    for (std::size_t i = 0; i < a.calls.size(); ++i)
        if (a.calls[i].tool != b.calls[i].tool || a.calls[i].params != b.calls[i].params) return true;
    return false;
}

}  // namespace

AssistHover suggestionHover(const desktop::Suggestion& s, const Workspace& workspace)
{
    AssistHover hover;
    const std::uint32_t kind = hoverKind(s.id);
    if (kind == 0) return hover;
    hover.selection.kind = kind;
    hover.selection.roomId = s.room;
    if (kind != 1) hover.selection.itemId = s.anchor;
    if (s.id == "object.clearance") addClearanceOffset(s, workspace, hover);
    return hover;
}

bool pointsElsewhere(const desktop::Suggestion& s, const desktop::Selection& selection)
{
    if (selection.kind == 0 || s.room.empty()) return false;
    if (s.room != selection.roomId) return true;
    const auto slash = s.anchor.find('/');
    if (slash == std::string::npos) return false;
    std::string room;
    std::string key;
    if (!selection.surfaceKey(room, key)) return false;
    return s.anchor.substr(slash + 1) != key;
}

bool differsFromShown(const desktop::Suggestion& shown, const desktop::Suggestion& r)
{
    if (r.text != shown.text || r.actions.size() != shown.actions.size()) return true;
    for (std::size_t i = 0; i < r.actions.size(); ++i) {
        const desktop::SuggestAction& a = shown.actions[i];
        const desktop::SuggestAction& b = r.actions[i];
        if (a.label != b.label || a.command != b.command || callsDiffer(a.script, b.script)) return true;
    }
    return false;
}

int assistantWidth(int parentWidth, int leftInset, int rightInset)
{
    return std::clamp(parentWidth - rightInset - leftInset - 164, 240, 760);
}

}  // namespace qor::ui
