#pragma once
// Mesa's shader cache of a test or benchmark program. A program that times the 3D view's first start
// gets a folder of its own, empty when it begins, so that what it measures does not depend on what an
// earlier run on the machine left in the driver's cache (a machine that never ran the program meets it
// empty, as a designer's first start does). The untimed OpenGL programs of a test run share the run's
// folder instead (QOR_RUN_SHADER_CACHE, which CTest empties as the run begins): the first to build a
// shader compiles it and the others find it, as they find nothing from an earlier run. The driver
// reads the folder once, when the process opens its display, so a program sets it before its
// application object; a timed test that runs after other tests of its program empties it again first.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <QByteArray>
#include <QtGlobal>

#include "temp_folder.h"

namespace qor::gltest {

/// The variable that names the shared folder of a test run's untimed OpenGL programs.
inline constexpr const char* kRunShaderCacheVariable = "QOR_RUN_SHADER_CACHE";

/// Points the driver's shader cache for the rest of the process at the run's shared folder when the
/// run names one, otherwise at a new, empty folder of the program's own, removed with the object;
/// make it before the application object.
class ShaderCacheFolder {
public:
    ShaderCacheFolder()
    {
        QByteArray folder = qgetenv(kRunShaderCacheVariable);
        if (folder.isEmpty()) folder = QByteArray::fromStdString(own_.emplace("qor_shader_cache_").path());
        qputenv("MESA_SHADER_CACHE_DIR", folder);
    }

private:
    std::optional<TempFolder> own_;
};

/// Removes every program the driver has cached in this process's own folder: the folders of entries
/// under the cache's own folder go, its index file stays, so the driver goes on writing there. False
/// when the process has no folder of its own (MESA_SHADER_CACHE_DIR unset, or the run's shared folder,
/// which programs beside it fill meanwhile), which a timed test reports.
inline bool emptyShaderCache()
{
    const QByteArray folder = qgetenv("MESA_SHADER_CACHE_DIR");
    if (folder.isEmpty() || folder == qgetenv(kRunShaderCacheVariable)) return false;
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
