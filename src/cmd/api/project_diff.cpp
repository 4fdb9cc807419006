#include "cmd/api/project_diff.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "cmd/api/project_diff_parts.h"
#include "cmd/api/tool.h"
#include "model/anchor_ref.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/project_text.h"
#include "surface/laid_rooms.h"

namespace qor::cmd::api {
namespace {

// The label of each kind of entity in the difference.
std::string labelOf(const model::Opening& e) { return e.name; }
std::string labelOf(const model::Object& e) { return e.asset; }
std::string labelOf(const model::Solid& e) { return e.name; }
std::string labelOf(const model::Niche& e) { return e.name; }
std::string labelOf(const model::ShowerZone& e) { return e.name; }
std::string labelOf(const model::Light& e) { return e.name; }
std::string labelOf(const model::Wall& e) { return e.name; }
std::string labelOf(const model::Column& e) { return e.name; }
std::string labelOf(const model::PlanOpening& e) { return e.name; }
std::string labelOf(const model::Annotation& e) { return model::annotationKindTitle(e.kind); }

/// Whether two elements write the same JSON text. Rooms and plan walls are compared as records
/// first: equal records get one kept text, so one comparison settles what looking up both texts
/// takes two for. Unequal ones (a NaN field) go by their kept texts, which a one-room edit leaves in
/// place for every other room and wall.
template <typename T>
bool sameText(const T& a, const T& b)
{
    return jsonText(a) == jsonText(b);
}

bool sameKeptText(const model::KeptTextPtr& a, const model::KeptTextPtr& b)
{
    return a == b || a->text == b->text;
}

template <>
bool sameText(const model::Wall& a, const model::Wall& b)
{
    return a == b || sameKeptText(model::wallJsonText(a), model::wallJsonText(b));
}

// Copies of a project share the rooms neither changed: the same record is the same text unread.
template <>
bool sameText(const model::Room& a, const model::Room& b)
{
    return &a == &b || a == b || sameKeptText(model::roomJsonText(a), model::roomJsonText(b));
}

/// Appends the added and changed elements in after order, then the removed ones in before order.
/// Several elements of one id: the last of them stands for the id.
template <typename T>
void diffEntityList(const std::vector<T>& before, const std::vector<T>& after, const std::string& kind,
                    const std::string& roomId, ProjectDiff& diff)
{
    std::unordered_map<std::string, const T*> beforeById;
    std::unordered_map<std::string, const T*> afterById;
    for (const T& e : before) beforeById[e.id] = &e;
    for (const T& e : after) afterById[e.id] = &e;
    for (const T& e : after) {
        const auto it = beforeById.find(e.id);
        if (it == beforeById.end()) {
            diff.entities.push_back({kind, "added", e.id, labelOf(e), roomId});
        } else if (!sameText(*it->second, e)) {
            diff.entities.push_back({kind, "changed", e.id, labelOf(e), roomId});
        }
    }
    for (const T& e : before) {
        if (!afterById.contains(e.id)) diff.entities.push_back({kind, "removed", e.id, labelOf(e), roomId});
    }
}

/// The contents of a room that changed, kind by kind.
void diffRoomContents(const model::Room& before, const model::Room& after, ProjectDiff& diff)
{
    diffEntityList(before.openings, after.openings, "opening", after.id, diff);
    diffEntityList(before.objects, after.objects, "object", after.id, diff);
    diffEntityList(before.solids, after.solids, "solid", after.id, diff);
    diffEntityList(before.niches, after.niches, "niche", after.id, diff);
    diffEntityList(before.showerZones, after.showerZones, "showerZone", after.id, diff);
    diffEntityList(before.lights, after.lights, "light", after.id, diff);
}

/// Appends the room entries (with the contents of changed rooms) and returns the after rooms whose
/// faces are to be compared: the added and the changed ones.
std::vector<const model::Room*> diffRooms(const model::Project& before, const model::Project& after,
                                          ProjectDiff& diff)
{
    std::vector<const model::Room*> examine;
    for (const model::Room& room : after.rooms) {
        const model::Room* old = before.findRoom(room.id);
        if (!old) {
            diff.entities.push_back({"room", "added", room.id, room.name, room.id});
            examine.push_back(&room);
        } else if (!sameText(*old, room)) {
            diff.entities.push_back({"room", "changed", room.id, room.name, room.id});
            examine.push_back(&room);
            diffRoomContents(*old, room, diff);
        }
    }
    for (const model::Room& room : before.rooms) {
        if (!after.findRoom(room.id)) diff.entities.push_back({"room", "removed", room.id, room.name, room.id});
    }
    return examine;
}

void diffPlanAndAnnotations(const model::Project& before, const model::Project& after, ProjectDiff& diff)
{
    diffEntityList(before.floorPlan.walls, after.floorPlan.walls, "wall", "", diff);
    diffEntityList(before.floorPlan.columns, after.floorPlan.columns, "column", "", diff);
    diffEntityList(before.floorPlan.openings, after.floorPlan.openings, "planOpening", "", diff);
    diffEntityList(before.annotations, after.annotations, "annotation", "", diff);
}

}  // namespace

std::vector<std::string> newItems(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    // Every item of the common start is matched by its twin. Of the rest, an item of a value that
    // the changed stretch of `after` (before the common end) does not hold is matched too: all its
    // copies in `after` lie in the common end, which `before` holds as well. A preview changes its
    // lists in one place, so only the stretch's few values are counted, by comparing, not hashing
    // the hundreds of warnings of a large project.
    std::size_t start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start]) ++start;
    std::size_t endBefore = before.size();
    std::size_t endAfter = after.size();
    while (endBefore > start && endAfter > start && before[endBefore - 1] == after[endAfter - 1]) {
        --endBefore;
        --endAfter;
    }
    constexpr std::size_t kFewValues = 8;
    std::vector<std::pair<std::string_view, std::size_t>> left;  // value, copies in `before` not yet matched
    const auto find = [&left](const std::string& item) {
        return std::find_if(left.begin(), left.end(), [&item](const auto& v) { return v.first == item; });
    };
    for (std::size_t i = start; i < endAfter && left.size() <= kFewValues; ++i)
        if (find(after[i]) == left.end()) left.emplace_back(after[i], 0);
    std::vector<std::string> added;
    if (left.size() > kFewValues) {
        // Counted by views into the old list, which outlives the count.
        std::unordered_map<std::string_view, std::size_t> count;
        count.reserve(before.size() - start);
        for (std::size_t i = start; i < before.size(); ++i) ++count[before[i]];
        for (std::size_t i = start; i < after.size(); ++i) {
            const auto it = count.find(after[i]);
            if (it != count.end() && it->second > 0) --it->second;
            else added.push_back(after[i]);
        }
        return added;
    }
    if (left.empty()) return added;
    for (std::size_t i = start; i < before.size(); ++i)
        if (const auto it = find(before[i]); it != left.end()) ++it->second;
    for (std::size_t i = start; i < after.size(); ++i) {
        const auto it = find(after[i]);
        if (it == left.end()) continue;
        if (it->second > 0) --it->second;
        else added.push_back(after[i]);
    }
    return added;
}

ProjectDiff diffProjects(const model::Project& before, const model::Project& after, const Context& context)
{
    ProjectDiff diff;
    const model::Catalog noCatalog;
    const model::Catalog& catalog = context.catalog ? *context.catalog : noCatalog;
    const std::vector<const model::Room*> examine = diffRooms(before, after, diff);
    diffPlanAndAnnotations(before, after, diff);
    // The previews of an inspector follow each other over one project, so the faces of the rooms
    // they compare are kept on this thread from one to the next.
    model::LaidRooms& laid = model::threadLaidRooms(catalog);
    for (const model::Room* room : examine) diffRoomSurfaces(before.findRoom(room->id), *room, laid, context, diff);
    if (context.preview && context.catalog) diffEstimates(before, after, context, laid, examine, diff);
    return diff;
}

}  // namespace qor::cmd::api
