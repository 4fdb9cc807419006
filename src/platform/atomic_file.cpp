#include "platform/atomic_file.h"

#include <cerrno>
#include <random>
#include <string>
#include <system_error>
#include <vector>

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

// Creates a temporary file of a name no one else holds, beside the target: "<target>.tmp-" and eight
// random hexadecimal digits, made with O_EXCL, so that neither a user's own file of a similar name
// nor a second writer of the same target is ever overwritten or shared. The descriptor, or -1 with
// errno set.
int createUniqueTemp(const std::string& path, mode_t mode, std::string& temp)
{
    thread_local std::mt19937 random{std::random_device{}()};
    static const char* digits = "0123456789abcdef";
    for (int attempt = 0; attempt < 64; ++attempt) {
        temp = path + std::string(kTempSuffix) + '-';
        for (std::uint32_t n = random(), i = 0; i < 8; ++i, n >>= 4) temp += digits[n & 15];
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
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
    // A full disk only where the folder is on one: a file system without blocks of its own (/proc,
    // /sys) reports none free, yet space is not what it lacks.
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0 && fs.f_blocks > 0 &&
        static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < kNearlyFullBytes)
        return ENOSPC;
    // Whether a file can be made there at all: the attempt's own error number is the proof.
    std::string probe;
    const int fd = createUniqueTemp(folder + "/.qor-probe", 0600, probe);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        return EIO;
    }
    switch (const int code = errno) {
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EACCES:
    case EPERM:
    case ENAMETOOLONG: return code;
    default: return ENOTSUP;
    }
}

int fileWriteRefusal(const std::string& path) { return ::access(path.c_str(), W_OK) == 0 ? 0 : errno; }

bool folderDeniesWrite(const std::string& path)
{
    return ::access(folderOf(path).c_str(), W_OK) != 0 && errno == EACCES;
}

// The temporary file lies in the target's own folder, so the rename never crosses file systems and
// needs no copying fallback.
bool stageFile(const std::string& path, std::string_view bytes, StagedFile& staged, ReplaceError* error,
               bool ownerOnly)
{
    staged = {path, {}};
    if (path.empty()) return fail(error, ReplaceStep::Open, EINVAL);
    if (isSpecialFile(path)) return writeIntoSpecialFile(path, bytes, error);
    std::string temp;
    const int fd = createUniqueTemp(path, ownerOnly ? 0600 : 0666, temp);
    if (fd < 0) return fail(error, ReplaceStep::Open, errno);
    if (!fillAndClose(fd, path, bytes, ownerOnly)) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail(error, ReplaceStep::Write, code);
    }
    staged.temporary = temp;
    return true;
}

void discardStagedFile(const StagedFile& staged)
{
    if (!staged.temporary.empty()) ::unlink(staged.temporary.c_str());
}

namespace {

// What a target held before its staged file took its place: the old file under a second name, or
// nothing at all.
struct Kept {
    std::string copy;
    bool existed = true;
};

Kept keepOld(const std::string& target)
{
    Kept kept;
    struct stat st {};
    kept.existed = ::lstat(target.c_str(), &st) == 0;
    if (!kept.existed) return kept;
    const int fd = createUniqueTemp(target, 0600, kept.copy);
    if (fd < 0) return kept.copy.clear(), kept;
    ::close(fd);
    ::unlink(kept.copy.c_str());
    if (::link(target.c_str(), kept.copy.c_str()) != 0) kept.copy.clear();
    return kept;
}

void putBack(const Kept& kept, const std::string& target)
{
    if (!kept.copy.empty()) ::rename(kept.copy.c_str(), target.c_str());
    else if (!kept.existed) ::unlink(target.c_str());
}

}  // namespace

bool installStagedFiles(const std::vector<StagedFile>& files, ReplaceError* error, std::size_t* failed)
{
    // Each old file is kept under a second name until every new one is in place, so that a rename
    // that fails half-way puts the earlier ones back. Where the file system has no links, an old
    // file that was replaced stays replaced.
    std::vector<Kept> kept(files.size());
    std::size_t done = 0;
    int code = 0;
    for (; done < files.size(); ++done) {
        const StagedFile& f = files[done];
        if (f.temporary.empty()) continue;
        kept[done] = keepOld(f.target);
        if (::rename(f.temporary.c_str(), f.target.c_str()) != 0) {
            code = errno;
            break;
        }
    }
    const bool whole = done == files.size();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const bool renamed = i < done && !files[i].temporary.empty();
        if (!whole && renamed)
            putBack(kept[i], files[i].target);
        else if (!kept[i].copy.empty())
            ::unlink(kept[i].copy.c_str());
        if (!whole && i >= done) discardStagedFile(files[i]);
    }
    if (!whole) {
        if (failed) *failed = done;
        return fail(error, ReplaceStep::Rename, code);
    }
    for (const StagedFile& f : files) syncFolder(f.target);
    return true;
}

bool replaceFileAtomically(const std::string& path, std::string_view bytes, ReplaceError* error, bool ownerOnly)
{
    StagedFile staged;
    if (!stageFile(path, bytes, staged, error, ownerOnly)) return false;
    return staged.temporary.empty() || renameOver(staged.temporary, path, error);
}

bool replaceFileAtomicallyBy(const std::string& path, const FileFiller& fill, ReplaceError* error)
{
    if (path.empty()) return fail(error, ReplaceStep::Open, EINVAL);
    const bool special = isSpecialFile(path);
    std::string temp = path;
    // The writer opens the temporary file by its name: the name is taken by an empty file of our own
    // first, so the writer never follows a link planted there nor meets another writer's file.
    if (!special) {
        const int fd = createUniqueTemp(path, 0666, temp);
        if (fd < 0) return fail(error, ReplaceStep::Open, errno);
        ::close(fd);
    }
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

bool readOwnerOnlyFile(const std::string& path, std::size_t largest, std::string& bytes)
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
        if (n < 0 || static_cast<std::size_t>(n) > largest - bytes.size()) ok = false;
        else bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

}  // namespace qor::platform
