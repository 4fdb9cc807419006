// The salon profile file "salon_profile.json" of the user folder, read at start and written back
// when the user saves the profile.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "model/salon_profile.h"

namespace {

// A folder in memory where there is one: rewriting a file on disk thousands of times a second
// waits for the disk on every input.
std::filesystem::path scratchFolder()
{
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// One file per fuzzing process, so that parallel jobs do not read each other's input; removed when
// the process ends.
struct ProfileFile {
    std::string path = (scratchFolder() / ("qor-salon-profile-fuzz-" + std::to_string(getpid()) + ".json")).string();
    ~ProfileFile() { std::remove(path.c_str()); }
};

const std::string& profilePath()
{
    static const ProfileFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream out(profilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    qor::model::SalonProfile profile;
    std::string error;
    if (qor::model::readSalonProfileFile(profilePath(), profile, error))
        nlohmann::json(profile).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
