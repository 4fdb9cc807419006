// The import program: reads one user's model file with the import library and writes the model in
// the result form, so that whatever the file does to the library stays out of the program's process.
// Started by the program as: qorvane3d-import <model> <result file> <message file> [<language> <data folder>]
// A refusal writes the user's reason to the message file, followed by a zero byte and the import
// library's own text when it gave one.
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "base/content_files.h"
#include "base/translation.h"
#include "scene/model/import_child.h"
#include "scene/model/import_result.h"

namespace {

// An allocation the memory limit refuses ends the program at once with its own code: the library's
// code that would catch the exception may not survive the failure.
[[noreturn]] void outOfMemory() { std::_Exit(qor::scene::kImportExitMemory); }

bool writeAll(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(qor::utf8Path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    std::set_new_handler(outOfMemory);
    if (argc != 4 && argc != 6) return qor::scene::kImportExitFailed;
    if (argc == 6) qor::loadTranslations(argv[5], argv[4], nullptr);
    qor::scene::ImportedModel model;
    std::string error;
    std::string libraryText;
    if (!qor::scene::importModelInProcess(argv[1], model, error, &libraryText)) {
        // The user's reason, then the library's own words for the program's log after a zero byte.
        std::vector<std::uint8_t> message(error.begin(), error.end());
        if (!libraryText.empty()) {
            message.push_back(0);
            message.insert(message.end(), libraryText.begin(), libraryText.end());
        }
        if (!writeAll(argv[3], message)) return qor::scene::kImportExitFailed;
        return qor::scene::kImportExitRefused;
    }
    return writeAll(argv[2], qor::scene::encodeImportResult(model)) ? 0 : qor::scene::kImportExitFailed;
}
