/*
 * Checks that edits to a project become journal entries and that replaying them gives the same
 * project back. journalDiff() compares a project with a captured JournalState; ChangeJournal
 * queues the resulting entries and writes them to the project file's log; readLog() and
 * replayJournal() turn that log back into changes on a loaded project. The state has to be
 * captured before the edit, and entries are replayed in the order they were recorded. The tests
 * that write use an SQLite file in a temporary folder.
 */
#include "store/change_journal.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "base/json_io.h"
#include "sample_project.h"
#include "store/journal_replay.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"
#include "temp_folder.h"

namespace qor::store::testing {
namespace {

model::Project threeRooms()
{
    model::Project project = sampleProject();
    project.rooms.push_back(sampleRoom("r-hall", "Прихожая"));
    return project;
}

/// "type:index-or-id" of each entry, for comparing a diff at a glance.
std::vector<std::string> summary(const std::vector<model::LogEntry>& entries)
{
    std::vector<std::string> out;
    for (const model::LogEntry& entry : entries) {
        nlohmann::json payload;
        std::string error;
        EXPECT_TRUE(model::parseJsonText(entry.payload, payload, error)) << error;
        std::string what = entry.type;
        if (entry.type == "room.upsert") what += ":" + std::to_string(payload["index"].get<int>()) + ":" +
                                                 payload["room"]["id"].get<std::string>();
        if (entry.type == "room.remove") what += ":" + payload["id"].get<std::string>();
        out.push_back(what);
    }
    return out;
}

TEST(JournalDiff, EntriesDescribeTheChange)
{
    using Edit = void (*)(model::Project&);
    // A room is written again when its content or its position changes. Removing r-bath moves r-wc
    // and r-hall to 0 and 1, hence two upserts before the removal, while dropping the last room
    // shifts nothing. The lists also fix the order: project.props before room entries, upserts
    // before removals.
    const struct {
        const char* name;
        Edit edit;
        std::vector<std::string> expected;
    } cases[] = {
        {"nothing", [](model::Project&) {}, {}},
        {"rename", [](model::Project& p) { p.rooms[1].name = "WC"; }, {"room.upsert:1:r-wc"}},
        {"add", [](model::Project& p) { p.rooms.push_back(sampleRoom("r-new", "Кухня")); }, {"room.upsert:3:r-new"}},
        {"remove first",
         [](model::Project& p) { p.rooms.erase(p.rooms.begin()); },
         {"room.upsert:0:r-wc", "room.upsert:1:r-hall", "room.remove:r-bath"}},
        {"swap", [](model::Project& p) { std::swap(p.rooms[0], p.rooms[1]); },
         {"room.upsert:0:r-wc", "room.upsert:1:r-bath"}},
        {"deal", [](model::Project& p) { p.deal.note = "Скидка"; }, {"project.props"}},
        {"both",
         [](model::Project& p) {
             p.name = "Дача";
             p.rooms.pop_back();
         },
         {"project.props", "room.remove:r-hall"}},
    };
    for (const auto& c : cases) {
        model::Project project = threeRooms();
        JournalState state;
        state.capture(project);
        c.edit(project);
        const auto entries = journalDiff(state, project, "Правка", 77, "u");
        EXPECT_EQ(summary(entries), c.expected) << c.name;
        for (const model::LogEntry& entry : entries) {
            // The diff leaves seq at 0; distinct, rising numbers appear once entries are read back
            // from the file, as the ChangeJournal test checks.
            EXPECT_EQ(entry.seq, 0);
            EXPECT_EQ(entry.id.size(), 36u);
            EXPECT_EQ(entry.name, "Правка");
            EXPECT_EQ(entry.ts, 77);
            EXPECT_EQ(entry.userId, "u");
        }
        // journalDiff() also updates the state it is given, so a second call with the same project
        // finds no difference. Without that, later records would repeat earlier changes.
        EXPECT_TRUE(journalDiff(state, project, "Правка", 78, "").empty()) << c.name << ": the state moved on";
    }
}

TEST(JournalDiff, ProjectPropsCarryEveryProjectLevelKey)
{
    model::Project project = sampleProject();
    nlohmann::json props;
    std::string error;
    ASSERT_TRUE(model::parseJsonText(projectPropsJson(project), props, error));
    std::vector<std::string> keys;
    for (const auto& [key, value] : props.items()) keys.push_back(key);
    // nlohmann::json keeps object keys sorted, so this list must be alphabetical. Rooms are absent
    // because they travel in their own room.upsert and room.remove entries.
    EXPECT_EQ(keys, (std::vector<std::string>{"activeVariant", "annotations", "client", "currency", "deal", "floorPlan",
                                              "lighting", "name", "patterns", "schemaVersion", "variants"}));
    EXPECT_EQ(props["floorPlan"]["voids"].size(), 1u);
    project.annotations.clear();
    project.variants.clear();
    ASSERT_TRUE(model::parseJsonText(projectPropsJson(project), props, error));
    // The two empty lists are written differently: annotations loses its key, while variants stays
    // as an empty array. Replay takes a missing key for either as an empty list.
    EXPECT_FALSE(props.contains("annotations"));
    EXPECT_EQ(props["variants"], nlohmann::json::array());
}

/// A recovery file of the project with a journal on it.
struct Recovery {
    // Declared before file so that it is destroyed after it: the project file is released while
    // its folder still exists.
    TempFolder folder;
    std::unique_ptr<ProjectFile> file;

