#pragma once
// The scratch folder of one fuzzing process, for readers that take a path: one per process, so that
// programs running side by side never share a file; in memory where the system has /dev/shm (a file
// rewritten thousands of times a second would otherwise wait for the disk); removed when the
// process ends.

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzz {

inline const std::filesystem::path& processFolder()
{
    struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::error_code ec;
            const std::filesystem::path root =
                std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
            path = root / ("qor-fuzz-" + std::to_string(getpid()));
            std::filesystem::create_directories(path);
        }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

/// An empty folder of this name inside the process folder, emptied anew on every call.
inline std::filesystem::path freshFolder(const std::string& name)
{
    const std::filesystem::path folder = processFolder() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace fuzz
