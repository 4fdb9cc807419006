// Project files as a showroom sends them: the bytes are written to a file of this process, which is
// then probed, opened (upgraded when older), loaded and its change journal replayed, as opening a
// project or restoring a recovery file does.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "process_folder.h"
#include "store/journal_replay.h"
#include "store/project_file.h"

namespace {

/// The file of this process and the files SQLite and the upgrade put beside it.
const std::string& filePath()
{
    static const std::string path = (fuzz::processFolder() / "project.qor").string();
    return path;
}

void removeFiles()
{
    std::error_code ignored;
    for (const char* suffix : {"", ".bak", "-journal", "-wal", "-shm"})
        std::filesystem::remove(filePath() + suffix, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qor;
    removeFiles();
    std::ofstream(filePath(), std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                      static_cast<std::streamsize>(size));
    store::ProbeResult probe;
    std::string error;
    store::probeProjectFile(filePath(), probe, error);

    model::OpenReport report;
    std::unique_ptr<store::ProjectFile> file = store::openProjectFile(filePath(), report);
    if (file && report.error.empty()) {
        model::Project project;
        model::Catalog catalog;
        if (file->load(project, catalog, error)) {
            std::vector<std::string> notes;
            store::replayJournal(project, file->readLog(), &notes);
        }
    }
    file.reset();
    removeFiles();
    return 0;
}
