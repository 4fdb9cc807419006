#pragma once
// Replacing a file so that readers only ever see the old content or the whole new content: the bytes
// go to a temporary file beside the target, which is flushed to disk and then renamed over it.

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::platform {

/// Appended to the target's file name to name the temporary file.
inline constexpr std::string_view kTempSuffix = ".tmp";

/// The step at which an atomic file replace failed.
enum class ReplaceStep : std::int32_t {
    Open,    ///< the temporary file could not be created
    Write,   ///< writing, flushing or closing the temporary file failed
    Rename,  ///< the temporary file could not be moved over the target
};

/// Why an atomic file replace failed: the step and the operating system's description of the error.
struct ReplaceError {
    ReplaceStep step = ReplaceStep::Open;
    std::string message;
};

/// Writes bytes to "<path>.tmp", flushes and closes it, and renames it over path (UTF-8). On failure
/// the target is left as it was, no temporary file remains (a folder of that name is left alone), and
/// *error (when not null) says why. The target's folder must exist. With ownerOnly the new file is
/// readable and writable by its owner only, from its creation on.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, ReplaceError* error,
                           bool ownerOnly = false);
/// Reads a whole file that only its owner, the current user, may read or write; false for a missing
/// file and for one that others could read or change.
bool readOwnerOnlyFile(const std::string& path, std::string& bytes);

}  // namespace qor::platform
