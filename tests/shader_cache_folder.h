#pragma once
// Mesa's shader cache of a test or benchmark program: a folder of the run's own, empty when the run
// begins, so that what a timed test measures does not depend on what an earlier run on the machine
// left in the driver's cache (a machine that never ran the program meets it empty, as a designer's
// first start does). The driver reads the folder once, when the process opens its display, so a
// program sets it before its application object; a timed test that runs after other tests of its
// program empties it again first.

#include <filesystem>
#include <string>
#include <system_error>

#include <QByteArray>
#include <QtGlobal>

#include "temp_folder.h"

namespace qor::gltest {

/// Points the driver's shader cache at a new, empty folder for the rest of the process, removed
/// with the object; make it before the application object.
class ShaderCacheFolder {
public:
    ShaderCacheFolder() { qputenv("MESA_SHADER_CACHE_DIR", QByteArray::fromStdString(folder_.path())); }
    std::string path() const { return folder_.path(); }

private:
    TempFolder folder_{"qor_shader_cache_"};
};

/// Removes every program the driver has cached in this run's folder: the folders of entries under
/// the cache's own folder go, its index file stays, so the driver goes on writing there. False when
/// the run has no folder of its own (MESA_SHADER_CACHE_DIR unset), which a timed test reports.
inline bool emptyShaderCache()
{
    const QByteArray folder = qgetenv("MESA_SHADER_CACHE_DIR");
    if (folder.isEmpty()) return false;
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& cache : fs::directory_iterator(folder.toStdString(), error)) {
        if (!cache.is_directory()) continue;
        for (const fs::directory_entry& entries : fs::directory_iterator(cache.path(), error))
            if (entries.is_directory()) fs::remove_all(entries.path(), error);
    }
    return true;
}

/// The number of programs the driver has cached in this run's folder.
inline int shaderCacheEntries()
{
    const QByteArray folder = qgetenv("MESA_SHADER_CACHE_DIR");
    if (folder.isEmpty()) return 0;
    namespace fs = std::filesystem;
    std::error_code error;
    int count = 0;
    for (fs::recursive_directory_iterator it(folder.toStdString(), error), end; it != end; it.increment(error))
        if (it->is_regular_file() && it.depth() == 2) ++count;
    return count;
}

}  // namespace qor::gltest
