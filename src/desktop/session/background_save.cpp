#include "desktop/session/background_save.h"

#include <exception>

#include "platform/thread_priority.h"
#include "store/project_file.h"

namespace qor::desktop {
namespace {

/// Writes the project into its file, or into a new file where one may replace it, then the textures;
/// may throw.
std::string saveInto(const SaveJob& job)
{
    std::string error;
    model::OpenReport report;
    std::unique_ptr<store::ProjectFile> file = store::openProjectFile(job.path, report);
    if (file && !file->readOnly && !report.migrated) {
        const bool saved = file->save(*job.project, *job.catalog, error, job.skuStamp);
        file.reset();
        if (!saved) return error;
    } else {
        // A new file replaces only what holds no project this open could keep: nothing, no project
        // file, a damaged file, or one this open upgraded (its original stays as ".bak"). A newer,
        // write-protected or busy file is left alone.
        const bool migrated = file && report.migrated;
        const bool readOnly = file && !report.migrated;
        file.reset();
        if (readOnly) return store::readOnlyFileText(job.path);
        if (!migrated && !store::isReplaceableFile(job.path)) return report.error;
        if (!store::createProjectFile(job.path, *job.project, *job.catalog, error)) return error;
    }
    return store::writeTextures(job.path, job.textures, error) && store::writeOfferShots(job.path, job.shots, error)
               ? std::string()
               : error;
}

}  // namespace

std::string saveTask(SaveJob job)
{
    platform::lowerThreadPriority();
    try {
        return saveInto(job);
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace qor::desktop
