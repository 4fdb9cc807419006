#include "platform/atomic_file.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qor::platform {
namespace {

bool fail(ReplaceError* error, ReplaceStep step, int code)
{
    if (error) *error = {step, std::generic_category().message(code)};
    return false;
}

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

}  // namespace

// The temporary file lies in the target's own folder, so the rename never crosses file systems and
// needs no copying fallback.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, ReplaceError* error, bool ownerOnly)
{
    if (path.empty()) return fail(error, ReplaceStep::Open, EINVAL);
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
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail(error, ReplaceStep::Rename, code);
    }
    syncFolder(path);
    return true;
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
