// The session's background save: starting it on copies, taking its result, the article stamp and
// the pause after failures.
#include <algorithm>
#include <random>

#include "base/number_format.h"
#include "base/translation.h"
#include "base/user_file.h"
#include "desktop/session/background_save.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"

namespace qor::desktop {
namespace {

constexpr std::int64_t kFirstRetryMs = 1000;
constexpr std::int64_t kLongestRetryMs = 60000;

/// Counts a failed save of the version and sets when the next attempt may start.
void noteFailure(SaveRetry& retry, std::uint64_t version, std::int64_t nowMs)
{
    // Repeated failures of one version add up; a failure of another version starts again at 1.
    retry.failures = retry.version == version ? retry.failures + 1 : 1;
    retry.version = version;
    // The pause doubles from 1 s: the second failure gives 2 s, the sixth 32 s. From the seventh
    // the shift stays at 6, and its 64 s is cut to 60 s.
    const int doublings = std::min(retry.failures - 1, 6);
    retry.notBeforeMs = nowMs + std::min(kFirstRetryMs << doublings, kLongestRetryMs);
}

}  // namespace

bool Session::startSaveToFile(std::string& error)
{
    if (filePath.empty()) {
        error = noFileToSaveText();
        return false;
    }
    // The task stays valid until its result is taken, so a finished save also blocks the next one
    // until then.
    if (saveTask.valid()) {
        error = tr("Файл уже записывается");
        return false;
    }
    if (!projectOpen) {
        error = tr("Проект не открыт");
        return false;
    }
    // Both versions are noted with the copies, so the result can be checked for edits made during
    // the write.
    saveStartVersion = documentVersion;
    saveStartShotsVersion = offerShotsVersion;
    savingPath = filePath;
    SaveJob job{filePath, std::make_shared<const model::Project>(project), catalogSnapshot(), skuStamp(),
                collectTextures(), offerShotRows()};
    // The async policy matters: a deferred task would never report ready to the poll in
    // takeSaveResult. The qualified name is needed because the member saveTask hides the function.
    saveTask = std::async(std::launch::async, desktop::saveTask, std::move(job));
    return true;
}

// True means a result was taken, not that the save succeeded: a failure also returns true, with
// its cause in the error.
bool Session::takeSaveResult(std::string& error, bool wait)
{
    if (!saveTask.valid()) return false;
    if (!wait && saveTask.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    error = saveTask.get();
    if (!error.empty()) {
        noteFailure(saveRetry, saveStartVersion, store::nowMs());
        return true;
    }
    saveRetry = {};
    // If the project has moved to another file meanwhile, this result says nothing about that file
    // and leaves its state alone.
    if (savingPath == filePath) {
        const bool changedMeanwhile =
            documentVersion != saveStartVersion || offerShotsVersion != saveStartShotsVersion;
        markSaved(savingPath);
        // Set after markSaved, which clears the flag: a save started at version 7 and finished at
        // version 8 leaves the project dirty.
        dirty = changedMeanwhile;
    }
    return true;
}

void Session::noteSaveResult()
{
    std::string text;
    // Waits for a running save, so the direct saves that call this first never write alongside it.
    if (takeSaveResult(text, true) && !text.empty()) statusText = saveFailureText(savingPath, text);
}

std::string saveFailureText(const std::string& path, const std::string& cause)
{
    return trArgs("Не сохранено: %1", causeNamingFile(path, cause));
}

std::string Session::skuStamp()
{
    // Drawn once, on first use. Bit 40 lies above the 32 random bits, so the number is never 0,
    // which here means not drawn yet.
    if (journalUserNumber == 0) journalUserNumber = std::uint64_t{std::random_device{}()} | (std::uint64_t{1} << 40);
    return integerText(static_cast<std::int64_t>(journalUserNumber)) + ":" +
           integerText(static_cast<std::int64_t>(catalogVersion));
}

std::string Session::noFileToSaveText() const
{
    if (!readOnlyFile.empty()) return store::writeProtectedFileText(readOnlyFile);
    return tr("У проекта ещё нет файла — выберите «Сохранить как»");
}

void Session::markSaved(const std::string& path)
{
    filePath = path;
    readOnlyFile.clear();
    dirty = false;
    savedTime = localTimeText("%H:%M");
    writeSessionState(false);
}

bool Session::saveRetryDue(std::int64_t nowMs) const
{
    // The pause holds only for the version that failed; any edit changes the version and allows an
    // attempt at once.
    return saveRetry.failures == 0 || saveRetry.version != documentVersion || nowMs >= saveRetry.notBeforeMs;
}

bool Session::shouldShowSaveError(const std::string& error)
{
    // The same failure is shown once in a row; a successful background save clears the remembered
    // text, so it can appear again later.
    if (error.empty() || error == saveRetry.shownError) return false;
    saveRetry.shownError = error;
    return true;
}

}  // namespace qor::desktop
