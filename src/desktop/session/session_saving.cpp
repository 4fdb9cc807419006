// Saving the open project into its file, the save state the status bar shows, and the change
// handler that records every change of the project into the recovery draft.
#include <filesystem>
#include <utility>

#include "base/content_files.h"
#include "base/translation.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "store/change_journal.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"

namespace qor::desktop {
namespace {

/// Whether nothing stands at the path (a failed look counts as something being there).
bool isMissing(const std::string& path)
{
    std::error_code ec;
    return !std::filesystem::exists(utf8Path(path), ec) && !ec;
}

}  // namespace

bool Session::save(const std::string& path, std::string& error)
{
    noteSaveResult();
    if (!projectOpen) {
        error = tr("Проект не открыт");
        return false;
    }
    if (!store::createProjectFile(path, project, *catalogSnapshot(), error)) return false;
    if (!embedTextures(path, error)) return false;
    markSaved(path);
    return true;
}

bool Session::saveToCurrentFile(std::string& error)
{
    noteSaveResult();
    if (filePath.empty()) {
        error = noFileToSaveText();
        return false;
    }
    model::OpenReport report;
    std::unique_ptr<store::ProjectFile> file = store::openProjectFile(filePath, report);
    // Written anew only where nothing is lost: the file is gone, or this open upgraded it (the
    // original stays as ".bak"). A newer, protected, foreign or damaged file is left alone.
    if (file && report.migrated) {
        file.reset();
        return save(filePath, error);
    }
    if (!file) {
        if (isMissing(filePath)) return save(filePath, error);
        error = report.error.empty() ? tr("файл не открылся") : report.error;
        return false;
    }
    if (file->readOnly) {
        error = store::readOnlyFileText(filePath);
        return false;
    }
    if (!file->save(project, *catalogSnapshot(), error, skuStamp())) return false;
    file.reset();
    if (!embedTextures(filePath, error)) return false;
    markSaved(filePath);
    return true;
}

int Session::saveState() const
{
    if (!projectOpen) return 0;
    if (!statusText.empty()) return 3;
    if (filePath.empty() || dirty || savedTime.empty()) return 2;
    return 1;
}

std::string Session::saveStatusText() const
{
    switch (saveState()) {
    case 1: return trArgs("Сохранено %1", savedTime);
    case 2:
        if (!filePath.empty() && !dirty && savedTime.empty()) return tr("Открыт из файла");
        return config.recoveryEnabled ? tr("Черновик · восстановится при запуске") : tr("Не сохранено в файл");
    case 3: return tr("Не сохранено");
    default: return {};
    }
}

void Session::autosave(const std::string& label)
{
    ++documentVersion;
    std::erase_if(surfaceCache, [&](const auto& entry) { return std::as_const(project).findRoom(entry.first) == nullptr; });
    resetEstimate();
    resetSheets();
    dirty = true;
    if (!recovery) createRecoveryFile();
    if (!recovery) return;
    store::ChangeJournal& journal = *recovery->journal;
    journal.record(project, label, store::nowMs());
    if (!journal.lastError.empty())
        statusText = trArgs("Автосохранение не удалось: %1", journal.lastError);
    else if (journal.queue.empty())
        statusText.clear();
    writeSessionState(false);
}

void Session::flushRecovery(std::int64_t nowMs)
{
    if (recovery && recovery->journal) recovery->journal->flushIfDue(nowMs);
}

}  // namespace qor::desktop
