/*
 * Resolves the fixture folder from a compile-time definition and the screenshot folder once per
 * process, on first use.
 */
#include "test_data.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

std::string testDataFolder()
{
    return QOR_TEST_DATA;
}

std::string shotFolder()
{
    static std::once_flag made;
    static std::string folder;
    std::call_once(made, [] {
        // An empty variable counts as unset; a set one returns early, so its path is not printed.
        if (const char* set = std::getenv("QOR_SHOT_DIR"); set && *set) {
            folder = set;
            std::error_code ignored;
            std::filesystem::create_directories(folder, ignored);
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "qor-shots-XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer; if it fails, the shared temporary
        // folder serves.
        if (::mkdtemp(pattern.data())) folder = pattern;
        else folder = std::filesystem::temp_directory_path().string();
        std::fprintf(stderr, "screenshots: %s\n", folder.c_str());
    });
    return folder;
}

std::string shotFile(const std::string& name)
{
    return (std::filesystem::path(shotFolder()) / name).string();
}