    explicit Recovery(const model::Project& project)
    {
        std::string error;
        file = createProjectFile(folder.file("recovery.qor"), project, sampleCatalog(), error);
        EXPECT_TRUE(file) << error;
    }
    int rows() const { return queryInt(file->db.get(), "SELECT count(*) FROM command_log"); }
};

TEST(ChangeJournal, WritesEachChangeAndKeepsFailedEntriesQueuedInOrder)
{
    model::Project project = threeRooms();
    Recovery recovery(project);
    // The project passed here is the starting state, so only later edits give entries. With these
    // settings one entry is enough for record() to write at once, and a failed write is retried
    // 5000 after the attempt.
    ChangeJournal journal(recovery.file.get(), project, {5000, 1});
    journal.record(project, "Ничего", 1000);
    EXPECT_TRUE(journal.queue.empty());
    EXPECT_EQ(journal.oldest, -1);

    project.rooms[0].name = "Ванная 1";
    journal.record(project, "Переименовать", 1000);
    EXPECT_EQ(recovery.rows(), 1);
    EXPECT_TRUE(journal.queue.empty() && journal.lastError.empty());

    // The file refuses writes for a while: the entries wait, in order.
    recovery.file->readOnly = true;
    project.rooms[1].name = "Туалет 1";
    journal.record(project, "Второе", 2000);
    project.rooms[2].name = "Прихожая 1";
    journal.record(project, "Третье", 3000);
    EXPECT_EQ(journal.lastError, "Файл открыт только для чтения");
    // Two entries, not three: the second record() did not report the first renamed room again.
    // Until a write succeeds, the queue is therefore the only place that change is kept.
    EXPECT_EQ(journal.queue.size(), 2u);
    EXPECT_EQ(journal.pending, 2);
    EXPECT_FALSE(journal.flushIfDue(4000));  // tried at 3000: not yet due
    recovery.file->readOnly = false;
    // 7999 is 4999 after the last attempt, so nothing is written although the file accepts writes
    // again; 8000 is exactly 5000 after it and counts as due.
    EXPECT_FALSE(journal.flushIfDue(7999));
    EXPECT_TRUE(journal.flushIfDue(8000));
    EXPECT_TRUE(journal.queue.empty() && journal.lastError.empty());
    EXPECT_EQ(journal.pending, 0);
    const auto log = recovery.file->readLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].name, "Второе");
    EXPECT_EQ(log[2].name, "Третье");
    EXPECT_LT(log[1].seq, log[2].seq);
    EXPECT_EQ(log[2].ts, 3000);
}

TEST(ChangeJournal, AnEmptyAppendTouchesNothingAndAnEmptyJournalReadsEmpty)
{
    Recovery recovery(sampleProject());
    EXPECT_TRUE(recovery.file->readLog().empty());
    // Another connection holds the write lock: an append that tried to begin would wait and fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(recovery.file->path.c_str(), &other), SQLITE_OK);
    std::string error;
    ASSERT_TRUE(execSql(other, "BEGIN IMMEDIATE", error));
    EXPECT_TRUE(recovery.file->appendLog({}, error));
    // A zero timeout makes SQLite report the lock immediately; otherwise the append below could
    // wait out the connection's busy timeout before failing.
    sqlite3_busy_timeout(recovery.file->db.get(), 0);
    EXPECT_FALSE(recovery.file->appendLog({{0, "e", "room.remove", "", "{}", 1, ""}}, error));
    EXPECT_EQ(error, "Файл занят другой программой — «" + recovery.file->path + "»");
    sqlite3_close(other);
}

TEST(JournalReplay, RebuildsTheLastRecordedProjectFromTheFile)
{
    model::Project project = threeRooms();
    Recovery recovery(project);
    ChangeJournal journal(recovery.file.get(), project, {5000, 1});
    // Edits and records in one step, so each change gets its own entries. They share the time 1,
    // so times cannot tell them apart.
    const auto change = [&](const char* label, auto edit) {
        edit(project);
        journal.record(project, label, 1);
    };
    change("Удалить", [](model::Project& p) { p.rooms.erase(p.rooms.begin()); });
    change("Добавить", [](model::Project& p) { p.rooms.insert(p.rooms.begin() + 1, sampleRoom("r-k", "Кухня")); });
    // Rooms go from r-wc, r-k, r-hall to r-hall, r-k, r-wc, so the later edit of rooms[1] touches
    // the kitchen, a room absent from the project first saved.
    change("Поменять", [](model::Project& p) { std::swap(p.rooms[0], p.rooms[2]); });
    change("Сделка", [](model::Project& p) {
        p.deal.number = "7";
        p.annotations.clear();
        p.floorPlan.voids.clear();
    });
    change("Плитка", [](model::Project& p) { p.rooms[1].finishes["floor"].skuSlots = {"T2"}; });
    ASSERT_TRUE(journal.lastError.empty()) << journal.lastError;

    model::Project restored;
    model::Catalog catalog;
    std::string error;
    ASSERT_TRUE(recovery.file->load(restored, catalog, error)) << error;
    const auto entries = recovery.file->readLog();
    std::vector<std::string> notes;
    // Compared with entries.size() rather than five, since one change can give several entries:
    // removing the first of three rooms gives three.
    EXPECT_EQ(replayJournal(restored, entries, &notes), static_cast<int>(entries.size()));
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(model::writeProjectJson(restored).dump(), model::writeProjectJson(project).dump());
    EXPECT_EQ(restored, project);
}

