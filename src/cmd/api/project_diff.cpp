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
#include "model/shared_list.h"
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
/// Several elements of one id: the last of them stands for the id. An element that both lists share
/// (one record at one address) is unchanged without a look at its text.
template <typename List>
void diffEntityList(const List& before, const List& after, const std::string& kind, const std::string& roomId,
                    ProjectDiff& diff)
{
    using T = typename List::value_type;
    std::unordered_map<std::string, const T*> beforeById;
    std::unordered_map<std::string, const T*> afterById;
    for (const T& e : before) beforeById[e.id] = &e;
    for (const T& e : after) afterById[e.id] = &e;
    for (const T& e : after) {
        const auto it = beforeById.find(e.id);
        if (it == beforeById.end()) {
            diff.entities.push_back({kind, "added", e.id, labelOf(e), roomId});
        } else if (it->second != &e && !sameText(*it->second, e)) {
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

namespace {

/// newItems by a count of every value of the lists.
template <typename List>
std::vector<std::string> countedNewItems(const List& before, const List& after)
{
    // Counted by views into the old list, which outlives the count.
    std::unordered_map<std::string_view, std::size_t> left;
    left.reserve(before.size());
    for (const std::string& item : before) ++left[item];
    std::vector<std::string> added;
    for (const std::string& item : after) {
        const auto it = left.find(item);
        if (it != left.end() && it->second > 0) {
            --it->second;
        } else {
            added.push_back(item);
        }
    }
    return added;
}

}  // namespace

template <typename List>
std::vector<std::string> newItems(const List& before, const List& after)
{
    // A walk along both lists pairs equal items. An item of a value whose every copy in `after` got
    // a twin in `before` is matched; only the values of the unpaired items of `after` need counting.
    // A preview changes a few of the hundreds of warnings of a large project, so those few values are
    // counted by comparing them with every item instead of hashing every item.
    constexpr std::size_t kFewValues = 16;
    constexpr std::size_t kReach = 16;  // how far past a difference the walk looks for a pair again
    std::vector<std::pair<std::string_view, std::size_t>> left;  // value, its copies in `before` not yet matched
    const auto find = [&left](const std::string& item) {
        return std::find_if(left.begin(), left.end(), [&item](const auto& v) { return v.first == item; });
    };
    const auto unpaired = [&](const std::string& item) {
        if (find(item) == left.end()) left.emplace_back(item, 0);
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (j < after.size() && left.size() <= kFewValues) {
        if (i < before.size() && before[i] == after[j]) {
            ++i;
            ++j;
            continue;
        }
        // The nearest pair again: items put into `after` there, or items of `before` gone.
        std::size_t inserted = 0;
        std::size_t removed = 0;
        for (std::size_t d = 1; d <= kReach && inserted == 0 && removed == 0; ++d) {
            if (i < before.size() && j + d < after.size() && before[i] == after[j + d]) inserted = d;
            else if (i + d < before.size() && before[i + d] == after[j]) removed = d;
        }
        if (removed != 0) {
            i += removed;
            continue;
        }
        // Without a pair near, the item takes the place of the one in `before`.
        const std::size_t count = inserted != 0 ? inserted : 1;
        for (std::size_t k = j; k < j + count; ++k) unpaired(after[k]);
        j += count;
        if (inserted == 0 && i < before.size()) ++i;
    }
    if (left.size() > kFewValues) return countedNewItems(before, after);
    std::vector<std::string> added;
    if (left.empty()) return added;
    for (const std::string& item : before)
        if (const auto it = find(item); it != left.end()) ++it->second;
    for (const std::string& item : after) {
        const auto it = find(item);
        if (it == left.end()) continue;
        if (it->second > 0) --it->second;
        else added.push_back(item);
    }
    return added;
}

template std::vector<std::string> newItems(const std::vector<std::string>&, const std::vector<std::string>&);
template std::vector<std::string> newItems(const model::SharedList<std::string>&, const model::SharedList<std::string>&);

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
