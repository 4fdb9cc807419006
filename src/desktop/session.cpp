#include "desktop/session.h"

#include <ctime>
#include <filesystem>

#include "base/content_files.h"
#include "store/sqlite_db.h"

namespace qor::desktop {
namespace {

/// Whether a content file name may be looked up: relative and without a step up.
bool isSafeContentName(const std::string& file)
{
    return !file.empty() && file.find("..") == std::string::npos && !utf8Path(file).has_root_path() &&
           !utf8Path(file).has_root_name();
}

std::string clockText(std::int64_t ms)
{
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[8];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

}  // namespace

std::shared_ptr<const model::Catalog> Session::catalogSnapshot()
{
    if (!snapshot_ || snapshotVersion_ != catalogVersion) {
        snapshot_ = std::make_shared<const model::Catalog>(catalog);
        snapshotVersion_ = catalogVersion;
    }
    return snapshot_;
}

void Session::markSaved(const std::string& path)
{
    filePath = path;
    unsaved = false;
    lastChangeMs = store::nowMs();
    saveTime = clockText(lastChangeMs);
}

std::string Session::resolveContentPath(const std::string& file)
{
    if (!isSafeContentName(file)) return {};
    std::lock_guard lock(pathsLock_);
    if (const auto it = paths_.find(file); it != paths_.end()) return it->second;
    for (const std::string& folder : contentFolders) {
        const std::filesystem::path candidate = utf8Path(folder) / utf8Path(file);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        const std::u8string text = std::filesystem::absolute(candidate, ec).u8string();
        std::string found(text.begin(), text.end());
        paths_[file] = found;
        return found;
    }
    return {};
}

}  // namespace qor::desktop
