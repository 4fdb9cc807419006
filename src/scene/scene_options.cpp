/*
 * Accepts a path only if it is non-empty, has no leading slash, backslash or colon, and no
 * component equal to ".."; "a..b/c" passes, "a/../b" does not.
 */
#include "scene/scene_options.h"

#include <string_view>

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

}  // namespace qor::scene
