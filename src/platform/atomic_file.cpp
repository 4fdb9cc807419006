#include "platform/atomic_file.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace qor::platform {
namespace {

bool fail(ReplaceError* error, ReplaceStep step, int code)
{
    if (error) *error = {step, code, std::generic_category().message(code)};
    return false;
}

// Below this much free space a write that failed without saying why is taken for a full disk: a
// library writes through buffers of a few kilobytes, so the last one may not have fitted.
constexpr unsigned long long kNearlyFullBytes = 64 * 1024;

// write() may take only part of the buffer or be interrupted by a signal; both simply continue.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The new file takes the permissions of the one it replaces, so a file the user made private does not
// become readable by others on the next save.
bool keepPermissions(int fd, const std::string& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    return ::fchmod(fd, st.st_mode & 07777) == 0;
}

// Fills the temporary file and closes it; the descriptor is closed on every path. close() is checked
// because some file systems report a failed write only there.
bool fillAndClose(int fd, const std::string& target, std::string_view bytes, bool ownerOnly)
{
    const bool permitted = ownerOnly ? ::fchmod(fd, 0600) == 0 : keepPermissions(fd, target);
    const bool written = permitted && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written) errno = writeErrno;
    return written && closed;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable. Not every file system can sync a folder, and the new content is
// already in place, so a failure here is not an error of the replace.
void syncFolder(const std::string& path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Makes a file that a library wrote durable and gives it the permissions of the file it replaces.
bool settleFilledFile(const std::string& temp, const std::string& target)
{
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool settled = keepPermissions(fd, target) && ::fsync(fd) == 0;
    const int settleErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!settled) errno = settleErrno;
    return settled && closed;
}

// A device or a pipe cannot be replaced by a file, and renaming over it would remove it for every
// other program: what is written to one goes straight into it.
bool isSpecialFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool writeIntoSpecialFile(const std::string& path, std::string_view bytes, ReplaceError* error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return fail(error, ReplaceStep::Open, errno);
    const bool written = writeAll(fd, bytes);
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) return fail(error, ReplaceStep::Write, written ? errno : writeErrno);
    return true;
}

// The last step of a replace: the settled temporary file takes the target's name, and the folder is
// synced so that the rename survives a power loss; on failure the temporary file goes.
bool renameOver(const std::string& temp, const std::string& path, ReplaceError* error)
{
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail(error, ReplaceStep::Rename, code);
    }
    syncFolder(path);
    return true;
}

}  // namespace

int likelyWriteError(const std::string& path)
{
    const std::string folder = folderOf(path);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno == ENOTDIR ? ENOTDIR : ENOENT;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (::access(folder.c_str(), W_OK) != 0) return errno == EROFS ? EROFS : EACCES;
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0 &&
        static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < kNearlyFullBytes)
        return ENOSPC;
    return EIO;
}

// The temporary file lies in the target's own folder, so the rename never crosses file systems and
// needs no copying fallback.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, ReplaceError* error, bool ownerOnly)
{
    if (path.empty()) return fail(error, ReplaceStep::Open, EINVAL);
    if (isSpecialFile(path)) return writeIntoSpecialFile(path, bytes, error);
    const std::string temp = path + std::string(kTempSuffix);
    // A leftover of an interrupted save is removed first; O_EXCL then makes sure the bytes go to a
    // fresh file of our own and never through a link planted under the temporary name.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    if (fd < 0) return fail(error, ReplaceStep::Open, errno);

    if (!fillAndClose(fd, path, bytes, ownerOnly)) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail(error, ReplaceStep::Write, code);
    }
    return renameOver(temp, path, error);
}

bool replaceFileAtomicallyBy(const std::string& path, const FileFiller& fill, ReplaceError* error)
{
    if (path.empty()) return fail(error, ReplaceStep::Open, EINVAL);
    const bool special = isSpecialFile(path);
    const std::string temp = special ? path : path + std::string(kTempSuffix);
    // The writer opens the temporary name itself: nothing may stand under it, a planted link least.
    if (!special && ::unlink(temp.c_str()) != 0 && errno != ENOENT) return fail(error, ReplaceStep::Open, errno);
    ReplaceError filled;
    filled.step = ReplaceStep::Write;
    if (!fill(temp, filled)) {
        // Asked before the temporary file goes: removing it frees the space a full disk lacked.
        if (filled.code == 0) filled.code = likelyWriteError(path);
        if (filled.message.empty()) filled.message = std::generic_category().message(filled.code);
        if (!special) ::unlink(temp.c_str());
        if (error) *error = filled;
        return false;
    }
    if (special) return true;
    if (!settleFilledFile(temp, path)) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail(error, ReplaceStep::Write, code);
    }
    return renameOver(temp, path, error);
}

bool readOwnerOnlyFile(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    // A file that others may read has lost its secret; one they may write may carry a planted one.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) == 0 && st.st_uid == ::geteuid();
    bytes.clear();
    char buffer[4096];
    for (ssize_t n = 0; ok && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        else bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

}  // namespace qor::platform
