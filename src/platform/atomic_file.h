#pragma once
// Replacing a file so that readers only ever see the old content or the whole new content: the bytes
// go to a temporary file beside the target, which is flushed to disk and then renamed over it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::platform {

/// Appended to the target's file name, before a random part, to name the temporary file.
inline constexpr std::string_view kTempSuffix = ".tmp";

/// The step at which an atomic file replace failed.
enum class ReplaceStep : std::int32_t {
    Open,    ///< the temporary file could not be created
    Write,   ///< writing, flushing or closing the temporary file failed
    Rename,  ///< the temporary file could not be moved over the target
};

/// Why an atomic file replace failed: the step, the error number (errno) and the operating system's
/// or the writing library's description of the error.
struct ReplaceError {
    ReplaceStep step = ReplaceStep::Open;
    int code = 0;
    std::string message;
};

/// Fills the temporary file it is given by name (a library that opens the file itself); false on
/// failure, with the error's code (0 when the library gave none) and message set.
using FileFiller = std::function<bool(const std::string& temporary, ReplaceError& error)>;

/// Writes bytes to a new temporary file beside path ("<path>.tmp-" and a random part, never a file
/// that exists), flushes and closes it, and renames it over path (UTF-8). On failure the target is
/// left as it was, no temporary file remains, and *error (when not null) says why. The target's folder must exist. With ownerOnly the new file is
/// readable and writable by its owner only, from its creation on.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, ReplaceError* error,
                           bool ownerOnly = false);
/// A file written whole under a temporary name beside its target and not yet put in place; without
/// a temporary name for a device or pipe, which is written into directly.
struct StagedFile {
    std::string target;
    std::string temporary;
};
/// The first half of replaceFileAtomically: the bytes go into a new temporary file beside path,
/// flushed and closed. On failure nothing is left.
bool stageFile(const std::string& path, std::string_view bytes, StagedFile& staged, ReplaceError* error,
               bool ownerOnly = false);
/// Removes a staged file's temporary file.
void discardStagedFile(const StagedFile& staged);
/// Puts files that belong together in place, in turn: when one cannot be, those already renamed get
/// their old files back (where the file system can link them), every temporary file goes and
/// *failed (when not null) is the number of the file that could not be put in place.
bool installStagedFiles(const std::vector<StagedFile>& files, ReplaceError* error, std::size_t* failed = nullptr);
/// The same replace for a writer that fills the temporary file by its name (an empty file of ours,
/// which the writer overwrites): the filled file is
/// flushed to disk, given the permissions of the file it replaces and renamed over path. A failed
/// fill without an error code gets the one the folder shows (see likelyWriteError).
bool replaceFileAtomicallyBy(const std::string& path, const FileFiller& fill, ReplaceError* error);
/// The error number a write into path's folder most likely met when the writer did not say:
/// ENOENT or ENOTDIR for a missing folder, EACCES for one without write permission, ENOSPC for a
/// full disk, the error of an attempt to make a file there where it fails (ENOTSUP for a folder that
/// takes no new files, such as /proc), otherwise EIO: a cause only where the check proves it.
int likelyWriteError(const std::string& path);
/// The error number with which the file at path refuses to be written (EROFS on a read-only disk,
/// EACCES without the right), found without writing anything; 0 where it may be written.
int fileWriteRefusal(const std::string& path);
/// Whether path's folder is there and refuses a new file for want of its own write right (a
/// read-only disk is not this).
bool folderDeniesWrite(const std::string& path);
/// Reads a whole file that only its owner, the current user, may read or write; false for a missing
/// file, for one that others could read or change, and for one longer than `largest` bytes (read no
/// further, so a huge or endless file costs no more than the cap).
bool readOwnerOnlyFile(const std::string& path, std::size_t largest, std::string& bytes);

}  // namespace qor::platform
