/*
 * Builds the session and answers two cached lookups: a shared copy of the catalogue, renewed by
 * version number, and the path of a content file, found by searching the content folders in order.
 * Code that changes the catalogue must also change catalogVersion, or readers go on getting the
 * old copy.
 */
#include "desktop/session.h"

#include <filesystem>

#include "base/content_files.h"
#include "store/change_journal.h"
#include "store/package_store.h"
#include "store/project_file.h"
#include "surface/resolve_surface.h"

namespace qor::desktop {
namespace {

/// Whether a content file name may be looked up: relative and without a step up.
bool isSafeContentName(const std::string& file)
{
    return !file.empty() && file.find("..") == std::string::npos && !utf8Path(file).has_root_path() &&
           !utf8Path(file).has_root_name();
}

}  // namespace

RecoveryDraft::RecoveryDraft() = default;
RecoveryDraft::~RecoveryDraft() = default;
RecoveryDraft::RecoveryDraft(RecoveryDraft&&) noexcept = default;
RecoveryDraft& RecoveryDraft::operator=(RecoveryDraft&&) noexcept = default;

Session::Session(SessionConfig&& given)
    : config(std::exchange(given, SessionConfig{})),
      packageStore(std::make_unique<store::PackageStore>()),
      history(std::make_unique<cmd::History>(kUndoSteps)),
      registry(cmd::api::defaultRegistry())
{
    restoreSessionState();
}

Session::~Session() = default;

void Session::setChangeListener(std::function<void()> listener) { changeListener = std::move(listener); }

std::shared_ptr<const model::Catalog> Session::catalogSnapshot()
{
    // A holder of an older copy keeps it unchanged, since a new version makes a new object instead
    // of writing into the shared one.
    if (!snapshot || snapshotVersion != catalogVersion) {
        snapshot = std::make_shared<const model::Catalog>(catalog);
        snapshotVersion = catalogVersion;
    }
    return snapshot;
}

std::string Session::resolveContentPath(const std::string& file)
{
    if (!isSafeContentName(file)) return {};
    std::lock_guard lock(contentPathMutex);
    // A hit is returned without looking at the disk again. Misses are not stored, so a file that
    // appears later is still found.
    if (const auto it = contentPathCache.find(file); it != contentPathCache.end()) return it->second;
    for (const std::string& folder : contentFolders) {
        const std::filesystem::path candidate = utf8Path(folder) / utf8Path(file);
        // A folder that cannot be read sets the code instead of throwing, and the search goes on.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        std::string found = utf8Text(std::filesystem::absolute(candidate, ec));
        contentPathCache[file] = found;
        return found;
    }
    return {};
}

}  // namespace qor::desktop
