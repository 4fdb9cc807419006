// Project JSON as it comes from a file or the clipboard, with the custom patterns it carries, read
// into a project that is then written back; its rooms also go through the conversion an old project
// file gets on opening.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "library_state.h"
#include "model/migration.h"
#include "model/project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::PatternLibraryScope library;
    nlohmann::json doc;
    std::string error;
    if (!qor::model::parseJsonText(text, doc, error)) return 0;
    qor::model::Project project;
    try {
        project = qor::model::readProjectJson(doc);
    } catch (const std::exception&) {
        return 0;  // a project that does not read, as the file store's loader reports it
    }
    qor::model::compactJsonText(qor::model::writeProjectJson(project));
    std::vector<std::string> messages;
    for (qor::model::Room room : project.rooms) qor::model::migrateRoomWallCoordinates(room, messages);
    return 0;
}
