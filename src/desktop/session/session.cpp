#include "desktop/session/session.h"

#include "base/content_files.h"
#include "base/content_generation.h"
#include "desktop/session/session_files.h"
#include "scene/model/model_cache.h"
#include "store/change_journal.h"
#include "store/package_store.h"
#include "store/project_file.h"
#include "surface/resolve_surface.h"

namespace qor::desktop {
namespace {

/// Whether a content file name may be looked up: relative on every system ("/…", "\…" and a
/// drive "C:…" would replace the root in the join) and without two dots anywhere.
bool isSafeContentName(const std::string& file)
{
    if (file.empty() || file.find("..") != std::string::npos) return false;
    if (file[0] == '/' || file[0] == '\\') return false;
    return !(file.size() >= 2 && file[1] == ':');
}

}  // namespace

RecoveryDraft::RecoveryDraft() = default;
RecoveryDraft::~RecoveryDraft() = default;
RecoveryDraft::RecoveryDraft(RecoveryDraft&&) noexcept = default;
RecoveryDraft& RecoveryDraft::operator=(RecoveryDraft&&) noexcept = default;

Session::Session(SessionConfig&& given)
    : config(std::exchange(given, SessionConfig{})),
      modelCache(scene::makeModelCache()),
      packageStore(std::make_unique<store::PackageStore>()),
      history(std::make_unique<cmd::History>(kUndoSteps)),
      registry(cmd::api::defaultRegistry())
{
    loadContent();
    restoreSessionState();
}

Session::~Session() { stopWarmUp(); }

void Session::setChangeListener(std::function<void()> listener) { changeListener = std::move(listener); }

std::shared_ptr<const model::Catalog> Session::catalogSnapshot()
{
    if (!snapshot || snapshotVersion != catalogVersion) {
        snapshot = std::make_shared<const model::Catalog>(catalog);
        snapshotVersion = catalogVersion;
    }
    return snapshot;
}

std::string Session::resolveContentPath(const std::string& file)
{
    if (!isSafeContentName(file)) return {};
    std::shared_ptr<const std::vector<std::string>> roots;
    {
        std::lock_guard lock(contentPathMutex);
        if (const auto it = contentPathCache.find(file); it != contentPathCache.end()) return it->second;
        roots = sharedContentRoots;
    }
    if (!roots) return {};
    // The file system is probed without the lock: two threads may probe one path at once, and the
    // later store writes the same answer again.
    for (const std::string& root : *roots) {
        if (root.empty()) continue;
        std::string candidate = utf8FromPath(utf8Path(root) / utf8Path(file));
        if (!isRegularFile(candidate)) continue;
        std::lock_guard lock(contentPathMutex);
        contentPathCache[file] = candidate;
        return candidate;
    }
    return {};
}

void Session::publishContentRoots()
{
    auto roots = std::make_shared<const std::vector<std::string>>(contentRoots());
    {
        std::lock_guard lock(contentPathMutex);
        sharedContentRoots = std::move(roots);
        contentPathCache.clear();
    }
    // Paths found under the old roots may now lie elsewhere: the picture caches drop theirs too.
    raiseContentGeneration();
}

}  // namespace qor::desktop
