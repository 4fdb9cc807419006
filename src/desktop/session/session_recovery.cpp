// The recovery draft: a snapshot of the open project with the journal of every change since, made
// whenever a project becomes current, kept on offer after a crash or an unsaved close, restored with
// its journal replayed, or declined.
#include "desktop/session/session_recovery.h"

#include <filesystem>

#include "base/content_files.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "base/user_file.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "room/plan_islands.h"
#include "store/change_journal.h"
#include "store/journal_replay.h"
#include "store/project_file.h"

namespace qor::desktop {
namespace {

using nlohmann::json;

constexpr std::int64_t kJournalAgeMs = 5000;
constexpr std::int32_t kJournalChanges = 1;
/// Names tried when a pending draft is moved out of the way.
constexpr int kAsideNames = 1000;

/// Moves a pending draft that lies where the new draft is to be written to a free name in "drafts"
/// and points the pending record at it, so the offer survives; false with the reason when it cannot.
bool movePendingAside(Session& session, const std::string& draftPath, std::string& error)
{
    if (!session.pendingRecovery) return true;
    const std::string pendingPath = recordString(*session.pendingRecovery, "recovery");
    if (pendingPath.empty() || !samePath(pendingPath, draftPath)) return true;
    const std::string stem = utf8FromPath(utf8Path(draftPath).stem());
    for (int number = 1; number <= kAsideNames; ++number) {
        const std::string aside = userPath(session, "drafts/" + stem + ".pending-" + integerText(number) + ".qor");
        std::error_code ec;
        if (std::filesystem::exists(utf8Path(aside), ec) || ec) continue;
        std::filesystem::rename(utf8Path(pendingPath), utf8Path(aside), ec);
        if (ec) {
            error = writeFailureText(aside, ec.value());
            return false;
        }
        (*session.pendingRecovery)["recovery"] = aside;
        session.writeSessionState(false);
        return true;
    }
    error = tr("нет свободного имени для отложенного черновика");
    return false;
}

}  // namespace

void endRecoveryDraft(Session& session)
{
    const std::string draftPath = session.recoveryPath();
    json record = sessionStateRecord(session, false);
    if (session.recovery && session.recovery->journal) {
        std::string ignored;
        session.recovery->journal->flush(ignored);
    }
    session.recovery.reset();
    if (session.config.recoveryEnabled) {
        // Closing without saving (the main window asks nothing) must not lose the changes: the draft
        // stays and the next start offers it.
        if (session.dirty && isRegularFile(draftPath)) {
            session.pendingRecovery = std::move(record);
        } else {
            std::error_code ignored;
            std::filesystem::remove(utf8Path(draftPath), ignored);
        }
    }
    session.writeSessionState(true);
}

void Session::createRecoveryFile()
{
    recovery.reset();
    if (!config.recoveryEnabled || !projectOpen) return;
    std::error_code ignored;
    std::filesystem::create_directories(utf8Path(userPath(*this, "drafts")), ignored);
    const std::string path = recoveryPath();
    std::string error;
    std::unique_ptr<store::ProjectFile> file;
    if (movePendingAside(*this, path, error)) file = store::createProjectFile(path, project, collectProjectStrings(), error);
    if (!file) {
        statusText = trArgs("Файл восстановления не создан: %1", error);
        return;
    }
    // Every change is committed to the draft before the edit returns, so a crash of the program
    // right after it loses nothing; the commit does not wait for the disk, so the edit does not
    // either. The draft's snapshot itself was written and synced in full above. Should the setting
    // fail, the commits stay synced: slower, never less safe.
    file->setSyncedCommits(false, error);
    auto draft = std::make_unique<RecoveryDraft>();
    draft->file = std::move(file);
    draft->journal = std::make_unique<store::ChangeJournal>(draft->file.get(), project,
                                                             store::JournalLimits{kJournalAgeMs, kJournalChanges});
    recovery = std::move(draft);
    statusText.clear();
    writeSessionState(false);
}

RecoveryInfo Session::readRecoveryInfo() const
{
    RecoveryInfo info;
    if (!pendingRecovery) return info;
    const std::string path = recordString(*pendingRecovery, "recovery");
    if (path.empty() || !isRegularFile(path)) return info;
    model::OpenReport report;
    std::unique_ptr<store::ProjectFile> file = store::openProjectFile(path, report);
    if (!file || !report.error.empty()) return info;
    info.available = true;
    info.name = recordString(*pendingRecovery, "name");
    info.file = recordString(*pendingRecovery, "file");
    info.changedAt = recordString(*pendingRecovery, "changedAt");
    info.changedTime = recordString(*pendingRecovery, "changedTime");
    if (info.changedTime.empty() && info.changedAt.size() > 4)
        info.changedTime = info.changedAt.substr(info.changedAt.size() - 5);
    info.path = path;
    info.journalEntries = report.logCount;
    return info;
}

bool Session::restoreRecovery(std::vector<std::string>& notices, std::string& error)
{
    const RecoveryInfo info = readRecoveryInfo();
    if (!info.available) {
        error = tr("Нечего восстанавливать");
        return false;
    }
    model::OpenReport report;
    std::unique_ptr<store::ProjectFile> file = store::openProjectFile(info.path, report);
    if (!file) {
        error = report.error.empty() ? tr("файл восстановления не открылся") : report.error;
        return false;
    }
    model::Project restored;
    model::Catalog stored;
    if (!file->load(restored, stored, error)) return false;
    const int applied = store::replayJournal(restored, file->readLog(), &notices);
    // A journal written while the holes followed the whole plan brings its rooms with the islands so
    // numbered: renumbered as the load renumbered the saved rooms.
    model::renumberPlanIslands(restored);
    file.reset();
    pendingRecovery.reset();

    setProject(std::move(restored), &stored, info.file);
    dirty = applied > 0 || info.file.empty();
    // The old draft goes only once the new one holds the restored project.
    if (recovery && !samePath(recoveryPath(), info.path)) {
        std::error_code ignored;
        std::filesystem::remove(utf8Path(info.path), ignored);
    }
    notices.insert(notices.begin(), trArgs("Восстановлено изменений после последнего снимка: %1", integerText(applied)));
    return true;
}

void Session::discardRecovery()
{
    if (!pendingRecovery) return;
    const std::string path = recordString(*pendingRecovery, "recovery");
    pendingRecovery.reset();
    if (!path.empty() && !samePath(path, recoveryPath())) {
        std::error_code ignored;
        std::filesystem::remove(utf8Path(path), ignored);
    }
    writeSessionState(!projectOpen);
}

}  // namespace qor::desktop
