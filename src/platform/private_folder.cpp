#include "platform/private_folder.h"

#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qor::platform {

bool ensurePrivateFolder(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::u8path(path);
    if (!fs::exists(fs::symlink_status(folder, ec))) {
        fs::create_directories(folder.parent_path(), ec);
        if (!fs::create_directory(folder, ec) && ec) return false;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) return false;
    }
#ifndef _WIN32
    // lstat: a link in the folder's place is refused, whatever it points to.
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid();
#else
    // The per-user folders of Windows are the user's own; only a link in the folder's place is refused.
    return fs::is_directory(fs::symlink_status(folder, ec)) && !fs::is_symlink(fs::symlink_status(folder, ec));
#endif
}

}  // namespace qor::platform
