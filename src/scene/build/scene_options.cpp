#include "scene/build/scene_options.h"

#include <string_view>

#include "base/content_files.h"

namespace qor::scene {

bool isSafeRelativePath(const std::string& path)
{
    if (path.empty() || path.front() == '/') return false;
    if (path.find_first_of("\\:") != std::string::npos) return false;
    std::string_view rest = path;
    while (true) {
        const std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

bool findContentFile(const std::vector<std::string>& folders, const std::string& name, std::filesystem::path& path)
{
    const std::filesystem::path relative = utf8Path(name);
    for (const std::string& folder : folders) {
        // An empty folder stands for a source that is absent; joined as it stands it would look in
        // the working folder.
        if (folder.empty()) continue;
        std::filesystem::path candidate = utf8Path(folder) / relative;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            path = std::move(candidate);
            return true;
        }
    }
    return false;
}

}  // namespace qor::scene
