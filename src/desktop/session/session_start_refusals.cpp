// The user's own files the start refused: what the pages that keep them say, and the check every
// save over one of them makes first, so that a file the program could not read is never replaced
// by what the program holds without it.
#include <filesystem>

#include "base/content_files.h"
#include "base/translation.h"
#include "desktop/session/session.h"
#include "desktop/session/session_files.h"

namespace qor::desktop {
namespace {

// Whether anything is at the path: a file, a folder or a link, even one that leads nowhere.
bool somethingAt(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(utf8Path(path), ec);
    return !ec && status.type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::string Session::startRefusalOf(const std::string& path) const
{
    const auto found = startRefusals.find(path);
    return found != startRefusals.end() && somethingAt(path) ? found->second : std::string();
}

std::vector<std::string> Session::patternStartRefusals() const
{
    const std::string folder = utf8FromPath(utf8Path(libraryDir) / "patterns") + "/";
    std::vector<std::string> refusals;
    for (const auto& [path, refusal] : startRefusals)
        if (path.rfind(folder, 0) == 0 && somethingAt(path)) refusals.push_back(refusal);
    return refusals;
}

void Session::keepStartRefusal(const std::string& path, const std::string& refusal)
{
    startRefusals[path] = refusal.find(path) != std::string::npos ? refusal : trArgs("%1 — файл «%2»", refusal, path);
}

bool Session::keepsRefusedFile(const std::string& path, std::string& error) const
{
    if (startRefusalOf(path).empty()) return false;
    error = trArgs("файл «%1» не прочитан при запуске, и запись заменила бы его: исправьте или уберите файл и "
                   "запустите программу снова",
                   path);
    return true;
}

}  // namespace qor::desktop