TEST(JournalReplay, SingleEntriesAndWhatIsSkipped)
{
    const auto entry = [](const char* type, const std::string& payload) {
        return model::LogEntry{1, "id", type, "Метка", payload, 1, ""};
    };
    const std::string kitchen = model::compactJsonText(nlohmann::json(sampleRoom("r-k", "Кухня")));
    const std::string wc = model::compactJsonText(nlohmann::json(sampleRoom("r-wc", "WC")));
    // An index past the end, such as 9 in a list of two, or a missing index puts the room last. A
    // known id is moved, not duplicated. Removing an unknown id still counts as applied, without a
    // note. Unknown types and damaged payloads count 0, leave the rooms alone and give one note.
    const struct {
        const char* name;
        model::LogEntry entry;
        int applied;
        std::vector<std::string> rooms;  // ids after the replay
        std::string note;
    } cases[] = {
        {"insert", entry("room.upsert", R"({"index":1,"room":)" + kitchen + "}"), 1, {"r-bath", "r-k", "r-wc"}, ""},
        {"past the end", entry("room.upsert", R"({"index":9,"room":)" + kitchen + "}"), 1, {"r-bath", "r-wc", "r-k"}, ""},
        {"no index", entry("room.upsert", R"({"room":)" + kitchen + "}"), 1, {"r-bath", "r-wc", "r-k"}, ""},
        {"replace and move", entry("room.upsert", R"({"index":0,"room":)" + wc + "}"), 1, {"r-wc", "r-bath"}, ""},
        {"remove unknown", entry("room.remove", R"({"id":"nobody"})"), 1, {"r-bath", "r-wc"}, ""},
        {"remove", entry("room.remove", R"({"id":"r-bath"})"), 1, {"r-wc"}, ""},
        {"unknown type", entry("room.rename", "{}"), 0, {"r-bath", "r-wc"},
         "Неизвестная запись журнала «room.rename» пропущена"},
        {"bad json", entry("room.remove", "{\"id\":"), 0, {"r-bath", "r-wc"}, "Повреждённая запись журнала «Метка»: "},
        {"no room", entry("room.upsert", R"({"index":0})"), 0, {"r-bath", "r-wc"},
         "Повреждённая запись журнала «Метка»: "},
        {"props not an object", entry("project.props", "[1]"), 0, {"r-bath", "r-wc"},
         "Повреждённая запись журнала «Метка»: "},
    };
    for (const auto& c : cases) {
        model::Project project = sampleProject();
        std::vector<std::string> notes;
        EXPECT_EQ(replayJournal(project, {c.entry}, &notes), c.applied) << c.name;
        std::vector<std::string> ids;
        for (const model::Room& room : project.rooms) ids.push_back(room.id);
        EXPECT_EQ(ids, c.rooms) << c.name;
        if (c.note.empty()) {
            EXPECT_TRUE(notes.empty()) << c.name;
        } else {
            ASSERT_EQ(notes.size(), 1u) << c.name;
            EXPECT_TRUE(notes[0].starts_with(c.note)) << c.name << ": " << notes[0];
        }
        // Runs the entry twice more on the project it has already changed: repeated entries must
        // count the same, and a null notes pointer is allowed.
        EXPECT_EQ(replayJournal(project, {c.entry, c.entry}, nullptr), 2 * c.applied) << c.name;
    }

    // Project-level fields: an absent name stays, absent annotations and variants empty the lists.
    model::Project project = sampleProject();
    EXPECT_EQ(replayJournal(project, {entry("project.props", R"({"currency":"EUR"})")}, nullptr), 1);
    EXPECT_EQ(project.name, "Квартира на Лесной");
    EXPECT_EQ(project.currency, "EUR");
    EXPECT_TRUE(project.annotations.empty() && project.variants.empty());
    // The payload holds only currency, so activeVariant is 0 and the deal keeps its number.
    EXPECT_EQ(project.activeVariant, 0);
    EXPECT_EQ(project.deal.number, "42");
    EXPECT_EQ(replayJournal(project, {}, nullptr), 0);
}

}  // namespace
}  // namespace qor::store::testing
