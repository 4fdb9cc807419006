/*
 * Derives log entries by comparing a project with the last state seen, and batches them for the
 * project file. Each recorded change runs the diff, which also advances the remembered state, and
 * the entries wait in a queue until enough changes or enough time has gathered. Because the state
 * moves on before anything is written, the queue is the only holder of unwritten changes and is
 * emptied only after a successful append.
 */
#include "store/change_journal.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "base/json_io.h"
#include "store/project_file.h"

namespace qor::store {
namespace {

using nlohmann::json;

model::LogEntry makeEntry(const char* type, const json& payload, const std::string& name, std::int64_t ts,
                          const std::string& userId)
{
    return {0, model::newId(), type, name, model::compactJsonText(payload), ts, userId};
}

}  // namespace

std::string projectPropsJson(const model::Project& project)
{
    // Joined from the kept record texts, members in the JSON writer's key order.
    model::TextPieces out;
    // Rooms are left out on purpose of this text: they have entries of their own, so editing a
    // room does not raise a project.props entry. journalDiff compares the result as a plain
    // string, so the output must be identical for identical data.
    out.literal("{\"activeVariant\":" + std::to_string(project.activeVariant));
    if (!project.annotations.empty()) {
        out.literal(",\"annotations\":");
        out.kept(model::annotationsJsonText(project));
    }
    out.literal(",\"client\":");
    out.kept(model::clientJsonText(project));
    out.literal(",\"currency\":" + model::jsonStringText(project.currency) + ",\"deal\":");
    out.kept(model::dealJsonText(project));
    out.literal(",\"floorPlan\":");
    model::appendFloorPlanText(out, project.floorPlan);
    out.literal(",\"lighting\":");
    out.kept(model::lightingJsonText(project));
    out.literal(",\"name\":" + model::jsonStringText(project.name) + ",\"patterns\":");
    out.kept(model::patternsJsonText(project));
    out.literal(",\"schemaVersion\":" + model::jsonStringText(project.schemaVersion) + ",\"variants\":");
    out.kept(model::variantsJsonText(project));
    out.literal("}");
    return out.text();
}

void JournalState::capture(const model::Project& project)
{
    // The rooms are kept in project order, since journalDiff compares by position as well as by
    // text.
    rooms.clear();
    for (const model::Room& room : project.rooms) rooms.emplace_back(room.id, model::roomJsonText(room));
    props = projectPropsJson(project);
}

std::vector<model::LogEntry> journalDiff(JournalState& state, const model::Project& project, const std::string& name,
                                         std::int64_t ts, const std::string& userId)
{
    std::vector<model::LogEntry> entries;
    std::string props = projectPropsJson(project);
    // The text is copied into the entry because the original is moved into the state at the end.
    if (props != state.props) entries.push_back({0, model::newId(), "project.props", name, props, ts, userId});

    // Where each id first stood before: a room is unchanged only at that index with the same text.
    // Looked up once per id, as searching the list for every room would cost the square of their count.
    std::unordered_map<std::string_view, std::size_t> firstIndex;
    // emplace keeps the first index when an id repeats, so a second room with the same id counts
    // as changed on every diff.
    for (std::size_t i = 0; i < state.rooms.size(); ++i) firstIndex.emplace(state.rooms[i].first, i);
    std::vector<std::pair<std::string, model::KeptTextPtr>> rooms;
    std::unordered_set<std::string_view> ids;
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        const model::Room& room = project.rooms[i];
        model::KeptTextPtr text = model::roomJsonText(room);
        ids.insert(room.id);
        const auto first = firstIndex.find(room.id);
        // The index test comes first and also guarantees that i lies within the old list. Equal
        // pointers settle the common case without comparing texts. Going from rooms A, B, C to B,
        // C moves both survivors, giving upserts for B at 0 and C at 1, then a removal of A.
        const bool same = first != firstIndex.end() && first->second == i &&
                          (state.rooms[i].second == text || state.rooms[i].second->text == text->text);
        // The payload {"index": i, "room": the room's JSON}, written compact from the kept text.
        if (!same)
            entries.push_back({0, model::newId(), "room.upsert", name,
                               "{\"index\":" + std::to_string(i) + ",\"room\":" + text->text + "}", ts, userId});
        rooms.emplace_back(room.id, std::move(text));
    }
    // Has to run before the state is replaced, as it walks the old list. The views in `ids` point
    // into the project's own rooms.
    for (const auto& [id, text] : state.rooms)
        if (!ids.contains(id)) entries.push_back(makeEntry("room.remove", {{"id", id}}, name, ts, userId));
    state.rooms = std::move(rooms);
    state.props = std::move(props);
    return entries;
}

ChangeJournal::ChangeJournal(ProjectFile* file, const model::Project& project, JournalLimits limits)
    : file(file), limits(limits)
{
    // Taking the baseline here means the first record reports only what changed since
    // construction.
    state.capture(project);
}

void ChangeJournal::record(const model::Project& project, const std::string& name, std::int64_t nowMs)
{
    std::vector<model::LogEntry> entries = journalDiff(state, project, name, nowMs, "");
    if (entries.empty()) return;
    // A negative value means no waiting period has begun.
    if (oldest < 0) oldest = nowMs;
    std::move(entries.begin(), entries.end(), std::back_inserter(queue));
    // Counts calls that changed something, not entries. With maxChanges of 3, the third such call
    // writes, however many rooms each one touched.
    ++pending;
    if (pending < limits.maxChanges) {
        flushIfDue(nowMs);
        return;
    }
    std::string error;
    flush(error);
    // The period restarts even if the write failed; the queue and count then remain, so the next
    // change tries again at once.
    oldest = nowMs;
}

bool ChangeJournal::flush(std::string& error)
{
    if (queue.empty()) return true;
    if (!file->appendLog(queue, error)) {
        // Kept as a member because record and flushIfDue drop their local error text.
        lastError = error;
        return false;
    }
    lastError.clear();
    queue.clear();
    pending = 0;
    return true;
}

bool ChangeJournal::flushIfDue(std::int64_t nowMs)
{
    // With oldest at 1000 and maxAgeMs at 5000, a call at 5999 does nothing and one at 6000
    // writes. False means either not due or not written.
    if (queue.empty() || oldest < 0 || nowMs - oldest < limits.maxAgeMs) return false;
    std::string error;
    const bool flushed = flush(error);
    // Moved forward after a failure too, so an age-based retry waits a full period instead of
    // hitting the file on every call.
    oldest = nowMs;
    return flushed;
}

}  // namespace qor::store
