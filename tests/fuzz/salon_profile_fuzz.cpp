// The salon profile file "salon_profile.json" of the user folder, read at start and written back
// when the user saves the profile.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "model/salon_profile.h"
#include "process_folder.h"

namespace {

const std::string& profilePath()
{
    static const std::string path = (fuzz::processFolder() / "salon_profile.json").string();
    return path;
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
